"""Art of the restaurant pieces (written by generate.py).

World pieces use 100 user units per world unit with the pivot at the origin:
slices are centred on their collider (280 x 24 units), plates have their pivot at
the plate's centre with the bottom bun or bread on top, the table's pivot is the
middle of its top edge. restaurant/counter is a full-screen backdrop like bg/N.
"""

import math
import random

from artlib import PAL, Svg, line_of, light, dark, mix, circle_pts, arc_pts
import ui

FULL = (-540, -960, 1080, 1920)
HALF = 140           # half width of a slice
BREAD = "#f2c98c"
CRUST = "#c98a4f"
BUN = "#f0ad5c"


def outlined(s, pts, fill, sw=4, smooth=True, **kw):
    s.blob(pts, fill, sw=sw, smooth=smooth, **kw)


def wavy(y, amp, n, x0=-HALF, x1=HALF, phase=0.0):
    return [(x0 + (x1 - x0) * i / n, y + amp * math.sin(phase + i * math.pi / 2)) for i in range(n + 1)]


# ---------------------------------------------------------------------------
# slices, numbered as the rig's list: 1 bread top, 2 bun top, 3.. ingredients

def bread_top(s):
    pts = [(-HALF, 12), (-HALF, -18)] + arc_pts(-HALF + 40, -18, 40, 34, 180, 270, 6)[1:] + \
        arc_pts(HALF - 40, -18, 40, 34, 270, 360, 6) + [(HALF, 12)]
    outlined(s, pts, CRUST, smooth=False)
    inner = [(-HALF + 12, 6), (-HALF + 12, -16)] + arc_pts(-HALF + 46, -16, 34, 26, 180, 270, 6)[1:] + \
        arc_pts(HALF - 46, -16, 34, 26, 270, 360, 6) + [(HALF - 12, 6)]
    s.poly(inner, fill=BREAD)
    for x in (-70, -10, 50, 100):
        s.circle(x, -20 + (x % 3) * 4, 4, fill=dark(BREAD, 0.12))


def bun_top(s):
    dome = [(-HALF, 12)] + arc_pts(0, 8, HALF, 78, 180, 360, 20) + [(HALF, 12)]
    outlined(s, dome, BUN)
    s.ellipse(-40, -44, 60, 16, -12, fill="white", op=0.35)
    rng = random.Random(7)
    for _ in range(14):
        x = rng.uniform(-105, 105)
        top = 8 - 78 * math.sqrt(max(0.0, 1 - (x / HALF) ** 2))
        y = rng.uniform(top + 10, 0)
        s.ellipse(x, y, 7, 4, rng.uniform(-40, 40), fill=PAL["cream"], stroke=dark(PAL["cream"], 0.15), sw=1.5)


def patty(s):
    top = wavy(-16, 3, 14)
    bottom = list(reversed(wavy(14, 3, 14, phase=1.0)))
    outlined(s, top + bottom, "#9a5b3f")
    for x in range(-120, 130, 40):
        s.line([(x, -6), (x + 18, -8)], sw=4, stroke=dark("#9a5b3f", 0.2))
    s.line([(-120, -10), (120, -10)], smooth=False, sw=3, stroke=light("#9a5b3f", 0.3), op=0.6)


def cheese(s):
    y0, y1 = -10, 8
    pts = [(-HALF - 6, y0), (HALF + 6, y0), (HALF + 6, y1), (HALF - 20, y1), (HALF - 30, y1 + 18),
           (HALF - 40, y1), (30, y1), (20, y1 + 24), (10, y1), (-HALF + 50, y1), (-HALF + 38, y1 + 16),
           (-HALF + 26, y1), (-HALF - 6, y1)]
    outlined(s, pts, PAL["lemon"], smooth=False)
    for x, r in ((-80, 5), (-20, 4), (60, 6), (110, 4)):
        s.circle(x, -1, r, fill=PAL["gold"])


def lettuce(s):
    top = [(-HALF - 14 + i * 22, -12 + (8 if i % 2 else -4)) for i in range(15)]
    bottom = [(HALF + 14 - i * 22, 12 + (6 if i % 2 else -2)) for i in range(15)]
    outlined(s, top + bottom, PAL["leaf"])
    s.line([(-120, 0), (120, 0)], sw=3, stroke=light(PAL["leaf"], 0.4))
    for x in range(-100, 110, 50):
        s.line([(x, 0), (x + 16, -8)], sw=2.5, stroke=light(PAL["leaf"], 0.4))


def disc_row(s, xs, r, ry, fill, inner=None, seeds=None):
    for x in xs:
        s.ellipse(x, 0, r, ry, fill=fill, stroke=line_of(fill), sw=3.5)
        if inner:
            s.ellipse(x, 0, r - 9, ry - 5, fill=inner)
        if seeds:
            for k in range(4):
                a = math.radians(45 + 90 * k)
                s.ellipse(x + math.cos(a) * r * 0.45, math.sin(a) * ry * 0.4, 4, 2.5, fill=seeds)


def tomato(s):
    disc_row(s, (-90, 0, 90), 52, 14, PAL["red"], light(PAL["red"], 0.25), "#fff3c8")


def onion(s):
    for x in (-80, 10, 95):
        for r in (50, 38, 26):
            s.ellipse(x, 0, r, r * 0.26, fill="none", stroke="#c9a6e6", sw=6)
            s.ellipse(x, 0, r, r * 0.26, fill="none", stroke="#f5ecff", sw=2.5)


def pickles(s):
    disc_row(s, (-105, -35, 35, 105), 34, 12, "#7fbf6a", "#c6e8a6")


def bacon(s):
    for k, off in enumerate((-6, 6)):
        top = wavy(off - 6, 5, 12, phase=k)
        bottom = list(reversed(wavy(off + 6, 5, 12, phase=k)))
        outlined(s, top + bottom, "#e0787a", sw=3)
        s.line(wavy(off, 5, 12, phase=k), sw=3, stroke="#fbd0c8")


def egg(s):
    white = [(-HALF + 6, 10), (-HALF + 20, -6), (-60, -12), (0, -10), (70, -13), (HALF - 10, -4), (HALF - 4, 10)]
    outlined(s, white, "white", sw=3.5)
    s.ellipse(10, -6, 38, 14, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=3)
    s.ellipse(0, -10, 12, 4, fill="white", op=0.6)


def ham(s):
    top = wavy(-10, 4, 10)
    bottom = list(reversed(wavy(10, 4, 10, phase=2.0)))
    outlined(s, top + bottom, "#f7a8b8")
    s.line(wavy(-3, 4, 10), sw=3, stroke=light("#f7a8b8", 0.45))


def cucumber(s):
    disc_row(s, (-100, -33, 33, 100), 34, 12, "#4f9d5c", "#dff5c9", "#a9d694")


def salami(s):
    for x in (-95, 0, 95):
        s.ellipse(x, 0, 48, 13, fill="#c8485e", stroke=line_of("#c8485e"), sw=3.5)
        for dx, dy in ((-20, -3), (8, 4), (22, -4), (-4, -6), (-28, 4)):
            s.ellipse(x + dx, dy, 4, 2.2, fill="#fbd3d3")


def avocado(s):
    for x in (-90, 0, 90):
        pts = arc_pts(x, -12, 52, 26, 20, 160, 10)
        outlined(s, pts, "#b9dc77", sw=3.5)
        s.line(arc_pts(x, -12, 50, 24, 25, 155, 8), sw=4, stroke="#5f8f3a")


SLICES = [bread_top, bun_top, patty, cheese, lettuce, tomato, onion, pickles, bacon, egg, ham, cucumber, salami,
          avocado]


# ---------------------------------------------------------------------------
# sauces, bottles, plates

SAUCES = [("#e6414f", "#ff8a8a"), ("#f3c21d", "#fff0a0")]


def sauce_layer(col, hi):
    s = Svg()
    pts = []
    for i in range(13):
        x = -HALF + 10 + i * (2 * HALF - 20) / 12
        pts.append((x, -8 if i % 2 else 8))
    s.line(pts, sw=14, stroke=col)
    s.line(pts, sw=4, stroke=hi, op=0.7)
    for x in (-HALF + 10, HALF - 10):
        s.circle(x, 12, 8, fill=col)
    return s


def sauce_bottle(col, hi):
    s = Svg()
    body = [(-42, -90), (42, -90), (46, 40), (30, 70), (-30, 70), (-46, 40)]
    outlined(s, body, col, sw=5)
    s.rect(-44, -104, 88, 22, 8, fill="white", stroke=line_of(col), sw=4)
    s.poly([(-18, 70), (18, 70), (6, 112), (-6, 112)], fill="white", stroke=line_of(col), sw=4)
    s.rect(-24, -40, 48, 56, 10, fill="white", op=0.9)
    s.heart(0, -12, 30, 26, fill=col)
    s.rect(-30, -80, 10, 90, 5, fill=hi, op=0.55)
    return s


def plate(bottom):
    s = Svg()
    s.ellipse(0, 34, 175, 30, fill=dark("#dfe6f5", 0.15))
    s.ellipse(0, 26, 172, 30, fill="white", stroke="#c9cfe2", sw=4)
    s.ellipse(0, 24, 120, 16, fill="none", stroke="#e4e8f4", sw=4)
    if bottom == "bun":
        pts = [(-HALF, -36), (HALF, -36), (HALF - 6, -8)] + arc_pts(0, -8, HALF - 6, 20, 0, 180, 10)[1:]
        outlined(s, pts, BUN)
        s.rect(-HALF + 6, -38, 2 * HALF - 12, 8, 4, fill=light(BUN, 0.3))
    else:
        s.rect(-HALF, -36, 2 * HALF, 36, 10, fill=CRUST, stroke=line_of(CRUST), sw=4)
        s.rect(-HALF + 10, -34, 2 * HALF - 20, 24, 6, fill=BREAD)
    return s


# ---------------------------------------------------------------------------
# side items (drawn standing on the table, pivot at their foot)

def juice():
    s = Svg()
    s.line([(18, -150), (30, -190), (52, -196)], smooth=False, sw=9, stroke=PAL["pink_deep"])
    glass = [(-38, -150), (38, -150), (30, 0), (-30, 0)]
    s.poly(glass, fill="#fff6e0", stroke="#d8c9b0", sw=4)
    s.poly([(-35, -120), (35, -120), (30, -4), (-30, -4)], fill="#ffab3d")
    s.circle(-38, -150, 22, fill=PAL["lemon"], stroke=line_of(PAL["lemon"]), sw=3)
    s.rect(-26, -110, 8, 90, 4, fill="white", op=0.5)
    return s


def donut():
    s = Svg()
    s.ellipse(0, -30, 70, 32, fill=BUN, stroke=line_of(BUN), sw=4)
    s.smooth([(-66, -34), (-40, -60), (0, -64), (44, -60), (66, -36), (40, -24), (0, -20), (-40, -24)],
             fill=PAL["pink"], stroke=line_of(PAL["pink"]), sw=3)
    s.ellipse(0, -40, 20, 8, fill=dark(BUN, 0.2))
    rng = random.Random(3)
    for k in range(12):
        x, y = rng.uniform(-50, 50), rng.uniform(-58, -28)
        s.rect(x, y, 10, 3, 1.5, fill=(PAL["sky"], PAL["lemon"], "white", PAL["mint"])[k % 4])
    return s


def cone(scoop, top):
    s = Svg()
    s.poly([(-34, -100), (34, -100), (0, 0)], fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=4)
    for k in range(-2, 3):
        s.line([(-26 + k * 14, -96), (k * 8, -40)], smooth=False, sw=2.5, stroke=PAL["wood_deep"])
    s.circle(0, -122, 38, fill=scoop, stroke=line_of(scoop), sw=4)
    s.circle(0, -160, 26, fill=top, stroke=line_of(top), sw=4)
    s.circle(4, -190, 9, fill=PAL["red"])
    s.ellipse(-12, -132, 10, 6, -30, fill="white", op=0.5)
    return s


# ---------------------------------------------------------------------------
# the table, the counter, bites, buttons

def table():
    s = Svg()
    s.rect(-320, 0, 640, 40, 14, fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=5)
    cloth = [(-300, 20), (300, 20), (320, 380), (-320, 380)]
    s.poly(cloth, fill="white", stroke="#f0c8d0", sw=5)
    for k in range(-300, 300, 60):
        s.poly([(k, 20), (k + 30, 20), (k * 1.07 + 32, 380), (k * 1.07, 380)], fill=PAL["pink"], op=0.4)
    for y in range(60, 380, 60):
        s.rect(-318, y, 636, 28, fill=PAL["pink"], op=0.3)
    s.rect(-300, 16, 600, 18, 8, fill=PAL["pink_deep"], op=0.45)
    return s


def counter():
    s = Svg(FULL)
    s.rect(-540, -960, 1080, 1920, fill=s.linear([(0, "#e7f6f2"), (1, "#fdf7ee")]))
    for y in range(-960, 300, 90):
        for x in range(-540 + (45 if (y // 90) % 2 else 0), 540, 90):
            s.rect(x + 4, y + 4, 82, 82, 10, fill="white", op=0.55)
    # a menu board (the scene writes the menu on its left part) and two shelves with jars
    s.rect(-240, -860, 480, 200, 24, fill="#6f5a74", stroke=PAL["wood_deep"], sw=14)
    s.heart(160, -780, 60, 52, fill=PAL["rose"])
    for sx in (-380, 380):
        s.rect(sx - 130, -380, 260, 20, 6, fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=4)
        for k, col in enumerate((PAL["coral"], PAL["leaf"], PAL["lemon"])):
            x = sx - 80 + k * 80
            s.rect(x - 28, -470, 56, 90, 14, fill=light(col, 0.35), stroke=line_of(col), sw=4)
            s.rect(x - 30, -486, 60, 20, 6, fill=col, stroke=line_of(col), sw=3)
    # the counter top the plate stands on, and its front
    s.rect(-540, 270, 1080, 50, 10, fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=6)
    s.rect(-540, 318, 1080, 642, fill=PAL["coral"])
    for x in range(-540, 540, 120):
        s.rect(x + 10, 350, 100, 610, 16, fill=light(PAL["coral"], 0.25))
    s.rect(-540, 318, 1080, 16, fill=dark(PAL["coral"], 0.2))
    return s


# Where the dining room's wainscot rail lies behind the served dish, in the bite masks' own units
# (the plate's pivot on the table, at the table scale): above it the wall shows, below it the panels.
RAIL_TOP, RAIL_BOTTOM = -199, -176
WALL_BEHIND = "#fff6db"
RAIL = PAL["wood"]


def bite(k, n):
    """Bite mask k of n over the dish: each takes a further scalloped bite from the right, the last
    the whole stack. Painted in what lies behind the dish (wall, rail, panels), band by band. The
    origin is the middle of the bite's edge, where the scene puts the bite (and its puff)."""
    s = Svg()
    reach = (2 * HALF + 40) * k / n
    base = HALF + 20 - reach
    top, bottom, right = -330, -40, HALF + 24
    ox, oy = base, (top + bottom) / 2

    def left(y):
        return base - 22 * abs(math.sin((y - bottom) / (top - bottom) * 3 * math.pi))

    def band(y0, y1, col):
        ys = [y1 + (y0 - y1) * i / 12 for i in range(13)]
        pts = [(right, y0), (right, y1)] + [(left(y), y) for y in ys]
        s.poly([(x - ox, y - oy) for x, y in pts], fill=col)

    band(top, RAIL_TOP, WALL_BEHIND)
    band(RAIL_TOP, RAIL_BOTTOM, RAIL)
    band(RAIL_BOTTOM, bottom, PAL["cream"])
    for i in range(3):
        y = bottom - 40 - i * 70
        s.circle(left(y) - 12 - ox, y - oy, 5, fill=BREAD)
    return s


def food_icon(kind):
    s = Svg(ui.box(200, 200))
    if kind == "burger":
        s.rect(-80, 20, 160, 30, 12, fill=BUN, stroke=line_of(BUN), sw=4)
        s.rect(-86, 0, 172, 22, 8, fill="#9a5b3f", stroke=line_of("#9a5b3f"), sw=4)
        s.rect(-88, -12, 176, 14, 6, fill=PAL["leaf"], stroke=line_of(PAL["leaf"]), sw=3)
        s.path("M-80 -12 C-80 -80 80 -80 80 -12 Z", [(-80, -80), (80, -12)], fill=BUN, stroke=line_of(BUN), sw=4)
        for x, y in ((-30, -40), (10, -50), (40, -34), (-50, -26)):
            s.ellipse(x, y, 6, 3.5, fill=PAL["cream"])
    else:
        s.poly([(-85, 40), (85, 40), (85, 10), (-85, 10)], fill=CRUST, stroke=line_of(CRUST), sw=4)
        s.poly([(-88, 10), (88, 10), (88, -4), (-88, -4)], fill=PAL["leaf"], stroke=line_of(PAL["leaf"]), sw=3)
        s.poly([(-86, -4), (86, -4), (86, -16), (-86, -16)], fill="#f7a8b8", stroke=line_of("#f7a8b8"), sw=3)
        s.poly([(-85, -16), (85, -16), (85, -44), (60, -62), (-60, -62), (-85, -44)], fill=BREAD,
               stroke=CRUST, sw=6)
    return s


def build(w):
    for number, draw in enumerate(SLICES, start=1):
        s = Svg()
        draw(s)
        w.add("restaurant/slice/%d" % number, s)
    for number, (col, hi) in enumerate(SAUCES, start=1):
        w.add("restaurant/sauce/%d" % number, sauce_layer(col, hi))
        w.add("restaurant/bottle/%d" % number, sauce_bottle(col, hi))
    w.add("restaurant/plate/1", plate("bun"))
    w.add("restaurant/plate/2", plate("bread"))
    w.add("restaurant/juice", juice())
    w.add("restaurant/donut", donut())
    w.add("restaurant/cone/1", cone(PAL["pink"], "#fff1f6"))
    w.add("restaurant/cone/2", cone(PAL["mint"], "#9a6454"))
    w.add("restaurant/table", table())
    w.add("restaurant/counter", counter())
    for k in range(1, 6):
        w.add("restaurant/bite/%d" % k, bite(k, 5))
    w.add("restaurant/icon/burger", food_icon("burger"))
    w.add("restaurant/icon/sandwich", food_icon("sandwich"))
