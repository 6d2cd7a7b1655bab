# SPDX-License-Identifier: MIT
"""Prints what a screen reader sees of the running programs: one JSON line per object,
{"app", "role", "name", "depth"}. Run with the session's bus in DBUS_SESSION_BUS_ADDRESS."""

import json
import sys

import pyatspi


def walk(app_name, acc, depth):
    try:
        print(json.dumps({"app": app_name, "role": acc.getRoleName(), "name": acc.name, "depth": depth}))
        for i in range(acc.childCount):
            walk(app_name, acc.getChildAtIndex(i), depth + 1)
    except Exception as e:  # an object gone while it is read
        print(json.dumps({"app": app_name, "role": "error", "name": str(e), "depth": depth}))


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        walk(app.name, app, 0)
    return 0


if __name__ == "__main__":
    sys.exit(main())
