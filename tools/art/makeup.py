"""Makeup items (slot 0). Blush is drawn per cheek (origin = cheek centre),
lips in girl coordinates, the eye items per eye (origin = eye centre, the girl's
left eye on screen: its outer corner points to -x; the game mirrors the copy for
the right eye)."""

import math

from artlib import PAL, Svg, arc_pts, heart_pts, line_of, mix, light, tr
import girl as G

RX, RY = G.EYE_RX, G.EYE_RY


def lid_arc(ext=0.5, a0=188, a1=352, n=14):
    """Upper rim of the eye from the outer corner (-x) to the inner corner."""
    return arc_pts(0, 0, RX + ext, RY + ext, a0, a1, n)


def lash(s, base_angle, length, col, sw=2.6, curl=0.5, ext=0.0):
    """One lash rooted on the upper rim at base_angle (degrees on the eye ellipse),
    curving outwards and towards the outer corner."""
    a = math.radians(base_angle)
    root = ((RX + ext) * math.cos(a), (RY + ext) * math.sin(a))
    nx, ny = math.cos(a) * RY, math.sin(a) * RX
    d = math.hypot(nx, ny)
    nx, ny = nx / d, ny / d
    tip = (root[0] + nx * length - length * curl * 0.6, root[1] + ny * length - length * 0.15)
    mid = (root[0] + nx * length * 0.6, root[1] + ny * length * 0.6)
    # a tapered lash: a thin filled sliver
    s.smooth([(root[0] - 1.6, root[1] + 1), mid, tip, (mid[0] + 1.6, mid[1] + 1.2), (root[0] + 1.8, root[1] + 1)],
             fill=col, stroke=col, sw=sw * 0.5)


# ---------------------------------------------------------------------------
# eyelashes

LASH_INK = PAL["ink"]


def eyelash(n):
    s = Svg()
    ink = LASH_INK
    if n == 1:  # natural: fine liner, three little flicks at the outer corner
        s.line(lid_arc(0.8), sw=4, stroke=ink)
        for ang, L in ((194, 9), (204, 10), (216, 9)):
            lash(s, ang, L, ink)
    elif n == 2:  # cat eye: bold liner and a sharp wing
        s.line(lid_arc(1.0), sw=5.5, stroke=ink)
        s.poly([(-20, -6), (-38, -20), (-34, -12), (-19, 2)], fill=ink, stroke=ink, sw=2)
    elif n == 3:  # glam fan: long lashes all along the lid
        s.line(lid_arc(1.0), sw=4.5, stroke=ink)
        for k in range(8):
            ang = 196 + k * 19
            lash(s, ang, 15 - abs(k - 2) * 1.2, ink, curl=0.7 - k * 0.06, ext=1)
    elif n == 4:  # doll: upper and lower lashes
        s.line(lid_arc(0.8), sw=4, stroke=ink)
        for ang in (196, 214, 236, 262):
            lash(s, ang, 10, ink)
        for ang in (160, 140, 118, 96):
            a = math.radians(ang)
            root = ((RX + 1) * math.cos(a), (RY + 1) * math.sin(a))
            s.line([root, (root[0] * 1.18 - 2, root[1] * 1.22 + 3)], sw=2.2, stroke=ink)
        s.line(arc_pts(0, 0, RX + 0.5, RY + 0.5, 172, 90, 8), sw=1.6, stroke=mix(ink, "#ffffff", 0.35))
    elif n == 5:  # curly: three big curls at the outer corner
        s.line(lid_arc(0.8), sw=4.5, stroke=ink)
        for k, (ang, L) in enumerate(((192, 12), (206, 15), (222, 13))):
            a = math.radians(ang)
            root = ((RX + 1) * math.cos(a), (RY + 1) * math.sin(a))
            cx, cy = root[0] - 6 - k, root[1] - L
            sp = [root, (root[0] - 4, root[1] - L * 0.6)] + [
                (cx + 4.5 * math.cos(t) * (1 - t / 16), cy + 4.5 * math.sin(t) * (1 - t / 16))
                for t in [0.0 + 0.9 * i for i in range(8)]]
            s.line(sp, sw=2.6, stroke=ink)
    else:  # colour pop: violet liner, lashes, little gems on the lid
        v = PAL["violet"]
        s.line(lid_arc(1.0), sw=5, stroke=v)
        for ang in (192, 204, 218, 234):
            lash(s, ang, 12, v, curl=0.6)
        for ang in (250, 290, 330):
            a = math.radians(ang)
            x, y = (RX + 6) * math.cos(a), (RY + 6) * math.sin(a)
            s.star(x, y, 3.6, 1.6, 4, fill=PAL["lemon"], stroke=line_of(PAL["gold"]), sw=0.8)
    return s


# ---------------------------------------------------------------------------
# eyebrows (origin = eye centre; the brow sits above it)

def eyebrow(n):
    s = Svg()
    if n == 1:  # thin soft arch, brown
        col = "#8e5d4c"
        s.line([(-26, -35), (-14, -45), (2, -47), (20, -42)], sw=4, stroke=col)
    elif n == 2:  # thick and straight, dark
        col = "#5a3e40"
        pts = [(-27, -38), (-10, -45), (12, -47), (22, -45), (20, -39), (4, -39), (-12, -37)]
        s.smooth(pts, fill=col, stroke=col, sw=1.5, tension=0.7)
    elif n == 3:  # short and round, honey blonde
        col = "#cf9a52"
        s.ellipse(2, -44, 15, 6, -6, fill=col, stroke=line_of(col, 0.3), sw=1.5)
    elif n == 4:  # high thin arch with a long tail, plum black
        col = "#4b3450"
        s.smooth([(-30, -32), (-20, -50), (-8, -54), (10, -49), (22, -44), (18, -42), (6, -46), (-8, -49),
                  (-18, -46)], fill=col, stroke=col, sw=1.2, tension=0.8)
    elif n == 5:  # feathery, auburn
        col = "#c0704a"
        for k in range(7):
            x = -24 + k * 7
            y = -38 - 8 * math.sin(math.pi * (k + 0.5) / 7)
            s.line([(x - 1, y + 4), (x + 3, y - 3)], sw=3, stroke=col)
        s.line([(-25, -37), (-10, -46), (8, -47), (20, -43)], sw=2, stroke=light(col, 0.2))
    else:  # dot brows, pastel pink
        col = "#d98ab8"
        s.ellipse(4, -44, 9, 7, -10, fill=col, stroke=line_of(col, 0.3), sw=1.5)
        s.circle(1, -46, 2.5, fill="white", op=0.7)
    return s


# ---------------------------------------------------------------------------
# eye lenses: a new iris over the base eye

def eyelens(n):
    s = Svg()
    cx, cy = G.IRIS_C
    r = G.IRIS_R + 0.5
    if n == 1:  # sky blue ring
        g = s.radial([(0, "#e6f6ff"), (0.55, PAL["sky"]), (1, PAL["blue"])], cy="60%")
        s.circle(cx, cy, r, fill=g, stroke="#3d6fa8", sw=2)
        s.circle(cx, cy, r - 4, fill="none", stroke="#5a8fd0", sw=1.5)
        s.circle(cx, cy, 6.5, fill="#2e3f66")
    elif n == 2:  # mint starburst
        s.circle(cx, cy, r, fill=PAL["mint"], stroke="#2f9478", sw=2)
        for k in range(12):
            a = math.radians(30 * k)
            s.line([(cx + 7 * math.cos(a), cy + 7 * math.sin(a)), (cx + (r - 2.5) * math.cos(a), cy + (r - 2.5) * math.sin(a))],
                   smooth=False, sw=1.6, stroke=PAL["teal"])
        s.circle(cx, cy, 6, fill="#24594c")
    elif n == 3:  # violet with a heart highlight
        g = s.radial([(0, PAL["lilac"]), (1, PAL["violet"])], cy="70%")
        s.circle(cx, cy, r, fill=g, stroke="#563c99", sw=2)
        s.circle(cx, cy, 7, fill="#3b2a66")
        s.heart(cx - 5, cy - 6, 9, 8, fill="white")
    elif n == 4:  # amber with a star pupil
        g = s.radial([(0, "#fff2b8"), (0.6, PAL["gold"]), (1, "#d08a2a")], cy="65%")
        s.circle(cx, cy, r, fill=g, stroke="#a8661c", sw=2)
        s.star(cx, cy + 1, 8.5, 3.8, 5, fill="#6a3d1e")
    elif n == 5:  # pink flower
        s.circle(cx, cy, r, fill=PAL["pink_deep"], stroke="#b8446f", sw=2)
        for k in range(6):
            a = math.radians(60 * k + 30)
            s.ellipse(cx + 8.5 * math.cos(a), cy + 8.5 * math.sin(a), 4.5, 3.2, 60 * k + 30, fill=PAL["pink"])
        s.circle(cx, cy, 5, fill="#7a2a4c")
    else:  # aqua galaxy
        g = s.radial([(0, "#3fb8c6"), (1, "#233c6e")], cy="65%")
        s.circle(cx, cy, r, fill=g, stroke="#1e2d55", sw=2)
        s.circle(cx, cy, 6, fill="#151d3d")
        for x, y, rr in ((-6, 9, 3), (7, -6, 2.4), (8, 8, 2)):
            s.sparkle(cx + x, cy + y, rr * 1.6, fill="#e8fbff")
    # shared catch-lights keep every lens alive
    s.circle(cx - 6, cy - 7, 4.5, fill="white")
    s.circle(cx + 5, cy + 7, 2, fill="white")
    return s


# ---------------------------------------------------------------------------
# eye shade: layer 1 lid colour, layer 2 the accent that goes with it

def lid_shape(top=-40, outer=-28, inner=22, lift=0.0):
    """Region between the upper rim and a soft upper edge."""
    rim = lid_arc(0.0, 186, 354, 16)
    upper = [(inner, -10), (inner - 6, top * 0.72), (2, top), (-14, top + 2 - lift), (outer, -18 - lift),
             (outer - 2, -6 - lift * 0.5)]
    return rim + upper


SHADES = [
    ("pink", PAL["pink"], PAL["rose"]),
    ("gold", PAL["peach"], PAL["gold"]),
    ("smoky", PAL["lilac"], PAL["violet"]),
    ("sky", PAL["sky"], PAL["blue"]),
    ("mint", PAL["mint"], PAL["lemon"]),
    ("sunset", PAL["coral"], PAL["coral_deep"]),
]


def eyeshade(n):
    s = Svg()
    name, col, deep = SHADES[n - 1]
    fade = s.linear([(0, col, 0.15), (0.55, col, 0.85), (1, col, 0.95)], "0%", "0%", "0%", "100%")
    if name == "smoky":
        s.smooth(lid_shape(-40, -38, 20, 8), fill=s.linear([(0, deep, 0.3), (1, col, 0.95)], "0%", "0%", "100%", "0%"))
    elif name == "mint":
        g = s.linear([(0, PAL["lemon"], 0.9), (0.5, col, 0.9), (1, col, 0.5)], "0%", "0%", "100%", "0%")
        s.smooth(lid_shape(-42, -30, 22), fill=g)
    elif name == "sunset":
        s.smooth(lid_shape(-44, -32, 22, 2), fill=fade)
        s.smooth(arc_pts(0, 0, RX + 3, RY + 3, 190, 350, 12) + list(reversed(arc_pts(0, -2, RX + 10, RY + 14, 196, 344, 12))),
                 fill=PAL["lemon"], op=0.55)
    elif name == "gold":
        s.smooth(lid_shape(-36, -28, 20), fill=fade)
    else:
        s.smooth(lid_shape(-38, -28, 20), fill=fade)
    return s


def eyeshade2(n):
    s = Svg()
    name, col, deep = SHADES[n - 1]
    if name == "pink":  # a deeper crease line
        s.line(arc_pts(1, 0, RX + 6, RY + 8, 198, 338, 10), sw=3, stroke=deep, op=0.75)
    elif name == "gold":  # glitter on the lid
        for x, y, r in ((-14, -24, 2.2), (-4, -30, 1.8), (8, -28, 2.4), (16, -20, 1.6), (-20, -14, 1.6), (2, -22, 1.4)):
            s.circle(x, y, r, fill=deep, stroke=light(deep, 0.5), sw=0.8)
        s.sparkle(-8, -34, 5, fill="white")
    elif name == "smoky":  # winged liner over the lid colour and a soft lower smudge
        s.poly([(-18, -8), (-40, -22), (-36, -10), (-20, 2)], fill=deep, stroke=deep, sw=1.5)
        s.line(arc_pts(0, 0, RX + 2, RY + 2, 164, 110, 6), sw=4, stroke=deep, op=0.45)
    elif name == "sky":  # inner-corner light and a blue lower line
        s.ellipse(17, 0, 4.5, 6, fill="white", op=0.85)
        s.line(arc_pts(0, 0, RX + 1.5, RY + 1.5, 160, 40, 10), sw=2.5, stroke=deep)
    elif name == "mint":  # tiny star stickers along the crease
        for x, y, r in ((-24, -24, 4.5), (-6, -36, 3.8), (12, -32, 3.2)):
            s.star(x, y, r, r * 0.45, 5, fill=deep, stroke=line_of(PAL["gold"]), sw=0.8)
    else:  # sunset: warm shade under the eye
        s.smooth(arc_pts(0, 0, RX + 1, RY + 1, 165, 60, 10) + list(reversed(arc_pts(0, 1, RX + 4, RY + 8, 165, 60, 10))),
                 fill=deep, op=0.5)
    return s


# ---------------------------------------------------------------------------
# blush (origin = cheek centre)

def blush(n):
    s = Svg()
    if n == 1:  # soft pink oval
        g = s.radial([(0, PAL["pink_deep"], 0.75), (1, PAL["pink"], 0.0)])
        s.ellipse(0, 0, 20, 12, fill=g)
    elif n == 2:  # coral with shy lines
        s.ellipse(0, 0, 17, 10, fill=PAL["coral"], op=0.55)
        for k in range(3):
            x = -8 + k * 7
            s.line([(x + 3, -5), (x - 2, 5)], smooth=False, sw=2.2, stroke=PAL["coral_deep"])
    elif n == 3:  # rose heart
        s.heart(0, 0, 22, 19, fill=PAL["rose"], op=0.7)
    elif n == 4:  # big peach with sparkles
        g = s.radial([(0, PAL["peach"], 0.95), (1, PAL["peach"], 0.1)])
        s.circle(0, 0, 18, fill=g)
        s.sparkle(-11, -11, 6, fill="white")
        s.sparkle(10, 6, 4, fill="white")
    elif n == 5:  # freckles over a faint warm flush
        s.ellipse(0, 0, 18, 10, fill=PAL["coral"], op=0.25)
        for x, y in ((-10, -3), (-3, -6), (4, -2), (10, -5), (-6, 3), (2, 4), (9, 2)):
            s.circle(x, y, 1.8, fill="#b9744f")
    else:  # lilac star
        s.star(0, 0, 15, 7, 5, fill=PAL["lilac"], op=0.85)
        s.star(0, 0, 15, 7, 5, fill="none", stroke=PAL["purple"], sw=1.5, op=0.6)
    return s


# ---------------------------------------------------------------------------
# lips (girl coordinates, around the mouth)

def lips(n):
    s = Svg()
    mx, my = G.MOUTH
    if n == 1:  # classic pink, closed smile
        col = PAL["pink_deep"]
        up = [(-16, 0), (-8, -6), (-3, -6), (0, -4), (3, -6), (8, -6), (16, 0), (0, 1)]
        lo = [(16, 0), (8, 7), (0, 9), (-8, 7), (-16, 0), (0, 1)]
        s.smooth(tr(up, mx, my), fill=col, stroke=line_of(col, 0.3), sw=2, tension=0.8)
        s.smooth(tr(lo, mx, my), fill=light(col, 0.15), stroke=line_of(col, 0.3), sw=2, tension=0.8)
        s.line(tr([(-15, 0), (0, 1.5), (15, 0)], mx, my), sw=2, stroke=line_of(col, 0.35))
    elif n == 2:  # full glossy red
        col = PAL["red"]
        up = [(-19, 1), (-10, -8), (-3, -7), (0, -4), (3, -7), (10, -8), (19, 1), (0, 2)]
        lo = [(19, 1), (10, 11), (0, 13), (-10, 11), (-19, 1), (0, 2)]
        s.smooth(tr(up, mx, my), fill=col, stroke=line_of(col, 0.3), sw=2, tension=0.8)
        s.smooth(tr(lo, mx, my), fill=col, stroke=line_of(col, 0.3), sw=2, tension=0.8)
        s.ellipse(mx - 4, my + 7, 6, 2.5, -8, fill="white", op=0.8)
        s.circle(mx + 6, my + 8, 1.5, fill="white", op=0.8)
    elif n == 3:  # small violet heart pout
        col = PAL["purple"]
        s.smooth(heart_pts(mx, my + 1, 22, 18), fill=col, stroke=line_of(col, 0.3), sw=2)
        s.line(tr([(-8, 0), (0, 2), (8, 0)], mx, my), sw=1.8, stroke=line_of(col, 0.35))
        s.ellipse(mx + 4, my - 3, 3, 1.8, fill="white", op=0.7)
    elif n == 4:  # peach open smile
        col = "#f59a7e"
        smile = [(-18, -3), (0, -1), (18, -3), (12, 10), (0, 14), (-12, 10)]
        s.smooth(tr(smile, mx, my), fill="#a8464f", stroke=line_of(col, 0.3), sw=2.5, tension=0.7)
        s.smooth(tr([(-13, -1), (0, 1), (13, -1), (9, 4), (-9, 4)], mx, my), fill="white", tension=0.6)
        s.smooth(tr([(-8, 11), (0, 8), (8, 11), (0, 13)], mx, my), fill="#ff9db0")
        s.line(tr([(-19, -3), (-8, -1), (0, -1), (8, -1), (19, -3)], mx, my), sw=4, stroke=col)
    elif n == 5:  # berry wide smile with a sparkle
        col = PAL["berry"]
        up = [(-22, -2), (-10, -6), (0, -4), (10, -6), (22, -2), (0, 1)]
        lo = [(22, -2), (10, 6), (0, 8), (-10, 6), (-22, -2), (0, 1)]
        s.smooth(tr(up, mx, my), fill=col, stroke=line_of(col, 0.3), sw=2, tension=0.8)
        s.smooth(tr(lo, mx, my), fill=light(col, 0.15), stroke=line_of(col, 0.3), sw=2, tension=0.8)
        s.sparkle(mx + 16, my + 5, 6, fill="white")
    else:  # coral kiss
        col = PAL["coral_deep"]
        s.ellipse(mx, my + 1, 10, 8.5, fill=col, stroke=line_of(col, 0.3), sw=2)
        s.ellipse(mx, my + 1.5, 4, 3, fill=line_of(col, 0.35))
        s.ellipse(mx - 3, my - 3, 3, 1.6, -20, fill="white", op=0.7)
        s.heart(mx + 20, my - 8, 9, 8, fill=PAL["rose"], stroke=line_of(PAL["rose"], 0.3), sw=1.2)
    return s


# ---------------------------------------------------------------------------
# the makeup scene's tool tabs (UI art: origin at the centre)

def box(w, h):
    return (-w // 2, -h // 2, w, h)


def tab_blush():
    s = Svg(box(120, 120))
    s.circle(10, 14, 30, fill=PAL["rose"], stroke=line_of(PAL["rose"]), sw=4)
    s.circle(10, 14, 20, fill=light(PAL["rose"], 0.4))
    s.line([(-40, -44), (-8, -10)], sw=10, stroke=PAL["wood_deep"], smooth=False)
    s.smooth([(-12, -22), (4, -6), (-4, 6), (-22, -8)], fill=PAL["cream"], stroke=line_of(PAL["cream"]), sw=3)
    return s


def tab_lips():
    s = Svg(box(120, 120))
    s.rect(-18, -4, 36, 48, 6, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=4)
    s.poly([(-14, -4), (-14, -34), (14, -46), (14, -4)], fill=PAL["berry"], stroke=line_of(PAL["berry"]), sw=4)
    s.rect(-22, -6, 44, 10, 4, fill=light(PAL["gold"], 0.3), stroke=line_of(PAL["gold"]), sw=3)
    return s


def tab_eyelash():
    s = Svg(box(120, 120))
    s.path("M-40 10 C-20 -14 20 -14 40 10", [(-40, -14), (40, 10)], fill="none", stroke=PAL["ink"], sw=6)
    for i in range(6):
        x = -30 + 12 * i
        s.line([(x, 4 - abs(x) * 0.15 - 6), (x - 4 + i, -26 + abs(x) * 0.2)], sw=4, stroke=PAL["ink"])
    s.smooth([(-34, 12), (0, 32), (34, 12), (0, 22)], fill=PAL["sky"], stroke=line_of(PAL["sky"]), sw=3)
    return s


def tab_eyebrow():
    s = Svg(box(120, 120))
    s.line([(-44, 30), (28, -38)], sw=14, stroke=PAL["wood_deep"], smooth=False)
    s.poly([(28, -38), (40, -50), (34, -30)], fill=PAL["hair_choc"], stroke=line_of(PAL["hair_choc"]), sw=3)
    s.path("M-40 -6 C-24 -26 0 -28 16 -18", [(-40, -28), (16, -6)], fill="none", stroke=PAL["hair_choc"], sw=9,
           cap="round")
    return s


def tab_eyelens():
    s = Svg(box(120, 120))
    s.ellipse(0, 0, 44, 28, fill="white", stroke=PAL["ink"], sw=4)
    s.circle(0, 0, 22, fill=PAL["teal"], stroke=line_of(PAL["teal"]), sw=3)
    s.circle(0, 0, 10, fill=PAL["ink"])
    s.circle(-8, -8, 6, fill="white")
    return s


def tab_eyeshade():
    s = Svg(box(120, 120))
    s.rect(-46, -36, 92, 72, 14, fill=PAL["lilac"], stroke=line_of(PAL["lilac"]), sw=4)
    for i, col in enumerate((PAL["pink_deep"], PAL["purple"], PAL["teal"], PAL["gold"], PAL["coral"], PAL["sky"])):
        s.circle(-26 + 26 * (i % 3), -12 + 26 * (i // 3), 10, fill=col, stroke="white", sw=3)
    return s


def build(w):
    w.add("makeup/tab/blush", tab_blush())
    w.add("makeup/tab/lips", tab_lips())
    w.add("makeup/tab/eyelash", tab_eyelash())
    w.add("makeup/tab/eyebrow", tab_eyebrow())
    w.add("makeup/tab/eyelens", tab_eyelens())
    w.add("makeup/tab/eyeshade", tab_eyeshade())
    for n in range(1, 7):
        w.add("makeup/blush/%d" % n, blush(n))
        w.add("makeup/lips/%d" % n, lips(n))
        w.add("makeup/eyelash/%d" % n, eyelash(n))
        w.add("makeup/eyebrow/%d" % n, eyebrow(n))
        w.add("makeup/eyelens/%d" % n, eyelens(n))
        w.add("makeup/eyeshade/%d" % n, eyeshade(n))
        w.add("makeup/eyeshade2/%d" % n, eyeshade2(n))
