"""Art of the promo pieces (written by generate.py)."""


def build(w):
    pass
