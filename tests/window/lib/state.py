#!/usr/bin/env python3
"""Questions about the game's state as the window wrote it (tovisna --test-state DIR, on SIGUSR1).

Usage: state.py STATE.json EXPRESSION
Prints the expression's value and exits 0 when it is true, 1 when not. The expression may use:
  scene                   the active scene's name; time: game seconds; covered: the art cover is up
  ad                      the full-screen ad shown, or None: {"rewarded", "closable", "close": {x, y}}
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
import sys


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


def main(args):
    if len(args) != 2:
        print(__doc__)
        return 2
    value = eval(args[1], {"__builtins__": {"abs": abs, "min": min, "max": max, "len": len, "str": str, "round": round}}, load(args[0]))
    if isinstance(value, tuple):
        print(" ".join(f"{v:.0f}" if isinstance(v, float) else str(v) for v in value))
    else:
        print(value)
    return 0 if value else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
