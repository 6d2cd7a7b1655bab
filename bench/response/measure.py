#!/usr/bin/python3
"""How the running program answers, measured under a private Xvfb + openbox.

  bench/response/measure.py [--build build] [--runs 5] [--idle 10]

1. Covered: a window kept above (_NET_WM_STATE_ABOVE) is mapped over the docked strip; the time
   until the strip's pixel shows the tab again (polled by screenshots, ~20 ms apart).
2. Keypad: with the tab open and another window holding the focus, `xdotool key KP_3`; the time
   until the tab starts to shrink, less the slot's one-second pause: the poll's latency.
3. Idle: CPU and wake-ups per second of the open tab with the pointer resting off it, and of the
   docked tab (the key poll runs only while the tab is open).
Nothing here fails on a figure: it only measures.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
sys.path.insert(0, os.path.join(REPO, "bench", "startup"))
import rig  # noqa: E402
from measure import delta, threads  # noqa: E402

PAGES = {0: {2: ("Three", "http://three.example.org/")}}
RED = (255, 0, 0)


def open_tab(d, tab):
    g = d.geometry(tab)
    d.move(g.x + 3, g.y + 40)
    d.click()
    rig.wait_for(lambda: (x := d.geometry(tab)) and x.h == rig.TAB_H_OPEN, 10, "the open tab")
    d.move(400, 500)
    return d.geometry(tab)


def idle(prog, seconds):
    before = threads(prog.proc.pid)
    t0 = time.monotonic()
    time.sleep(seconds)
    ns, switches = delta(before, threads(prog.proc.pid))
    spent = time.monotonic() - t0
    return ns / 1e9 / spent * 100, switches / spent


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--idle", type=float, default=10)
    args = ap.parse_args()
    os.environ["PERCHLY_BIN"] = os.path.join(os.path.abspath(args.build), "bin", "Perchly-Blue")
    d = rig.Display(rig.tempfile.mkdtemp(prefix="perchly-response-"))
    d.start()
    try:
        covered, keys = [], []
        for _ in range(args.runs):
            s = rig.Session(d)
            prog = s.program(s.program_folder(rig.link_file(PAGES))).start()
            tab = d.window(rig.TAB_TITLE, timeout=15)
            time.sleep(1.0)
            g = d.geometry(tab)
            strip = (g.x + 3, g.y + 40)
            cover = subprocess.Popen(["display", "-title", "cover", "-geometry", f"+{rig.SCREEN_W - 150}+0",
                                      "-size", "200x200", "xc:red"], env=d.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            d.window("cover")
            t0 = time.monotonic()
            rig.run(["wmctrl", "-r", "cover", "-b", "add,above"], d.env)
            rig.run(["wmctrl", "-a", "cover"], d.env)
            rig.wait_for(lambda: d.pixel(*strip) != RED, 5, "the strip back on top", interval=0.0)
            covered.append(time.monotonic() - t0)
            cover.kill()
            cover.wait()

            open_tab(d, tab)
            t0 = time.monotonic()
            rig.run(["xdotool", "key", "KP_3"], d.env)
            rig.wait_for(lambda: (x := d.geometry(tab)) and x.h < rig.TAB_H_OPEN, 5, "the shrink", interval=0.0)
            keys.append(time.monotonic() - t0 - 1.0)
            rig.wait_for(lambda: s.browser_calls(), 8, "the address")
            s.close()
        print(f"covered by a window kept above -> strip on top again: median {statistics.median(covered) * 1000:.0f} ms "
              f"(min {min(covered) * 1000:.0f}, max {max(covered) * 1000:.0f}; includes the wmctrl calls and a screenshot poll)")
        print(f"keypad press -> the slot's action (its pause taken off): median {statistics.median(keys) * 1000:.0f} ms "
              f"(min {min(keys) * 1000:.0f}, max {max(keys) * 1000:.0f}; the poll runs every 50 ms)")

        s = rig.Session(d)
        prog = s.program(s.program_folder(rig.link_file(PAGES))).start()
        tab = d.window(rig.TAB_TITLE, timeout=15)
        time.sleep(1.5)
        cpu, wakes = idle(prog, args.idle)
        print(f"docked, left alone {args.idle:.0f} s: {cpu:.4f} % of a core, {wakes:.2f} wake-ups/s")
        open_tab(d, tab)
        time.sleep(1.0)
        cpu, wakes = idle(prog, args.idle)
        print(f"open, pointer resting off the tab {args.idle:.0f} s: {cpu:.4f} % of a core, {wakes:.2f} wake-ups/s")
        s.close()
    finally:
        d.stop()


if __name__ == "__main__":
    main()
