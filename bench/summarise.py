#!/usr/bin/env python3
"""Folds several outputs of scripts/bench.sh into one table: per figure the min/median/max of our figure
and of its ratio to the floor. Usage: bench/summarise.py RUN1.txt RUN2.txt RUN3.txt"""
import re
import statistics
import sys

rows = {}
order = []
for path in sys.argv[1:]:
    for line in open(path):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 5 or cells[0] in ("figure", "") or cells[0].startswith("-"):
            continue
        figure, ours, _floor, ratio, target = cells
        number = re.match(r"([0-9.]+) (\w+)", ours)
        if not number:
            continue
        target = re.sub(r" (ok|MISS)$", "", target)
        if figure not in rows:
            rows[figure] = {"ours": [], "ratio": [], "unit": number.group(2), "target": target}
            order.append(figure)
        rows[figure]["ours"].append(float(number.group(1)))
        if ratio.endswith("x"):
            rows[figure]["ratio"].append(float(ratio[:-1]))


def spread(values, fmt):
    if not values:
        return "-"
    return "/".join(fmt % v for v in (min(values), statistics.median(values), max(values)))


print("| figure | ours, min/median/max | ratio to floor, min/median/max | target |")
print("|---|---|---|---|")
for figure in order:
    r = rows[figure]
    print("| %s | %s %s | %s | %s |" % (figure, spread(r["ours"], "%.1f"), r["unit"], spread(r["ratio"], "%.2f"),
                                       r["target"]))
