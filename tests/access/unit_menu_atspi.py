#!/usr/bin/python3
"""Reads the trainer's unit menu through AT-SPI, as a screen reader does, and checks its unit buttons.

Usage: unit_menu_atspi.py TREE_FILE TITLE...
Waits up to 60 seconds for an application named "language-trainer" (the program's application name) on the
accessibility bus whose tree holds a push button named by every TITLE (the units of the menu's course, in menu
order), writes the tree (one line per object: depth, role, name, states) to TREE_FILE, and exits 0 when the
buttons are there in menu order, each focusable and showing, and the main window is a frame; otherwise it prints
what it found and exits 1.
"""
import sys
import time

import pyatspi


def walk(node, depth, lines, found):
    try:
        role = node.getRoleName()
        name = node.name or ""
        states = node.getState()
    except Exception:  # an object that went away while being read
        return
    showing = states.contains(pyatspi.STATE_SHOWING)
    focusable = states.contains(pyatspi.STATE_FOCUSABLE)
    flags = ",".join(f for f, on in (("showing", showing), ("focusable", focusable)) if on)
    lines.append(f"{'  ' * depth}{role} | {name} | {flags}")
    found.append((role, name, showing, focusable))
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, lines, found)


def read_trainer():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "language-trainer":
            lines, found = [], []
            walk(app, 0, lines, found)
            return lines, found
    return None, None


def check(found, titles):
    """The fault found, or None."""
    if not any(role == "frame" for role, _, _, _ in found):
        return "no frame in the application's tree"
    buttons = [(name, showing, focusable) for role, name, showing, focusable in found if role == "push button"]
    names = [name for name, _, _ in buttons]
    at = -1
    for title in titles:
        if title not in names:
            return f"no push button named {title!r}"
        name, showing, focusable = buttons[names.index(title)]
        if not showing or not focusable:
            return f"the button {title!r} is not showing and focusable"
        if names.index(title) < at:
            return f"the button {title!r} comes before the one of the unit before it"
        at = names.index(title)
    return None


def main():
    out, titles = sys.argv[1], sys.argv[2:]
    fault, lines = "the application 'language-trainer' is not on the accessibility bus", []
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        lines, found = read_trainer()
        if lines is not None:
            fault = check(found, titles)
            if fault is None:
                break
        time.sleep(1)
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines or []) + "\n")
    if fault:
        print(f"FAIL: {fault}", file=sys.stderr)
        print("\n".join(lines or []), file=sys.stderr)
        return 1
    print(f"{len(titles)} unit buttons read through AT-SPI ({len(lines)} objects in the tree)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
