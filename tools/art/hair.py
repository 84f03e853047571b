"""Hair: six plain (uncombed) hairdos in two layers and six styles with four
combing frames each, all in girl coordinates.

A styled frame is one layer drawn in front of the head, so its hair mass leaves
the face open: each mass is one closed outline running around the outside of the
hair and back along the hairline and the edge of the face. Messy frames roughen
the outer edge, puff it up and add flyaway strands; frame 4 is the clean style
with its shine and accessories.
"""

import math
import random

from artlib import (PAL, Svg, sym, tr, catmull, resample, normals, mix, line_of, light, mirror, lerp, circle_pts,
                    heart_pts)
import girl as G

HAIR_LW = 3.0


class Style:
    def __init__(self, name, colour):
        self.name = name
        self.col = PAL[colour]
        self.line = line_of(self.col, 0.45)
        self.shade = mix(self.col, PAL["ink"], 0.18)
        self.shine = light(self.col, 0.55)


STYLES = [
    Style("ponytail", "hair_honey"),
    Style("bob", "hair_choc"),
    Style("waves", "hair_pink"),
    Style("buns", "hair_lilac"),
    Style("braid", "hair_copper"),
    Style("curls", "hair_plum"),
]


# ---------------------------------------------------------------------------
# geometry of the face window

def _right_face():
    n = (len(G.FACE_HALF) - 1) * 8
    return G.FACE_DENSE[:n + 1]


RIGHT_FACE = _right_face()


def face_edge(side, y0, y1, inset=3.0):
    """Points of the face outline on one side (+1 right, -1 left) between y0 (upper)
    and y1 (lower), ordered downwards, pulled `inset` units into the face."""
    out = []
    for x, y in RIGHT_FACE:
        if y0 <= y <= y1:
            dx, dy = x - G.HEAD_C[0], y - G.HEAD_C[1]
            d = math.hypot(dx, dy) or 1.0
            out.append((side * (x - dx / d * inset), y - dy / d * inset))
    return out


def face_x(y):
    """Half-width of the face at height y."""
    best = None
    for a, b in zip(RIGHT_FACE, RIGHT_FACE[1:]):
        if min(a[1], b[1]) <= y <= max(a[1], b[1]) and a[1] != b[1]:
            t = (y - a[1]) / (b[1] - a[1])
            x = a[0] + (b[0] - a[0]) * t
            best = x if best is None else max(best, x)
    return best or 0.0


# ---------------------------------------------------------------------------
# messiness

def roughen(ctrl, amp, rng, step=22.0, closed=False, puff=0.0, centre=(0, -640)):
    """Dense outline through ctrl; amp > 0 breaks it into tufts, puff > 0 swells it."""
    dense = catmull(ctrl, closed, 8)
    if amp <= 0 and puff <= 0:
        return dense
    dense = resample(dense, step, closed)
    nn = normals(dense, closed)
    out = []
    n = len(dense)
    for i, (p, nv) in enumerate(zip(dense, nn)):
        t = i / max(1, n - 1)
        taper = 1.0 if closed else min(1.0, t * 5, (1 - t) * 5)
        tip = i % 2 == 0
        k = rng.uniform(0.5, 1.0) if tip else rng.uniform(-0.4, 0.0)
        d = (amp * k + puff) * taper
        # tufts lean a little along the outline, as if pushed by a pillow
        lean = rng.uniform(-0.25, 0.45) * step * (1 if tip else 0) * min(1.0, amp / 10.0) * taper
        tx, ty = -nv[1], nv[0]
        out.append((p[0] + nv[0] * d + tx * lean, p[1] + nv[1] * d + ty * lean))
    return catmull(out, closed, 5, tension=0.55 if amp > 6 else 0.9)


def flyaways(s, outline, count, rng, st, length=(24, 44), closed=False):
    """Stray strands sticking out of an outline traversed with the outside on its left."""
    if count <= 0:
        return
    nn = normals(outline, closed)
    n = len(outline)
    lo, hi = (0.12, 0.88) if not closed else (0.0, 1.0)
    for k in range(count):
        i = int(n * (lo + (hi - lo) * (k + rng.uniform(0.2, 0.8)) / count)) % n
        p, nv = outline[i], nn[i]
        tx, ty = -nv[1], nv[0]
        L = rng.uniform(*length)
        bend = rng.choice((-1, 1)) * rng.uniform(0.3, 0.8)
        spine = []
        for j in range(6):
            u = j / 5.0
            spine.append((p[0] + nv[0] * (L * u - 6) + tx * L * bend * u * u,
                          p[1] + nv[1] * (L * u - 6) + ty * L * bend * u * u))
        # a tapered strand: wide at the root, pointed at the tip
        sn = normals(spine, False)
        w = [2.6 * (1 - j / 5.0) + 0.3 for j in range(6)]
        left = [(q[0] + m[0] * ww, q[1] + m[1] * ww) for q, m, ww in zip(spine, sn, w)]
        right = [(q[0] - m[0] * ww, q[1] - m[1] * ww) for q, m, ww in zip(spine, sn, w)]
        s.smooth(left + list(reversed(right)), fill=st.col, stroke=st.line, sw=1.6)


def mass(s, st, outer, inner, amp, rng, puff=0.0, fill=None):
    """One hair mass: outer edge (left end to right end, over the top) roughened by
    amp, then back along the inner edge (right to left). Returns the outer outline."""
    o = roughen(outer, amp, rng, puff=puff)
    pts = o + catmull(inner, False, 6)
    s.poly(pts, fill=fill or st.col, stroke=st.line, sw=HAIR_LW)
    return o


def strands(s, st, lines, w=2.5):
    for ln in lines:
        s.line(ln, sw=w, stroke=st.shade)


def shine(s, st, arcs):
    for pts in arcs:
        s.line(pts, sw=7, stroke=st.shine, op=0.85)


def sym_outer(right_half):
    """Outer edge from a right half given crown-first: returns left end .. right end."""
    left = [(-x, y) for x, y in reversed(right_half)]
    if abs(right_half[0][0]) < 1e-6:
        return left + right_half[1:]
    return left + right_half


# ---------------------------------------------------------------------------
# accessories

def bow(s, cx, cy, w, col, ang=0.0):
    lc = line_of(col, 0.4)
    for m in (1, -1):
        wing = [(0, 0), (m * w * 0.5, -w * 0.32), (m * w * 0.55, w * 0.3)]
        s.smooth(tr(wing, cx, cy, ang=ang), fill=col, stroke=lc, sw=2.5, tension=0.8)
        tail = [(0, 0), (m * w * 0.25, w * 0.5), (m * w * 0.12, w * 0.55)]
        s.poly(tr(tail, cx, cy, ang=ang), fill=col, stroke=lc, sw=2.5)
    s.circle(cx, cy, w * 0.12, fill=light(col, 0.2), stroke=lc, sw=2.5)


def scrunchie(s, cx, cy, r, col, ang=0.0):
    lc = line_of(col, 0.4)
    pts = []
    for i in range(16):
        a = math.radians(ang + 360 * i / 16)
        rr = r * (1.0 if i % 2 == 0 else 0.82)
        pts.append((cx + rr * math.cos(a) * 0.55, cy + rr * math.sin(a)))
    s.smooth(pts, fill=col, stroke=lc, sw=2.5)
    s.line([(cx - r * 0.2, cy - r * 0.6), (cx + r * 0.1, cy), (cx - r * 0.2, cy + r * 0.6)], sw=2, stroke=lc)


# ---------------------------------------------------------------------------
# the six styles; each draws one frame (1..4)

FRIZZ = {1: 15.0, 2: 9.0, 3: 4.0, 4: 0.0}
PUFF = {1: 8.0, 2: 4.0, 3: 1.5, 4: 0.0}
STRAYS = {1: 9, 2: 5, 3: 2, 4: 0}


def clump(s, st, x0, x1, y0, tip):
    """A lock of hair hanging from the mass above y0 down to tip. Filled, with an
    outline only along its sides so it merges into the hair it hangs from."""
    mx = (x0 + x1) / 2
    left = [(x0, y0), (x0 + (tip[0] - x0) * 0.35 - 2, y0 + (tip[1] - y0) * 0.55), tip]
    right = [tip, (x1 + (tip[0] - x1) * 0.35 + 2, y0 + (tip[1] - y0) * 0.55), (x1, y0)]
    top = [(x1, y0 - 10), (mx, y0 - 14), (x0, y0 - 10)]
    s.smooth(left + right[1:] + top, fill=st.col, tension=0.7)
    s.line(left + right[1:], sw=2.5, stroke=st.line)


def messy_bangs(s, st, rng, frame, y=-680, span=70):
    """Uncombed locks over the forehead, fewer as the hair gets combed."""
    count = {1: 5, 2: 3, 3: 1}.get(frame, 0)
    for k in range(count):
        x = -span + 2 * span * (k + 0.5) / count + rng.uniform(-6, 6)
        w = rng.uniform(12, 17)
        tip = (x + rng.uniform(-16, 16), y + rng.uniform(0, 14))
        clump(s, st, x - w, x + w, y - 34, tip)


def style_ponytail(s, st, frame, rng):
    amp, puff = FRIZZ[frame], PUFF[frame]
    # the tail, behind the cap: swings out to the right of the head
    tail_len = 1.0 if frame >= 3 else 0.85
    tail = [(58, -742), (112, -742), (150, -700), (170, -640), (168, -580), (154, -530 + (1 - tail_len) * 60),
            (136, -510 + (1 - tail_len) * 60), (140, -560), (138, -620), (118, -680), (86, -712)]
    o = roughen(tail, amp * 1.1, rng, closed=True, puff=puff)
    s.poly(o, fill=st.col, stroke=st.line, sw=HAIR_LW)
    if frame >= 3:
        strands(s, st, [[(110, -722), (145, -680), (156, -610), (148, -548)],
                        [(96, -716), (128, -672), (138, -615)]])
    flyaways(s, o, STRAYS[frame] // 2, rng, st, closed=True)
    # cap, pulled back from a clean hairline with a small side-swept fringe
    outer = sym_outer([(0, -758), (58, -750), (96, -716), (110, -668), (106, -628), (98, -600)])
    outer[0] = (-98, -600)
    inner = ([(92, -604)] + list(reversed(face_edge(1, -665, -606, 4)))
             + [(78, -684), (46, -704), (8, -712), (-26, -706)]
             + [(-50, -690), (-72, -668), (-84, -650)]
             + face_edge(-1, -648, -606, 4) + [(-92, -604)])
    o = mass(s, st, outer, inner, amp, rng, puff)
    # side-swept fringe piece from the left temple over the forehead
    fringe = [(-90, -660), (-70, -706), (-20, -730), (40, -726), (70, -712), (30, -704), (-10, -690), (-40, -676),
              (-66, -654), (-84, -640)]
    s.smooth(roughen(fringe, amp * 0.6, rng, closed=True), fill=st.col, stroke=st.line, sw=HAIR_LW)
    strands(s, st, [[(-60, -696), (-30, -712), (20, -716)], [(40, -748), (70, -736), (96, -704)],
                    [(-40, -748), (-76, -722), (-94, -680)]])
    flyaways(s, o, STRAYS[frame], rng, st)
    messy_bangs(s, st, rng, frame, -684, 60)
    if frame >= 3:
        scrunchie(s, 84, -738, 22, PAL["pink"], ang=20)
    if frame == 4:
        shine(s, st, [[(-50, -740), (-20, -751), (14, -752)], [(30, -748), (46, -744)]])
        shine(s, st, [[(134, -686), (148, -650)]])


def style_bob(s, st, frame, rng):
    amp, puff = FRIZZ[frame], PUFF[frame]
    outer = sym_outer([(0, -764), (62, -754), (102, -716), (118, -660), (120, -600), (116, -556), (108, -538)])
    inner = ([(88, -542), (66, -550)] + list(reversed(face_edge(1, -664, -556, 6)))
             + [(70, -670), (40, -664), (0, -668), (-40, -664), (-70, -670)]
             + face_edge(-1, -664, -556, 6) + [(-66, -550), (-88, -542)])
    o = mass(s, st, outer, inner, amp, rng, puff)
    if frame >= 2:
        # the blunt fringe's cut line and a soft inward curl at the ends
        s.line([(-86, -668), (-40, -662), (0, -666), (40, -662), (86, -668)], sw=2.5, stroke=st.line)
    strands(s, st, [[(-20, -752), (-28, -710), (-30, -668)], [(24, -752), (30, -712), (32, -666)],
                    [(-70, -730), (-96, -660), (-100, -570)], [(70, -730), (96, -660), (100, -570)],
                    [(-52, -744), (-62, -700), (-64, -668)], [(52, -744), (62, -700), (64, -668)]])
    flyaways(s, o, STRAYS[frame] + 1, rng, st)
    messy_bangs(s, st, rng, frame, -662, 64)
    if frame >= 3:
        # a heart clip
        hp = heart_pts(-78, -690, 24, 21)
        s.smooth(hp, fill=PAL["mint"], stroke=line_of(PAL["mint"]), sw=2.5)
    if frame == 4:
        shine(s, st, [[(-62, -728), (-30, -744), (4, -748)], [(24, -746), (52, -736)]])


def style_waves(s, st, frame, rng):
    amp, puff = FRIZZ[frame] * 1.2, PUFF[frame]
    right = [(0, -762), (60, -752), (104, -712), (118, -650), (132, -600), (118, -556), (138, -506),
             (122, -460), (142, -418), (124, -388), (102, -380), (84, -394)]
    outer = sym_outer(right)
    inner_right = [(66, -398), (78, -430), (62, -470), (72, -510), (58, -546)]
    inner = (inner_right + list(reversed(face_edge(1, -668, -566, 5)))
             + [(76, -690), (44, -712), (10, -722), (0, -714), (-10, -722), (-44, -712), (-76, -690)]
             + face_edge(-1, -668, -566, 5) + list(reversed(mirror(inner_right))))
    o = mass(s, st, outer, inner, amp, rng, puff)
    for m in (1, -1):
        strands(s, st, [[(m * 96, -680), (m * 112, -612), (m * 100, -560), (m * 118, -506), (m * 104, -456),
                         (m * 122, -416)],
                        [(m * 80, -560), (m * 96, -514), (m * 84, -466), (m * 100, -424)],
                        [(m * 20, -744), (m * 50, -730), (m * 80, -700)]])
    flyaways(s, o, STRAYS[frame] + 2, rng, st)
    messy_bangs(s, st, rng, frame, -690, 56)
    if frame >= 3:
        # a daisy hair pin behind the right part
        for k in range(6):
            a = math.radians(60 * k)
            s.ellipse(78 + 9 * math.cos(a), -710 + 9 * math.sin(a), 6, 6, fill="white", stroke=PAL["ink_soft"], sw=1.5)
        s.circle(78, -710, 6, fill=PAL["lemon"], stroke=line_of(PAL["lemon"]), sw=1.5)
    if frame == 4:
        shine(s, st, [[(-60, -736), (-30, -750), (-10, -752)], [(24, -750), (56, -738)]])
        shine(s, st, [[(-126, -600), (-130, -560)], [(124, -600), (128, -560)]])


def style_buns(s, st, frame, rng):
    amp, puff = FRIZZ[frame], PUFF[frame]
    size = {1: 0.8, 2: 0.88, 3: 0.95, 4: 1.0}[frame]
    buns = []
    for m in (1, -1):
        cx, cy = m * 66, -748
        r = 40 * size
        o = roughen(circle_pts(cx, cy, r, 14), amp * 0.9, rng, closed=True, puff=puff)
        s.poly(o, fill=st.col, stroke=st.line, sw=HAIR_LW)
        buns.append(o)
        if frame >= 2:
            s.line([(cx - m * r * 0.6, cy + r * 0.1), (cx - m * r * 0.1, cy - r * 0.55), (cx + m * r * 0.55, cy - r * 0.25),
                    (cx + m * r * 0.3, cy + r * 0.35), (cx - m * r * 0.15, cy + r * 0.15)], sw=2.5, stroke=st.shade)
    outer = sym_outer([(0, -760), (52, -752), (94, -718), (108, -670), (104, -620), (96, -596)])
    inner = ([(90, -598)] + list(reversed(face_edge(1, -668, -600, 4)))
             + [(74, -690), (40, -706), (0, -712), (-40, -706), (-74, -690)]
             + face_edge(-1, -668, -600, 4) + [(-90, -598)])
    o = mass(s, st, outer, inner, amp, rng, puff)
    # three pointed wisps for a fringe
    for x, w, tip, lean in ((-48, 28, -668, -14), (0, 30, -672, 10), (48, 28, -668, 14)):
        clump(s, st, x - w, x + w, -708, (x + lean + (rng.uniform(-4, 4) if amp else 0), tip))
    # curly tendrils in front of the ears
    for m in (1, -1):
        tend = [(m * 92, -640), (m * 100, -620), (m * 90, -606), (m * 98, -590), (m * 90, -574), (m * 96, -562)]
        s.limb(tend, 6, st.col, 1.8, st.line)
    strands(s, st, [[(0, -758), (0, -716)], [(-30, -752), (-60, -730), (-80, -700)], [(30, -752), (60, -730), (80, -700)]])
    flyaways(s, o, STRAYS[frame], rng, st)
    for b in buns:
        flyaways(s, b, STRAYS[frame] // 2, rng, st, closed=True)
    messy_bangs(s, st, rng, frame, -672, 54)
    if frame >= 3:
        for m in (1, -1):
            # ribbon wraps at the base of each bun
            s.smooth([(m * 40, -722), (m * 66, -716), (m * 92, -726), (m * 90, -712), (m * 66, -702), (m * 42, -710)],
                     fill=PAL["mint"], stroke=line_of(PAL["mint"]), sw=2.5)
    if frame == 4:
        for m in (1, -1):
            shine(s, st, [[(m * 50, -770), (m * 62, -778), (m * 76, -776)]])
        s.sparkle(96, -786, 9, fill=PAL["lemon"])
        s.sparkle(-40, -796, 7, fill="white")


def style_braid(s, st, frame, rng):
    amp, puff = FRIZZ[frame], PUFF[frame]
    # the braid over the left shoulder, more links as it is combed
    links = {1: 4, 2: 5, 3: 6, 4: 6}[frame]
    top = (-86, -572)
    bottom = (-104, -400)
    for k in range(links):
        t = k / 6.0
        cx, cy = lerp(top, bottom, t + 0.06)
        cx += math.sin(t * 3.0) * 6
        w = 24 - 6 * t
        side = 1 if k % 2 == 0 else -1
        link = [(cx - w, cy - 12), (cx + side * w * 0.2, cy - 18), (cx + w, cy - 8), (cx + w * 0.8, cy + 12),
                (cx - side * w * 0.1, cy + 18), (cx - w * 0.9, cy + 8)]
        s.smooth(roughen(link, amp * 0.5, rng, closed=True), fill=st.col, stroke=st.line, sw=2.5)
        s.line([(cx - w * 0.6, cy - 6 + side * 4), (cx + w * 0.6, cy + 6 - side * 4)], sw=2, stroke=st.shade)
    end = lerp(top, bottom, (links - 0.3) / 6.0 + 0.06)
    tuft = [(end[0] - 12, end[1] + 4), (end[0] + 12, end[1] + 4), (end[0] + 14, end[1] + 30), (end[0] + 2, end[1] + 44),
            (end[0] - 12, end[1] + 30)]
    s.smooth(roughen(tuft, amp * 0.8, rng, closed=True), fill=st.col, stroke=st.line, sw=2.5)
    # cap with the hair gathered to the left, side-swept fringe to the right
    outer = sym_outer([(0, -762), (58, -752), (98, -716), (110, -664), (104, -616), (94, -592)])
    outer = [(-86, -562), (-108, -590)] + outer[1:]
    inner = ([(88, -596)] + list(reversed(face_edge(1, -660, -600, 4)))
             + [(66, -674), (20, -690), (-30, -700)]
             + [(-70, -690)] + face_edge(-1, -676, -590, 4) + [(-74, -570)])
    o = mass(s, st, outer, inner, amp, rng, puff)
    fringe = [(-50, -724), (10, -736), (70, -714), (98, -670), (94, -640), (70, -668), (30, -690), (-20, -700)]
    s.smooth(roughen(fringe, amp * 0.6, rng, closed=True), fill=st.col, stroke=st.line, sw=HAIR_LW)
    strands(s, st, [[(-20, -722), (30, -718), (70, -692)], [(-20, -752), (-70, -726), (-96, -660), (-94, -600)],
                    [(30, -752), (76, -726)]])
    flyaways(s, o, STRAYS[frame], rng, st)
    messy_bangs(s, st, rng, frame, -684, 56)
    if frame >= 3:
        bow(s, end[0], end[1] + 2, 36, PAL["sky"], ang=-10)
    if frame == 4:
        shine(s, st, [[(-40, -744), (-10, -752), (20, -750)]])


def style_curls(s, st, frame, rng):
    amp = FRIZZ[frame]
    # a cloud of round curls around the head: outline pass, then fill pass, so
    # only the outside of the cloud gets a rim
    lobes = []
    n = 17
    for i in range(n):
        a = math.radians(158 + 224 * i / (n - 1))
        r = 126 + (8 if i % 2 else -2)
        cx, cy = r * math.cos(a) * 0.98, -648 + r * math.sin(a) * 0.95
        rr = 34 if i % 2 else 30
        if amp:
            cx += rng.uniform(-1, 1) * amp * 0.5
            cy += rng.uniform(-1, 1) * amp * 0.5
            rr *= rng.uniform(0.8, 1.15)
        lobes.append((cx, cy, rr))
    for cx, cy, rr in lobes:
        s.circle(cx, cy, rr + HAIR_LW / 2, fill=st.line)
    core_outer = [(x, y) for x, y, _ in lobes]
    inner = ([(90, -556)] + list(reversed(face_edge(1, -672, -566, 6)))
             + [(70, -684), (48, -668), (24, -690), (0, -672), (-24, -690), (-48, -668), (-70, -684)]
             + face_edge(-1, -672, -566, 6) + [(-90, -556)])
    core = catmull(core_outer, False, 6) + catmull(inner, False, 6)
    s.poly(core, fill=st.col)
    for cx, cy, rr in lobes:
        s.circle(cx, cy, rr - HAIR_LW / 2, fill=st.col)
    s.line(catmull(inner, False, 6), smooth=False, sw=HAIR_LW, stroke=st.line)
    # curly fringe bumps
    for x in (-50, -17, 17, 50):
        y = -690 + abs(x) * 0.1 + (rng.uniform(-5, 5) if amp else 0)
        s.circle(x, y, 20, fill=st.col, stroke=st.line, sw=2.5)
    # curl spirals: loose scribbles while messy, neat rings when done
    spots = [(-100, -700), (-116, -630), (-108, -580), (100, -700), (116, -630), (108, -580), (-54, -744), (0, -756),
             (54, -744), (-30, -694), (30, -694)]
    for k, (x, y) in enumerate(spots):
        if frame == 1 and k % 2:
            continue
        r = 10
        sp = [(x + r * math.cos(t) * (1 - t / 14) + (rng.uniform(-2, 2) if amp else 0),
               y + r * math.sin(t) * (1 - t / 14)) for t in [i * 0.7 for i in range(12)]]
        s.line(sp, sw=2.5, stroke=st.shade if frame < 4 else mix(st.col, "#ffffff", 0.3))
    outline = [(cx + rr * math.cos(math.radians(158 + 224 * i / (n - 1))),
                cy + rr * math.sin(math.radians(158 + 224 * i / (n - 1)))) for i, (cx, cy, rr) in enumerate(lobes)]
    flyaways(s, outline, STRAYS[frame] + 2, rng, st, length=(16, 28))
    if frame >= 3:
        # a mint headband across the crown
        band = [(-102, -676), (-80, -720), (-40, -744), (0, -750), (40, -744), (80, -720), (102, -676)]
        s.line(band, sw=14, stroke=line_of(PAL["mint"]))
        s.line(band, sw=9, stroke=PAL["mint"])
        bow(s, 64, -734, 34, PAL["mint"], ang=30)
    if frame == 4:
        for x, y in ((-70, -762), (-20, -780), (96, -752)):
            s.circle(x, y, 5, fill=st.shine, op=0.8)


STYLE_FNS = [style_ponytail, style_bob, style_waves, style_buns, style_braid, style_curls]


# ---------------------------------------------------------------------------
# plain, uncombed hair: layer a behind the head, layer b over the forehead

PLAIN_LENGTH = [-560, -548, -430, -580, -470, -540]


def plain_a(i, st, rng):
    s = Svg()
    bottom = PLAIN_LENGTH[i]
    w = 128 if i != 5 else 146
    right = [(0, -770), (70, -760), (112, -720), (w, -650)]
    y, k = -650, 0
    while y + 45 < bottom:
        y += 45
        k += 1
        right.append((w + (6 if k % 2 else -4), y))
    right += [(w - 20, bottom), (70, bottom - 10), (30, bottom + 4)]
    outline = sym(right)
    o = roughen(outline, 16, rng, closed=True, puff=6)
    s.poly(o, fill=st.shade, stroke=st.line, sw=HAIR_LW)
    flyaways(s, o, 8, rng, st, closed=True)
    return s


def plain_b(i, st, rng):
    s = Svg()
    outer = sym_outer([(0, -764), (60, -756), (100, -718), (112, -664), (108, -620), (100, -596)])
    inner = ([(94, -598)] + list(reversed(face_edge(1, -660, -600, 3)))
             + [(70, -690), (30, -704), (-10, -706), (-50, -698), (-76, -684)]
             + face_edge(-1, -660, -600, 3) + [(-94, -598)])
    o = roughen(outer, 16, rng, puff=6)
    pts = o + catmull(inner, False, 4)
    s.poly(pts, fill=st.col, stroke=st.line, sw=HAIR_LW)
    # uncombed locks falling every which way over the forehead
    for k, x in enumerate((-62, -32, -2, 28, 58)):
        w = rng.uniform(14, 19)
        tip = (x + rng.uniform(-20, 20), -664 + rng.uniform(-4, 12) - abs(x) * 0.15)
        clump(s, st, x - w, x + w, -700 + abs(x) * 0.12, tip)
    # a cowlick and some strays
    s.limb([(10, -760), (20, -796), (44, -800), (40, -782)], 5, st.col, 1.8, st.line)
    flyaways(s, o, 10, rng, st)
    strands(s, st, [[(-30, -744), (-50, -712)], [(30, -744), (50, -712)], [(0, -750), (6, -712)]])
    return s


def build(w):
    for i, (st, fn) in enumerate(zip(STYLES, STYLE_FNS)):
        n = i + 1
        w.add("hair/plain/a/%d" % n, plain_a(i, st, random.Random(100 + n)))
        w.add("hair/plain/b/%d" % n, plain_b(i, st, random.Random(200 + n)))
        for frame in range(1, 5):
            s = Svg()
            fn(s, st, frame, random.Random(1000 * n + frame))
            w.add("hair/style/%d/frame/%d" % (n, frame), s)
    w.add("hair/tool/comb", comb())


def comb():
    """The styling comb, teeth down, its origin at the middle of the teeth."""
    s = Svg()
    body = PAL["pink_deep"]
    line = line_of(body, 0.4)
    for x in range(-84, 90, 14):
        s.rect(x - 4, -6, 8, 52, 4, fill=light(body, 0.35), stroke=line, sw=3)
    s.rect(-96, -40, 192, 40, 18, fill=body, stroke=line, sw=5)
    s.rect(-82, -32, 110, 10, 5, fill="white", op=0.55)
    for x in (52, 70):
        s.heart(x, -20, 14, 12, fill="white")
    return s
