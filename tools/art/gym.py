"""Art of the gym pieces (written by generate.py)."""


def build(w):
    pass
