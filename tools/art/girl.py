"""The girl's base layers, all in girl coordinates: origin on the ground between
her feet, y up the screen is negative, about 760 units tall."""

from artlib import PAL, Svg, sym, mirror, line_of, mix, catmull, circle_pts, arc_pts

# The rig: where the per-eye and per-cheek items go (girl coordinates).
EYE_L = (-41, -614)
EYE_R = (41, -614)
CHEEK_L = (-60, -582)
CHEEK_R = (60, -582)
MOUTH = (0, -563)
HEAD_C = (0, -632)

# Eye shape in eye coordinates (origin = eye centre).
EYE_RX, EYE_RY = 21.0, 25.0
IRIS_C = (0.5, 3.0)
IRIS_R = 16.0

# Face outline, right half from the crown down to the chin.
FACE_HALF = [(0, -730), (52, -719), (82, -688), (92, -642), (89, -600), (74, -563), (44, -537), (0, -527)]
FACE = sym(FACE_HALF)
FACE_DENSE = catmull(FACE, True, 8)

LW = 3.0  # outline width of girl layers

# Tights tints (RGBA floats) multiplied onto the pale legs, item n = entry n - 1.
TIGHTS = [
    ("pink", (1.0, 0.62, 0.76, 1.0)),
    ("mint", (0.55, 0.88, 0.76, 1.0)),
    ("lilac", (0.74, 0.64, 0.96, 1.0)),
    ("sky", (0.55, 0.78, 0.98, 1.0)),
    ("lemon", (1.0, 0.88, 0.45, 1.0)),
    ("coral", (1.0, 0.6, 0.52, 1.0)),
    ("plum", (0.56, 0.42, 0.62, 1.0)),
    ("white", (1.0, 1.0, 1.0, 1.0)),
]


def eye_outline(n=28):
    return circle_pts(0, 0, EYE_RX, n, -90, EYE_RY)


def upper_lid(n=12, ext=0.0):
    """The upper rim of the eye, outer corner (-x) to inner corner (+x)."""
    return arc_pts(0, 0, EYE_RX + ext, EYE_RY + ext, 180 + 8, 360 - 8, n)


def body():
    s = Svg()
    skin, line = PAL["skin"], PAL["skin_line"]
    # arms behind the torso
    for m in (1, -1):
        arm = [(m * 46, -476), (m * 72, -436), (m * 90, -400), (m * 104, -360)]
        s.limb(arm, 25, skin, LW, line)
        # a soft mitten hand with a thumb tucked towards the body
        s.blob([(m * 95, -368), (m * 112, -364), (m * 119, -348), (m * 114, -330), (m * 102, -326), (m * 95, -338),
                (m * 93, -354)], skin, LW, line)
        s.blob([(m * 97, -356), (m * 90, -348), (m * 88, -338), (m * 94, -334), (m * 100, -342)], skin, 2.5, line)
        s.line([(m * 104, -338), (m * 110, -332)], sw=2, stroke=PAL["skin_shade"])
    # neck, with the chin's shadow
    s.blob([(-17, -575), (17, -575), (19, -520), (22, -498), (-22, -498), (-19, -520)], skin, LW, line, smooth=False)
    s.ellipse(0, -536, 18, 12, fill=PAL["skin_shade"])
    # torso
    half = [(0, -504), (22, -502), (46, -498), (62, -486), (62, -466), (52, -446), (44, -410), (46, -380),
            (56, -350), (58, -318), (0, -316)]
    s.blob(sym(half), skin, LW, line)
    # collarbones
    for m in (1, -1):
        s.line([(m * 10, -492), (m * 24, -488), (m * 38, -490)], sw=2, stroke=PAL["skin_shade"])
    # camisole
    cam = PAL["cream"]
    cam_half = [(0, -472), (18, -476), (40, -478), (48, -462), (44, -430), (42, -400), (46, -376), (0, -374)]
    s.blob(sym(cam_half), cam, LW, mix(cam, PAL["ink"], 0.3))
    for m in (1, -1):
        s.line([(m * 40, -478), (m * 46, -494)], sw=5, stroke=mix(cam, PAL["ink"], 0.3))
        s.line([(m * 40, -478), (m * 46, -494)], sw=2.5, stroke=cam)
    s.heart(0, -462, 12, 10, fill=PAL["pink"], stroke=PAL["pink_deep"], sw=1.5)
    # shorts
    sh = PAL["pink"]
    shorts = [(-47, -384), (47, -384), (55, -350), (60, -312), (58, -300), (8, -300), (0, -318), (-8, -300),
              (-58, -300), (-60, -312), (-55, -350)]
    s.blob(shorts, sh, LW, smooth=False)
    s.line([(-46, -374), (46, -374)], sw=2, stroke=line_of(sh, 0.25), smooth=False)
    return s


def head():
    s = Svg()
    skin, line = PAL["skin"], PAL["skin_line"]
    for m in (1, -1):
        s.ellipse(m * 91, -612, 13, 19, fill=skin, stroke=line, sw=LW)
        s.line([(m * 88, -624), (m * 95, -614), (m * 89, -602)], sw=2.5, stroke=PAL["skin_shade"])
    s.smooth(FACE, fill=skin, stroke=line, sw=LW)
    # nose and a resting smile; lips items cover the mouth
    s.line([(-3, -592), (0, -589), (3, -592)], sw=2.5, stroke=PAL["skin_line"])
    s.line([(-10, -566), (0, -561), (10, -566)], sw=3, stroke=mix(PAL["rose"], PAL["ink"], 0.3))
    return s


def eyes():
    """Both open eyes in girl coordinates; the right eye mirrors the left."""
    s = Svg()
    for ex, ey, m in ((EYE_L[0], EYE_L[1], 1), (EYE_R[0], EYE_R[1], -1)):
        def P(pts):
            return [(ex + m * x, ey + y) for x, y in pts]
        s.smooth(P(eye_outline()), fill="white", stroke=mix(PAL["skin_line"], PAL["ink"], 0.3), sw=2)
        ix, iy = ex + m * IRIS_C[0], ey + IRIS_C[1]
        s.circle(ix, iy, IRIS_R, fill="#8c5a4e", stroke=PAL["ink"], sw=1.5)
        s.circle(ix, iy + 3, IRIS_R - 5, fill="#b07a62")
        s.circle(ix, iy, 6.5, fill=PAL["ink"])
        s.circle(ex - m * 5, ey - 4, 4.5, fill="white")
        s.circle(ex + m * 5, ey + 9, 2, fill="white")
        s.line(P(upper_lid(12, 0.5)), sw=3.5, stroke=PAL["ink"])
    return s


def eyelid():
    """Closed eyelid for one eye, eye coordinates: covers the open eye and its lash line."""
    s = Svg()
    lid = circle_pts(-1, -2, EYE_RX + 6, 28, -90, EYE_RY + 5)
    s.smooth(lid, fill=PAL["skin"])
    s.smooth(arc_pts(-1, -2, EYE_RX + 4, EYE_RY + 3, 200, 340, 10) + [(20, 6), (-22, 6)],
             fill=PAL["skin_shade"], op=0.3)
    s.line([(-21, 2), (-10, 9), (0, 11), (10, 9), (20, 3)], sw=3.5, stroke=PAL["ink"])
    for x0, y0, x1, y1 in ((-17, 6, -21, 13), (-9, 9, -11, 17), (0, 11, 0, 19)):
        s.line([(x0, y0), (x1, y1)], sw=2.5, stroke=PAL["ink"])
    return s


def leg(side):
    """side -1 = the left leg on screen, +1 = the right. Near-white so tights tint it."""
    s = Svg()
    half = [(-58, -352), (-56, -290), (-50, -226), (-45, -176), (-46, -120), (-42, -62), (-38, -36),
            (-46, -22), (-52, -8), (-44, 0), (-14, 0), (-12, -14), (-18, -40), (-20, -66), (-17, -120),
            (-15, -176), (-11, -240), (-4, -300), (-2, -352)]
    pts = half if side < 0 else mirror(half)
    s.blob(pts, PAL["leg"], LW, PAL["leg_line"])
    # knee and calf shading, very light so tints stay even
    m = 1 if side < 0 else -1
    s.line([(m * -36, -182), (m * -29, -176), (m * -22, -182)], sw=2, stroke=PAL["leg_line"])
    s.line([(m * -44, -130), (m * -43, -100)], sw=2, stroke=PAL["leg_shade"])
    return s


def build(w):
    w.add("girl/body", body())
    w.add("girl/head", head())
    w.add("girl/eyes", eyes())
    w.add("girl/eyelids", eyelid())
    w.add("girl/leg/left", leg(-1))
    w.add("girl/leg/right", leg(1))
