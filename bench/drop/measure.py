#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""How fast the running program answers a dragged link, under a private Xvfb + openbox.

  bench/drop/measure.py [--build build] [--runs 10]

With the tab open, an XDND source (tests/e2e/xdnd.py) offers a link in four formats over slot 3:
1. enter: the first XdndPosition until its XdndStatus; the program reads the drag's formats then.
2. move: a later XdndPosition until its XdndStatus.
3. drop: XdndDrop until XdndFinished, and until the add-link dialog is mapped (polled by xdotool,
   which adds its own few milliseconds).
Nothing here fails on a figure: it only measures.
"""

import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import rig  # noqa: E402
import xdnd  # noqa: E402

PAGES = {0: {0: ("Alpha", "http://alpha.example.org/")}}
OFFERS = [("text/x-moz-url", xdnd.utf16("http://bench.example.org/\nBench")),
          ("text/uri-list", b"http://bench.example.org/\r\n"),
          ("_NETSCAPE_URL", b"http://bench.example.org/\nBench"),
          ("text/plain", b"http://bench.example.org/")]


def dialogs(d):
    return [w for w in d.windows("Perchly") if (g := d.geometry(w)) and (g.w, g.h) == (392, 89)]


def report(name, values):
    ms = [v * 1000 for v in values]
    print(f"{name}: median {statistics.median(ms):.1f} ms (min {min(ms):.1f}, max {max(ms):.1f}, {len(ms)} runs)")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=10)
    args = ap.parse_args()
    os.environ["PERCHLY_BIN"] = os.path.join(os.path.abspath(args.build), "bin", "Perchly-Blue")
    d = rig.Display(rig.tempfile.mkdtemp(prefix="perchly-drop-"))
    d.start()
    try:
        s = rig.Session(d)
        s.program(s.program_folder(rig.link_file(PAGES))).start()
        tab = d.window(rig.TAB_TITLE, timeout=15)
        time.sleep(1.0)
        g = d.geometry(tab)
        d.move(g.x + 3, g.y + 40)
        d.click()
        rig.wait_for(lambda: (x := d.geometry(tab)) and x.h == rig.TAB_H_OPEN, 10, "the open tab")
        time.sleep(0.5)
        g = d.geometry(tab)
        x, y = rig.slot_centre(g, 3)
        enter, move, finished, shown = [], [], [], []
        for _ in range(args.runs):
            with xdnd.DragSource(d.env["DISPLAY"], OFFERS) as src:
                src.enter(tab)
                t0 = time.monotonic()
                assert src.position(tab, x - 2, y)
                enter.append(time.monotonic() - t0)
                t0 = time.monotonic()
                assert src.position(tab, x, y)
                move.append(time.monotonic() - t0)
                t0 = time.monotonic()
                assert src.drop(tab)
                finished.append(time.monotonic() - t0)
                rig.wait_for(lambda: dialogs(d), 5, "the dialog", interval=0.0)
                shown.append(time.monotonic() - t0)
            dialog = dialogs(d)[0]
            d.key_to(dialog, "Escape")
            rig.wait_for(lambda: not dialogs(d), 5, "the dialog to close")
        report("enter (reads the formats) -> status", enter)
        report("move -> status", move)
        report("drop -> finished", finished)
        report("drop -> dialog mapped", shown)
        s.close()
    finally:
        d.stop()


if __name__ == "__main__":
    main()
