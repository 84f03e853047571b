"""Art of the spa: the two cream masks and the water drops on the girl's face (girl
coordinates, so they sit on her face at her own placement), the dashed outline that
shows where to work, the tools (origin at the tool's centre), their icons for the
tool buttons, and the particle pieces (drop, bubble).
"""

import math
import random

from artlib import PAL, Svg, catmull, circle_pts, dark, light, line_of, offset, tr
import girl as G

FACE = G.FACE_DENSE


def _holes():
    """Eyes and mouth stay clear of the cream."""
    eyes = [circle_pts(x, y + 2, 30, 20, ry=26) for x, y in (G.EYE_L, G.EYE_R)]
    mouth = circle_pts(G.MOUTH[0], G.MOUTH[1] + 2, 26, 16, ry=13)
    return eyes + [mouth]


def mask(fill, dots):
    """A cream mask over the face: the face outline pulled in a little, with the eyes and
    the mouth left open, a soft lighter swirl and a few dabs."""
    s = Svg()
    outer = offset(FACE, -7)
    parts = [(outer, False, True)] + [(h, False, True) for h in _holes()]
    s.compound(parts, fill=fill, stroke=line_of(fill, 0.25), sw=3, rule="evenodd")
    rng = random.Random(fill)
    for x, y in ((-54, -668), (50, -676), (-62, -596), (62, -596), (0, -648)):
        s.ellipse(x, y, 16, 8, rng.uniform(-30, 30), fill=light(fill, 0.55), op=0.8)
    for x, y, r in dots:
        s.circle(x, y, r, fill="white", op=0.7)
    return s


def outline():
    """Where the treatment goes: a dashed line around the face."""
    s = Svg()
    ring = offset(FACE, 6)
    d = "M" + " L".join("%.1f %.1f" % p for p in ring) + " Z"
    s.grow(ring, 6)
    s.raw('<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-dasharray="14 12"/>'
          % (d, PAL["white"]), ring)
    return s


def drop_shape(cx, cy, r):
    return [(cx, cy - r * 1.9)] + circle_pts(cx, cy, r, 16, start=-40)[:12] + [(cx, cy - r * 1.9)]


def water():
    """Water drops all over the face."""
    s = Svg()
    rng = random.Random(7)
    spots = []
    while len(spots) < 16:
        x, y = rng.uniform(-80, 80), rng.uniform(-715, -540)
        if abs(x) > G.FACE_HALF[3][0] - 18 or any(math.hypot(x - a, y - b) < 30 for a, b in spots):
            continue
        if any(math.hypot(x - ex, y - ey) < 30 for ex, ey in (G.EYE_L, G.EYE_R)):
            continue
        spots.append((x, y))
    for x, y in spots:
        r = rng.uniform(5, 8)
        s.smooth(drop_shape(x, y, r), fill=PAL["sky"], stroke=dark(PAL["sky"], 0.3), sw=1.5, tension=0.6, fop=0.85)
        s.circle(x - r * 0.35, y - r * 0.3, r * 0.3, fill="white", op=0.9)
    return s


def jar(lid, cream):
    s = Svg()
    glass = PAL["white"]
    s.rect(-62, -20, 124, 82, 22, fill=glass, stroke=line_of(PAL["lilac"], 0.35), sw=5)
    s.rect(-50, 4, 100, 28, 12, fill=cream, stroke=line_of(cream, 0.3), sw=3)
    s.rect(-70, -52, 140, 38, 14, fill=lid, stroke=line_of(lid, 0.4), sw=5)
    s.rect(-56, -46, 60, 10, 5, fill="white", op=0.5)
    s.heart(24, 46, 24, 20, fill=PAL["pink"])
    s.ellipse(-40, 40, 6, 14, 0, fill="white", op=0.8)
    return s


def shower():
    s = Svg()
    metal = "#dfe6f2"
    s.limb([(40, 40), (86, 120)], 30, metal, 5, line_of(metal, 0.45))
    s.ellipse(0, 0, 76, 56, -20, fill=metal, stroke=line_of(metal, 0.45), sw=5)
    s.ellipse(-6, -4, 58, 40, -20, fill=PAL["sky"], stroke=line_of(PAL["sky"], 0.35), sw=3)
    for i in range(-2, 3):
        for j in range(-1, 2):
            x, y = tr([(i * 18, j * 18)], ang=-20)[0]
            s.circle(x - 6, y - 4, 4, fill=dark(PAL["blue"], 0.2))
    s.ellipse(-38, -30, 14, 6, -30, fill="white", op=0.8)
    return s


def sponge():
    s = Svg()
    col = PAL["lemon"]
    s.smooth([(-70, -36), (0, -48), (70, -36), (74, 34), (0, 46), (-74, 34)], fill=col, stroke=line_of(col, 0.4),
             sw=5, tension=0.5)
    rng = random.Random(3)
    for _ in range(9):
        x, y = rng.uniform(-54, 54), rng.uniform(-28, 28)
        s.circle(x, y, rng.uniform(4, 8), fill=dark(col, 0.12))
    for x, y, r in ((-40, -56, 16), (-14, -64, 20), (16, -58, 14), (40, -52, 12)):
        s.circle(x, y, r, fill="white", stroke=line_of(PAL["sky"], 0.3), sw=3)
    return s


def towel():
    s = Svg()
    col = PAL["pink"]
    s.rect(-86, -56, 172, 112, 26, fill=col, stroke=line_of(col, 0.4), sw=5)
    s.rect(-86, 22, 172, 18, 0, fill=light(col, 0.5))
    s.rect(-86, -38, 172, 10, 0, fill=dark(col, 0.1))
    for x in range(-72, 80, 18):
        s.line([(x, 56), (x, 68)], smooth=False, sw=6, stroke=line_of(col, 0.3))
    s.heart(0, -6, 30, 26, fill="white")
    return s


def roller():
    s = Svg()
    stone = PAL["mint"]
    s.limb([(0, 10), (0, 96)], 20, PAL["wood"], 5, line_of(PAL["wood"], 0.4))
    s.line([(-50, 6), (-50, -30), (50, -30), (50, 6)], smooth=False, sw=8, stroke=line_of(PAL["lilac"], 0.4))
    s.rect(-66, -62, 132, 40, 20, fill=stone, stroke=line_of(stone, 0.4), sw=5)
    s.rect(-52, -54, 70, 10, 5, fill="white", op=0.6)
    return s


def drop():
    s = Svg()
    s.smooth(drop_shape(0, 0, 14), fill=PAL["sky"], stroke=dark(PAL["sky"], 0.3), sw=2, tension=0.6)
    s.circle(-5, -4, 4, fill="white", op=0.9)
    return s


def bubble():
    s = Svg()
    s.circle(0, 0, 20, fill="white", fop=0.75, stroke=line_of(PAL["sky"], 0.25), sw=3)
    s.ellipse(-7, -8, 6, 3, -35, fill="white")
    return s


def build(w):
    mint = PAL["mint"]
    lilac = light(PAL["lilac"], 0.2)
    w.add("spa/cream/mint", mask(mint, [(-30, -700, 5), (36, -560, 4), (-70, -640, 4)]))
    w.add("spa/cream/lilac", mask(lilac, [(40, -700, 5), (-36, -556, 4), (72, -640, 4)]))
    w.add("spa/outline", outline())
    w.add("spa/water", water())
    w.add("spa/tool/jar_mint", jar(PAL["teal"], mint))
    w.add("spa/tool/jar_lilac", jar(PAL["purple"], lilac))
    w.add("spa/tool/shower", shower())
    w.add("spa/tool/sponge", sponge())
    w.add("spa/tool/towel", towel())
    w.add("spa/tool/roller", roller())
    w.add("spa/particle/drop", drop())
    w.add("spa/particle/bubble", bubble())
