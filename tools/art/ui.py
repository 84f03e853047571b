"""UI kit, shell art and the level map's scene pictures. Origins at the centre;
viewBoxes in 1080x1920 reference pixels."""

import math

from artlib import (PAL, Svg, line_of, light, dark, mix, heart_pts, star_pts, round_rect_pts, arc_pts, tr, catmull,
                    resample, normals)

GLYPH_LINE = "#c2527f"   # rim of white glyphs, reads on every button colour


def box(w, h):
    return (-w // 2, -h // 2, w, h)


# ---------------------------------------------------------------------------
# buttons

def round_base(s, r, col, rim="white"):
    """A chunky round button: a darker foot, the face with a white rim, and gloss."""
    s.circle(0, 8, r, fill=dark(col, 0.35))
    s.circle(0, 0, r - 4, fill=col, stroke=rim, sw=8)
    s.circle(0, 0, r - 14, fill="none", stroke=light(col, 0.35), sw=3, op=0.8)
    s.ellipse(0, -r * 0.5, r * 0.55, r * 0.22, fill="white", op=0.35)
    s.ellipse(-r * 0.5, -r * 0.32, r * 0.1, r * 0.07, -40, fill="white", op=0.7)


def pill_base(s, w, h, col):
    r = h / 2
    s.rect(-w / 2, -h / 2 + 8, w, h, r, fill=dark(col, 0.35))
    s.rect(-w / 2 + 4, -h / 2 + 4, w - 8, h - 8, r - 4, fill=col, stroke="white", sw=8)
    s.rect(-w / 2 + 30, -h / 2 + 14, w - 60, h * 0.26, h * 0.13, fill="white", op=0.35)


def glyph(s, pts, smooth=False, sw=7):
    f = s.smooth if smooth else s.poly
    f(pts, fill="white", stroke=GLYPH_LINE, sw=sw)


def arrow(s, direction, size=50):
    pts = [(-size * 0.8, 0), (-size * 0.05, -size * 0.75), (-size * 0.05, -size * 0.32), (size * 0.75, -size * 0.32),
           (size * 0.75, size * 0.32), (-size * 0.05, size * 0.32), (-size * 0.05, size * 0.75)]
    if direction > 0:
        pts = [(-x, y) for x, y in pts]
    glyph(s, pts)


def button_play():
    s = Svg(box(340, 340))
    round_base(s, 150, PAL["pink_deep"])
    tri = [(-36, -62), (70, 0), (-36, 62)]
    s.poly(catmull(tri, True, 6, 0.25), fill="white", stroke=GLYPH_LINE, sw=9)
    return s


def button_round():
    s = Svg(box(220, 220))
    round_base(s, 100, PAL["lilac"])
    return s


def button_wide():
    s = Svg(box(480, 170))
    pill_base(s, 460, 150, PAL["pink_deep"])
    return s


def button_back():
    s = Svg(box(200, 200))
    round_base(s, 90, PAL["purple"])
    arrow(s, -1, 46)
    return s


def button_next():
    s = Svg(box(200, 200))
    round_base(s, 90, PAL["teal"])
    arrow(s, 1, 46)
    return s


def button_home():
    s = Svg(box(200, 200))
    round_base(s, 90, PAL["blue"])
    house = [(0, -50), (50, -6), (34, -6), (34, 44), (10, 44), (10, 14), (-10, 14), (-10, 44), (-34, 44), (-34, -6),
             (-50, -6)]
    glyph(s, house)
    s.heart(0, -10, 16, 14, fill=PAL["rose"])
    return s


# ---------------------------------------------------------------------------
# icons (white glyphs for round buttons; the star is coloured)

def speaker(s):
    glyph(s, [(-44, -16), (-22, -16), (4, -40), (4, 40), (-22, 16), (-44, 16)])


def icon_sound_on():
    s = Svg(box(120, 120))
    speaker(s)
    for r in (18, 34):
        pts = arc_pts(6, 0, r, r, -45, 45, 8)
        s.line(pts, sw=14, stroke=GLYPH_LINE)
        s.line(pts, sw=7, stroke="white")
    return s


def icon_sound_off():
    s = Svg(box(120, 120))
    speaker(s)
    for a, b in (((18, -18), (48, 18)), ((48, -18), (18, 18))):
        s.line([a, b], smooth=False, sw=15, stroke=GLYPH_LINE)
        s.line([a, b], smooth=False, sw=8, stroke="white")
    return s


def icon_star():
    s = Svg(box(120, 120))
    st = catmull(star_pts(0, 4, 54, 25, 5), True, 4, 0.35)
    s.poly([(x, y + 4) for x, y in st], fill=dark(PAL["gold"], 0.3))
    s.poly(st, fill=PAL["lemon"], stroke=line_of(PAL["gold"], 0.35), sw=5)
    s.poly(catmull(star_pts(0, 4, 38, 18, 5), True, 4, 0.35), fill=PAL["gold"], op=0.45)
    s.ellipse(-14, -14, 9, 5, -35, fill="white", op=0.85)
    return s


def icon_rate():
    s = Svg(box(120, 120))
    s.smooth(heart_pts(0, 2, 104, 92), fill="white", stroke=GLYPH_LINE, sw=7)
    s.poly(catmull(star_pts(0, 0, 28, 13, 5), True, 4, 0.35), fill=PAL["lemon"], stroke=line_of(PAL["gold"], 0.3), sw=3)
    return s


def icon_more():
    s = Svg(box(120, 120))
    for x in (-22, 22):
        for y in (-22, 22):
            s.rect(x - 17, y - 17, 34, 34, 9, fill="white", stroke=GLYPH_LINE, sw=6)
    s.heart(22, 22, 16, 14, fill=PAL["rose"])
    return s


def icon_privacy():
    s = Svg(box(120, 120))
    shield = [(0, -52), (42, -36), (40, 6), (24, 34), (0, 52), (-24, 34), (-40, 6), (-42, -36)]
    s.smooth(shield, fill="white", stroke=GLYPH_LINE, sw=7, tension=0.5)
    s.rect(-16, -6, 32, 26, 5, fill=GLYPH_LINE)
    s.path("M-10 -6 L-10 -14 C-10 -28 10 -28 10 -14 L10 -6", [(-10, -28), (10, -6)], fill="none", stroke=GLYPH_LINE,
           sw=6)
    s.circle(0, 5, 4, fill="white")
    return s


def icon_close():
    s = Svg(box(120, 120))
    for a, b in (((-32, -32), (32, 32)), ((32, -32), (-32, 32))):
        s.line([a, b], smooth=False, sw=28, stroke=GLYPH_LINE)
    for a, b in (((-32, -32), (32, 32)), ((32, -32), (-32, 32))):
        s.line([a, b], smooth=False, sw=16, stroke="white")
    return s


def tick():
    s = Svg(box(110, 110))
    s.circle(0, 4, 48, fill=dark(PAL["teal"], 0.3))
    s.circle(0, 0, 46, fill=PAL["teal"], stroke="white", sw=6)
    pts = [(-22, 2), (-6, 18), (24, -16)]
    s.line(pts, smooth=False, sw=18, stroke=dark(PAL["teal"], 0.35))
    s.line(pts, smooth=False, sw=11, stroke="white")
    return s


def lock():
    s = Svg(box(130, 150))
    body = PAL["gold"]
    s.path("M-30 -10 L-30 -30 C-30 -74 30 -74 30 -30 L30 -10", [(-30, -74), (30, -10)], fill="none",
           stroke=dark(PAL["ink_soft"], 0.1), sw=20)
    s.path("M-30 -10 L-30 -30 C-30 -74 30 -74 30 -30 L30 -10", [(-30, -74), (30, -10)], fill="none",
           stroke="#dcd3e6", sw=11)
    s.rect(-52, -16, 104, 86, 20, fill=body, stroke=line_of(body, 0.4), sw=6)
    s.rect(-40, -6, 80, 16, 8, fill="white", op=0.35)
    s.circle(0, 22, 11, fill=line_of(body, 0.5))
    s.rect(-4.5, 24, 9, 24, 4, fill=line_of(body, 0.5))
    return s


def slider_track():
    s = Svg(box(620, 70))
    s.rect(-300, -22, 600, 44, 22, fill="#f3e3ee", stroke="white", sw=8)
    s.rect(-290, -12, 580, 10, 5, fill=mix("#f3e3ee", PAL["ink"], 0.12), op=0.6)
    return s


def slider_fill():
    s = Svg(box(620, 70))
    s.rect(-300, -22, 600, 44, 22, fill=PAL["pink_deep"], stroke="white", sw=8)
    s.rect(-284, -14, 568, 12, 6, fill="white", op=0.4)
    return s


def slider_knob():
    s = Svg(box(100, 100))
    s.circle(0, 5, 40, fill=dark(PAL["pink_deep"], 0.3))
    s.circle(0, 0, 40, fill="white", stroke=PAL["pink_deep"], sw=7)
    s.heart(0, 1, 36, 31, fill=PAL["pink_deep"])
    s.ellipse(-7, -6, 5, 3, -30, fill="white", op=0.8)
    return s


def hand():
    """Pointing hand, tilted a little; its fingertip is at HAND_TIP from the centre."""
    s = Svg(box(200, 230))
    skin, line = PAL["skin"], PAL["skin_line"]
    ang = -18.0

    def R(pts):
        return tr(pts, 0, 12, ang=ang)

    cuff = PAL["pink_deep"]
    s.smooth(R([(-28, 52), (62, 52), (66, 92), (-32, 92)]), fill=cuff, stroke=line_of(cuff), sw=5, tension=0.4)
    s.smooth(R([(-30, -20), (10, -34), (56, -30), (64, 10), (56, 52), (-24, 54), (-36, 20)]), fill=skin, stroke=line,
             sw=5, tension=0.8)
    for x in (16, 34, 52):
        p = R([(x, -26)])[0]
        s.circle(p[0], p[1], 12, fill=skin, stroke=line, sw=5)
    s.limb(R([(-10, -96), (-10, -20)]), 28, skin, 5, line)
    s.limb(R([(-30, 10), (8, 20)]), 22, skin, 5, line)
    p = R([(-14, -96)])[0]
    s.ellipse(p[0], p[1], 6, 4, ang - 60, fill="white", op=0.7)
    return s


HAND_TIP = tuple(round(v) for v in tr([(-10, -110)], 0, 12, ang=-18.0)[0])


def tab():
    s = Svg(box(220, 140))
    col = PAL["lilac"]
    s.rect(-100, -52, 200, 120, 30, fill=dark(col, 0.3))
    s.rect(-100, -60, 200, 120, 30, fill=col, stroke="white", sw=7)
    s.rect(-80, -48, 160, 22, 11, fill="white", op=0.35)
    return s


def item_frame():
    s = Svg(box(200, 200))
    s.rect(-88, -82, 176, 176, 36, fill=dark(PAL["pink"], 0.25))
    s.rect(-88, -90, 176, 176, 36, fill="white", stroke=PAL["pink_deep"], sw=8)
    s.rect(-72, -74, 144, 144, 26, fill=PAL["paper"])
    s.ellipse(-48, -60, 22, 8, -20, fill="white", op=0.9)
    for x, y in ((64, -66), (-64, 62)):
        s.heart(x, y, 16, 14, fill=PAL["pink"])
    return s


def level_button():
    s = Svg(box(240, 240))
    col = PAL["pink_deep"]
    ring = []
    for i in range(32):
        a = math.radians(360 * i / 32)
        r = 108 if i % 2 == 0 else 100
        ring.append((r * math.cos(a), r * math.sin(a)))
    s.smooth([(x, y + 8) for x, y in ring], fill=dark(col, 0.35))
    s.smooth(ring, fill=col, stroke="white", sw=6)
    s.circle(0, 0, 84, fill="white")
    s.circle(0, 0, 80, fill=PAL["paper"], stroke=light(col, 0.4), sw=4)
    return s


def sparkle():
    s = Svg(box(64, 64))
    s.sparkle(0, 0, 30, fill="#fff7c2")
    s.sparkle(0, 0, 16, fill="white")
    return s


def particle_dot():
    s = Svg(box(32, 32))
    g = s.radial([(0, "#ffffff", 1.0), (0.55, "#ffffff", 0.85), (1, "#ffffff", 0.0)])
    s.circle(0, 0, 15, fill=g)
    return s


def particle_heart():
    s = Svg(box(48, 44))
    s.smooth(heart_pts(0, 0, 44, 40), fill=PAL["pink_deep"], stroke="white", sw=2.5)
    s.ellipse(-9, -8, 5, 3, -35, fill="white", op=0.8)
    return s


def particle_confetti():
    s = Svg(box(24, 36))
    s.rect(-10, -16, 20, 32, 4, fill="#ffffff")
    s.rect(-10, 4, 20, 12, 4, fill="#e8e8ee")
    return s


# The header band of ui/panel as fractions of the art's height from its top edge: its centre and its
# bottom (the game's UI builders put the title there and keep the content below it).
PANEL_RIBBON = (60 / 700, 110 / 700)


def panel():
    s = Svg(box(880, 700))
    col = PAL["pink_deep"]
    s.rect(-420, -316, 840, 650, 70, fill=dark(PAL["pink"], 0.3))
    s.rect(-420, -330, 840, 650, 70, fill=PAL["cream"], stroke=col, sw=12)
    s.rect(-390, -300, 780, 590, 50, fill="none", stroke=PAL["pink"], sw=4)
    # header band where the game writes the title: over the top edge, inside the art's own box
    # (PANEL_RIBBON below), so nothing of it is cut off
    s.rect(-300, -340, 600, 100, 50, fill=col, stroke="white", sw=8)
    s.rect(-270, -328, 540, 24, 12, fill="white", op=0.35)
    for x in (-360, 360):
        s.heart(x, 270, 34, 30, fill=PAL["pink"])
    s.sparkle(-350, -250, 18, fill=PAL["lemon"])
    s.sparkle(356, -240, 12, fill=PAL["lemon"])
    return s


# ---------------------------------------------------------------------------
# shell art

def sky_bg(s, top, bottom):
    g = s.linear([(0, top), (1, bottom)])
    s.rect(-540, -960, 1080, 1920, fill=g)


def cloud(s, cx, cy, w, col="white", op=None):
    for dx, dy, r in ((-0.32, 0.05, 0.22), (-0.08, -0.12, 0.3), (0.2, -0.04, 0.25), (0.38, 0.08, 0.16)):
        s.circle(cx + dx * w, cy + dy * w, r * w, fill=col, op=op)
    s.rect(cx - 0.5 * w, cy + 0.02 * w, w, 0.2 * w, 0.1 * w, fill=col, op=op)


def sprinkle(s, seed, n, area, cols=("white",), size=(8, 22)):
    import random
    rng = random.Random(seed)
    x0, y0, x1, y1 = area
    for k in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(*size)
        col = cols[k % len(cols)]
        kind = k % 3
        if kind == 0:
            s.sparkle(x, y, r, fill=col)
        elif kind == 1:
            s.heart(x, y, r * 1.4, r * 1.25, fill=col, op=0.8)
        else:
            s.circle(x, y, r * 0.4, fill=col, op=0.7)


def splash_sky(s):
    """The splash's sky: soft bokeh, a rainbow behind the title, clouds, sparkles."""
    sky_bg(s, PAL["pink"], PAL["lilac"])
    for cx, cy, r, col in ((-380, -700, 220, PAL["pink_deep"]), (420, -200, 260, PAL["lilac"]),
                           (-300, 500, 300, PAL["sky"]), (380, 780, 200, PAL["pink"])):
        s.circle(cx, cy, r, fill=col, op=0.25)
    for k, col in enumerate((PAL["rose"], PAL["peach"], PAL["lemon"], PAL["mint"], PAL["sky"], PAL["lilac"])):
        r = 470 - k * 34
        s.path("M%d -360 A%d %d 0 0 1 %d -360" % (-r, r, r, r), [(-r, -360 - r), (r, -360)], fill="none", stroke=col,
               sw=34, op=0.7)
    for x, y, w in ((-380, -340, 300), (400, -360, 280), (-200, 860, 480), (260, 880, 520), (0, 940, 700)):
        cloud(s, x, y, w)
    sprinkle(s, 7, 26, (-520, -940, 520, 900), ("white", PAL["lemon"], PAL["pink_deep"]))


def splash_bg():
    s = Svg((-540, -960, 1080, 1920))
    splash_sky(s)
    return s


def splash_sign():
    """The title plaque on its own, so the splash can bounce it in; origin at the plaque's centre."""
    s = Svg((-530, -270, 1060, 540))
    title_frame(s, 0, 0)
    return s


def toast():
    """A small message pill over the menu: cream with a pink rim and a heart at the left."""
    s = Svg(box(860, 150))
    s.rect(-420, -62, 840, 132, 66, fill=dark(PAL["pink"], 0.3))
    s.rect(-420, -70, 840, 132, 66, fill=PAL["cream"], stroke=PAL["pink_deep"], sw=8)
    s.heart(-350, -4, 54, 48, fill=PAL["pink_deep"])
    return s


def progress_track():
    """The splash's thin progress bar: the groove..."""
    s = Svg(box(640, 28))
    s.rect(-318, -12, 636, 24, 12, fill="white", op=0.55, stroke=PAL["pink_deep"], sw=3)
    return s


def progress_fill():
    """...and what fills it, drawn at full length and scaled from its left end."""
    s = Svg(box(640, 28))
    s.rect(-314, -8, 628, 16, 8, fill=PAL["pink_deep"])
    s.rect(-306, -6, 612, 5, 2.5, fill="white", op=0.45)
    return s


def title_frame(s, cx, cy):
    """A scalloped plaque, 880 x 330, with an empty middle for the game's title."""
    w, h = 880, 330
    pts = round_rect_pts(cx - w / 2, cy - h / 2, w, h, 120, 8)
    dense = resample(pts, 34, True)
    nn = normals(dense, True)
    bumpy = []
    for k, (p, m) in enumerate(zip(dense, nn)):
        d = 12 if k % 2 == 0 else -2
        bumpy.append((p[0] - m[0] * d, p[1] - m[1] * d))
    s.smooth([(x, y + 12) for x, y in bumpy], fill=dark(PAL["pink_deep"], 0.35))
    s.smooth(bumpy, fill=PAL["pink_deep"], stroke="white", sw=8)
    s.rect(cx - w / 2 + 40, cy - h / 2 + 36, w - 80, h - 72, 90, fill=PAL["cream"], stroke=PAL["pink"], sw=6)
    s.rect(cx - w / 2 + 70, cy - h / 2 + 52, w - 140, 34, 17, fill="white", op=0.8)
    # a crown heart on top and bows at the sides
    s.smooth(heart_pts(cx, cy - h / 2 - 20, 120, 104), fill=PAL["rose"], stroke="white", sw=8)
    s.ellipse(cx - 24, cy - h / 2 - 40, 14, 8, -35, fill="white", op=0.7)
    for m in (-1, 1):
        x = cx + m * (w / 2 - 10)
        s.smooth([(x, cy), (x + m * 60, cy - 50), (x + m * 70, cy + 40)], fill=PAL["lilac"], stroke="white", sw=6,
                 tension=0.8)
        s.circle(x, cy, 20, fill=PAL["purple"], stroke="white", sw=5)


def loading():
    s = Svg((-540, -960, 1080, 1920))
    g = s.linear([(0, PAL["lilac"]), (0.5, PAL["pink"]), (1, PAL["peach"])])
    s.rect(-540, -960, 1080, 1920, fill=g)
    for k in range(9):
        a = math.radians(k * 40)
        s.circle(420 * math.cos(a), 760 * math.sin(a), 140 + 30 * (k % 3), fill="white", op=0.12)
    s.circle(0, 0, 200, fill="white", op=0.35)
    s.circle(0, 0, 150, fill="none", stroke="white", sw=30, op=0.6)
    s.heart(0, 6, 120, 104, fill=PAL["pink_deep"], stroke="white", sw=8)
    s.ellipse(-26, -18, 16, 9, -35, fill="white", op=0.7)
    sprinkle(s, 11, 30, (-520, -940, 520, 940), ("white", PAL["lemon"]))
    # three dots under the ring
    for x in (-60, 0, 60):
        s.circle(x, 260, 16, fill="white", op=0.9)
    return s


def spinner():
    """The turning part of the loading ring: an arc with a star at its head.
    Centre it on shell/loading's ring (at the screen centre) and rotate it."""
    s = Svg(box(340, 340))
    pts = arc_pts(0, 0, 150, 150, -90, 60, 16)
    s.line(pts, sw=30, stroke=PAL["pink_deep"])
    s.line(pts, sw=14, stroke=light(PAL["pink_deep"], 0.45))
    x, y = pts[-1]
    s.star(x, y, 28, 13, 5, fill=PAL["lemon"], stroke="white", sw=4)
    return s


def banner():
    s = Svg(box(980, 380))
    col, deep = PAL["pink_deep"], dark(PAL["pink_deep"], 0.3)
    for m in (-1, 1):
        tail = [(m * 330, -10), (m * 470, -10), (m * 420, 60), (m * 470, 130), (m * 330, 130)]
        s.poly(tail, fill=deep, stroke="white", sw=7)
        s.poly([(m * 330, 110), (m * 380, 130), (m * 330, 130)], fill=dark(deep, 0.3))
    band = [(-390, -60), (0, -96), (390, -60), (390, 100), (0, 64), (-390, 100)]
    s.smooth(band, fill=col, stroke="white", sw=9, tension=0.35)
    s.smooth([(-360, -40), (0, -74), (360, -40), (360, -22), (0, -54), (-360, -22)], fill="white", op=0.3,
             tension=0.35)
    for x, y, r in ((-300, -140, 30), (-150, -170, 22), (0, -185, 40), (150, -170, 22), (300, -140, 30)):
        s.star(x, y, r, r * 0.45, 5, fill=PAL["lemon"], stroke="white", sw=5)
    sprinkle(s, 5, 8, (-440, -180, 440, 170), ("white",), (8, 16))
    return s


def logo_heart():
    s = Svg(box(280, 260))
    s.smooth(heart_pts(0, 10, 240, 210), fill=dark(PAL["pink_deep"], 0.3))
    s.smooth(heart_pts(0, 0, 240, 210), fill=PAL["pink_deep"], stroke="white", sw=10)
    s.smooth(heart_pts(0, 4, 170, 148), fill=PAL["rose"])
    s.ellipse(-48, -42, 28, 15, -35, fill="white", op=0.75)
    s.sparkle(84, -82, 26, fill=PAL["lemon"])
    s.sparkle(-92, 70, 16, fill="white")
    s.sparkle(40, 40, 12, fill="white")
    return s


# ---------------------------------------------------------------------------
# level map scene pictures (round, to sit on ui/level_button)

def scene_pic(k):
    s = Svg(box(180, 180))
    bgs = {3: PAL["mint"], 4: PAL["pink"], 5: PAL["lilac"], 6: PAL["peach"], 7: PAL["lemon"], 8: PAL["sky"],
           9: PAL["leaf"], 10: PAL["rose"]}
    bgc = bgs[k]
    s.circle(0, 0, 78, fill=s.radial([(0, light(bgc, 0.5)), (1, bgc)]), stroke="white", sw=6)
    if k == 3:  # spa: rolled towels and a flower
        for x, y, col in ((-30, 30, PAL["pink"]), (30, 30, PAL["sky"]), (0, -14, PAL["lemon"])):
            s.rect(x - 30, y - 20, 60, 40, 20, fill=col, stroke=line_of(col), sw=4)
            s.circle(x + 18, y, 14, fill=light(col, 0.4), stroke=line_of(col), sw=3)
            s.circle(x + 18, y, 5, fill="none", stroke=line_of(col), sw=2.5)
        for j in range(5):
            a = math.radians(72 * j - 90)
            s.ellipse(8 + 13 * math.cos(a), -52 + 13 * math.sin(a), 9, 6, 72 * j - 90, fill="white", stroke="#e7a7c0",
                      sw=2)
        s.circle(8, -52, 6, fill=PAL["gold"])
    elif k == 4:  # lipstick
        s.rect(-22, 6, 44, 54, 8, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=4)
        s.rect(-18, -14, 36, 24, 4, fill="#f2f0f5", stroke="#bdb1c6", sw=4)
        s.poly([(-15, -14), (-15, -40), (15, -58), (15, -14)], fill=PAL["red"], stroke=line_of(PAL["red"]), sw=4)
        s.rect(-22, 26, 44, 8, 3, fill=light(PAL["gold"], 0.4))
        s.sparkle(40, -40, 14, fill="white")
    elif k == 5:  # comb
        s.rect(-54, -34, 108, 30, 12, fill=PAL["pink_deep"], stroke=line_of(PAL["pink_deep"]), sw=4)
        for j in range(9):
            x = -46 + j * 11.5
            s.rect(x - 3.5, -8, 7, 46, 3.5, fill=PAL["pink_deep"], stroke=line_of(PAL["pink_deep"]), sw=3)
        s.rect(-44, -28, 60, 8, 4, fill="white", op=0.5)
        s.sparkle(44, 46, 12, fill="white")
    elif k == 6:  # dress
        col = PAL["pink_deep"]
        s.line([(-14, -58), (0, -66), (14, -58)], sw=4, stroke=PAL["ink_soft"])
        s.poly([(-18, -52), (18, -52), (24, -10), (56, 52), (-56, 52), (-24, -10)], fill=col, stroke=line_of(col), sw=4)
        s.rect(-26, -14, 52, 10, 5, fill=PAL["lemon"])
        for x in (-30, 0, 30):
            s.circle(x, 30, 5, fill="white", op=0.8)
    elif k == 7:  # plate with a cake
        s.ellipse(0, 34, 64, 22, fill="white", stroke="#c9bfd6", sw=4)
        s.ellipse(0, 32, 44, 13, fill="none", stroke="#e4dcec", sw=3)
        s.rect(-34, -16, 68, 48, 10, fill=PAL["peach"], stroke=line_of(PAL["peach"]), sw=4)
        s.rect(-34, -22, 68, 20, 10, fill="white", stroke="#e7c7d3", sw=4)
        s.circle(0, -34, 12, fill=PAL["red"], stroke=line_of(PAL["red"]), sw=3)
        s.line([(0, -46), (6, -56)], sw=3, stroke=PAL["leaf_deep"])
        s.rect(-34, 6, 68, 6, 3, fill=PAL["pink"])
    elif k == 8:  # camera
        body = PAL["purple"]
        s.rect(-58, -30, 116, 76, 16, fill=body, stroke=line_of(body), sw=4)
        s.rect(-26, -46, 44, 22, 6, fill=body, stroke=line_of(body), sw=4)
        s.circle(0, 8, 30, fill="white", stroke=line_of(body), sw=4)
        s.circle(0, 8, 20, fill=PAL["blue"], stroke="#3d6fa8", sw=3)
        s.circle(-6, 2, 6, fill="white", op=0.9)
        s.rect(32, -22, 16, 10, 4, fill=PAL["lemon"])
    elif k == 9:  # dumbbell
        col = PAL["coral_deep"]
        s.rect(-44, -7, 88, 14, 7, fill="#c9c3d4", stroke="#8f86a0", sw=3)
        for m in (-1, 1):
            s.rect(m * 44 - 14, -32, 28, 64, 10, fill=col, stroke=line_of(col), sw=4)
            s.rect(m * 62 - 8, -22, 16, 44, 7, fill=col, stroke=line_of(col), sw=4)
        s.rect(-50, -26, 10, 30, 5, fill="white", op=0.45)
    else:  # theatre: stage curtains
        red = PAL["red"]
        s.rect(-54, -20, 108, 70, 6, fill=PAL["lemon"], op=0.8)
        for m in (-1, 1):
            s.smooth([(m * 60, -56), (m * 8, -56), (m * 22, 0), (m * 48, 54), (m * 64, 54)], fill=red,
                     stroke=line_of(red), sw=4, tension=0.6)
        s.smooth(scallop_line(-62, 62, -56, 6, 12), fill=PAL["berry"], stroke=line_of(PAL["berry"]), sw=4)
        s.star(0, 12, 16, 7, 5, fill="white")
    return s


def scallop_line(x0, x1, y, n, depth):
    pts = [(x0, y - 16), (x1, y - 16)]
    for i in range(n + 1):
        x = x1 - (x1 - x0) * i / n
        pts.append((x, y + (depth if i % 2 else 0)))
    return pts


def build(w):
    w.add("ui/button/play", button_play())
    w.add("ui/button/round", button_round())
    w.add("ui/button/wide", button_wide())
    w.add("ui/button/back", button_back())
    w.add("ui/button/home", button_home())
    w.add("ui/button/next", button_next())
    w.add("ui/panel", panel())
    w.add("ui/icon/sound_on", icon_sound_on())
    w.add("ui/icon/sound_off", icon_sound_off())
    w.add("ui/icon/star", icon_star())
    w.add("ui/icon/rate", icon_rate())
    w.add("ui/icon/more", icon_more())
    w.add("ui/icon/privacy", icon_privacy())
    w.add("ui/icon/close", icon_close())
    w.add("ui/tick", tick())
    w.add("ui/lock", lock())
    w.add("ui/slider/track", slider_track())
    w.add("ui/slider/fill", slider_fill())
    w.add("ui/slider/knob", slider_knob())
    w.add("ui/hand", hand())
    w.add("ui/tab", tab())
    w.add("ui/item_frame", item_frame())
    w.add("ui/level_button", level_button())
    w.add("ui/sparkle", sparkle())
    w.add("ui/particle/dot", particle_dot())
    w.add("ui/particle/heart", particle_heart())
    w.add("ui/particle/confetti", particle_confetti())
    w.add("shell/splash_bg", splash_bg())
    w.add("shell/splash_sign", splash_sign())
    w.add("shell/progress_track", progress_track())
    w.add("shell/progress_fill", progress_fill())
    w.add("ui/toast", toast())
    w.add("shell/loading", loading())
    w.add("shell/spinner", spinner())
    w.add("shell/banner", banner())
    w.add("shell/logo_heart", logo_heart())
    for k in range(3, 11):
        w.add("map/scene/%d" % k, scene_pic(k))
