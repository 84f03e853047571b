"""Art of the gym pieces (written by generate.py). World sprites: 100 units = 1
world unit, the origin is the sprite's pivot."""

import math

from artlib import PAL, Svg, line_of, light, dark, arc_pts, sym, mix


def pen():
    """The glowing fingertip that traces the figures. The glow is a ring round the origin and the
    finger points at it from below right, so the waypoint under the pen stays in sight."""
    s = Svg()
    glow = s.radial([(0.0, PAL["lemon"], 0.0), (0.45, PAL["lemon"], 0.0), (0.62, PAL["lemon"], 0.75),
                     (0.8, "white", 0.55), (1.0, PAL["pink"], 0.0)],
                    cx="0", cy="0", r="58", user=True)
    s.circle(0, 0, 58, fill=glow)
    # The finger comes in from below right, its tip just outside the waypoint's ring.
    s.limb([(30, 34), (50, 82), (64, 124)], 34, PAL["skin"], sw=3, line=PAL["skin_line"])
    s.ellipse(36, 42, 10, 14, -22, fill=light(PAL["pink"], 0.4), stroke=line_of(PAL["pink"]), sw=2)
    s.ellipse(33, 37, 4, 6, -22, fill="white", op=0.8)
    s.sparkle(-36, -38, 13, fill="white")
    s.sparkle(38, -30, 8, fill=PAL["lemon"])
    return s


def pen_lost():
    """Shown at the pen while the finger is off the line being traced: a coral ring, dashed, that
    says the trace waits here."""
    s = Svg()
    col = PAL["coral_deep"]
    for k in range(12):
        a0 = k * 30.0
        pts = arc_pts(0, 0, 50, 50, a0, a0 + 18, 4)
        s.line(pts, sw=9, stroke=col)
    s.circle(0, 0, 50, fill="none", stroke="white", sw=2, op=0.7)
    return s


def marker_start():
    """The first waypoint: a teal badge with a white target, bigger than the other waypoints."""
    s = Svg()
    col = PAL["teal"]
    s.circle(0, 3, 29, fill=dark(col, 0.3), op=0.35)
    s.circle(0, 0, 28, fill=col, stroke="white", sw=6)
    s.circle(0, 0, 13, fill="none", stroke="white", sw=5)
    s.circle(0, 0, 5, fill="white")
    return s


def marker_goal_ring():
    """The last waypoint of a figure that ends where it starts: a golden ring round the start badge."""
    s = Svg()
    s.circle(0, 0, 40, fill="none", stroke=PAL["gold"], sw=7)
    s.circle(0, 0, 40, fill="none", stroke=PAL["lemon"], sw=3)
    for k in range(5):
        a = math.radians(-90 + 72 * k)
        s.star(40 * math.cos(a), 40 * math.sin(a), 11, 5, fill=PAL["lemon"], stroke=dark(PAL["gold"], 0.2), sw=2)
    return s


def marker():
    """A waypoint of a figure: a mint ring with a white heart of a dot."""
    s = Svg()
    s.circle(0, 3, 25, fill=dark(PAL["teal"], 0.3), op=0.35)
    s.circle(0, 0, 24, fill="white", stroke=PAL["teal"], sw=7)
    s.circle(0, 0, 9, fill=PAL["pink_deep"])
    s.circle(-3, -3, 3, fill="white", op=0.8)
    return s


def marker_goal():
    """The last waypoint: a golden star badge."""
    s = Svg()
    s.circle(0, 0, 30, fill="white", stroke=PAL["gold"], sw=6)
    s.star(0, 1, 21, 9, fill=PAL["lemon"], stroke=dark(PAL["gold"], 0.2), sw=3)
    s.circle(-6, -6, 3, fill="white", op=0.85)
    return s


def ball():
    """A striped exercise ball; the origin is its centre."""
    s = Svg()
    r = 48
    s.ellipse(0, r - 2, r * 0.8, 7, fill=PAL["ink"], op=0.18)
    s.circle(0, 0, r, fill=PAL["sky"], stroke=line_of(PAL["sky"]), sw=4)
    colours = ["mint", "lemon", "pink", "sky", "lilac", "peach"]
    for i, name in enumerate(colours):
        a0, a1 = -90 + i * 60, -90 + (i + 1) * 60
        if i % 2:
            continue
        rim = arc_pts(0, 0, r - 2, r - 2, a0, a1, 10)
        s.poly([(0, 0)] + rim, fill=PAL[name])
    s.circle(0, 0, r, fill="none", stroke=line_of(PAL["sky"]), sw=4)
    s.circle(0, 0, 9, fill="white", stroke=line_of(PAL["sky"]), sw=2)
    s.ellipse(-18, -24, 14, 7, -35, fill="white", op=0.55)
    return s


def sports_top():
    """A racerback sports top with wristbands, in girl coordinates, worn over the camisole."""
    s = Svg()
    top = PAL["teal"]
    half = [(0, -468), (16, -472), (30, -488), (44, -490), (50, -466), (47, -432), (44, -404), (47, -380), (0, -377)]
    s.blob(sym(half), top, 3.0, line_of(top, 0.35))
    for m in (1, -1):
        s.line([(m * 44, -470), (m * 44, -384)], sw=5, stroke="white", smooth=False)
    s.line([(-44, -388), (44, -388)], sw=6, stroke=light(top, 0.45), smooth=False)
    s.star(0, -440, 12, 5, fill=PAL["lemon"], stroke=dark(PAL["gold"], 0.1), sw=1.5)
    for m in (1, -1):
        s.ellipse(m * 100, -371, 15, 8, -19 * m, fill=PAL["pink_deep"], stroke=line_of(PAL["pink_deep"]), sw=2)
        s.ellipse(m * 100, -373, 10, 3, -19 * m, fill="white", op=0.5)
    return s


def headband():
    """A terry headband across the top of her head, drawn over the hair."""
    s = Svg()
    band = [(-98, -642), (-70, -684), (0, -706), (70, -684), (98, -642)]
    s.limb(band, 18, PAL["pink_deep"], 3.0, line_of(PAL["pink_deep"]))
    s.line([(-80, -664), (-50, -690), (0, -702), (50, -690), (80, -664)], sw=4, stroke="white", op=0.7)
    return s


def build(w):
    w.add("gym/sportswear/top", sports_top())
    w.add("gym/sportswear/headband", headband())
    w.add("gym/pen", pen())
    w.add("gym/pen/lost", pen_lost())
    w.add("gym/marker", marker())
    w.add("gym/marker/start", marker_start())
    w.add("gym/marker/goal", marker_goal())
    w.add("gym/marker/goal_ring", marker_goal_ring())
    w.add("gym/ball", ball())
