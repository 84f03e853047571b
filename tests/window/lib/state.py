#!/usr/bin/env python3
"""Questions about the game's state as the window wrote it (tovisna --test-state DIR, on SIGUSR1).

Usage: state.py STATE.json EXPRESSION
       state.py dump FOLDER GAME_PID [PATH...]
       state.py wait [--steady] [--close-ads WINDOW] FOLDER GAME_PID SECONDS EXPRESSION [PATH...]
The first prints the expression's value and exits 0 when it is true, 1 when not. `dump` has the game
write its state now and prints the file (the paths are asked where they take a tap). `wait` dumps the
state until the expression is true (with --steady: true and the same in two dumps in a row), prints
its value and exits 0, or gives up after SECONDS with exit 1; with --close-ads it closes an ad a
player would close (an interstitial once it may be, a rewarded video once it has played out).
The expression may use:
  scene                   the active scene's name; time: game seconds; covered: the art cover is up
  ad                      the full-screen ad shown, or None: {"rewarded", "closable", "finished" (its
                          countdown is over), "close": {x, y} (its close control)}
  active(path)            whether the object is active in the hierarchy (False when it is not there)
  drawn(path)             its screen rectangle (x, y, width, height) on the 1080x1920 screen, or None
  centre(path)            the centre of its screen rectangle or, for an object not drawn itself (a
                          world tool), where a finger would touch it, covered or not; else None
  scale(path)             its local scale (x, y, z)
  tap(path)               where a finger taps it as (x, y) when it takes a tap now, else None: it is
                          shown and not covered, no art cover or loading overlay is up and, for a
                          button, it is interactable (asked for in the ask file before the dump)
  why(path)               why it does not take a tap now (None when it does)
  field(path, type, name) a component's registered field
  setting(key)            a stored setting, None when absent
  logged(text)            how many log lines contain the text
"""
import json
import os
import signal
import subprocess
import sys
import time


def load(path):
    with open(path) as f:
        state = json.load(f)
    objects = state["objects"]

    def find(path):
        head, *rest = path.split("/")
        for root in objects:
            if root["name"] == head:
                node = root
                for name in rest:
                    node = next((c for c in node["children"] if c["name"] == name), None)
                    if node is None:
                        break
                else:
                    return node
        return None

    def active(path):
        node = find(path)
        return node is not None and node["activeInHierarchy"]

    def drawn(path):
        node = find(path)
        rect = node.get("screenRect") if node else None
        return None if rect is None else (rect["x"], rect["y"], rect["width"], rect["height"])

    def scale(path):
        node = find(path)
        return tuple(node["localScale"]) if node else None

    def field(path, kind, name):
        node = find(path)
        for component in node["components"] if node else []:
            if component["type"] == kind:
                return component.get("fields", {}).get(name)
        return None

    def why(path):
        if state.get("ad"):
            return "a full-screen ad covers the game"
        if state["covered"]:
            return "the scene is covered while its art is made"
        if active("LoadingCanvas/Loading"):
            return "the loading overlay is up"
        if field(path, "Button", "interactable") == 0:
            return "is not interactable"
        return state.get("taps", {}).get(path, {}).get("why")

    def centre(path):
        rect = drawn(path)
        if rect is not None:
            return (rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)
        point = state.get("taps", {}).get(path, {})
        return (point["x"], point["y"]) if "x" in point else None

    def tap(path):
        point = state.get("taps", {}).get(path, {})
        return (point["x"], point["y"]) if "x" in point and why(path) is None else None

    def logged(text):
        return sum(text in line["text"] for line in state["log"])

    return {
        "scene": state["scene"]["name"], "time": state["time"], "covered": state["covered"],
        "ad": state.get("ad"),
        "find": find, "active": active, "drawn": drawn, "centre": centre, "scale": scale, "tap": tap, "why": why,
        "field": field, "setting": lambda key: state["settings"].get(key), "logged": logged,
    }


def evaluate(namespace, expression):
    return eval(expression, {"__builtins__": {"abs": abs, "min": min, "max": max, "len": len, "str": str,
                                             "round": round}}, namespace)


def shown(value):
    if isinstance(value, tuple):
        return " ".join(f"{v:.0f}" if isinstance(v, float) else str(v) for v in value)
    return str(value)


def dump(folder, pid, asks):
    """Has the game write its state (SIGUSR1) and returns the file, once complete (60 s at most)."""
    with open(os.path.join(folder, "ask"), "w") as f:
        f.write("".join(path + "\n" for path in asks))
    counter = os.path.join(folder, "count")
    count = int(open(counter).read()) if os.path.exists(counter) else 0
    count += 1
    with open(counter, "w") as f:
        f.write(str(count))
    os.kill(pid, signal.SIGUSR1)
    path = os.path.join(folder, f"state-{count}.json")
    deadline = time.monotonic() + 60
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            sys.exit("FAIL: the game wrote no state")
        time.sleep(0.02)
    last = os.path.join(folder, "last")
    if os.path.exists(last):
        previous = open(last).read()
        if previous != path and os.path.exists(previous):
            os.remove(previous)
    with open(last, "w") as f:
        f.write(path)
    return path


def close_ad(namespace, window):
    """Clicks the close control of an ad a player would close now (an interstitial once it may be
    closed, a rewarded video once it has played out); true when it did."""
    ad = namespace["ad"]
    if not ad or not ad["closable"] or (ad["rewarded"] and not ad["finished"]):
        return False
    geometry = dict(line.split("=") for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True).stdout.split())
    width, height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
    scale = min(width / 1080, height / 1920)
    x = int((width - 1080 * scale) / 2 + ad["close"]["x"] * scale)
    y = int((height - 1920 * scale) / 2 + ad["close"]["y"] * scale)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"])
    return True


def wait(args):
    """wait [--steady] [--close-ads WINDOW] FOLDER PID SECONDS EXPRESSION [PATH...]"""
    steady, window = False, None
    while args[0].startswith("--"):
        if args[0] == "--steady":
            steady, args = True, args[1:]
        else:
            window, args = args[1], args[2:]
    folder, pid, seconds, expression, asks = args[0], int(args[1]), float(args[2]), args[3], args[4:]
    deadline = time.monotonic() + seconds
    before = None
    while True:
        namespace = load(dump(folder, pid, asks))
        if window is not None and close_ad(namespace, window):
            before = None
        else:
            value = evaluate(namespace, expression)
            if value and (not steady or value == before):
                print(shown(value))
                return 0
            before = value
        if time.monotonic() > deadline:
            print(f"FAIL: after {seconds:.0f} s, still not{' steady' if steady else ''}: {expression} "
                  f"(it is {shown(evaluate(namespace, expression))})")
            for path in asks:
                print(f"  {path}: {shown(evaluate(namespace, f'why({path!r})'))}")
            return 1
        time.sleep(0.05)


def main(args):
    if args and args[0] == "wait":
        return wait(args[1:])
    if args and args[0] == "dump":
        print(dump(args[1], int(args[2]), args[3:]))
        return 0
    if len(args) != 2:
        print(__doc__)
        return 2
    value = evaluate(load(args[0]), args[1])
    print(shown(value))
    return 0 if value else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
