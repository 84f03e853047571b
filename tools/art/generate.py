#!/usr/bin/env python3
"""Writes every SVG of the game's art under assets/art/ (ids = paths).

    python3 tools/art/generate.py            # (re)write all files
    python3 tools/art/generate.py --check    # exit 1 if a file would change

The output is deterministic: the same script always writes the same bytes.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import Writer  # noqa: E402
import girl  # noqa: E402
import hair  # noqa: E402
import makeup  # noqa: E402
import boutique  # noqa: E402
import ui  # noqa: E402
import rooms  # noqa: E402
import spa  # noqa: E402
import restaurant  # noqa: E402
import gym  # noqa: E402
import theatre  # noqa: E402
import photo  # noqa: E402
import promo  # noqa: E402
import ambient  # noqa: E402
import fx  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art"))

BUILDERS = [girl, hair, makeup, boutique, ui, rooms, spa, restaurant, gym, theatre, photo, promo, ambient, fx]


def collect():
    w = Writer(ROOT)
    for b in BUILDERS:
        b.build(w)
    return w


def main(argv):
    w = collect()
    if "--check" in argv:
        changed = []
        for asset_id, text in sorted(w.files.items()):
            p = os.path.join(ROOT, asset_id + ".svg")
            if not os.path.exists(p) or open(p).read() != text:
                changed.append(asset_id)
        for p in w.stale():
            changed.append(os.path.relpath(p, ROOT) + " (not generated)")
        for name in changed:
            print("out of date:", name)
        return 1 if changed else 0
    n = w.write()
    for p in w.stale():
        print("warning: %s is not written by the generator" % os.path.relpath(p, ROOT))
    print("wrote %d files under %s" % (n, os.path.relpath(ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
