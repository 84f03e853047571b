#!/usr/bin/env python3
"""Finds the girl and the play button in pictures of the game window and checks that they keep their
places in the 1080x1920 design rectangle, whatever the window's size.

Usage: letterbox_probe.py REFERENCE.png PICTURE.png...
Each picture is the whole window (bars included). Places are measured in design pixels, through the
same fit the game promises: scaled to fit whole, centred. The reference is a picture of the window at
its start-up size. Exit 0 when every picture agrees with it.
"""
import struct
import sys
import zlib

DESIGN = (1080, 1920)
# What is looked for: a colour test and the part of the design rectangle it is looked for in.
MARKS = {
    # The girl's golden hair (the menu sign and the flowers have no such mass of it). The pictures are
    # of one held moment, so only scaling moves her by a few design pixels; a wrong fit puts her
    # hundreds off.
    "girl": (lambda r, g, b: r > 200 and 150 < g < 215 and b < 130, (150, 300, 930, 1150), 30),
    # The play button's pink face, looked for in its middle only: the girl's pink shoes stand just above
    # it and the hint's hand, fading in and out, beside it; the button pulses about its centre.
    "play": (lambda r, g, b: r > 215 and 90 < g < 150 and 120 < b < 175, (440, 1600, 640, 1800), 20),
}


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(path + ": only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def fit(width, height):
    scale = min(width / DESIGN[0], height / DESIGN[1])
    return scale, (width - DESIGN[0] * scale) // 2, (height - DESIGN[1] * scale) // 2


def marks(path):
    width, height, channels, rows = read_png(path)
    scale, left, top = fit(width, height)
    found = {"size": (width, height)}
    for name, (matches, (x0, y0, x1, y1), _) in MARKS.items():
        xs, ys, step = [], [], max(1, int(round(scale * 4)))
        for py in range(int(top + y0 * scale), min(height, int(top + y1 * scale)), step):
            row = rows[py]
            for px in range(int(left + x0 * scale), min(width, int(left + x1 * scale)), step):
                r, g, b = row[px * channels:px * channels + 3]
                if matches(r, g, b):
                    xs.append(px)
                    ys.append(py)
        if len(xs) < 20:
            found[name] = None
            continue
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)
        found[name] = ((cx - left) / scale, (cy - top) / scale)
    # The bars stay black: nothing of the world or the UI is drawn outside the design rectangle.
    bars = []
    if left >= 4:
        bars += [(int(left // 2), int(height * f)) for f in (0.2, 0.5, 0.8)]
        bars += [(int(width - 1 - left // 2), int(height * f)) for f in (0.2, 0.5, 0.8)]
    if top >= 4:
        bars += [(int(width * f), int(top // 2)) for f in (0.2, 0.5, 0.8)]
        bars += [(int(width * f), int(height - 1 - top // 2)) for f in (0.2, 0.5, 0.8)]
    found["bars"] = all(max(rows[y][x * channels:x * channels + 3]) < 16 for x, y in bars)
    return found


def main(args):
    if len(args) < 2:
        print(__doc__)
        return 2
    reference = marks(args[0])
    failures = 0
    for path in args:
        seen = marks(path)
        report = []
        for name, (_, _, tolerance) in MARKS.items():
            here, there = seen[name], reference[name]
            if here is None or there is None:
                report.append(f"{name} not found")
                failures += 1
                continue
            off = max(abs(here[0] - there[0]), abs(here[1] - there[1]))
            state = "ok" if off <= tolerance else "MOVED"
            failures += state != "ok"
            report.append(f"{name} at ({here[0]:.0f}, {here[1]:.0f}) {state}")
        if not seen["bars"]:
            report.append("something drawn in the bars")
            failures += 1
        print(f"{path} {seen['size'][0]}x{seen['size'][1]}: " + ", ".join(report))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
