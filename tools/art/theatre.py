"""Art of the theatre pieces (written by generate.py)."""

import math

from artlib import PAL, Svg, star_pts, catmull, heart_pts
from ui import round_base, glyph, box


def beam(side):
    """A spotlight's cone of light from a lamp at the origin, slanting across the stage: drawn at its
    slant (side -1 from the left wing, 1 from the right) so the game blits it unrotated."""
    s = Svg()
    # It fades out on the stage floor; a longer or wider cone only costs more blending every frame.
    lean = -side * 180
    fade = s.linear([(0.0, PAL["lemon"], 0.42), (0.6, PAL["lemon"], 0.16), (1.0, "white", 0.0)],
                    x1="0", y1="0", x2="0", y2="640", user=True)
    s.poly([(-20, 0), (20, 0), (lean + 120, 640), (lean - 120, 640)], fill=fade)
    s.ellipse(0, 4, 30, 14, fill="white", op=0.8)
    return s


def note(s):
    """A double music note."""
    s.poly([(-26, 22), (-26, -38), (34, -50), (34, 10), (24, 10), (24, -34), (-16, -26), (-16, 22)], fill="white",
           stroke="#c2527f", sw=6)
    s.ellipse(-34, 24, 17, 13, -20, fill="white", stroke="#c2527f", sw=6)
    s.ellipse(16, 12, 17, 13, -20, fill="white", stroke="#c2527f", sw=6)


def flame(s):
    pts = [(0, -56), (22, -22), (38, 6), (34, 34), (16, 52), (0, 56), (-18, 52), (-36, 32), (-38, 4), (-22, -14),
           (-10, -2), (-8, -30)]
    glyph(s, pts, smooth=True)
    s.smooth([(0, 0), (12, 20), (10, 40), (0, 46), (-12, 40), (-12, 22)], fill=PAL["coral"])


def dance_button(number):
    colours = {1: "pink_deep", 2: "gold", 3: "purple", 4: "coral_deep"}
    s = Svg(box(210, 210))
    round_base(s, 95, PAL[colours[number]])
    if number == 1:
        note(s)
    elif number == 2:
        glyph(s, star_pts(0, 4, 52, 22))
    elif number == 3:
        glyph(s, heart_pts(0, 2, 96, 86, 40), smooth=True)
        s.heart(-16, -10, 22, 18, fill=PAL["pink"])
    else:
        flame(s)
    return s


def build(w):
    w.add("theatre/beam/left", beam(-1))
    w.add("theatre/beam/right", beam(1))
    for n in range(1, 5):
        w.add("theatre/button/%d" % n, dance_button(n))
