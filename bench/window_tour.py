#!/usr/bin/env python3
"""Reads the frame logs of bench/window_tour.sh and prints the rows of its table.

window_tour.py DESIGNED.csv LABEL=WINDOW.csv...

DESIGNED.csv is the tour headless (fixed 1/60 s frames): the game time from each "tap N" mark to its
"ready N" mark is the designed timeline. Each WINDOW.csv is the tour in the window; per scene it prints
the median, p99 and worst frame of its settled play (from "ready N" to the next mark), the worst frame
of each switch (from the tap to the ready mark), the wall time from the tap to the scene taking touches
against the designed timeline, and the worst frame after the first second of the run."""
import csv
import sys


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def marks(rows):
    """(index, kind, scene) of each mark, in order."""
    found = []
    for i, row in enumerate(rows):
        words = row["mark"].split()
        for k in range(0, len(words) - 1, 2):
            found.append((i, words[k], int(words[k + 1])))
    return found


def pct(values, p):
    values = sorted(values)
    if not values:
        return 0.0
    return values[min(len(values) - 1, int(round(p / 100.0 * (len(values) - 1))))]


def timelines(rows, clock):
    """{scene: seconds from its tap (or leave) to its ready} by the given clock column."""
    out = {}
    pending = {}
    for i, kind, scene in marks(rows):
        t = float(rows[i][clock]) / (1000.0 if clock == "at_ms" else 1.0)
        if kind in ("tap", "leave"):
            pending[scene if kind == "tap" else -scene] = t
        elif kind == "ready":
            key = scene if scene in pending else None
            if scene == 2:
                key = next((k for k in pending if k < 0), key)
            if key is not None and key in pending:
                out.setdefault(key, []).append(t - pending.pop(key))
    return out


def row(figure, ours, floor, unit, target, ok=None):
    ratio = "%.2fx" % (ours / floor) if floor else "-"
    floor_text = "%.3f %s" % (floor, unit) if floor else "-"
    mark = "" if ok is None else (" ok" if ok else " MISS")
    print("| %-46s | %14s | %14s | %7s | %-22s |" % (figure, "%.3f %s" % (ours, unit), floor_text, ratio, target + mark))


def report(label, rows, designed):
    names = {0: "Splash", 1: "MainMenu", 2: "Selection", 3: "Spa", 4: "MakeUp", 5: "HairStyle", 6: "Dress",
             7: "Restaurant", 8: "PhotoShoot", 9: "Gym", 10: "Theatre"}
    ms = [float(r["ms"]) for r in rows]
    found = marks(rows)
    settled = {}
    switches = []
    for n, (i, kind, scene) in enumerate(found):
        end = found[n + 1][0] if n + 1 < len(found) else len(rows)
        if kind == "ready":
            settled.setdefault(scene, []).extend(ms[i:end])
        else:
            ready = next((j for j, k, s in found[n + 1:] if k == "ready"), len(rows))
            name = ("map -> %s" % names.get(scene, scene)) if kind == "tap" else ("%s -> map" % names.get(scene, scene))
            switches.append((name, max(ms[i:ready + 1])))
    for scene in sorted(settled):
        values = settled[scene]
        title = "%s, scene %d (%s)" % (label, scene, names.get(scene, "?"))
        row("median " + title, pct(values, 50), 0, "ms", "-")
        row("p99 " + title, pct(values, 99), 0, "ms", "<= 16.7 ms", pct(values, 99) <= 16.7)
        row("worst " + title, max(values), 0, "ms", "<= 33.4 ms", max(values) <= 33.4)
    for name, worst in switches:
        row("%s, switch %s, worst" % (label, name), worst, 0, "ms", "<= 33.4 ms", worst <= 33.4)
    late = [float(r["ms"]) for r in rows if float(r["at_ms"]) > 1000.0]
    row("%s, worst frame after the first second" % label, max(late), 0, "ms", "<= 33.4 ms", max(late) <= 33.4)
    window = timelines(rows, "at_ms")
    for scene in sorted(k for k in window if k > 0):
        if scene in designed:
            ours = max(window[scene])
            plan = designed[scene][0]
            row("%s, tap -> %s takes touches" % (label, names.get(scene, scene)), ours, plan, "s",
                "<= designed + 0.1 s", ours <= plan + 0.1)


def main():
    designed = timelines(read(sys.argv[1]), "game_s")
    for run in sys.argv[2:]:
        label, path = run.split("=", 1)
        report(label, read(path), designed)


if __name__ == "__main__":
    main()
