"""Art of the photo shoot: the backdrops to pose before, the camera button, the
flash, the photo dialogue with its share and close buttons, the gallery strip
along the bottom with its thumbnails, the backdrop picker and the particles.
Origins at the centre; viewBoxes in 1080x1920 reference pixels."""

import math
import random

from artlib import PAL, Svg, line_of, light, dark, mix, heart_pts, arc_pts
import ui
import rooms

FULL = rooms.FULL


def box(w, h):
    return (-w // 2, -h // 2, w, h)


# ---------------------------------------------------------------------------
# backdrops (each fills the screen like a room background)

def backdrop_beach():
    s = Svg(FULL)
    s.rect(-540, -960, 1080, 1100, fill=s.linear([(0, "#8fd3ff"), (0.7, "#d6f0ff"), (1, "#fff1dc")]))
    s.circle(300, -640, 120, fill="#fff3b0")
    s.circle(300, -640, 88, fill="#ffe27d")
    ui.cloud(s, -260, -700, 300, "white", 0.9)
    ui.cloud(s, 120, -420, 220, "white", 0.8)
    # sea with soft wave bands
    s.rect(-540, 60, 1080, 260, fill=s.linear([(0, "#5cc6e8"), (1, "#9fe3f0")]))
    for k, y in enumerate((110, 170, 240)):
        pts = [(x, y + 10 * math.sin((x + k * 90) / 60.0)) for x in range(-540, 561, 40)]
        s.line(pts, sw=6, stroke="white", op=0.6)
    # sand
    s.path("M-540 300 C-300 260 200 340 540 290 L540 960 L-540 960 Z", [(-540, 260), (540, 960)],
           fill=s.linear([(0, "#ffe6b8"), (1, "#f6cf92")]))
    # palm
    s.line([(-420, 900), (-400, 600), (-360, 320), (-300, 80)], sw=34, stroke=PAL["wood_deep"])
    for ang in (-160, -120, -60, -20, 20):
        a = math.radians(ang)
        tip = (-300 + math.cos(a) * 260, 80 + math.sin(a) * 150 + 80)
        s.smooth([(-300, 80), ((-300 + tip[0]) / 2 + 20, (80 + tip[1]) / 2 - 60), tip,
                  ((-300 + tip[0]) / 2 - 10, (80 + tip[1]) / 2 - 10)], fill=PAL["leaf"], stroke=PAL["leaf_deep"], sw=5)
    # shells and a towel
    s.rect(150, 700, 300, 120, 20, fill=PAL["pink"], stroke=line_of(PAL["pink"]), sw=5)
    for x in range(180, 450, 60):
        s.rect(x, 700, 26, 120, fill="white", op=0.55)
    for x, y, col in ((-120, 820, PAL["coral"]), (40, 880, PAL["peach"]), (-260, 760, PAL["pink"])):
        s.smooth(heart_pts(x, y, 40, 34), fill=col, stroke=line_of(col), sw=3)
    return s


def backdrop_city():
    s = Svg(FULL)
    s.rect(-540, -960, 1080, 1920, fill=s.linear([(0, "#2b2459"), (0.6, "#5a3f8f"), (1, "#b06aa8")]))
    rng = random.Random(81)
    for _ in range(40):
        s.circle(rng.uniform(-520, 520), rng.uniform(-940, -200), rng.uniform(2, 5), fill="white",
                 op=rng.uniform(0.5, 1.0))
    s.circle(-320, -700, 90, fill="#fff6d8")
    s.circle(-290, -725, 80, fill="#3a2f6e")
    # skyline, far row then near row with lit windows
    for row, (base, col, win) in enumerate(((260, "#4b3b7e", 0.35), (420, "#2f2560", 0.85))):
        x = -560
        while x < 560:
            w = rng.choice((110, 140, 170))
            h = rng.uniform(380, 760) if row == 0 else rng.uniform(300, 620)
            s.rect(x, base - h, w - 8, h + 600, 6, fill=col)
            for wy in range(int(base - h + 30), base + 300, 70):
                for wx in range(int(x + 18), int(x + w - 30), 40):
                    if rng.random() < 0.45:
                        s.rect(wx, wy, 16, 24, 3, fill="#ffe27d", op=win)
            x += w
    # street with light trails
    s.rect(-540, 700, 1080, 260, fill="#241c48")
    for y, col in ((760, "#ff7f9f"), (800, "#ffe27d"), (850, "#a6d8f6")):
        s.line([(-540, y), (540, y - 30)], smooth=False, sw=8, stroke=col, op=0.8)
    for x in (-300, 60, 400):
        s.line([(x, 700), (x, 380)], smooth=False, sw=10, stroke="#6d6480")
        s.circle(x, 370, 26, fill="#fff3b0", op=0.9)
        s.circle(x, 370, 60, fill="#fff3b0", op=0.2)
    return s


def backdrop_garden():
    s = Svg(FULL)
    s.rect(-540, -960, 1080, 1920, fill=s.linear([(0, "#bfe9ff"), (0.55, "#e9f8ff"), (1, "#dff5d8")]))
    ui.cloud(s, 200, -760, 280, "white", 0.95)
    ui.cloud(s, -300, -560, 200, "white", 0.85)
    # hedge arch
    s.path("M-420 960 L-420 -120 C-420 -560 420 -560 420 -120 L420 960 L330 960 L330 -110 C330 -440 -330 -440 -330 -110"
           " L-330 960 Z", [(-420, -560), (420, 960)], fill=PAL["leaf_deep"])
    s.path("M-400 960 L-400 -120 C-400 -530 400 -530 400 -120", [(-400, -530), (400, 960)], fill="none",
           stroke=PAL["leaf"], sw=10, op=0.7)
    rng = random.Random(23)
    for _ in range(28):
        a = rng.uniform(0, math.pi)
        r = rng.uniform(380, 410)
        x, y = math.cos(a) * r * 0.95, -120 - math.sin(a) * r
        col = rng.choice((PAL["pink"], PAL["rose"], "white", PAL["lemon"]))
        for k in range(5):
            b = 2 * math.pi * k / 5
            s.circle(x + math.cos(b) * 12, y + math.sin(b) * 12, 11, fill=col)
        s.circle(x, y, 8, fill=PAL["gold"])
    # lawn and a path
    s.path("M-540 560 C-200 520 200 600 540 540 L540 960 L-540 960 Z", [(-540, 520), (540, 960)],
           fill=s.linear([(0, "#a8e29a"), (1, "#7fcf86")]))
    s.path("M-90 560 L90 560 L220 960 L-220 960 Z", [(-220, 560), (220, 960)], fill="#f4e1c6", op=0.9)
    for x, y in ((-470, 700), (470, 760), (-440, 880), (430, 900)):
        for k in range(6):
            b = 2 * math.pi * k / 6
            s.circle(x + math.cos(b) * 30, y + math.sin(b) * 30, 26, fill=PAL["pink_deep"])
        s.circle(x, y, 22, fill=PAL["lemon"])
    rooms.sparkles(s, 31, 10, (-380, -500, 380, 300), ("white", PAL["lemon"]), (10, 18))
    return s


def backdrop_stage():
    s = Svg(FULL)
    s.rect(-540, -960, 1080, 1920, fill="#3b1f4a")
    # spotlight cones
    for x, col in ((-260, "#fff3b0"), (260, "#ffd0e4"), (0, "#ffffff")):
        s.poly([(x - 40, -960), (x + 40, -960), (x * 0.3 + 330, 700), (x * 0.3 - 330, 700)], fill=col, op=0.16)
    # curtains with folds
    for m in (-1, 1):
        for k in range(5):
            x0 = m * (540 - k * 60)
            s.path("M%d -960 L%d -960 C%d -300 %d 300 %d 960 L%d 960 C%d 300 %d -300 %d -960 Z" % (
                x0, x0 - m * 60, x0 - m * 90, x0 - m * 30, x0 - m * 80, x0 + m * 10, x0 + m * 30, x0 - m * 10, x0),
                [(x0 - 100, -960), (x0 + 100, 960)], fill=mix(PAL["red"], PAL["berry"], 0.3 + 0.12 * (k % 2)))
    s.rect(-540, -960, 1080, 150, fill=PAL["berry"])
    for x in range(-540, 541, 90):
        s.circle(x, -810, 46, fill=PAL["berry"])
    s.rect(-540, -960, 1080, 24, fill=PAL["gold"])
    # stage floor with a rim of footlights
    s.rect(-540, 640, 1080, 320, fill=s.linear([(0, "#c98f68"), (1, "#8e5d45")]))
    s.rect(-540, 630, 1080, 26, fill=PAL["gold"])
    for x in range(-480, 481, 120):
        s.ellipse(x, 643, 26, 10, fill="#fff3b0")
        s.ellipse(x, 643, 56, 22, fill="#fff3b0", op=0.25)
    for x, y in ((-300, -500), (300, -420), (0, -640), (-120, -300), (160, -200)):
        s.star(x, y, 26, 11, 5, fill=PAL["lemon"], op=0.8)
    return s


# ---------------------------------------------------------------------------
# buttons and the dialogue

def camera_button():
    s = Svg(box(250, 250))
    ui.round_base(s, 115, PAL["pink_deep"])
    body = PAL["ink"]
    s.rect(-62, -36, 124, 86, 18, fill="white", stroke=ui.GLYPH_LINE, sw=7)
    s.rect(-28, -54, 56, 26, 8, fill="white", stroke=ui.GLYPH_LINE, sw=6)
    s.circle(0, 8, 30, fill=light(PAL["sky"], 0.2), stroke=body, sw=7)
    s.circle(-8, 0, 8, fill="white")
    s.circle(42, -20, 7, fill=PAL["lemon"])
    return s


# The camera flash is drawn as four strips along the screen's edges (white at the edge, fading
# inwards) rather than one full-screen piece: the middle of the photo stays clear, and the frame
# that takes the photo blends a third of the pixels.
FLASH_BAND = 200
FLASH_SIDE = 160


def flash_strip(horizontal, outer_first):
    w, h = (1080, FLASH_BAND) if horizontal else (FLASH_SIDE, 1920 - 2 * FLASH_BAND)
    s = Svg(box(w, h))
    stops = [(0, "#ffffff", 1.0), (0.12, "#ffffff", 1.0), (0.3, "#ffffff", 0.8), (1, "#ffffff", 0.0)]
    if not outer_first:
        stops = [(1 - t, c, o) for t, c, o in reversed(stops)]
    g = s.linear(stops, x2="0%", y2="100%") if horizontal else s.linear(stops, x2="100%", y2="0%")
    s.rect(-w / 2, -h / 2, w, h, fill=g)
    if horizontal:
        y = -h / 2 + 60 if outer_first else h / 2 - 60
        for x, r in ((-420, 56), (0, 34), (420, 46)):
            s.sparkle(x, y, r, fill="white")
    return s


def dialog():
    s = Svg(box(820, 1380))
    col = PAL["pink_deep"]
    s.rect(-400, -672, 800, 1352, 60, fill=dark(PAL["pink"], 0.3))
    s.rect(-400, -686, 800, 1352, 60, fill=PAL["cream"], stroke=col, sw=12)
    # the photo's mat (the picture is laid over it)
    s.rect(-320, -610, 640, 1116, 18, fill="white", stroke=light(col, 0.35), sw=6)
    s.rect(-306, -596, 612, 1088, 10, fill=PAL["paper"])
    for x, y in ((-350, -640), (350, -640)):
        s.heart(x, y, 40, 36, fill=PAL["pink"], stroke="white", sw=4)
    s.sparkle(-350, 560, 20, fill=PAL["lemon"])
    s.sparkle(352, 540, 14, fill=PAL["lemon"])
    return s


def share_button():
    s = Svg(box(440, 170))
    ui.pill_base(s, 420, 150, PAL["teal"])
    # three linked dots on the left, the label sits to their right
    pts = [(-160, 0), (-110, -30), (-110, 30)]
    for a, b in ((pts[0], pts[1]), (pts[0], pts[2])):
        s.line([a, b], smooth=False, sw=8, stroke="white")
    for x, y in pts:
        s.circle(x, y, 15, fill="white", stroke=ui.GLYPH_LINE, sw=4)
    return s


def close_button():
    s = Svg(box(150, 150))
    ui.round_base(s, 64, PAL["coral"])
    for a, b in (((-22, -22), (22, 22)), ((22, -22), (-22, 22))):
        s.line([a, b], smooth=False, sw=22, stroke=ui.GLYPH_LINE)
    for a, b in (((-22, -22), (22, 22)), ((22, -22), (-22, 22))):
        s.line([a, b], smooth=False, sw=12, stroke="white")
    return s


# ---------------------------------------------------------------------------
# gallery and picker

def gallery():
    s = Svg(box(1080, 290))
    film = "#4a3552"
    s.rect(-540, -145, 1080, 290, fill=film)
    s.rect(-540, -145, 1080, 8, fill=PAL["pink_deep"])
    for y in (-128, 112):
        for x in range(-530, 540, 48):
            s.rect(x, y, 26, 16, 4, fill=PAL["cream"], op=0.85)
    return s


def thumbnail():
    s = Svg(box(132, 234))
    s.rect(-62, -111, 124, 226, 12, fill=dark(PAL["pink"], 0.3))
    s.rect(-62, -115, 124, 226, 12, fill="white", stroke=PAL["pink_deep"], sw=4)
    return s


def picker():
    s = Svg(box(170, 1140))
    s.rect(-80, -566, 160, 1136, 50, fill="white", op=0.55)
    s.rect(-80, -570, 160, 1136, 50, fill="none", stroke="white", sw=6)
    return s


def swatch_frame():
    s = Svg(box(128, 200))
    s.rect(-60, -92, 120, 190, 16, fill=dark(PAL["lilac"], 0.3))
    s.rect(-60, -98, 120, 190, 16, fill="white", stroke=PAL["purple"], sw=5)
    return s


# ---------------------------------------------------------------------------
# particles

def particle_star():
    s = Svg(box(56, 56))
    s.star(0, 0, 26, 11, 5, fill="#ffffff", stroke="#f2f2f2", sw=2)
    return s


def particle_spark():
    s = Svg(box(48, 48))
    s.sparkle(0, 0, 22, fill="#fff7c2")
    s.sparkle(0, 0, 11, fill="white")
    return s


def build(w):
    w.add("photo/backdrop/1", backdrop_beach())
    w.add("photo/backdrop/2", backdrop_city())
    w.add("photo/backdrop/3", backdrop_garden())
    w.add("photo/backdrop/4", backdrop_stage())
    w.add("photo/camera", camera_button())
    w.add("photo/flash/top", flash_strip(True, True))
    w.add("photo/flash/bottom", flash_strip(True, False))
    w.add("photo/flash/left", flash_strip(False, True))
    w.add("photo/flash/right", flash_strip(False, False))
    w.add("photo/dialog", dialog())
    w.add("photo/button/share", share_button())
    w.add("photo/button/close", close_button())
    w.add("photo/gallery", gallery())
    w.add("photo/thumbnail", thumbnail())
    w.add("photo/picker", picker())
    w.add("photo/swatch_frame", swatch_frame())
    w.add("photo/particle/star", particle_star())
    w.add("photo/particle/spark", particle_spark())
