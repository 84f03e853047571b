"""Boutique items (slot 2) in girl coordinates: dresses, necklaces, and shoes
drawn on the left and right foot."""

import math

from artlib import PAL, Svg, sym, line_of, light, dark, circle_pts, lerp, catmull

LW = 3.0


def scallop(a, b, n, depth, outward=1):
    """Points of a scalloped edge from a to b with n bumps."""
    pts = []
    for i in range(n):
        p = lerp(a, b, i / n)
        q = lerp(a, b, (i + 0.5) / n)
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1
        nx, ny = dy / d * outward, -dx / d * outward
        pts += [p, (q[0] - nx * depth, q[1] - ny * depth)]
    pts.append(b)
    return pts


def puff_sleeve(s, cx, cy, col, m):
    s.smooth(circle_pts(cx, cy, 22, 14, -90, 18), fill=col, stroke=line_of(col), sw=LW)
    for k in (-8, 0, 8):
        s.line([(cx + k * 0.6, cy - 14), (cx + k, cy - 2), (cx + k * 0.7, cy + 12)], sw=2, stroke=line_of(col, 0.25))
    s.line([(cx - 18 * m, cy + 12), (cx + 4 * m, cy + 18), (cx + 20 * m, cy + 8)], sw=4, stroke=light(col, 0.4))


def bow(s, cx, cy, w, col):
    lc = line_of(col, 0.4)
    for m in (1, -1):
        s.smooth([(cx, cy), (cx + m * w * 0.5, cy - w * 0.3), (cx + m * w * 0.55, cy + w * 0.28)], fill=col, stroke=lc,
                 sw=2.5, tension=0.8)
        s.poly([(cx, cy), (cx + m * w * 0.28, cy + w * 0.55), (cx + m * w * 0.1, cy + w * 0.6)], fill=col, stroke=lc,
               sw=2.5)
    s.circle(cx, cy, w * 0.13, fill=light(col, 0.2), stroke=lc, sw=2.5)


# ---------------------------------------------------------------------------
# dresses

def dress(n):
    s = Svg()
    if n == 1:  # pink princess A-line with puff sleeves and a bow
        col = PAL["pink"]
        skirt_top = -404
        hem = scallop((118, -206), (-118, -206), 8, 9, outward=-1)
        skirt = [(-46, skirt_top), (46, skirt_top), (82, -300), (118, -206)] + hem[1:-1] + [(-118, -206), (-82, -300)]
        s.smooth(skirt, fill=col, stroke=line_of(col), sw=LW, tension=0.5)
        for x in (-60, -20, 20, 60):
            s.line([(x * 0.35, -396), (x * 0.8, -300), (x, -214)], sw=2, stroke=line_of(col, 0.2))
        bod = sym([(0, -470), (22, -480), (42, -492), (56, -470), (50, -440), (44, -404), (0, -400)])
        s.smooth(bod, fill=col, stroke=line_of(col), sw=LW, tension=0.7)
        for m in (1, -1):
            puff_sleeve(s, m * 58, -478, light(col, 0.25), m)
        s.line([(-46, -404), (46, -404)], sw=9, stroke=PAL["pink_deep"], smooth=False)
        bow(s, 0, -404, 36, PAL["pink_deep"])
    elif n == 2:  # mint strappy skater dress with polka dots
        col = PAL["mint"]
        skirt = [(-44, -404), (44, -404), (72, -350), (104, -296), (60, -284), (0, -280), (-60, -284), (-104, -296),
                 (-72, -350)]
        s.smooth(skirt, fill=col, stroke=line_of(col), sw=LW, tension=0.6)
        for x in (-64, -30, 0, 30, 64):
            s.line([(x * 0.4, -400), (x * 0.9, -340), (x * 1.1, -290)], sw=2, stroke=line_of(col, 0.2))
        bod = sym([(0, -466), (20, -472), (44, -470), (48, -444), (44, -404), (0, -402)])
        s.smooth(bod, fill=col, stroke=line_of(col), sw=LW, tension=0.6)
        for m in (1, -1):
            s.line([(m * 34, -468), (m * 46, -496)], sw=5, stroke=line_of(col))
            s.line([(m * 34, -468), (m * 46, -496)], sw=2.5, stroke=col)
        for x, y in ((-28, -450), (10, -440), (30, -420), (-10, -420), (-50, -330), (-10, -360), (30, -340),
                     (70, -310), (-80, -302), (0, -306), (50, -370), (-40, -380)):
            s.circle(x, y, 5.5, fill="white", op=0.9)
        s.line([(-44, -404), (44, -404)], sw=7, stroke=PAL["teal"], smooth=False)
        s.heart(0, -452, 14, 12, fill=PAL["lemon"], stroke=line_of(PAL["lemon"]), sw=1.5)
    elif n == 3:  # lavender off-shoulder ball gown to the floor, three ruffled tiers
        col = PAL["lilac"]

        def half_w(y):  # the bell's half-width at height y
            t = (y + 404) / 374.0
            return 46 + 108 * (t ** 0.8)

        base = [(-44, -404), (44, -404)] + [(half_w(y), y) for y in (-370, -320, -260, -190, -120, -60)] + \
            scallop((half_w(-28), -28), (-half_w(-28), -28), 12, 9, outward=-1)[1:-1] + \
            [(-half_w(y), y) for y in (-60, -120, -190, -260, -320, -370)]
        s.smooth(base, fill=col, stroke=line_of(col), sw=LW, tension=0.5)
        for y_top, y_bot, shade in ((-300, -230, 0.25), (-190, -110, 0.15)):
            top = [(-half_w(y_top) + 2, y_top), (half_w(y_top) - 2, y_top)]
            right = [(half_w(y) + 4, y) for y in (y_top + (y_bot - y_top) * 0.5,)]
            edge = scallop((half_w(y_bot) + 6, y_bot), (-half_w(y_bot) - 6, y_bot), 10, 10, outward=-1)
            left = [(-half_w(y) - 4, y) for y in (y_top + (y_bot - y_top) * 0.5,)]
            s.poly(catmull(top + right + edge + left, True, 4, 0.5), fill=light(col, shade), stroke=line_of(col), sw=LW)
        for x in (-0.5, 0, 0.5):
            s.line([(x * 60, -396), (x * 120, -300)], sw=2, stroke=line_of(col, 0.2))
        for x, y in ((-60, -60), (40, -80), (-20, -150), (70, -160), (-80, -260), (20, -250), (0, -340)):
            s.sparkle(x, y, 6, fill="white")
        bod = sym([(0, -470), (30, -474), (54, -470), (50, -440), (44, -404), (0, -400)])
        s.smooth(bod, fill=col, stroke=line_of(col), sw=LW, tension=0.7)
        for m in (1, -1):
            s.smooth([(m * 40, -478), (m * 76, -482), (m * 84, -462), (m * 64, -456), (m * 44, -462)],
                     fill=light(col, 0.3), stroke=line_of(col), sw=LW)
        s.line([(-56, -472), (56, -472)], sw=6, stroke=light(col, 0.45), smooth=False)
        for x, y in ((0, -440), (-20, -420), (20, -420)):
            s.sparkle(x, y, 7, fill="white")
    elif n == 4:  # sky sailor dress with a pleated skirt
        col = PAL["sky"]
        skirt = [(-46, -404), (46, -404), (84, -258), (-84, -258)]
        s.poly(skirt, fill=col, stroke=line_of(col), sw=LW)
        for k in range(1, 8):
            t = k / 8
            s.line([lerp((-46, -404), (46, -404), t), lerp((-84, -258), (84, -258), t)], smooth=False, sw=2,
                   stroke=line_of(col, 0.25))
        s.line([(-82, -268), (82, -268)], sw=4, stroke="white", smooth=False)
        bod = sym([(0, -500), (24, -500), (58, -490), (60, -462), (50, -444), (46, -404), (0, -402)])
        s.smooth(bod, fill=col, stroke=line_of(col), sw=LW, tension=0.6)
        for m in (1, -1):
            s.smooth([(m * 50, -494), (m * 72, -476), (m * 74, -458), (m * 56, -456), (m * 52, -470)], fill=col,
                     stroke=line_of(col), sw=LW)
            s.line([(m * 58, -460), (m * 74, -462)], sw=3, stroke="white")
        collar = [(-22, -500), (22, -500), (48, -490), (44, -462), (0, -440), (-44, -462), (-48, -490)]
        s.poly(collar, fill="white", stroke=line_of(col), sw=LW)
        s.poly([(-18, -500), (18, -500), (0, -452)], fill=col, stroke=line_of(col), sw=2)
        s.line([(-42, -486), (-38, -464), (-4, -446)], sw=3, stroke=PAL["blue"])
        s.line([(42, -486), (38, -464), (4, -446)], sw=3, stroke=PAL["blue"])
        bow(s, 0, -448, 30, PAL["rose"])
    elif n == 5:  # lemon tutu dress
        col = PAL["lemon"]
        layers = [(96, -298, light(col, 0.55)), (88, -318, light(col, 0.25)), (78, -340, col)]
        for half, y, fill in layers:
            edge = [(half * (1 - 2 * k / 16), y - (0 if k % 2 == 0 else 16)) for k in range(17)]
            s.poly([(-44, -400), (44, -400)] + edge, fill=fill, stroke=line_of(col), sw=2.5)
        bod = sym([(0, -460), (12, -472), (30, -474), (46, -464), (46, -436), (44, -400), (0, -398)])
        s.smooth(bod, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=LW, tension=0.7)
        s.heart(0, -440, 22, 19, fill="white", stroke=line_of(PAL["gold"]), sw=2)
        for x in (-30, 30):
            s.circle(x, -420, 3.5, fill="white", op=0.9)
        s.line([(-44, -400), (44, -400)], sw=6, stroke=PAL["coral"], smooth=False)
    else:  # coral one-shoulder mermaid gown
        col = PAL["coral"]
        body = [(-48, -466), (46, -500), (60, -470), (50, -440), (44, -404), (62, -340), (60, -270), (48, -170),
                (60, -110), (92, -50), (112, -20), (-112, -20), (-92, -50), (-60, -110), (-48, -170), (-60, -270),
                (-62, -340), (-44, -404), (-50, -440)]
        s.smooth(body, fill=col, stroke=line_of(col), sw=LW, tension=0.55)
        fin = scallop((112, -20), (-112, -20), 9, 8, outward=-1)
        s.poly([(100, -40)] + fin + [(-100, -40)], fill=light(col, 0.25), stroke=line_of(col), sw=2.5)
        s.line([(-52, -160), (-20, -150), (20, -150), (52, -160)], sw=3, stroke=line_of(col, 0.3))
        s.smooth([(30, -500), (62, -506), (76, -484), (60, -466), (40, -478)], fill=light(col, 0.3),
                 stroke=line_of(col), sw=LW)
        for x, y in ((-20, -430), (10, -380), (-30, -320), (24, -280), (-8, -230), (30, -200), (-34, -190),
                     (0, -120), (-50, -70), (50, -80), (30, -420), (-40, -260)):
            s.sparkle(x, y, 6, fill="white")
    return s


# ---------------------------------------------------------------------------
# necklaces

def necklace(n):
    s = Svg()
    # hangs from the sides of the neck down onto the chest
    hang = [(24 * math.cos(math.radians(a)), -512 + 38 * math.sin(math.radians(a))) for a in
            [180 - 180 * i / 16 for i in range(17)]]
    if n == 1:  # pearls
        for x, y in hang[1:-1]:
            s.circle(x, y, 5.2, fill="white", stroke="#c9b5d6", sw=1.5)
            s.circle(x - 1.6, y - 1.6, 1.6, fill="#fff8f0")
        s.circle(0, -466, 7, fill="white", stroke="#c9b5d6", sw=1.5)
    elif n == 2:  # gold chain with a pink heart
        s.line(hang, sw=2.5, stroke=PAL["gold"])
        s.heart(0, -458, 24, 21, fill=PAL["pink_deep"], stroke=line_of(PAL["gold"], 0.3), sw=2.5)
        s.ellipse(-4, -462, 3.5, 2.2, -30, fill="white", op=0.8)
        s.circle(0, -471, 3, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=1)
    elif n == 3:  # velvet choker with a round gem
        col = PAL["purple"]
        s.smooth([(-22, -522), (0, -518), (22, -522), (22, -510), (0, -506), (-22, -510)], fill=col,
                 stroke=line_of(col), sw=2, tension=0.6)
        s.circle(0, -497, 8, fill=PAL["lilac"], stroke=line_of(col), sw=2)
        s.circle(-2, -499, 2.5, fill="white")
    elif n == 4:  # blue statement bib of gems
        col = PAL["blue"]
        s.line(hang, sw=3, stroke=line_of(col, 0.2))
        for k in range(1, 16, 2):
            x, y = hang[k]
            L = 16 - abs(8 - k) * 1.3
            s.smooth([(x - 5, y), (x + 5, y), (x, y + L)], fill=PAL["sky"] if k % 4 == 1 else col, stroke=line_of(col),
                     sw=1.5, tension=0.6)
        s.smooth([(-9, -468), (9, -468), (0, -444)], fill=PAL["sky"], stroke=line_of(col), sw=2, tension=0.6)
    elif n == 5:  # daisy chain
        s.line(hang, sw=2.5, stroke=PAL["leaf_deep"])
        for k in (2, 5, 8, 11, 14):
            x, y = hang[k]
            r = 8 if k == 8 else 6
            for j in range(7):
                a = math.radians(j * 360 / 7)
                s.ellipse(x + r * 0.9 * math.cos(a), y + r * 0.9 * math.sin(a), r * 0.55, r * 0.35, j * 360 / 7,
                          fill="white", stroke="#d6c8a8", sw=1)
            s.circle(x, y, r * 0.45, fill=PAL["lemon"], stroke=line_of(PAL["gold"]), sw=1)
        for k in (3, 13):
            x, y = hang[k]
            s.ellipse(x, y + 3, 5, 2.5, 40 if k < 8 else -40, fill=PAL["leaf"])
    else:  # long beaded lariat with a gold star
        beads = [(24 * math.cos(math.radians(a)), -512 + 44 * math.sin(math.radians(a))) for a in
                 [180 - 180 * i / 14 for i in range(15)]]
        for k, (x, y) in enumerate(beads):
            s.circle(x, y, 3.2, fill=PAL["mint"] if k % 2 else PAL["teal"], stroke=line_of(PAL["teal"]), sw=1)
        drop = [(0, -466 + 10 * k) for k in range(1, 5)]
        for x, y in drop:
            s.circle(x, y, 3, fill=PAL["mint"], stroke=line_of(PAL["teal"]), sw=1)
        s.star(0, -410, 17, 8, 5, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=2)
        s.sparkle(12, -424, 6, fill="white")
    return s


# ---------------------------------------------------------------------------
# shoes: drawn for the left foot (toes to -x), mirrored for the right

def shoe(n, side):
    s = Svg()
    m = 1 if side < 0 else -1  # m = +1 for the left foot

    def P(pts):
        return [(m * x, y) for x, y in pts]

    def circ(x, y, r, **kw):
        s.circle(m * x, y, r, **kw)

    foot = [(-16, -30), (-24, -34), (-40, -32), (-52, -20), (-56, -6), (-48, 2), (-12, 2), (-8, -12)]
    if n == 1:  # pink Mary Janes
        col = PAL["pink_deep"]
        s.smooth(P(foot), fill=col, stroke=line_of(col), sw=LW, tension=0.8)
        s.line(P([(-14, -36), (-30, -26), (-44, -24)]), sw=5, stroke=line_of(col))
        s.line(P([(-14, -36), (-30, -26), (-44, -24)]), sw=2.5, stroke=col)
        circ(-30, -26, 3.5, fill="white", stroke=line_of(col), sw=1.5)
        s.ellipse(m * -44, -14, 6, 3, 20 * m, fill="white", op=0.55)
        s.line(P([(-50, -1), (-10, -1)]), sw=3, stroke=line_of(col, 0.5), smooth=False)
    elif n == 2:  # mint sneakers
        col = PAL["mint"]
        high = [(-14, -48), (-28, -50), (-40, -34), (-54, -22), (-58, -8), (-8, -8), (-8, -30)]
        s.smooth(P(high), fill=col, stroke=line_of(col), sw=LW, tension=0.7)
        s.smooth(P([(-60, -10), (-6, -10), (-6, 2), (-58, 2)]), fill="white", stroke=line_of(col), sw=LW, tension=0.3)
        s.smooth(P([(-58, -12), (-50, -24), (-40, -18), (-44, -10)]), fill="white", stroke=line_of(col), sw=2)
        for y in (-40, -32, -24):
            s.line(P([(-18, y), (-32, y + 5)]), sw=2.2, stroke="white")
        s.line(P([(-60, -4), (-6, -4)]), sw=2, stroke=PAL["teal"], smooth=False)
    elif n == 3:  # lilac pumps with a heel
        col = PAL["purple"]
        s.poly(P([(-12, -14), (-8, -14), (-10, 2), (-16, 2)]), fill=line_of(col, 0.2), stroke=line_of(col), sw=2)
        pump = [(-14, -30), (-26, -24), (-44, -22), (-60, -6), (-56, 0), (-36, -2), (-20, -10), (-8, -16), (-8, -28)]
        s.smooth(P(pump), fill=col, stroke=line_of(col), sw=LW, tension=0.6)
        s.line(P([(-16, -30), (-30, -22), (-46, -20)]), sw=2.5, stroke=light(col, 0.4))
        s.heart(m * -42, -13, 9, 8, fill=PAL["lilac"], stroke=line_of(col), sw=1)
    elif n == 4:  # sky ankle boots with a fluffy cuff
        col = PAL["blue"]
        boot = [(-46, -100), (-14, -100), (-14, -30), (-8, -10), (-8, 2), (-58, 2), (-58, -14), (-46, -32)]
        s.smooth(P(boot), fill=col, stroke=line_of(col), sw=LW, tension=0.4)
        s.smooth(P([(-58, -8), (-8, -8), (-8, 2), (-58, 2)]), fill=light(col, 0.55), stroke=line_of(col), sw=2,
                 tension=0.2)
        cuff = [(-52, -104), (-42, -112), (-30, -108), (-18, -114), (-8, -104), (-10, -90), (-22, -86), (-34, -90),
                (-46, -86), (-54, -94)]
        s.smooth(P(cuff), fill="white", stroke="#c9d9ea", sw=2)
        circ(-16, -78, 7, fill="white", stroke="#c9d9ea", sw=2)
        s.line(P([(-30, -70), (-30, -34)]), sw=2, stroke=light(col, 0.35))
    elif n == 5:  # lemon ballet flats with ribbons up the ankle
        col = PAL["lemon"]
        rib = PAL["gold"]
        for y0, y1 in ((-34, -64), (-64, -94)):
            s.line(P([(-42, y0), (-20, y1)]), sw=3.5, stroke=rib)
            s.line(P([(-20, y0), (-44, y1)]), sw=3.5, stroke=rib)
        s.line(P([(-44, -94), (-18, -96)]), sw=3.5, stroke=rib)
        bowp = (-20, -98)
        s.smooth(P([bowp, (-8, -108), (-6, -94)]), fill=rib, stroke=line_of(rib), sw=1.5)
        s.smooth(P([bowp, (-30, -110), (-34, -96)]), fill=rib, stroke=line_of(rib), sw=1.5)
        flat = [(-12, -18), (-26, -22), (-44, -20), (-56, -8), (-50, 2), (-10, 2), (-6, -10)]
        s.smooth(P(flat), fill=col, stroke=line_of(col), sw=LW, tension=0.7)
        s.line(P([(-14, -18), (-32, -14), (-48, -12)]), sw=2.5, stroke=line_of(col, 0.25))
        circ(-38, -10, 3, fill=PAL["coral"])
    else:  # coral platform sandals
        col = PAL["coral"]
        s.smooth(P([(-60, -14), (-6, -14), (-6, 2), (-60, 2)]), fill="white", stroke=line_of(col), sw=LW, tension=0.2)
        s.line(P([(-58, -6), (-8, -6)]), sw=4, stroke=col, smooth=False)
        for a, b in (((-16, -40), (-46, -16)), ((-14, -22), (-28, -14)), ((-50, -24), (-40, -16))):
            s.line(P([a, b]), sw=7, stroke=line_of(col))
            s.line(P([a, b]), sw=4, stroke=col)
        s.line(P([(-14, -40), (-30, -40)]), sw=6, stroke=line_of(col))
        s.line(P([(-14, -40), (-30, -40)]), sw=3, stroke=col)
        s.sparkle(m * -34, -24, 6, fill=PAL["lemon"], stroke=line_of(PAL["gold"]), sw=1)
    return s


# ---------------------------------------------------------------------------
# the boutique's tool tabs and the rewarded-video unlock pieces (UI art: origin at the centre)

def box(w, h):
    return (-w // 2, -h // 2, w, h)


def tab_dress():
    s = Svg(box(120, 120))
    col = PAL["pink_deep"]
    s.smooth([(-14, -40), (14, -40), (18, -14), (40, 40), (-40, 40), (-18, -14)], fill=col, stroke=line_of(col), sw=4,
             tension=0.4)
    s.line([(-18, -14), (18, -14)], sw=6, stroke=PAL["lemon"], smooth=False)
    for x in (-18, 0, 18):
        s.circle(x, 22, 4, fill="white")
    s.line([(-14, -40), (-8, -50)], sw=4, stroke=line_of(col))
    s.line([(14, -40), (8, -50)], sw=4, stroke=line_of(col))
    return s


def tab_necklace():
    s = Svg(box(120, 120))
    s.path("M-36 -36 C-36 10 36 10 36 -36", [(-36, -36), (36, 10)], fill="none", stroke=PAL["gold"], sw=6)
    for i in range(7):
        t = i / 6.0
        x = -30 + 60 * t
        y = -30 + 34 * (1 - (2 * t - 1) ** 2)
        s.circle(x, y, 6, fill="white", stroke=PAL["lilac"], sw=2.5)
    s.heart(0, 22, 30, 26, fill=PAL["rose"], stroke=line_of(PAL["rose"]), sw=3)
    s.ellipse(-6, 16, 5, 3, -30, fill="white", op=0.7)
    return s


def tab_tights():
    s = Svg(box(120, 120))
    col = PAL["lilac"]
    for m in (-1, 1):
        x = m * 16
        s.smooth([(x - 12, -44), (x + 12, -44), (x + 10, 20), (x + 12 + m * 8, 40), (x - 12 + m * 8, 44), (x - 10, 20)],
                 fill=col, stroke=line_of(col), sw=4, tension=0.3)
    s.rect(-30, -48, 60, 12, 6, fill=light(col, 0.3), stroke=line_of(col), sw=3)
    return s


def tab_shoes():
    s = Svg(box(120, 120))
    col = PAL["red"]
    s.smooth([(-42, 10), (-30, -8), (10, 0), (30, 18), (44, 22), (40, 34), (-40, 34)], fill=col, stroke=line_of(col),
             sw=4, tension=0.5)
    s.poly([(34, 30), (42, 30), (40, 52), (36, 52)], fill=dark(col, 0.2), stroke=line_of(col), sw=3)
    s.circle(-6, 8, 7, fill=PAL["lemon"], stroke=line_of(PAL["lemon"]), sw=2.5)
    return s


def zoom_out():
    s = Svg(box(120, 120))
    s.line([(16, 16), (40, 40)], sw=16, stroke=PAL["ink_soft"], smooth=False)
    s.circle(-8, -8, 32, fill=PAL["sky"], stroke="white", sw=9)
    s.circle(-8, -8, 32, fill="none", stroke=PAL["ink_soft"], sw=3)
    s.line([(-24, -8), (8, -8)], sw=8, stroke="white", smooth=False)
    return s


def video_badge(s, cx, cy, r):
    """A round red badge with a white play triangle: "watch a video"."""
    col = PAL["red"]
    s.circle(cx, cy + 4, r, fill=dark(col, 0.3))
    s.circle(cx, cy, r, fill=col, stroke="white", sw=r * 0.16)
    k = r * 0.42
    s.poly([(cx - k * 0.7, cy - k), (cx + k, cy), (cx - k * 0.7, cy + k)], fill="white")


def padlock_video():
    """The lock overlay: a padlock with a small video badge at its lower right."""
    s = Svg(box(150, 170))
    body = PAL["gold"]
    shackle = "M-30 -14 L-30 -34 C-30 -78 30 -78 30 -34 L30 -14"
    s.path(shackle, [(-30, -78), (30, -14)], fill="none", stroke=dark(PAL["ink_soft"], 0.1), sw=20)
    s.path(shackle, [(-30, -78), (30, -14)], fill="none", stroke="#dcd3e6", sw=11)
    s.rect(-52, -20, 104, 86, 20, fill=body, stroke=line_of(body, 0.4), sw=6)
    s.rect(-40, -10, 80, 16, 8, fill="white", op=0.35)
    s.circle(-6, 18, 11, fill=line_of(body, 0.5))
    s.rect(-10.5, 20, 9, 24, 4, fill=line_of(body, 0.5))
    video_badge(s, 40, 52, 28)
    return s


def screen(s, col):
    s.rect(-96, -62, 192, 130, 26, fill=dark(col, 0.3))
    s.rect(-96, -70, 192, 130, 26, fill=col, stroke="white", sw=9)
    s.rect(-76, -52, 152, 94, 16, fill=light(col, 0.55))
    s.line([(-30, 72), (30, 72)], sw=10, stroke=PAL["ink_soft"], smooth=False)
    s.line([(0, 60), (0, 72)], sw=10, stroke=PAL["ink_soft"], smooth=False)


def video_screen():
    """The confirmation's picture: a screen playing a video, with a gift star."""
    s = Svg(box(220, 200))
    screen(s, PAL["purple"])
    s.poly([(-20, -32), (30, -5), (-20, 22)], fill="white", stroke=PAL["violet"], sw=5)
    s.star(74, -66, 26, 12, fill=PAL["lemon"], stroke=line_of(PAL["lemon"]), sw=4)
    return s


def no_video():
    """No video to show: a dark screen with a sleepy face."""
    s = Svg(box(220, 200))
    screen(s, PAL["ink_soft"])
    for x in (-26, 26):
        s.line([(x - 12, -14), (x, -8), (x + 12, -14)], sw=6, stroke="white")
    s.line([(-14, 20), (14, 20)], sw=6, stroke="white")
    s.circle(70, -58, 10, fill=PAL["sky"])
    s.circle(84, -80, 6, fill=PAL["sky"])
    return s


def no_wifi():
    """No connection: the wireless arcs with a red cross."""
    s = Svg(box(220, 200))
    col = PAL["blue"]
    for r, w in ((86, 16), (58, 16), (30, 16)):
        s.path("M%s %s A%s %s 0 0 1 %s %s" % (-r * 0.78, 40 - r * 0.62, r, r, r * 0.78, 40 - r * 0.62),
               [(-r, 40 - r), (r, 40)], fill="none", stroke=col, sw=w, cap="round")
    s.circle(0, 44, 12, fill=col)
    red = PAL["red"]
    s.circle(62, 40, 34, fill=red, stroke="white", sw=7)
    s.line([(48, 26), (76, 54)], sw=9, stroke="white", smooth=False)
    s.line([(76, 26), (48, 54)], sw=9, stroke="white", smooth=False)
    return s


def build(w):
    w.add("boutique/tab/dress", tab_dress())
    w.add("boutique/tab/necklace", tab_necklace())
    w.add("boutique/tab/tights", tab_tights())
    w.add("boutique/tab/shoes", tab_shoes())
    w.add("boutique/zoom_out", zoom_out())
    w.add("unlock/padlock_video", padlock_video())
    w.add("unlock/video_screen", video_screen())
    w.add("unlock/no_video", no_video())
    w.add("unlock/no_wifi", no_wifi())
    for n in range(1, 7):
        w.add("boutique/dress/%d" % n, dress(n))
        w.add("boutique/necklace/%d" % n, necklace(n))
        w.add("boutique/shoe/left/%d" % n, shoe(n, -1))
        w.add("boutique/shoe/right/%d" % n, shoe(n, 1))
