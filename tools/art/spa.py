"""Art of the spa pieces (written by generate.py)."""


def build(w):
    pass
