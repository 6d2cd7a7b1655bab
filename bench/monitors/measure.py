#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""How fast the tab follows the screens, measured under a private Xvfb + openbox.

  bench/monitors/measure.py [--build build] [--runs 10]

Two RandR monitors side by side (1280x1024 and 1024x768, as xrandr --setmonitor makes them on one
Xvfb screen). The right one is removed and added again --runs times, with the tab docked and
then open; each time: the seconds from the start of the xrandr call until the tab and its base
bar stand at the new edge (polled with xwininfo as fast as it answers, which bounds what can be
seen; the xrandr call itself is included).
Nothing here fails on a figure: it only measures.
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import rig  # noqa: E402

DESKTOP = (2304, 1024)
RIGHT = (1024, 768, 1280, 0)
SLIDE = 81 * 37 + 20
POY = 3000


def x_at(right_edge, open_):
    return rig.round_half_even((right_edge * rig.TWIPS - 91 - (SLIDE if open_ else 0)) / rig.TWIPS)


def follow(d, tab, bar, change, right_edge, open_):
    want = x_at(right_edge, open_)
    t0 = time.monotonic()
    change()

    def there():
        a, b = d.geometry(tab), d.geometry(bar)
        return a and b and a.x == want and b.x == want

    if not rig.poll_until(there, 10, interval=0.0):
        raise rig.Timeout(f"the tab is not at x {want}: tab {d.geometry(tab)}, bar {d.geometry(bar)}")
    return time.monotonic() - t0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=10)
    args = ap.parse_args()
    os.environ["PERCHLY_BIN"] = os.path.join(os.path.abspath(args.build), "bin", "Perchly-Blue")
    d = rig.Display(tempfile.mkdtemp(prefix="perchly-monitors-"), DESKTOP)
    d.start()
    try:
        d.set_monitor("L", 1280, 1024, 0, 0, output="screen")
        d.set_monitor("R", *RIGHT)
        s = rig.Session(d)
        s.seed_settings({"poy": POY, "upd": 0})
        prog = s.program(s.program_folder()).start()
        tab = d.window(rig.TAB_TITLE, timeout=15)
        bar = d.window(rig.BAR_TITLE, timeout=5)
        rig.wait_for(lambda: (g := d.geometry(tab)) and g.x == DESKTOP[0] - 6, 10, "the docked tab")
        time.sleep(1.0)
        for open_ in (False, True):
            if open_:
                g = d.geometry(tab)
                d.move(g.x + 3, g.y + 40)
                d.click()
                rig.wait_for(lambda: (x := d.geometry(tab)) and x.h == rig.TAB_H_OPEN, 10, "the open tab")
                d.move(400, 500)
                time.sleep(0.5)
            away, back = [], []
            for _ in range(args.runs):
                away.append(follow(d, tab, bar, lambda: d.delete_monitor("R"), 1280, open_))
                back.append(follow(d, tab, bar, lambda: d.set_monitor("R", *RIGHT), DESKTOP[0], open_))
            what = "open" if open_ else "docked"
            for name, times in (("right screen removed", away), ("right screen added", back)):
                print(f"{what}, {name} -> tab and bar at the new edge: median {statistics.median(times) * 1000:.0f} ms "
                      f"(min {min(times) * 1000:.0f}, max {max(times) * 1000:.0f}; {len(times)} runs, "
                      "the xrandr call included)")
        s.close()
    finally:
        d.stop()


if __name__ == "__main__":
    main()
