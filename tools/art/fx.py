"""Effect pieces for the particle systems (fx/*): glows, sparks, stars, streaks, droplets,
bubbles, hearts, flames, confetti and puffs. They are white or nearly white, so a system's
colours tint them; light pieces fade to transparent at their rims and are meant to be added
to the picture beneath. Pieces drawn stretched along their flight (streak, drop) point along
+x, their head at the right. Every piece is centred on its origin."""

from artlib import Svg, star_pts, heart_pts


def box(w, h):
    return (-w // 2, -h // 2, w, h)


def glow():
    s = Svg(box(64, 64))
    g = s.radial([(0, "#ffffff", 1.0), (0.3, "#ffffff", 0.55), (0.65, "#ffffff", 0.15), (1, "#ffffff", 0.0)])
    s.circle(0, 0, 32, fill=g)
    return s


def spark():
    """A firework's core: a hard white point in a wide halo."""
    s = Svg(box(64, 64))
    g = s.radial([(0, "#ffffff", 0.9), (0.25, "#ffffff", 0.5), (1, "#ffffff", 0.0)])
    s.circle(0, 0, 32, fill=g)
    s.circle(0, 0, 7, fill="#ffffff")
    return s


def star():
    s = Svg(box(72, 72))
    g = s.radial([(0, "#ffffff", 0.6), (0.5, "#ffffff", 0.2), (1, "#ffffff", 0.0)])
    s.circle(0, 0, 36, fill=g)
    s.poly(star_pts(0, 0, 26, 11, 5), fill="#ffffff", stroke="#f4f0e8", sw=2)
    s.poly(star_pts(0, 1, 12, 5, 5), fill="#ffffff")
    return s


def twinkle():
    """A four-pointed glint with long points and a small glow."""
    s = Svg(box(72, 72))
    g = s.radial([(0, "#ffffff", 0.7), (0.35, "#ffffff", 0.2), (1, "#ffffff", 0.0)])
    s.circle(0, 0, 24, fill=g)
    s.sparkle(0, 0, 35, fill="#ffffff")
    s.circle(0, 0, 5, fill="#ffffff")
    return s


def streak():
    """A spark's trace: a tapered line, faint at its tail (left), bright at its head (right)."""
    s = Svg(box(128, 28))
    g = s.linear([(0, "#ffffff", 0.0), (0.5, "#ffffff", 0.6), (1, "#ffffff", 1.0)], x1="0%", y1="0%",
                 x2="100%", y2="0%")
    pts = [(-62, 0), (30, -7), (50, -8), (61, 0), (50, 8), (30, 7)]
    s.smooth(pts, tension=0.5, fill=g, stroke="#c9c4d6", sw=2, sop=0.8)
    s.ellipse(48, 0, 9, 4, fill="#ffffff")
    return s


def drop():
    """A water droplet flying to the right: round head, pointed tail."""
    s = Svg(box(56, 32))
    pts = [(-26, 0), (-8, -9), (8, -13), (20, -11), (26, 0), (20, 11), (8, 13), (-8, 9)]
    s.smooth(pts, fill="#ffffff", fop=0.85, stroke="#cfe6f2", sw=2.5)
    s.ellipse(12, -5, 7, 3, -10, fill="#ffffff")
    return s


def bubble():
    s = Svg(box(56, 56))
    g = s.radial([(0, "#ffffff", 0.05), (0.7, "#ffffff", 0.25), (1, "#ffffff", 0.7)])
    s.circle(0, 0, 25, fill=g, stroke="#ffffff", sw=2.5, sop=0.9)
    s.ellipse(-9, -10, 8, 4, -40, fill="#ffffff", op=0.95)
    s.circle(10, 9, 3, fill="#ffffff", op=0.7)
    return s


def heart():
    s = Svg(box(60, 56))
    g = s.radial([(0, "#ffffff"), (0.7, "#ffffff"), (1, "#e2d3de")], cx="40%", cy="35%", r="70%")
    s.smooth(heart_pts(0, 2, 52, 48), fill=g, stroke="#efe4ec", sw=2.5)
    s.ellipse(-11, -9, 7, 4, -35, fill="#ffffff")
    return s


def flame():
    """A tongue of fire pointing up, brightest low in its core."""
    s = Svg(box(56, 88))
    outer = [(2, -42), (8, -24), (18, -14), (16, -28), (24, -2), (24, 24), (12, 40), (-12, 40), (-24, 24),
             (-22, 0), (-16, -10), (-10, -4), (-6, -22)]
    g = s.radial([(0, "#ffffff", 1.0), (0.55, "#ffffff", 0.7), (1, "#ffffff", 0.15)], cx="50%", cy="72%",
                 r="60%")
    s.smooth(outer, fill=g)
    inner = [(0, -10), (8, 6), (12, 22), (6, 34), (-6, 34), (-12, 22), (-8, 6)]
    s.smooth(inner, fill="#ffffff")
    return s


def confetti():
    """A paper piece: a fold line across it shows which way it tumbles."""
    s = Svg(box(32, 20))
    s.rect(-15, -9, 30, 18, 2, fill="#ffffff")
    s.rect(-15, 1, 30, 8, 2, fill="#e9e6ef")
    return s


def ribbon():
    """A curled strip of streamer."""
    s = Svg(box(48, 24))
    s.line([(-20, 4), (-10, -6), (0, 4), (10, -6), (20, 4)], sw=6, stroke="#ffffff")
    return s


def puff():
    s = Svg(box(72, 64))
    g = s.radial([(0, "#ffffff", 0.95), (0.6, "#ffffff", 0.7), (1, "#ffffff", 0.0)])
    for cx, cy, r in [(-14, 6, 20), (14, 6, 20), (0, -8, 22), (0, 12, 18)]:
        s.circle(cx, cy, r, fill=g)
    return s


def ring():
    """A thin bright ring, for pops and flashes that spread out."""
    s = Svg(box(72, 72))
    s.circle(0, 0, 30, fill="none", stroke="#ffffff", sw=4, sop=0.9)
    s.circle(0, 0, 26, fill="none", stroke="#ffffff", sw=3, sop=0.35)
    return s


def build(w):
    w.add("fx/glow", glow())
    w.add("fx/spark", spark())
    w.add("fx/star", star())
    w.add("fx/twinkle", twinkle())
    w.add("fx/streak", streak())
    w.add("fx/drop", drop())
    w.add("fx/bubble", bubble())
    w.add("fx/heart", heart())
    w.add("fx/flame", flame())
    w.add("fx/confetti", confetti())
    w.add("fx/ribbon", ribbon())
    w.add("fx/puff", puff())
    w.add("fx/ring", ring())
