"""Art of the theatre pieces (written by generate.py)."""


def build(w):
    pass
