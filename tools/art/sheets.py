#!/usr/bin/env python3
"""Contact sheets of the art, composed by the preview tool (preview.c).

    python3 tools/art/sheets.py [OUT_DIR] [--preview BIN] [--docs]

Writes layout files and PNG sheets into OUT_DIR (default build-art/sheets in the repository), composed
by BIN (default build-art/preview in the repository):
  girl.png      the girl wearing item n of every list, n = 1..6, full figure
  face.png      close-ups of the same six looks (makeup detail)
  hair.png      plain hair n (a + b) and the four combing frames of style n
  blink.png     the six faces with the closed eyelids on
  ui.png        the UI kit, shell art and level-map pictures
  bg.png        the eleven backgrounds, the splash and the loading overlay
  map.png       the level map alone
  photo.png     the photo shoot's backdrops, buttons, dialogue, gallery, flash and particles
  spa.png       the spa's face layers on the girl, the tools (and the comb) and the particle pieces
--docs also copies the main sheets to docs/art/contact-<name>.png.
SHEETS=girl,hair (environment) limits the run to those sheets.
"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import girl as G  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art"))
TIGHT_HEX = []
for _, (r, g, b, _a) in G.TIGHTS:
    TIGHT_HEX.append("%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255)))


def art(asset_id):
    return os.path.join(ART, asset_id + ".svg")


class Layout:
    def __init__(self):
        self.lines = []

    def sheet(self, w, h, bg="fdf3f6"):
        self.lines.append("sheet %d %d %s" % (w, h, bg))

    def rect(self, x, y, w, h, col, alpha=255):
        self.lines.append("rect %d %d %d %d %s %02x" % (x, y, w, h, col, alpha))

    def img(self, asset_id, x, y, s, flip=False, tint=None):
        p = art(asset_id)
        if not os.path.exists(p):
            return
        opt = (" flip" if flip else "") + (" tint " + tint if tint else "")
        self.lines.append("img %s %.2f %.2f %.4f%s" % (p, x, y, s, opt))

    def save(self, path):
        self.lines.append("save " + path)


def girl_at(L, ox, oy, s, n, hair="style", frame=4, blink=False, tights=True, tights_n=None):
    """Girl wearing item n of every list, her anchor at (ox, oy), s px per unit."""
    def at(p):
        return ox + p[0] * s, oy + p[1] * s

    def pair(asset_id, left, right):
        x, y = at(left)
        L.img(asset_id, x, y, s)
        x, y = at(right)
        L.img(asset_id, x, y, s, flip=True)

    if hair == "plain":
        L.img("hair/plain/a/%d" % n, ox, oy, s)
    tint = TIGHT_HEX[((tights_n or n) - 1) % len(TIGHT_HEX)] if tights else None
    L.img("girl/leg/left", ox, oy, s, tint=tint)
    L.img("girl/leg/right", ox, oy, s, tint=tint)
    L.img("boutique/shoe/left/%d" % n, ox, oy, s)
    L.img("boutique/shoe/right/%d" % n, ox, oy, s)
    L.img("girl/body", ox, oy, s)
    L.img("boutique/dress/%d" % n, ox, oy, s)
    L.img("boutique/necklace/%d" % n, ox, oy, s)
    L.img("girl/head", ox, oy, s)
    L.img("girl/eyes", ox, oy, s)
    for item in ("eyelens", "eyeshade", "eyeshade2", "eyelash", "eyebrow"):
        pair("makeup/%s/%d" % (item, n), G.EYE_L, G.EYE_R)
    pair("makeup/blush/%d" % n, G.CHEEK_L, G.CHEEK_R)
    L.img("makeup/lips/%d" % n, ox, oy, s)
    if hair == "plain":
        L.img("hair/plain/b/%d" % n, ox, oy, s)
    elif hair == "style":
        L.img("hair/style/%d/frame/%d" % (n, frame), ox, oy, s)
    if blink:
        pair("girl/eyelids", G.EYE_L, G.EYE_R)


def girl_sheet(out):
    L = Layout()
    s = 0.62
    cw, ch = 230, 520
    L.sheet(cw * 6, ch)
    for i in range(6):
        L.rect(i * cw + 4, 4, cw - 8, ch - 8, "ffffff" if i % 2 else "fff7fa")
        girl_at(L, i * cw + cw / 2, ch - 24, s, i + 1, tights_n=(i + 2) % 6 + 1)
    L.save(out)
    return L


def face_sheet(out, blink=False):
    L = Layout()
    s = 1.5
    cw, ch = 540, 500
    L.sheet(cw * 3, ch * 2)
    for i in range(6):
        cx, cy = (i % 3) * cw, (i // 3) * ch
        L.rect(cx + 4, cy + 4, cw - 8, ch - 8, "ffffff" if i % 2 else "fff7fa")
        # the face centre at the cell centre
        girl_at(L, cx + cw / 2, cy + ch / 2 + 650 * s, s, i + 1, blink=blink)
    L.save(out)
    return L


def hair_sheet(out):
    L = Layout()
    s = 0.56
    cw, ch = 210, 228
    L.sheet(cw * 5, ch * 6)
    for i in range(6):
        n = i + 1
        for k in range(5):
            x, y = k * cw, i * ch
            L.rect(x + 3, y + 3, cw - 6, ch - 6, "ffffff" if (i + k) % 2 else "fff7fa")
            ox, oy = x + cw / 2, y + 30 + 770 * s
            L.img("girl/body", ox, oy, s)
            if k == 0:
                L.img("hair/plain/a/%d" % n, ox, oy, s)
            L.img("girl/head", ox, oy, s)
            L.img("girl/eyes", ox, oy, s)
            if k == 0:
                L.img("hair/plain/b/%d" % n, ox, oy, s)
            else:
                L.img("hair/style/%d/frame/%d" % (n, k), ox, oy, s)
    L.save(out)
    return L


UI_IDS = [
    "ui/button/play", "ui/button/round", "ui/button/wide", "ui/button/back", "ui/button/home", "ui/button/next",
    "ui/icon/sound_on", "ui/icon/sound_off", "ui/icon/star", "ui/icon/rate", "ui/icon/more", "ui/icon/privacy",
    "ui/icon/close", "ui/tick", "ui/lock", "ui/slider/track", "ui/slider/fill", "ui/slider/knob", "ui/hand",
    "ui/tab", "ui/item_frame", "ui/level_button", "ui/sparkle", "ui/particle/dot", "ui/particle/heart",
    "ui/particle/confetti", "ui/panel", "ui/toast", "shell/banner", "shell/logo_heart", "shell/spinner",
    "shell/splash_sign", "shell/progress_track", "shell/progress_fill",
] + ["map/scene/%d" % k for k in range(3, 11)]
# The makeup and boutique tool tabs and the rewarded-video unlock pieces.
UI_IDS += ["makeup/tab/" + t for t in ("blush", "lips", "eyelash", "eyebrow", "eyelens", "eyeshade")]
UI_IDS += ["boutique/tab/" + t for t in ("dress", "necklace", "tights", "shoes")] + ["boutique/zoom_out"]
UI_IDS += ["unlock/padlock_video", "unlock/video_screen", "unlock/no_video", "unlock/no_wifi"]


def viewbox(asset_id):
    p = art(asset_id)
    if not os.path.exists(p):
        return None
    t = open(p).read()
    i = t.index('viewBox="') + 9
    return [float(v) for v in t[i:t.index('"', i)].split()]


def ui_sheet(out):
    L = Layout()
    cols, cw, ch = 6, 260, 260
    ids = [i for i in UI_IDS if viewbox(i)]
    rows = (len(ids) + cols - 1) // cols
    L.sheet(cols * cw, rows * ch, "e9dff0")
    for k, asset_id in enumerate(ids):
        x, y = (k % cols) * cw, (k // cols) * ch
        L.rect(x + 4, y + 4, cw - 8, ch - 8, "f7f1fa")
        vb = viewbox(asset_id)
        s = min(1.0, (cw - 24) / vb[2], (ch - 24) / vb[3])
        # centre the content box in the cell
        L.img(asset_id, x + cw / 2 - (vb[0] + vb[2] / 2) * s, y + ch / 2 - (vb[1] + vb[3] / 2) * s, s)
    L.save(out)
    return L


SPA_TOOL_IDS = ["spa/tool/jar_mint", "spa/tool/jar_lilac", "spa/tool/shower", "spa/tool/sponge",
                "spa/tool/roller", "spa/tool/towel", "hair/tool/comb", "spa/particle/drop", "spa/particle/bubble"]


def spa_sheet(out):
    """Row 1: the face with the mint cream, the lilac cream, the dashed outline and the water drops.
    Row 2: the tools (spa and comb) and the particle pieces."""
    L = Layout()
    s = 1.5
    cw, ch = 420, 440
    L.sheet(cw * 4, ch + 260)
    for i, layer in enumerate(["spa/cream/mint", "spa/cream/lilac", "spa/outline", "spa/water"]):
        cx = i * cw
        L.rect(cx + 4, 4, cw - 8, ch - 8, "ffffff" if i % 2 else "fff7fa")
        ox, oy = cx + cw / 2, ch / 2 + 632 * s
        girl_at(L, ox, oy, s, 2)
        L.img(layer, ox, oy, s)
    tw = cw * 4 / len(SPA_TOOL_IDS)
    L.rect(0, ch, cw * 4, 260, "e9dff0")
    for k, asset_id in enumerate(SPA_TOOL_IDS):
        vb = viewbox(asset_id)
        if not vb:
            continue
        x, y = k * tw, ch
        L.rect(x + 4, y + 4, tw - 8, 252, "f7f1fa")
        sc = min(1.0, (tw - 20) / vb[2], 230 / vb[3])
        L.img(asset_id, x + tw / 2 - (vb[0] + vb[2] / 2) * sc, y + 130 - (vb[1] + vb[3] / 2) * sc, sc)
    L.save(out)
    return L


BG_IDS = ["bg/%d" % k for k in range(11)] + ["shell/splash_bg", "shell/loading"]


def bg_sheet(out):
    L = Layout()
    s = 0.2
    cw, ch = int(1080 * s) + 12, int(1920 * s) + 12
    ids = [i for i in BG_IDS if viewbox(i) and i != "bg/2"]
    cols = 6
    rows = (len(ids) + cols - 1) // cols
    mapw = int(1080 * 0.1) + 12
    L.sheet(cols * cw + mapw, rows * ch, "e9dff0")
    for k, asset_id in enumerate(ids):
        x, y = (k % cols) * cw + 6, (k // cols) * ch + 6
        L.img(asset_id, x + 540 * s, y + 960 * s, s)
    if viewbox("bg/2"):
        L.img("bg/2", cols * cw + 6 + 54, 192 + 6, 0.1)
    L.save(out)
    return L


PHOTO_BACKDROPS = ["bg/8"] + ["photo/backdrop/%d" % k for k in range(1, 5)]
PHOTO_PIECES = ["photo/camera", "photo/button/share", "photo/button/close", "photo/dialog", "photo/thumbnail",
                "photo/swatch_frame", "photo/picker", "photo/gallery", "photo/flash/top", "photo/flash/left",
                "photo/particle/star", "photo/particle/spark"]


def photo_sheet(out):
    """The photo shoot: its backdrops on the first row, then its UI pieces and particles."""
    L = Layout()
    s = 0.2
    cw, ch = int(1080 * s) + 12, int(1920 * s) + 12
    cols = len(PHOTO_BACKDROPS)
    pieces = [i for i in PHOTO_PIECES if viewbox(i)]
    pw = cols * cw // 6
    prow = (len(pieces) + 5) // 6
    L.sheet(cols * cw, ch + prow * pw, "e9dff0")
    for k, asset_id in enumerate(i for i in PHOTO_BACKDROPS if viewbox(i)):
        L.img(asset_id, k * cw + 6 + 540 * s, 6 + 960 * s, s)
    for k, asset_id in enumerate(pieces):
        x, y = (k % 6) * pw, ch + (k // 6) * pw
        L.rect(x + 4, y + 4, pw - 8, pw - 8, "f7f1fa")
        vb = viewbox(asset_id)
        f = min(1.0, (pw - 24) / vb[2], (pw - 24) / vb[3])
        L.img(asset_id, x + pw / 2 - (vb[0] + vb[2] / 2) * f, y + pw / 2 - (vb[1] + vb[3] / 2) * f, f)
    L.save(out)
    return L


def map_sheet(out):
    L = Layout()
    s = 0.25
    L.sheet(int(1080 * s), int(3840 * s))
    L.img("bg/2", 540 * s, 1920 * s, s)
    L.save(out)
    return L


DOC_SHEETS = ("girl", "face", "hair", "ui", "bg", "photo", "spa")
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOCS = os.path.join(ROOT, "docs", "art")
BUILD = os.path.join(ROOT, "build-art")  # ignored by git, like every build* folder


def main(argv):
    out_dir = os.path.join(BUILD, "sheets")
    binary = os.path.join(BUILD, "preview")
    args = list(argv)
    docs = "--docs" in args
    if docs:
        args.remove("--docs")
    if "--preview" in args:
        i = args.index("--preview")
        binary = args[i + 1]
        del args[i:i + 2]
    if args:
        out_dir = args[0]
    os.makedirs(out_dir, exist_ok=True)
    jobs = [("girl", girl_sheet), ("face", face_sheet), ("blink", lambda o: face_sheet(o, True)),
            ("hair", hair_sheet), ("ui", ui_sheet), ("bg", bg_sheet), ("map", map_sheet),
            ("photo", photo_sheet),
            ("spa", spa_sheet)]
    only = os.environ.get("SHEETS")
    rc = 0
    for name, fn in jobs:
        if only and name not in only.split(","):
            continue
        png = os.path.join(out_dir, name + ".png")
        L = fn(png)
        lay = os.path.join(out_dir, name + ".layout")
        with open(lay, "w") as f:
            f.write("\n".join(L.lines) + "\n")
        r = subprocess.run([binary, lay])
        rc = rc or r.returncode
        print(("ok   " if r.returncode == 0 else "FAIL ") + png)
        if docs and r.returncode == 0 and name in DOC_SHEETS:
            dst = os.path.join(DOCS, "contact-%s.png" % name)
            os.makedirs(DOCS, exist_ok=True)
            shutil.copyfile(png, dst)
            print("     -> " + os.path.relpath(dst, ROOT))
    return rc


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
