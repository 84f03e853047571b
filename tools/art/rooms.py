"""Backgrounds: bg/0 .. bg/10, 1080 x 1920 reference pixels centred on the
screen (bg/2, the level map, is 1080 x 3840 for scrolling)."""

import math
import random

from artlib import PAL, Svg, line_of, light, dark, mix, heart_pts, catmull, resample, lerp, arc_pts
import ui

FULL = (-540, -960, 1080, 1920)
MAP = (-540, -1920, 1080, 3840)


# ---------------------------------------------------------------------------
# room furniture

def wall(s, top, bottom, y1=960, y0=-960):
    s.rect(-540, y0, 1080, y1 - y0, fill=s.linear([(0, top), (1, bottom)]))


def stripes(s, col, y0, y1, w=60, op=0.35):
    for k in range(-540, 540, 2 * w):
        s.rect(k, y0, w, y1 - y0, fill=col, op=op)


def wood_floor(s, y, col, plank=70):
    s.rect(-540, y, 1080, 960 - y, fill=s.linear([(0, light(col, 0.1)), (1, dark(col, 0.08))]))
    s.rect(-540, y - 10, 1080, 20, fill=dark(col, 0.25))
    yy = y + 10
    k = 0
    while yy < 960:
        h = plank + k * 12
        s.line([(-540, yy + h), (540, yy + h)], smooth=False, sw=3, stroke=dark(col, 0.15))
        off = 160 if k % 2 else 0
        for x in range(-540 + off, 540, 320):
            s.line([(x, yy), (x, yy + h)], smooth=False, sw=3, stroke=dark(col, 0.15))
        yy += h
        k += 1


def checker_floor(s, y, a, b, size=120):
    s.rect(-540, y, 1080, 960 - y, fill=a)
    rows = int(math.ceil((960 - y) / size))
    for r in range(rows):
        for cidx in range(-5, 5):
            if (r + cidx) % 2 == 0:
                s.rect(cidx * size, y + r * size, size, size, fill=b)
    s.rect(-540, y - 10, 1080, 20, fill=dark(a, 0.3))


def window(s, cx, cy, w, h, sky_top="#cdeeff", sky_bottom="#fff3f8", curtains=None, arch=False):
    fr = "white"
    if arch:
        pts = [(cx - w / 2, cy + h / 2), (cx - w / 2, cy - h / 2 + w / 2)] + \
            arc_pts(cx, cy - h / 2 + w / 2, w / 2, w / 2, 180, 360, 16)[1:] + [(cx + w / 2, cy + h / 2)]
        s.poly(pts, fill=s.linear([(0, sky_top), (1, sky_bottom)]), stroke=fr, sw=22)
    else:
        s.rect(cx - w / 2, cy - h / 2, w, h, 18, fill=s.linear([(0, sky_top), (1, sky_bottom)]), stroke=fr, sw=22)
    ui.cloud(s, cx - w * 0.15, cy - h * 0.15, w * 0.45, "white", 0.9)
    s.line([(cx, cy - h / 2 + (w / 2 if arch else 0)), (cx, cy + h / 2)], smooth=False, sw=14, stroke=fr)
    s.line([(cx - w / 2, cy + h * 0.1), (cx + w / 2, cy + h * 0.1)], smooth=False, sw=14, stroke=fr)
    s.rect(cx - w / 2 - 30, cy + h / 2 - 6, w + 60, 28, 10, fill=fr, stroke=mix(fr, PAL["ink"], 0.15), sw=3)
    if curtains:
        for m in (-1, 1):
            x = cx + m * (w / 2 + 10)
            pts = [(x - m * 10, cy - h / 2 - 40), (x + m * 60, cy - h / 2 - 40), (x + m * 50, cy), (x + m * 70, cy + h / 2),
                   (x - m * 20, cy + h / 2), (x + m * 10, cy)]
            s.smooth(pts, fill=curtains, stroke=line_of(curtains, 0.3), sw=4, tension=0.6)
        s.rect(cx - w / 2 - 70, cy - h / 2 - 54, w + 140, 20, 10, fill=PAL["wood_deep"])


def plant(s, x, y, sc=1.0, pot=None):
    pot = pot or PAL["coral"]
    for ang, L in ((-40, 150), (-15, 190), (10, 180), (35, 150), (60, 120), (-65, 120)):
        a = math.radians(ang - 90)
        tip = (x + math.cos(a) * L * sc, y - 60 * sc + math.sin(a) * L * sc)
        mid = lerp((x, y - 60 * sc), tip, 0.5)
        nx, ny = -math.sin(a) * 26 * sc, math.cos(a) * 26 * sc
        s.smooth([(x, y - 60 * sc), (mid[0] + nx, mid[1] + ny), tip, (mid[0] - nx, mid[1] - ny)], fill=PAL["leaf"],
                 stroke=PAL["leaf_deep"], sw=4, tension=0.8)
    s.poly([(x - 60 * sc, y - 80 * sc), (x + 60 * sc, y - 80 * sc), (x + 44 * sc, y), (x - 44 * sc, y)], fill=pot,
           stroke=line_of(pot), sw=5)
    s.rect(x - 68 * sc, y - 92 * sc, 136 * sc, 24 * sc, 8 * sc, fill=light(pot, 0.2), stroke=line_of(pot), sw=5)


def shelf(s, x, y, w, col=None):
    col = col or PAL["wood"]
    s.rect(x - w / 2, y, w, 22, 6, fill=col, stroke=line_of(col), sw=4)
    for m in (-1, 1):
        s.poly([(x + m * (w / 2 - 40), y + 22), (x + m * (w / 2 - 40), y + 60), (x + m * (w / 2 - 70), y + 22)],
               fill=dark(col, 0.1), stroke=line_of(col), sw=3)


def bottle(s, x, y, h, col, kind=0):
    lc = line_of(col)
    if kind == 0:
        s.rect(x - 20, y - h, 40, h, 12, fill=col, stroke=lc, sw=4)
        s.rect(x - 9, y - h - 22, 18, 24, 4, fill="white", stroke=lc, sw=4)
    elif kind == 1:
        s.circle(x, y - h * 0.45, h * 0.45, fill=col, stroke=lc, sw=4)
        s.rect(x - 8, y - h - 12, 16, 22, 4, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=3)
    else:
        s.rect(x - 26, y - h, 52, h, 20, fill=col, stroke=lc, sw=4)
        s.rect(x - 14, y - h - 14, 28, 16, 6, fill=PAL["pink_deep"], stroke=lc, sw=3)
    s.rect(x - 12, y - h * 0.7, 8, h * 0.4, 4, fill="white", op=0.5)


def frame_pic(s, cx, cy, w, h, col, inner):
    s.rect(cx - w / 2, cy - h / 2, w, h, 14, fill=col, stroke=line_of(col), sw=5)
    s.rect(cx - w / 2 + 16, cy - h / 2 + 16, w - 32, h - 32, 8, fill=inner)


def bunting(s, y, cols, x0=-540, x1=540, n=12, sag=40):
    pts = []
    for i in range(n + 1):
        t = i / n
        pts.append((x0 + (x1 - x0) * t, y + sag * math.sin(math.pi * t)))
    s.line(pts, sw=4, stroke=PAL["ink_soft"])
    for i in range(n):
        a, b = pts[i], pts[i + 1]
        mid = lerp(a, b, 0.5)
        s.poly([lerp(a, b, 0.12), lerp(a, b, 0.88), (mid[0], mid[1] + 64)], fill=cols[i % len(cols)],
               stroke="white", sw=3)


def sparkles(s, seed, n, area, cols=("white",), size=(8, 18)):
    rng = random.Random(seed)
    x0, y0, x1, y1 = area
    for k in range(n):
        s.sparkle(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(*size), fill=cols[k % len(cols)])


# ---------------------------------------------------------------------------
# scenes

def bg_splash():
    s = Svg(FULL)
    ui.splash_sky(s)
    s.smooth(heart_pts(0, 200, 300, 260), fill="white", op=0.35)
    return s


def bg_menu():
    s = Svg(FULL)
    wall(s, PAL["sky"], "#fff1f6", 960)
    ui.cloud(s, -300, -800, 300)
    ui.cloud(s, 320, -860, 240)
    # the salon's front
    s.rect(-470, -620, 940, 1250, 30, fill=PAL["pink"], stroke=line_of(PAL["pink"]), sw=6)
    # the sign band (the game writes its name there: y -620..-530) and a heart sitting on top of it
    s.rect(-470, -620, 940, 90, 30, fill=PAL["pink_deep"], stroke=line_of(PAL["pink"]), sw=6)
    s.smooth(heart_pts(0, -712, 190, 160), fill=PAL["rose"], stroke="white", sw=10)
    # striped awning with a scalloped edge
    n = 10
    for i in range(n):
        x = -500 + i * 100
        col = "white" if i % 2 else PAL["rose"]
        s.poly([(x, -500), (x + 100, -500), (x + 100, -400), (x + 50, -370), (x, -400)], fill=col,
               stroke=line_of(PAL["rose"], 0.3), sw=4)
    # shop windows with dresses on stands
    for m, col in ((-1, PAL["lilac"]), (1, PAL["mint"])):
        cx = m * 260
        s.rect(cx - 150, -300, 300, 420, 20, fill=s.linear([(0, "#e8f7ff"), (1, "#fff7fb")]), stroke="white", sw=18)
        s.poly([(cx - 34, -180), (cx + 34, -180), (cx + 44, -120), (cx + 90, 60), (cx - 90, 60), (cx - 44, -120)],
               fill=col, stroke=line_of(col), sw=5)
        s.circle(cx, -200, 18, fill="#f0e6f0", stroke="#c9b9cc", sw=4)
        s.line([(cx, 60), (cx, 110)], smooth=False, sw=8, stroke=PAL["ink_soft"])
        s.line([(cx - 40, 110), (cx + 40, 110)], smooth=False, sw=8, stroke=PAL["ink_soft"])
        s.ellipse(cx - 80, -240, 40, 14, -25, fill="white", op=0.7)
        # flower boxes
        s.rect(cx - 170, 130, 340, 60, 14, fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=5)
        for k in range(6):
            fx = cx - 140 + k * 56
            fc = (PAL["rose"], PAL["lemon"], "white")[k % 3]
            for j in range(5):
                a = math.radians(72 * j)
                s.circle(fx + 14 * math.cos(a), 118 + 14 * math.sin(a), 11, fill=fc, stroke=line_of(fc, 0.3), sw=2)
            s.circle(fx, 118, 8, fill=PAL["gold"])
    # door
    s.rect(-90, -250, 180, 380, 90, fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=6)
    s.rect(-60, -210, 120, 150, 60, fill="#e8f7ff", stroke="white", sw=8)
    s.circle(55, -20, 10, fill=PAL["gold"])
    s.smooth(heart_pts(0, 30, 70, 60), fill=PAL["pink_deep"], stroke="white", sw=5)
    # pavement and bushes
    s.rect(-540, 630, 1080, 330, fill="#efe3ea")
    s.rect(-540, 620, 1080, 24, fill="#dccbd6")
    for k in range(-540, 540, 180):
        s.line([(k, 644), (k - 60, 960)], smooth=False, sw=4, stroke="#dccbd6")
    for x in (-440, 440):
        for dx, dy, r in ((-50, 0, 80), (40, -20, 90), (0, -90, 80)):
            s.circle(x + dx, 580 + dy, r, fill=PAL["leaf"], stroke=PAL["leaf_deep"], sw=5)
        for dx, dy in ((-40, -40), (30, -100), (50, 10)):
            s.circle(x + dx, 580 + dy, 14, fill=PAL["pink"], stroke="white", sw=3)
    sparkles(s, 3, 10, (-520, -940, 520, -500), ("white",))
    return s


def map_path_points():
    """Centre line of the map's path from the bottom (first level) to the top."""
    ctrl = [(0, 1900), (60, 1650), (260, 1480), (240, 1220), (-120, 1080), (-280, 860), (-160, 600), (200, 470),
            (300, 220), (80, 20), (-240, -120), (-300, -400), (-40, -560), (260, -700), (280, -980), (0, -1120),
            (-280, -1260), (-260, -1540), (0, -1700), (120, -1920)]
    return catmull(ctrl, False, 12)


def map_spots():
    """Eight level spots along the path, bottom (scene 3) to top (scene 10)."""
    pts = resample(map_path_points(), 10, False)
    total = len(pts) - 1
    spots = []
    for k in range(8):
        t = 0.08 + 0.84 * k / 7
        x, y = pts[int(round(t * total))]
        spots.append((int(round(x)), int(round(y))))
    return spots


def bg_map():
    s = Svg(MAP)
    s.rect(-540, -1920, 1080, 3840, fill=s.linear([(0, "#c9f0e0"), (0.5, "#d9f5c8"), (1, "#c5eed8")]))
    rng = random.Random(21)
    # meadow texture: soft light patches
    for k in range(16):
        s.ellipse(rng.uniform(-500, 500), rng.uniform(-1850, 1850), rng.uniform(120, 240), rng.uniform(50, 90),
                  fill="white", op=0.18)
    # a pond and a stream
    s.ellipse(-330, 300, 170, 90, fill=PAL["sky"], stroke="white", sw=10)
    s.ellipse(-360, 280, 70, 18, fill="white", op=0.6)
    s.ellipse(330, -1300, 150, 80, fill=PAL["sky"], stroke="white", sw=10)
    path = map_path_points()
    d = "M" + " L".join("%.1f %.1f" % p for p in path)
    s.raw('<path d="%s" fill="none" stroke="%s" stroke-width="150" stroke-linecap="round" stroke-linejoin="round"/>'
          % (d, "#e9d2b8"), path)
    s.raw('<path d="%s" fill="none" stroke="%s" stroke-width="124" stroke-linecap="round" stroke-linejoin="round"/>'
          % (d, "#fff4e2"), path)
    s.raw('<path d="%s" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round" stroke-dasharray="30 40"/>'
          % (d, "#f3dcc2"), path)
    # trees, bushes and flowers away from the path
    spots = map_spots()

    def clear(x, y, r):
        for p in path[::4]:
            if math.hypot(p[0] - x, p[1] - y) < r + 90:
                return False
        # nor on a plaza or on the scene's name the game writes under it (up to 180 wide, to 215 below)
        for sx, sy in spots:
            if math.hypot(sx - x, sy - y) < 140 + r:
                return False
            if abs(sx - x) < 180 + r and sy + 100 - r < y < sy + 215 + r:
                return False
        # nor on one already placed
        for px, py, pr in taken:
            if math.hypot(px - x, py - y) < pr + r + 16:
                return False
        return True

    # the ponds count as taken (roughly, as circles over their width)
    taken = [(-330, 300, 150), (-190, 300, 60), (-470, 300, 60), (330, -1300, 130), (200, -1300, 60),
             (460, -1300, 60)]

    placed = 0
    tries = 0
    while placed < 34 and tries < 2000:
        tries += 1
        x, y = rng.uniform(-500, 500), rng.uniform(-1880, 1880)
        kind = placed % 3
        r = (70, 45, 26)[kind]
        if not clear(x, y, r):
            continue
        taken.append((x, y, r))
        placed += 1
        if kind == 0:  # round tree
            s.rect(x - 12, y, 24, 70, 8, fill=PAL["wood_deep"])
            s.circle(x, y - 10, r, fill=PAL["leaf"], stroke=PAL["leaf_deep"], sw=6)
            s.circle(x - 24, y - 30, 16, fill="white", op=0.3)
            if placed % 2:
                for dx, dy in ((-20, 10), (22, -24), (10, 20)):
                    s.circle(x + dx, y + dy, 8, fill=PAL["rose"])
        elif kind == 1:  # bush
            for dx in (-26, 0, 26):
                s.circle(x + dx, y - (10 if dx == 0 else 0), r * 0.7, fill=PAL["leaf_deep"], op=0.85)
        else:  # flower
            fc = (PAL["pink_deep"], PAL["lemon"], "white", PAL["lilac"])[placed % 4]
            for j in range(5):
                a = math.radians(72 * j)
                s.circle(x + 13 * math.cos(a), y + 13 * math.sin(a), 10, fill=fc, stroke=line_of(fc, 0.3), sw=2)
            s.circle(x, y, 8, fill=PAL["gold"])
    # plazas where the level buttons sit
    for k, (x, y) in enumerate(spots):
        s.circle(x, y + 14, 130, fill="#e2c7a9")
        s.circle(x, y, 130, fill="#fff8ec", stroke="#e9d2b8", sw=10)
        s.circle(x, y, 112, fill="none", stroke="#f6e4cc", sw=6)
    # clouds at the top edge
    for x, y, w in ((-300, -1820, 380), (200, -1860, 460), (460, -1760, 260)):
        ui.cloud(s, x, y, w)
    sparkles(s, 8, 16, (-520, -1900, 520, 1900), ("white", PAL["lemon"]), (10, 20))
    return s


def bg_spa():
    s = Svg(FULL)
    wall(s, "#d6f5ea", "#eafaf4", 380)
    for y in range(-960, 380, 110):
        s.line([(-540, y), (540, y)], smooth=False, sw=3, stroke="white", op=0.8)
    for x in range(-540, 540, 110):
        s.line([(x, -960), (x, 380)], smooth=False, sw=3, stroke="white", op=0.8)
    # round window with bamboo
    s.circle(-260, -520, 200, fill=s.linear([(0, "#bfe9ff"), (1, "#f2fff8")]), stroke="white", sw=26)
    for k, x in enumerate((-360, -300, -190)):
        s.rect(x - 12, -700, 24, 360, 10, fill=PAL["leaf"], stroke=PAL["leaf_deep"], sw=4)
        for y in (-620, -520, -420):
            s.line([(x - 12, y), (x + 12, y)], smooth=False, sw=4, stroke=PAL["leaf_deep"])
        s.ellipse(x + 34, -640 + k * 60, 36, 12, -30, fill=PAL["leaf"], stroke=PAL["leaf_deep"], sw=3)
    # towel shelf
    shelf(s, 290, -360, 380)
    for k, (col, x) in enumerate(((PAL["pink"], 180), (PAL["sky"], 290), (PAL["lemon"], 400))):
        for j in range(2):
            y = -392 - j * 56
            s.rect(x - 50, y - 26, 100, 52, 24, fill=col, stroke=line_of(col), sw=4)
            s.circle(x + 30, y, 22, fill=light(col, 0.4), stroke=line_of(col), sw=3)
            s.circle(x + 30, y, 8, fill="none", stroke=line_of(col), sw=3)
    # candles and stones
    shelf(s, 290, -700, 340)
    for x, h in ((190, 70), (250, 100), (310, 60)):
        s.rect(x - 20, -700 - h, 40, h, 8, fill=PAL["cream"], stroke="#e4d3c0", sw=4)
        s.smooth([(x, -700 - h - 36), (x + 10, -700 - h - 12), (x, -700 - h - 4), (x - 10, -700 - h - 12)],
                 fill=PAL["gold"], stroke=PAL["coral"], sw=2)
    for i, (w, h) in enumerate(((100, 34), (80, 30), (60, 26))):
        s.ellipse(410, -700 - 16 - sum(hh for _, hh in ((100, 34), (80, 30), (60, 26))[:i]) - h / 2 + 12, w / 2, h / 2,
                  fill=mix("#b9c3c9", "#e8e0f0", i * 0.3), stroke="#8f9aa5", sw=3)
    # wooden deck and a tub of water lilies
    wood_floor(s, 380, PAL["wood"], 80)
    s.ellipse(0, 720, 420, 90, fill="white", stroke="#c7e5ef", sw=8)
    s.ellipse(0, 716, 370, 66, fill=PAL["sky"])
    for x, y in ((-200, 710), (160, 724)):
        s.ellipse(x, y, 46, 16, fill=PAL["leaf"], stroke=PAL["leaf_deep"], sw=3)
        for j in range(5):
            a = math.radians(-90 + (j - 2) * 30)
            s.ellipse(x + 16 * math.cos(a), y - 10 + 14 * math.sin(a), 8, 16, (j - 2) * 30, fill=PAL["pink"],
                      stroke="white", sw=2)
    plant(s, -430, 380, 1.1, PAL["lilac"])
    plant(s, 440, 380, 0.9, PAL["coral"])
    sparkles(s, 4, 8, (-500, -900, 500, 300), ("white",))
    return s


def bg_makeup():
    s = Svg(FULL)
    wall(s, "#ffd9e6", "#ffeef4", 420)
    stripes(s, "white", -960, 420, 50, 0.35)
    # vanity mirror with bulbs
    s.ellipse(0, -420, 300, 380, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=6)
    s.ellipse(0, -420, 262, 342, fill=s.linear([(0, "#f3fbff"), (1, "#e3eefc")]), stroke="white", sw=8)
    s.path("M-160 -620 L-60 -720", [(-160, -720), (-60, -620)], fill="none", stroke="white", sw=26, op=0.6)
    s.path("M-170 -520 L-110 -580", [(-170, -580), (-110, -520)], fill="none", stroke="white", sw=14, op=0.6)
    for k in range(14):
        a = math.radians(-90 + 360 * k / 14)
        s.circle(282 * math.cos(a), -420 + 362 * math.sin(a), 20, fill="#fffbe0", stroke="#f0d77a", sw=4)
    # shelf with perfumes
    shelf(s, -390, -700, 240, PAL["pink_deep"])
    bottle(s, -450, -700, 70, PAL["lilac"], 1)
    bottle(s, -380, -700, 90, PAL["mint"], 0)
    bottle(s, -320, -700, 60, PAL["sky"], 1)
    shelf(s, 390, -640, 240, PAL["pink_deep"])
    bottle(s, 330, -640, 80, PAL["peach"], 2)
    bottle(s, 410, -640, 100, PAL["pink"], 0)
    s.heart(460, -670, 40, 36, fill=PAL["rose"], stroke="white", sw=4)
    # vanity table
    s.rect(-540, 300, 1080, 120, 20, fill="white", stroke="#efc7d6", sw=6)
    s.rect(-540, 300, 1080, 28, 14, fill=PAL["pink"], stroke="#efc7d6", sw=6)
    for x in (-440, 440):
        s.rect(x - 70, 360, 140, 44, 12, fill=PAL["pink"], stroke="#efc7d6", sw=4)
        s.circle(x, 382, 8, fill=PAL["gold"])
    bottle(s, -300, 300, 80, PAL["purple"], 2)
    bottle(s, -220, 300, 56, PAL["mint"], 1)
    # brush cup
    s.rect(250, 220, 80, 80, 18, fill=PAL["lilac"], stroke=line_of(PAL["lilac"]), sw=4)
    for dx, h, col in ((-18, 110, PAL["pink_deep"]), (4, 130, PAL["gold"]), (22, 96, PAL["sky"])):
        s.line([(290 + dx, 230), (290 + dx * 1.6, 230 - h)], smooth=False, sw=8, stroke=col)
        s.ellipse(290 + dx * 1.6, 230 - h - 14, 10, 18, fill=PAL["ink_soft"])
    s.rect(350, 260, 90, 40, 10, fill=PAL["rose"], stroke=line_of(PAL["rose"]), sw=4)
    wood_floor(s, 420, "#f6d6e2", 90)
    s.ellipse(0, 760, 440, 120, fill="white", op=0.55)
    sparkles(s, 5, 10, (-500, -900, 500, 200), ("white", PAL["lemon"]))
    return s


def bg_hair():
    s = Svg(FULL)
    wall(s, "#e6dafc", "#f6f0ff", 420)
    for y in range(-900, 420, 140):
        for x in range(-540 + (70 if (y // 140) % 2 else 0), 560, 140):
            s.circle(x, y, 10, fill="white", op=0.55)
    # arched mirror on the left and a hood dryer on the right
    s.rect(-470, -760, 340, 760, 170, fill=PAL["purple"], stroke=line_of(PAL["purple"]), sw=6)
    s.rect(-444, -734, 288, 708, 144, fill=s.linear([(0, "#f3fbff"), (1, "#e4ecfb")]), stroke="white", sw=6)
    s.line([(-380, -560), (-300, -660)], smooth=False, sw=20, stroke="white", op=0.6)
    s.rect(170, -150, 300, 60, 20, fill=PAL["pink"], stroke=line_of(PAL["pink"]), sw=5)
    s.rect(300, -100, 40, 520, 14, fill="#d5cfe2", stroke="#a89fbd", sw=4)
    s.ellipse(320, 420, 120, 26, fill="#d5cfe2", stroke="#a89fbd", sw=4)
    s.path("M180 -150 C180 -330 460 -330 460 -150 Z", [(180, -330), (460, -150)], fill=PAL["lilac"],
           stroke=line_of(PAL["lilac"]), sw=6)
    s.ellipse(290, -250, 60, 22, -20, fill="white", op=0.5)
    # shelf with shampoo bottles and a poster
    shelf(s, 300, -560, 360, PAL["wood"])
    for k, (col, kind) in enumerate(((PAL["mint"], 0), (PAL["pink_deep"], 2), (PAL["sky"], 0), (PAL["lemon"], 1))):
        bottle(s, 180 + k * 80, -560, 70 + (k % 2) * 30, col, kind)
    frame_pic(s, 300, -760, 200, 150, PAL["pink_deep"], "#fff7fb")
    s.circle(300, -760, 40, fill=PAL["hair_honey"])
    s.circle(300, -744, 26, fill=PAL["skin"])
    # a scissors decal on the wall under the mirror, clear of her hair and of the style picker
    sx, sy = -420, 50
    s.circle(sx - 30, sy, 22, fill="none", stroke=PAL["purple"], sw=8)
    s.circle(sx + 30, sy, 22, fill="none", stroke=PAL["purple"], sw=8)
    s.line([(sx - 20, sy + 20), (sx + 50, sy + 120)], smooth=False, sw=10, stroke=PAL["purple"])
    s.line([(sx + 20, sy + 20), (sx - 50, sy + 120)], smooth=False, sw=10, stroke=PAL["purple"])
    checker_floor(s, 420, "#f7f2ff", "#ddd0f5")
    plant(s, -60, 420, 0.8, PAL["mint"])
    sparkles(s, 6, 10, (-500, -900, 500, 300), ("white",))
    return s


def small_dress(s, x, y, col, kind):
    s.line([(x - 16, y), (x, y - 16), (x + 16, y)], sw=5, stroke=PAL["ink_soft"])
    s.line([(x, y - 16), (x, y - 30)], sw=4, stroke=PAL["ink_soft"])
    lc = line_of(col)
    if kind == 0:
        s.poly([(x - 24, y + 4), (x + 24, y + 4), (x + 28, y + 60), (x + 70, y + 170), (x - 70, y + 170),
                (x - 28, y + 60)], fill=col, stroke=lc, sw=5)
    elif kind == 1:
        s.poly([(x - 26, y + 4), (x + 26, y + 4), (x + 30, y + 80), (x + 46, y + 150), (x - 46, y + 150),
                (x - 30, y + 80)], fill=col, stroke=lc, sw=5)
        s.rect(x - 30, y + 70, 60, 14, 6, fill="white", op=0.7)
    else:
        s.poly([(x - 30, y + 4), (x + 30, y + 4), (x + 26, y + 100), (x - 26, y + 100)], fill=col, stroke=lc, sw=5)
        s.poly([(x - 26, y + 100), (x + 26, y + 100), (x + 40, y + 130), (x - 40, y + 130)], fill=light(col, 0.3),
               stroke=lc, sw=5)


def bg_boutique():
    s = Svg(FULL)
    wall(s, "#ffe3cf", "#fff4ea", 440)
    for x in (-360, 0, 360):
        s.rect(x - 140, -820, 280, 1000, 140, fill="white", op=0.45)
    bunting(s, -930, (PAL["pink_deep"], PAL["lemon"], PAL["mint"], PAL["lilac"], PAL["sky"]))
    # two clothes rails
    for m in (-1, 1):
        x0 = m * 370
        s.line([(x0 - 160, -520), (x0 + 160, -520)], smooth=False, sw=12, stroke="#b9a7b9")
        for k, (col, kind) in enumerate(((PAL["pink"], 0), (PAL["mint"], 1), (PAL["lilac"], 2), (PAL["coral"], 0))):
            small_dress(s, x0 - 120 + k * 80, -510, (col if m < 0 else [PAL["sky"], PAL["lemon"], PAL["pink_deep"],
                                                                        PAL["teal"]][k]), (kind + (m > 0)) % 3)
        s.line([(x0 - 150, -520), (x0 - 150, 380)], smooth=False, sw=10, stroke="#b9a7b9")
        s.line([(x0 + 150, -520), (x0 + 150, 380)], smooth=False, sw=10, stroke="#b9a7b9")
    # a shoe and bag shelf in the middle
    shelf(s, 0, -140, 300, PAL["wood"])
    s.smooth([(-110, -140), (-110, -176), (-70, -180), (-40, -150), (-40, -140)], fill=PAL["pink_deep"],
             stroke=line_of(PAL["pink_deep"]), sw=4)
    s.rect(20, -220, 90, 80, 16, fill=PAL["lilac"], stroke=line_of(PAL["lilac"]), sw=4)
    s.path("M40 -220 C40 -260 90 -260 90 -220", [(40, -260), (90, -220)], fill="none", stroke=line_of(PAL["lilac"]),
           sw=6)
    # mirror with a bow
    s.ellipse(0, -520, 110, 160, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=5)
    s.ellipse(0, -520, 90, 140, fill=s.linear([(0, "#f3fbff"), (1, "#e4ecfb")]))
    s.line([(-40, -580), (10, -640)], smooth=False, sw=14, stroke="white", op=0.7)
    ui_bow(s, 0, -680, 70, PAL["pink_deep"])
    wood_floor(s, 440, "#e7c0a0", 80)
    s.ellipse(0, 760, 460, 130, fill=PAL["pink"], stroke="white", sw=10)
    s.ellipse(0, 760, 380, 96, fill="none", stroke="white", sw=6, op=0.7)
    sparkles(s, 9, 10, (-500, -900, 500, 300), ("white", PAL["lemon"]))
    return s


def ui_bow(s, cx, cy, w, col):
    lc = line_of(col, 0.4)
    for m in (1, -1):
        s.smooth([(cx, cy), (cx + m * w * 0.5, cy - w * 0.3), (cx + m * w * 0.55, cy + w * 0.28)], fill=col, stroke=lc,
                 sw=4, tension=0.8)
    s.circle(cx, cy, w * 0.13, fill=light(col, 0.2), stroke=lc, sw=4)


def bg_restaurant():
    s = Svg(FULL)
    wall(s, "#fff2c4", "#fff8e4", 440)
    # wainscot
    s.rect(-540, 40, 1080, 400, fill=PAL["cream"])
    s.rect(-540, 30, 1080, 24, fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=3)
    for x in range(-500, 540, 200):
        s.rect(x, 90, 160, 300, 14, fill="none", stroke="#efdcc0", sw=6)
    # big window with a garden view
    window(s, 0, -480, 520, 520, "#bfe6ff", "#eaffea", curtains=PAL["coral"])
    for dx in (-160, -40, 100, 180):
        s.circle(dx, -300, 60, fill=PAL["leaf"], op=0.8)
    # pendant lamps
    for x in (-330, 330):
        s.line([(x, -960), (x, -720)], smooth=False, sw=5, stroke=PAL["ink_soft"])
        s.path("M%d -650 C%d -740 %d -740 %d -650 Z" % (x - 80, x - 70, x + 70, x + 80), [(x - 80, -740), (x + 80, -650)],
               fill=PAL["mint"], stroke=line_of(PAL["mint"]), sw=5)
        s.ellipse(x, -650, 40, 14, fill="#fff8c0")
        s.path("M%d -650 L%d -420 L%d -420 L%d -650 Z" % (x - 40, x - 140, x + 140, x + 40),
               [(x - 140, -650), (x + 140, -420)], fill="#fff8c0", op=0.25)
    frame_pic(s, -400, -200, 150, 170, PAL["wood_deep"], "#fff")
    s.rect(-440, -210, 80, 50, 10, fill=PAL["pink"])
    s.rect(-440, -226, 80, 20, 8, fill="white", stroke="#f0d0dc", sw=3)
    s.circle(-400, -236, 10, fill=PAL["red"])
    frame_pic(s, 400, -200, 150, 170, PAL["wood_deep"], "#fff")
    s.circle(400, -200, 40, fill=PAL["lemon"], stroke=line_of(PAL["lemon"]), sw=4)
    wood_floor(s, 440, PAL["wood"], 80)
    # a table with a checked cloth in front
    s.rect(-480, 560, 960, 400, 30, fill="white", stroke="#f0c8d0", sw=6)
    for k in range(-480, 480, 80):
        s.rect(k, 560, 40, 400, fill=PAL["pink"], op=0.45)
    s.rect(-480, 560, 960, 50, 20, fill=PAL["pink_deep"], op=0.5)
    s.rect(-220, 600, 40, 90, 12, fill="#e4f4ff", stroke="#b9d7ea", sw=4)
    s.ellipse(200, 630, 60, 18, fill="white", stroke="#d6c9de", sw=3)
    s.circle(200, 612, 22, fill=PAL["rose"])
    sparkles(s, 10, 8, (-500, -900, 500, 0), ("white",))
    return s


def bg_photo():
    s = Svg(FULL)
    wall(s, "#dfe8f7", "#eef3fb", 960)
    # paper backdrop sweeping onto the floor
    s.rect(-400, -900, 800, 60, 30, fill="#c7cfe0", stroke="#9aa3b8", sw=4)
    s.path("M-380 -860 L380 -860 L380 380 C380 520 420 560 540 620 L540 960 L-540 960 L-540 620 C-420 560 -380 520 -380 380 Z",
           [(-540, -860), (540, 960)], fill=s.linear([(0, PAL["sky"]), (0.7, "#d8efff"), (1, "#eef8ff")]))
    for x, y, r in ((-200, -500, 40), (240, -300, 30), (-100, -100, 26), (180, -640, 50)):
        s.star(x, y, r, r * 0.45, 5, fill="white", op=0.55)
    s.smooth(heart_pts(0, -420, 160, 140), fill="white", op=0.35)
    # softboxes on stands
    for m in (-1, 1):
        x = m * 430
        s.line([(x, -300), (x, 760)], smooth=False, sw=10, stroke="#6d6480")
        s.line([(x, 760), (x - 70, 900)], smooth=False, sw=8, stroke="#6d6480")
        s.line([(x, 760), (x + 70, 900)], smooth=False, sw=8, stroke="#6d6480")
        s.poly([(x - m * 10, -430), (x - m * 150, -560), (x - m * 150, -120), (x - m * 10, -250)], fill="#fdfcff",
               stroke="#9a92ad", sw=6)
        s.poly([(x - m * 10, -430), (x + m * 40, -400), (x + m * 40, -280), (x - m * 10, -250)], fill="#6d6480")
        s.path("M%d -560 L%d 200 L%d 200 L%d -120 Z" % (x - m * 150, x - m * 520, x - m * 250, x - m * 150),
               [(x - m * 520, -560), (x - m * 150, 200)], fill="#ffffff", op=0.18)
    # reflector disc and a few gaffer marks on the floor
    s.ellipse(0, 820, 360, 60, fill="white", op=0.5)
    s.line([(-40, 700), (40, 700)], smooth=False, sw=8, stroke=PAL["pink_deep"])
    s.line([(0, 660), (0, 740)], smooth=False, sw=8, stroke=PAL["pink_deep"])
    sparkles(s, 12, 10, (-380, -840, 380, 300), ("white",), (10, 22))
    return s


def bg_gym():
    s = Svg(FULL)
    wall(s, "#d4f0ff", "#ecf8ff", 440)
    s.rect(-540, 200, 1080, 240, fill=PAL["mint"], op=0.6)
    # wall bars
    for x in (-500, -300):
        s.rect(x - 14, -860, 28, 1300, 10, fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=4)
    for y in range(-800, 440, 90):
        s.rect(-500, y - 9, 200, 18, 9, fill=PAL["wood"], stroke=line_of(PAL["wood"]), sw=3)
    # mirror and window
    window(s, 200, -560, 440, 360, "#bfe6ff", "#f2fff8")
    # dumbbell rack
    s.rect(170, 80, 320, 24, 8, fill="#9aa3b8")
    s.line([(200, 104), (200, 440)], smooth=False, sw=12, stroke="#9aa3b8")
    s.line([(460, 104), (460, 440)], smooth=False, sw=12, stroke="#9aa3b8")
    for k, col in enumerate((PAL["coral_deep"], PAL["purple"], PAL["teal"])):
        x = 230 + k * 100
        s.rect(x - 30, 44, 60, 12, 6, fill="#c9c3d4")
        for dx in (-34, 34):
            s.rect(x + dx - 10, 24, 20, 52, 8, fill=col, stroke=line_of(col), sw=3)
    # heart poster above the rack, below the exercise figures
    frame_pic(s, 330, -75, 190, 140, PAL["pink_deep"], "white")
    s.smooth(heart_pts(330, -80, 84, 72), fill=PAL["rose"])
    s.line([(290, -80), (312, -80), (320, -100), (334, -60), (344, -80), (370, -80)], smooth=False, sw=5,
           stroke="white")
    wood_floor(s, 440, "#cfe3ec", 90)
    # yoga mat and an exercise ball
    s.poly([(-420, 700), (300, 700), (360, 820), (-360, 820)], fill=PAL["lilac"], stroke=line_of(PAL["lilac"]), sw=5)
    s.ellipse(-400, 760, 30, 62, fill=light(PAL["lilac"], 0.3), stroke=line_of(PAL["lilac"]), sw=5)
    s.circle(400, 540, 110, fill=PAL["pink"], stroke=line_of(PAL["pink"]), sw=6)
    s.path("M300 520 C360 470 440 470 500 520", [(300, 470), (500, 520)], fill="none", stroke="white", sw=8, op=0.8)
    s.ellipse(360, 490, 30, 14, -25, fill="white", op=0.6)
    sparkles(s, 13, 6, (-500, -900, 500, 0), ("white",))
    return s


def bg_theatre():
    s = Svg(FULL)
    wall(s, "#6b4a7a", "#8d6a9c", 960)
    for k in range(-540, 540, 90):
        s.rect(k, -960, 45, 1500, fill="#7b5a8a", op=0.5)
    # stage floor
    s.rect(-540, 380, 1080, 580, fill=s.linear([(0, "#e7b98f"), (1, "#c98f68")]))
    for k in range(-540, 560, 90):
        s.line([(k * 0.6, 380), (k * 1.4, 960)], smooth=False, sw=3, stroke="#b97f5a", op=0.7)
    s.rect(-540, 370, 1080, 24, fill="#b97f5a")
    # spotlight beams and pools
    for x, col in ((-200, "#fff6c8"), (220, "#ffe3f0")):
        s.poly([(x * 0.3, -960), (x * 0.3 + 60, -960), (x + 220, 560), (x - 220, 560)], fill=col, op=0.2)
        s.ellipse(x, 560, 230, 60, fill=col, op=0.35)
    # curtains
    red, deep = PAL["red"], dark(PAL["red"], 0.25)
    for m in (-1, 1):
        for j in range(4):
            x0 = m * (540 - j * 70)
            pts = [(x0, -900), (x0 - m * 90, -900), (x0 - m * (110 - j * 6), -200), (x0 - m * (40 + j * 40), 120),
                   (x0 - m * 60, 400), (x0, 400)]
            s.smooth(pts, fill=red if j % 2 == 0 else deep, stroke=deep, sw=4, tension=0.6)
        s.ellipse(m * 410, 120, 36, 22, fill=PAL["gold"], stroke=line_of(PAL["gold"]), sw=4)
    # valance with a golden fringe
    val = [(-540, -960), (540, -960), (540, -800)]
    n = 9
    for i in range(n + 1):
        x = 540 - 1080 * i / n
        val.append((x, -800 if i % 2 == 0 else -740))
    s.smooth(val, fill=deep, stroke=dark(deep, 0.3), sw=4, tension=0.5)
    s.line([(540 - 1080 * i / (2 * n), (-800 if i % 2 == 0 else -770) + 14) for i in range(2 * n + 1)], sw=10,
           stroke=PAL["gold"])
    for i in range(5):
        x = -360 + i * 180
        s.star(x, -860, 20, 9, 5, fill=PAL["lemon"])
    # footlights
    for k in range(9):
        x = -440 + k * 110
        s.ellipse(x, 400, 34, 14, fill="#fff6c8", stroke=PAL["gold"], sw=3)
    # audience seats
    for row, (y, col) in enumerate(((820, "#5a3f68"), (900, "#4b3458"))):
        for k in range(-6, 7):
            x = k * 90 + (45 if row else 0)
            s.rect(x - 40, y - 50, 80, 110, 30, fill=col, stroke=dark(col, 0.3), sw=3)
    sparkles(s, 14, 12, (-360, -720, 360, 300), ("white", PAL["lemon"]))
    return s


def build(w):
    w.add("bg/0", bg_splash())
    w.add("bg/1", bg_menu())
    w.add("bg/2", bg_map())
    w.add("bg/3", bg_spa())
    w.add("bg/4", bg_makeup())
    w.add("bg/5", bg_hair())
    w.add("bg/6", bg_boutique())
    w.add("bg/7", bg_restaurant())
    w.add("bg/8", bg_photo())
    w.add("bg/9", bg_gym())
    w.add("bg/10", bg_theatre())
