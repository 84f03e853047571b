"""Art of the restaurant pieces (written by generate.py)."""


def build(w):
    pass
