#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""How the running program answers, measured under a private Xvfb + openbox.

  bench/response/measure.py [--build build] [--runs 5] [--idle 10] [--first-opens 5]
                            [--rested-opens 5]

1. Covered: a window kept above (_NET_WM_STATE_ABOVE) is mapped over the docked strip; the time
   until the strip's pixel shows the tab again (polled by screenshots, ~20 ms apart).
2. Keypad: with the tab open and another window holding the focus, `xdotool key KP_3`; the time
   until the tab starts to shrink, less the slot's one-second pause: the poll's latency.
3. Idle: CPU and wake-ups per second of the open tab with the pointer resting off it, and of the
   docked tab (the key poll runs only while the tab is open).
4. First open: a fresh program (PERCHLY_BENCH_PAINT=1 logs its timers and paints) is opened by a
   click on the strip; each growth step's lateness is the tab's first paint after the step's
   tick less the tick's due time (the growth timer's start + k x 15 ms). Runs alternate with
   PERCHLY_BENCH_COLD_FONTS=1 (the label fonts not warmed at the start), --first-opens each;
   prints the medians of the latest step and of each step (target: no step later than 16 ms).
5. Open after a rest: the tab opened, closed, and left docked until it has rested (let go of
   what the open brought into memory), then opened again (--rested-opens times): the second
   open's latest growth step, as in 4, and the page faults and resident memory it took back.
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


def marks(log_text):
    """[(what, CLOCK_MONOTONIC seconds)] of the program's bench marks, in order."""
    out = []
    for line in log_text.splitlines():
        what, _, t = line.rpartition(" ")
        try:
            out.append((what, float(t)))
        except ValueError:
            continue
    return out


def growth_lateness(log_text):
    """Per growth step, ms from the tick's due time to the tab's first paint after the tick."""
    seen = marks(log_text)
    starts = [i for i, (w, _) in enumerate(seen) if w.startswith("start growth ")]
    if not starts:
        return None
    i0 = starts[0]
    period = int(seen[i0][0].split()[-1]) / 1000.0
    t0 = seen[i0][1]
    late, k = [], 0
    for i in range(i0 + 1, len(seen)):
        what, t = seen[i]
        if what.startswith("start growth "):
            break
        if what == "tick growth":
            k += 1
            paint = next((pt for w, pt in seen[i + 1:] if w == "paint-tab"), None)
            if paint is not None:
                late.append((paint - (t0 + k * period)) * 1000.0)
    return late


def first_opens(d, n):
    results = {"warm": [], "cold": []}
    warmed_before = {"warm": 0, "cold": 0}
    for _ in range(n):
        for kind in ("warm", "cold"):
            s = rig.Session(d)
            s.env["PERCHLY_BENCH_PAINT"] = "1"
            if kind == "cold":
                s.env["PERCHLY_BENCH_COLD_FONTS"] = "1"
            prog = s.program(s.program_folder(rig.link_file(PAGES))).start()
            tab = d.window(rig.TAB_TITLE, timeout=15)
            time.sleep(1.0)
            open_tab(d, tab)
            time.sleep(0.3)
            log_text = prog.log()
            late = growth_lateness(log_text)
            seen = [w for w, _ in marks(log_text)]
            grow = next((i for i, w in enumerate(seen) if w.startswith("start growth ")), len(seen))
            warmed_before[kind] += "fonts-warm" in seen[:grow]
            s.close()
            if late:
                results[kind].append(late)
    for kind, runs in results.items():
        if not runs:
            print(f"first open, fonts {kind}: no growth steps logged")
            continue
        worst = [max(r) for r in runs]
        steps = min(len(r) for r in runs)
        per_step = [statistics.median(r[k] for r in runs) for k in range(steps)]
        print(f"first open, fonts {kind} ({len(runs)} runs): latest growth step median {statistics.median(worst):.1f} ms "
              f"(min {min(worst):.1f}, max {max(worst):.1f}; target <= 16 ms); "
              f"fonts warmed before the growth in {warmed_before[kind]} of {n}")
        print("  per step, median ms late: " + " ".join(f"{v:.1f}" for v in per_step))


def faults_and_resident(pid):
    """(minor + major page faults, resident kB) of a process."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rpartition(")")[2].split()
    return int(fields[7]) + int(fields[9]), rig.status_field(pid, "VmRSS")


def rested_opens(d, n):
    late, faults, taken_back = [], [], []
    for _ in range(n):
        s = rig.Session(d)
        s.env["PERCHLY_BENCH_PAINT"] = "1"
        prog = s.program(s.program_folder(rig.link_file(PAGES))).start()
        tab = d.window(rig.TAB_TITLE, timeout=15)
        time.sleep(1.0)
        g = open_tab(d, tab)
        time.sleep(0.5)
        rests = prog.log().count("docked-rest ")
        d.move(g.x + 3, g.y + 40)
        d.click()
        d.move(400, 500)
        rig.wait_for(lambda: prog.log().count("docked-rest ") > rests, 15, "the docked tab to rest")
        time.sleep(0.5)
        seen = len(prog.log())
        f0, r0 = faults_and_resident(prog.proc.pid)
        open_tab(d, tab)
        time.sleep(0.3)
        f1, r1 = faults_and_resident(prog.proc.pid)
        steps = growth_lateness(prog.log()[seen:])
        s.close()
        faults.append(f1 - f0)
        taken_back.append(r1 - r0)
        if steps:
            late.append(max(steps))
    if not late:
        print("open after a rest: no growth steps logged")
        return
    print(f"open after a docked rest ({len(late)} runs): latest growth step median {statistics.median(late):.1f} ms "
          f"(min {min(late):.1f}, max {max(late):.1f}; target <= 16 ms); page faults median "
          f"{statistics.median(faults):.0f}, resident taken back median {statistics.median(taken_back) / 1024:.1f} MiB")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    ap.add_argument("--build", default="build", help="the build folder")
    ap.add_argument("--runs", type=int, default=5, help="covered and keypad runs")
    ap.add_argument("--idle", type=float, default=10, help="seconds of each idle watch")
    ap.add_argument("--first-opens", type=int, default=5, help="first opens, warm and cold each")
    ap.add_argument("--rested-opens", type=int, default=5, help="opens after a docked rest")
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
        if args.runs:
            print(f"covered by a window kept above -> strip on top again: median {statistics.median(covered) * 1000:.0f} ms "
                  f"(min {min(covered) * 1000:.0f}, max {max(covered) * 1000:.0f}; includes the wmctrl calls and a screenshot poll)")
            print(f"keypad press -> the slot's action (its pause taken off): median {statistics.median(keys) * 1000:.0f} ms "
                  f"(min {min(keys) * 1000:.0f}, max {max(keys) * 1000:.0f}; the poll runs every 50 ms)")

        if args.idle:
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
        if args.first_opens:
            first_opens(d, args.first_opens)
        if args.rested_opens:
            rested_opens(d, args.rested_opens)
    finally:
        d.stop()


if __name__ == "__main__":
    main()
