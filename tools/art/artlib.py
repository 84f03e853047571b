"""Small SVG writer for the game's art: palette, geometry helpers and a document
class that tracks the bounds of what it draws, so sprites can crop their viewBox
to their own content while keeping the origin as the pivot.

Only features the game's rasteriser draws are used: paths, circles, ellipses,
rects, strokes, opacity, fill-opacity, and gradients with percentage or
userSpaceOnUse coordinates.
"""

import math
import os

# ---------------------------------------------------------------------------
# Palette. Every file takes its colours from here.

PAL = {
    # lines and neutrals
    "ink": "#5b4160",        # plum: outlines, pupils, lash lines
    "ink_soft": "#8a6d8c",
    "white": "#ffffff",
    "cream": "#fff6ea",
    "paper": "#fdf0f4",
    # skin
    "skin": "#ffe0cf",
    "skin_shade": "#f6c2ad",
    "skin_line": "#d9957f",
    "leg": "#fbf6f4",         # near-white so a multiply tint reads as tights
    "leg_shade": "#efe4e1",
    "leg_line": "#d6c4c0",
    # pastel hues, each with a deeper partner
    "pink": "#ffb5cb",
    "pink_deep": "#f47fa4",
    "rose": "#ff7f9f",
    "berry": "#d9508a",
    "peach": "#ffcea6",
    "coral": "#ff9683",
    "coral_deep": "#f2705e",
    "lemon": "#ffe27d",
    "gold": "#f4c04e",
    "mint": "#a5e8cd",
    "teal": "#54c8ad",
    "sky": "#a6d8f6",
    "blue": "#6eaeea",
    "lilac": "#cfb9f5",
    "purple": "#a083e3",
    "violet": "#7e5fc9",
    "leaf": "#8fd39a",
    "leaf_deep": "#5fb27a",
    "wood": "#e7b98f",
    "wood_deep": "#c98f68",
    "red": "#f0607a",
    # hair colours
    "hair_honey": "#f3c46b",
    "hair_choc": "#9a6454",
    "hair_pink": "#f59cbc",
    "hair_lilac": "#b59ae9",
    "hair_copper": "#e58a5e",
    "hair_plum": "#5a4160",
}


def hex_rgb(h):
    h = PAL.get(h, h).lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    """Blend colour a towards colour b by t (0..1)."""
    ca, cb = hex_rgb(a), hex_rgb(b)
    return rgb_hex([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def c(name):
    return PAL[name] if name in PAL else name


def line_of(fill, t=0.42):
    """The outline colour that goes with a fill: the fill pulled towards plum."""
    return mix(c(fill), PAL["ink"], t)


def light(fill, t=0.5):
    return mix(c(fill), "#ffffff", t)


def dark(fill, t=0.25):
    return mix(c(fill), PAL["ink"], t)


# ---------------------------------------------------------------------------
# Geometry helpers. Points are (x, y) tuples in the file's user space.

def fmt(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def rot(p, ang, o=(0.0, 0.0)):
    a = math.radians(ang)
    x, y = p[0] - o[0], p[1] - o[1]
    return (o[0] + x * math.cos(a) - y * math.sin(a), o[1] + x * math.sin(a) + y * math.cos(a))


def tr(pts, dx=0.0, dy=0.0, sx=1.0, sy=None, ang=0.0, o=(0.0, 0.0)):
    """Scale about o, rotate about o by ang degrees, then translate."""
    sy = sx if sy is None else sy
    out = []
    for p in pts:
        q = (o[0] + (p[0] - o[0]) * sx, o[1] + (p[1] - o[1]) * sy)
        if ang:
            q = rot(q, ang, o)
        out.append((q[0] + dx, q[1] + dy))
    return out


def mirror(pts, ax=0.0):
    return [(2 * ax - x, y) for x, y in pts]


def sym(half):
    """A closed outline symmetric about x=0 from its right half, given top to bottom
    (points on the axis at both ends are kept once)."""
    left = [(-x, y) for x, y in reversed(half)]
    if abs(half[0][0]) < 1e-6:
        left = left[:-1]
    if abs(half[-1][0]) < 1e-6:
        left = left[1:]
    return half + left


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def circle_pts(cx, cy, r, n=24, start=-90.0, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(math.radians(start + 360.0 * i / n)),
             cy + ry * math.sin(math.radians(start + 360.0 * i / n))) for i in range(n)]


def arc_pts(cx, cy, rx, ry, a0, a1, n=12):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def star_pts(cx, cy, r_out, r_in, n=5, start=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def resample(pts, step, closed=True):
    """Points spaced about `step` apart along a polyline."""
    seq = list(pts) + ([pts[0]] if closed else [])
    lens = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(seq, seq[1:])]
    total = sum(lens)
    n = max(2, int(round(total / step)))
    out = []
    seg, acc = 0, 0.0
    count = n if closed else n + 1
    for k in range(count):
        target = total * k / n
        while seg < len(lens) - 1 and acc + lens[seg] < target:
            acc += lens[seg]
            seg += 1
        t = (target - acc) / lens[seg] if lens[seg] else 0.0
        out.append(lerp(seq[seg], seq[seg + 1], min(1.0, max(0.0, t))))
    return out


def catmull(pts, closed=True, samples=6, tension=1.0):
    """Dense polyline along the cardinal spline through pts; tension < 1 gives
    sharper corners."""
    n = len(pts)
    out = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[(i + 1) % n] if closed else pts[i + 1]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        m1 = [(p2[j] - p0[j]) * 0.5 * tension for j in range(2)]
        m2 = [(p3[j] - p1[j]) * 0.5 * tension for j in range(2)]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            h00, h10, h01, h11 = 2 * t3 - 3 * t2 + 1, t3 - 2 * t2 + t, -2 * t3 + 3 * t2, t3 - t2
            out.append(tuple(h00 * p1[j] + h10 * m1[j] + h01 * p2[j] + h11 * m2[j] for j in range(2)))
    if not closed:
        out.append(pts[-1])
    return out


def normals(pts, closed=True):
    """Unit normals of a polyline (pointing left of the direction of travel)."""
    n = len(pts)
    out = []
    for i in range(n):
        a = pts[(i - 1) % n] if closed or i > 0 else pts[i]
        b = pts[(i + 1) % n] if closed or i < n - 1 else pts[i]
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1.0
        out.append((dy / d, -dx / d))
    return out


def offset(pts, dist, closed=True):
    return [(p[0] + nn[0] * dist, p[1] + nn[1] * dist) for p, nn in zip(pts, normals(pts, closed))]


def signed_area(pts):
    return 0.5 * sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                     for i in range(len(pts)))


def heart_pts(cx, cy, w, h=None, n=40):
    """A heart outline centred at (cx, cy), about w wide and h tall."""
    h = w if h is None else h
    raw = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        raw.append((x, y))
    xs = [p[0] for p in raw]
    ys = [p[1] for p in raw]
    sx = w / (max(xs) - min(xs))
    sy = h / (max(ys) - min(ys))
    my = (max(ys) + min(ys)) / 2
    return [(cx + x * sx, cy + (y - my) * sy) for x, y in raw]


def round_rect_pts(x, y, w, h, r, n=6):
    r = min(r, w / 2, h / 2)
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        pts += arc_pts(cx, cy, r, r, a0, a0 + 90, n)
    return pts


# ---------------------------------------------------------------------------
# Path data


def d_poly(pts, closed=True):
    s = "M" + " L".join(fmt(x) + " " + fmt(y) for x, y in pts)
    return s + (" Z" if closed else "")


def d_smooth(pts, closed=True, tension=1.0):
    """Cubic Bezier path through pts (Catmull-Rom)."""
    n = len(pts)
    if n < 3:
        return d_poly(pts, closed)
    parts = ["M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))]
    rng = range(n) if closed else range(n - 1)
    k = tension / 6.0
    for i in rng:
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[(i + 1) % n] if closed else pts[i + 1]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        parts.append("C%s %s %s %s %s %s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])))
    if closed:
        parts.append("Z")
    return " ".join(parts)


# ---------------------------------------------------------------------------
# Document


class Svg:
    """One SVG file. Shapes are appended in painting order; the bounds of every
    point and stroke are tracked so that `save` can crop the viewBox."""

    def __init__(self, viewbox=None):
        self.items = []
        self.defs = []
        self.viewbox = viewbox
        self.minx = self.miny = float("inf")
        self.maxx = self.maxy = float("-inf")
        self.ngrad = 0

    # bounds
    def grow(self, pts, pad=0.0):
        for x, y in pts:
            self.minx = min(self.minx, x - pad)
            self.maxx = max(self.maxx, x + pad)
            self.miny = min(self.miny, y - pad)
            self.maxy = max(self.maxy, y + pad)

    @staticmethod
    def _style(fill="none", stroke=None, sw=None, op=None, fop=None, sop=None, cap=None, join="round", rule=None):
        a = ['fill="%s"' % (c(fill) if fill not in (None, "none") else "none")]
        if rule:
            a.append('fill-rule="%s"' % rule)
        if stroke:
            a.append('stroke="%s"' % c(stroke))
            a.append('stroke-width="%s"' % fmt(sw if sw is not None else 3))
            if join:
                a.append('stroke-linejoin="%s"' % join)
            if cap:
                a.append('stroke-linecap="%s"' % cap)
            if sop is not None:
                a.append('stroke-opacity="%s"' % fmt2(sop))
        if op is not None:
            a.append('opacity="%s"' % fmt2(op))
        if fop is not None:
            a.append('fill-opacity="%s"' % fmt2(fop))
        return " ".join(a)

    def _pad(self, kw):
        return (kw.get("sw", 3) / 2.0 + 0.5) if kw.get("stroke") else 0.5

    def path(self, d, pts, **kw):
        self.grow(pts, self._pad(kw))
        self.items.append('<path d="%s" %s/>' % (d, self._style(**kw)))

    def poly(self, pts, closed=True, **kw):
        self.path(d_poly(pts, closed), pts, **kw)

    def smooth(self, pts, closed=True, tension=1.0, **kw):
        self.path(d_smooth(pts, closed, tension), pts, **kw)

    def compound(self, parts, **kw):
        """Several subpaths in one path element; parts are (pts, smooth, closed)."""
        ds, allp = [], []
        for pts, sm, closed in parts:
            ds.append(d_smooth(pts, closed) if sm else d_poly(pts, closed))
            allp += pts
        self.path(" ".join(ds), allp, **kw)

    def line(self, pts, smooth=True, sw=3, stroke="ink", cap="round", **kw):
        d = d_smooth(pts, False) if smooth and len(pts) > 2 else d_poly(pts, False)
        self.path(d, pts, fill="none", stroke=stroke, sw=sw, cap=cap, **kw)

    def circle(self, cx, cy, r, **kw):
        self.grow([(cx - r, cy - r), (cx + r, cy + r)], self._pad(kw))
        self.items.append('<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r), self._style(**kw)))

    def ellipse(self, cx, cy, rx, ry, ang=0.0, **kw):
        if ang:
            a = math.radians(ang)
            ex = math.sqrt((rx * math.cos(a)) ** 2 + (ry * math.sin(a)) ** 2)
            ey = math.sqrt((rx * math.sin(a)) ** 2 + (ry * math.cos(a)) ** 2)
            self.grow([(cx - ex, cy - ey), (cx + ex, cy + ey)], self._pad(kw))
            self.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" %s/>' % (
                fmt(cx), fmt(cy), fmt(rx), fmt(ry), fmt(ang), fmt(cx), fmt(cy), self._style(**kw)))
        else:
            self.grow([(cx - rx, cy - ry), (cx + rx, cy + ry)], self._pad(kw))
            self.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
                fmt(cx), fmt(cy), fmt(rx), fmt(ry), self._style(**kw)))

    def rect(self, x, y, w, h, r=0.0, **kw):
        self.grow([(x, y), (x + w, y + h)], self._pad(kw))
        rr = ' rx="%s" ry="%s"' % (fmt(r), fmt(r)) if r else ""
        self.items.append('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>' % (
            fmt(x), fmt(y), fmt(w), fmt(h), rr, self._style(**kw)))

    def star(self, cx, cy, ro, ri, n=5, start=-90.0, **kw):
        self.poly(star_pts(cx, cy, ro, ri, n, start), **kw)

    def sparkle(self, cx, cy, r, fill="white", **kw):
        """Four-pointed twinkle."""
        pts = []
        for i in range(8):
            rr = r if i % 2 == 0 else r * 0.28
            a = math.radians(-90 + 45 * i)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.smooth(pts, tension=0.35, fill=fill, **kw)

    def heart(self, cx, cy, w, h=None, **kw):
        self.smooth(heart_pts(cx, cy, w, h, 28), **kw)

    # outlined helpers: the game's look is a fill with a slightly darker rim
    def blob(self, pts, fill, sw=3.0, line=None, smooth=True, **kw):
        f = self.smooth if smooth else self.poly
        f(pts, fill=fill, stroke=line or line_of(fill), sw=sw, **kw)

    def limb(self, pts, width, fill, sw=3.0, line=None):
        """A round-ended tube along pts, outlined: an outline stroke under a fill stroke."""
        d = d_smooth(pts, False) if len(pts) > 2 else d_poly(pts, False)
        lw = width + 2 * sw
        self.grow(pts, lw / 2 + 1)
        self.items.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                          % (d, c(line or line_of(fill)), fmt(lw)))
        self.items.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                          % (d, c(fill), fmt(width)))

    # gradients
    def linear(self, stops, x1="0%", y1="0%", x2="0%", y2="100%", user=False):
        """stops: [(offset 0..1, colour[, opacity])]. Returns the fill reference."""
        self.ngrad += 1
        gid = "g%d" % self.ngrad
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        body = "".join(self._stop(s) for s in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, x1, y1, x2, y2, units, body))
        return "url(#%s)" % gid

    def radial(self, stops, cx="50%", cy="50%", r="50%", user=False):
        self.ngrad += 1
        gid = "g%d" % self.ngrad
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        body = "".join(self._stop(s) for s in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
            gid, cx, cy, r, units, body))
        return "url(#%s)" % gid

    @staticmethod
    def _stop(s):
        o = ' stop-opacity="%s"' % fmt2(s[2]) if len(s) > 2 else ""
        return '<stop offset="%s%%" stop-color="%s"%s/>' % (fmt(s[0] * 100), c(s[1]), o)

    def raw(self, text, pts):
        self.grow(pts)
        self.items.append(text)

    # output
    def view(self, pad=2.0):
        if self.viewbox:
            return self.viewbox
        x0 = math.floor(self.minx - pad)
        y0 = math.floor(self.miny - pad)
        x1 = math.ceil(self.maxx + pad)
        y1 = math.ceil(self.maxy + pad)
        return (x0, y0, x1 - x0, y1 - y0)

    def text(self, pad=2.0):
        vb = self.view(pad)
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">'
                % (fmt(vb[2]), fmt(vb[3]), fmt(vb[0]), fmt(vb[1]), fmt(vb[2]), fmt(vb[3])))
        out = [head]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out += self.items
        out.append("</svg>")
        return "\n".join(out) + "\n"


def fmt2(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return s if s not in ("", "-0") else "0"


class Writer:
    """Collects every asset by id and writes assets/art/<id>.svg."""

    def __init__(self, root):
        self.root = root
        self.files = {}

    def add(self, asset_id, svg, pad=2.0):
        if asset_id in self.files:
            raise ValueError("duplicate asset id " + asset_id)
        self.files[asset_id] = svg.text(pad)

    def write(self):
        for asset_id, text in sorted(self.files.items()):
            path = os.path.join(self.root, asset_id + ".svg")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", newline="\n") as f:
                f.write(text)
        return len(self.files)

    def stale(self):
        """SVG files under the root that no generator wrote."""
        known = set(os.path.join(self.root, k + ".svg") for k in self.files)
        out = []
        for d, _, names in os.walk(self.root):
            for n in names:
                p = os.path.join(d, n)
                if n.endswith(".svg") and p not in known:
                    out.append(p)
        return sorted(out)
