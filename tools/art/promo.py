"""Art of the promo pieces (written by generate.py): the icons of the maker's other apps (the fixed
list of the more-apps page and the sample descriptor's icons), and the card the panels sit on.
Origins at the centre."""

from artlib import PAL, Svg, light, dark, star_pts, heart_pts


def box(w, h):
    return (-w // 2, -h // 2, w, h)


def tile(s, col):
    """The app-icon tile: a rounded square with a darker foot, a white rim and gloss."""
    s.rect(-112, -104, 224, 224, 52, fill=dark(col, 0.3))
    s.rect(-112, -112, 224, 224, 52, fill=col, stroke="white", sw=8)
    s.rect(-84, -98, 168, 46, 23, fill="white", op=0.3)


def icon_starlane():
    s = Svg(box(240, 240))
    tile(s, PAL["violet"])
    s.circle(-46, 40, 14, fill=PAL["lemon"], op=0.8)
    s.circle(52, -44, 9, fill="white", op=0.8)
    s.poly(star_pts(6, 6, 70, 32), fill=PAL["lemon"], stroke="white", sw=7)
    s.ellipse(-10, -14, 14, 8, -30, fill="white", op=0.7)
    return s


def icon_cupcake():
    s = Svg(box(240, 240))
    tile(s, PAL["mint"])
    s.poly([(-56, 10), (56, 10), (38, 78), (-38, 78)], fill=PAL["pink_deep"], stroke="white", sw=6)
    for x in (-30, 0, 30):
        s.line([(x, 18), (x * 0.7, 72)], smooth=False, sw=4, stroke=light(PAL["pink_deep"], 0.4))
    s.circle(-34, -4, 32, fill=PAL["cream"], stroke="white", sw=5)
    s.circle(34, -4, 32, fill=PAL["cream"], stroke="white", sw=5)
    s.circle(0, -30, 40, fill=PAL["cream"], stroke="white", sw=5)
    s.circle(0, -72, 14, fill=PAL["rose"], stroke="white", sw=4)
    return s


def icon_paw():
    s = Svg(box(240, 240))
    tile(s, PAL["sky"])
    col = PAL["blue"]
    s.ellipse(0, 30, 52, 44, fill=col, stroke="white", sw=6)
    for x, y, r in ((-60, -22, 20), (-24, -58, 22), (24, -58, 22), (60, -22, 20)):
        s.ellipse(x, y, r, r * 1.2, fill=col, stroke="white", sw=6)
    s.heart(0, 30, 34, 30, fill=PAL["pink"])
    return s


def icon_nails():
    s = Svg(box(240, 240))
    tile(s, PAL["pink"])
    s.rect(-22, -86, 44, 60, 10, fill=PAL["ink_soft"], stroke="white", sw=5)
    s.rect(-54, -30, 108, 112, 30, fill=PAL["berry"], stroke="white", sw=7)
    s.rect(-36, -14, 20, 70, 10, fill="white", op=0.4)
    s.sparkle(64, -64, 18, fill="white")
    return s


def icon_garden():
    s = Svg(box(240, 240))
    tile(s, PAL["lemon"])
    for i in range(6):
        import math
        a = math.radians(60 * i)
        s.ellipse(46 * math.cos(a), -6 + 46 * math.sin(a), 30, 22, 60 * i, fill=PAL["coral"], stroke="white", sw=5)
    s.circle(0, -6, 28, fill=PAL["gold"], stroke="white", sw=5)
    s.ellipse(-8, -14, 9, 6, -30, fill="white", op=0.7)
    s.smooth(heart_pts(64, 74, 30, 26), fill=PAL["teal"], stroke="white", sw=4)
    return s


def card():
    """The panels' card: a soft white card with a pink rim and a framed place for the icon."""
    s = Svg(box(320, 460))
    s.rect(-150, -212, 300, 430, 48, fill=dark(PAL["pink"], 0.25))
    s.rect(-150, -222, 300, 430, 48, fill="white", stroke=PAL["pink_deep"], sw=9)
    s.rect(-118, -196, 236, 236, 40, fill=PAL["paper"])
    s.heart(-112, 170, 22, 20, fill=PAL["pink"])
    s.heart(112, 170, 22, 20, fill=PAL["pink"])
    return s


def row():
    """One row of the more-apps list."""
    s = Svg(box(900, 220))
    s.rect(-440, -96, 880, 200, 44, fill=dark(PAL["lilac"], 0.2))
    s.rect(-440, -104, 880, 200, 44, fill="white", stroke=PAL["lilac"], sw=8)
    # The icon's well, in the paper colour the icons' corners are drawn on.
    s.rect(-402, -94, 184, 180, 38, fill=PAL["paper"])
    return s


APPS = [
    ("starlane", icon_starlane),
    ("cupcake", icon_cupcake),
    ("paw", icon_paw),
    ("nails", icon_nails),
    ("garden", icon_garden),
]


def build(w):
    for name, make in APPS:
        w.add("promo/app/" + name, make())
    w.add("promo/card", card())
    w.add("promo/row", row())
