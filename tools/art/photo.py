"""Art of the photo pieces (written by generate.py)."""


def build(w):
    pass
