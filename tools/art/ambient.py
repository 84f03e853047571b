"""Small decorative pieces the scenes set drifting and twinkling (written by generate.py)."""

from artlib import Svg
import ui


def cloud():
    s = Svg()
    # Opaque here; the scene sets how see-through it is, so overlapping puffs stay even.
    ui.cloud(s, 0, 0, 260, "white")
    return s


def build(w):
    w.add("ambient/cloud", cloud())
