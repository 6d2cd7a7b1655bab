#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What following the link file costs the running program, under a private Xvfb + openbox.

  bench/following/measure.py [--build build] [--binary PATH] [--seconds 5] [--runs 10]

With the tab open:
1. idle: the program's CPU seconds per second with nothing changing.
2. rename flood: a tool replaces plink.dat by a rename (same bytes) as fast as it can.
3. in-place flood: a tool rewrites plink.dat in place (same bytes) as fast as it can.
4. neighbour flood: another file in the link file's folder is rewritten and renamed over.
   Each flood (flood.c beside this script, built with cc) reports its rate and the program's
   CPU seconds per second (from /proc/PID/stat).
5. follow: a settled change (one write in place) until slot 0's label shows it on the screen
   (polled by screenshots, which add their own ~0.1 s); and the same while the neighbour flood
   runs (a busy neighbour must not hold the labels back).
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
import rig  # noqa: E402
from case import changed_fraction  # noqa: E402

PAGE = {0: {0: ("Alpha", "http://alpha.example.org/"), 1: ("Bravo", "http://bravo.example.org/")}}
RENAMED = {0: {0: ("Zulu station", "http://alpha.example.org/"), 1: ("Bravo", "http://bravo.example.org/")}}
# Following gives up after this long; a label that has not changed by then counts as never.
GIVE_UP = 20.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def slot_box(tab_g, i):
    return (tab_g.x + rig.SLOT_X + 6, tab_g.y + rig.SLOT_Y0 + rig.SLOT_DY * i + 4, 60, 12)


def write_in_place(path, data):
    with open(path, "r+b" if os.path.exists(path) else "wb") as f:
        f.truncate(0)
        f.write(data)


def replace_by_rename(path, data):
    temp = path + ".flood-tmp"
    with open(temp, "wb") as f:
        f.write(data)
    os.rename(temp, path)


def build_flood(workdir):
    binary = os.path.join(workdir, "flood")
    subprocess.run(["cc", "-O2", "-o", binary, os.path.join(HERE, "flood.c")], check=True)
    return binary


def cpu_during(pid, seconds, command, bytes_file):
    """The program's CPU seconds per second while the flood runs (or sleeping), and its rate."""
    c0, t0 = cpu_seconds(pid), time.monotonic()
    if command:
        done = subprocess.run(command + [str(seconds), bytes_file], capture_output=True, text=True,
                              check=True)
        n = int(done.stdout)
    else:
        time.sleep(seconds)
        n = 0
    dt = time.monotonic() - t0
    time.sleep(0.5)  # what the last events still cost
    return (cpu_seconds(pid) - c0) / dt, n / dt


def time_to_label(d, tab_g, path, original, pages, differs):
    """Seconds from one write in place of `pages` until slot 0 differs from (or matches) original."""
    t0 = time.monotonic()
    write_in_place(path, rig.link_file(pages).encode())
    while time.monotonic() - t0 < GIVE_UP:
        f = changed_fraction(original, d.screenshot(), slot_box(tab_g, 0))
        if (f > 0.02) if differs else (f < 0.01):
            return time.monotonic() - t0
    return None


def report_times(name, values):
    shown = [v for v in values if v is not None]
    never = len(values) - len(shown)
    if not shown:
        print(f"{name}: never within {GIVE_UP:.0f} s ({never} runs)")
        return
    ms = [v * 1000 for v in shown]
    extra = f", {never} never within {GIVE_UP:.0f} s" if never else ""
    print(f"{name}: median {statistics.median(ms):.0f} ms (min {min(ms):.0f}, max {max(ms):.0f}, "
          f"{len(ms)} runs{extra})")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--binary", help="the program to measure (default: the build's)")
    ap.add_argument("--seconds", type=float, default=5.0)
    ap.add_argument("--runs", type=int, default=10)
    args = ap.parse_args()
    os.environ["PERCHLY_BIN"] = os.path.abspath(args.binary or os.path.join(args.build, "bin", "Perchly-Blue"))
    d = rig.Display(rig.tempfile.mkdtemp(prefix="perchly-following-"))
    d.start()
    try:
        s = rig.Session(d)
        folder = s.program_folder(rig.link_file(PAGE))
        prog = s.program(folder).start()
        path = os.path.join(folder, "data", "links", "plink.dat")
        neighbour = os.path.join(folder, "data", "links", "neighbour.txt")
        tab = d.window(rig.TAB_TITLE, timeout=15)
        time.sleep(1.0)
        g = d.geometry(tab)
        d.move(g.x + 3, g.y + 40)
        d.click()
        rig.wait_for(lambda: (x := d.geometry(tab)) and x.h == rig.TAB_H_OPEN, 10, "the open tab")
        d.move(400, 500)
        time.sleep(1.0)
        tab_g = d.geometry(tab)
        original = d.screenshot()
        pid = prog.proc.pid
        flood = build_flood(d.workdir)
        same = os.path.join(d.workdir, "same.dat")
        with open(same, "w") as f:
            f.write(rig.link_file(PAGE))

        for name, command in (("idle", None),
                              ("rename flood", [flood, "rename", path]),
                              ("in-place flood", [flood, "inplace", path]),
                              ("neighbour flood", [flood, "neighbour", path])):
            cpu, rate = cpu_during(pid, args.seconds, command, same)
            rate_text = f", {rate:,.0f} changes/s" if command else ""
            print(f"{name}: {cpu:.3f} CPU s/s{rate_text}")
        time.sleep(3.0)  # any reload the floods started is over

        quiet = []
        for i in range(args.runs):
            quiet.append(time_to_label(d, tab_g, path, original, RENAMED if i % 2 == 0 else PAGE, i % 2 == 0))
            time.sleep(0.5)
        report_times("settled change to the labels", quiet)
        if len(quiet) % 2:
            time_to_label(d, tab_g, path, original, PAGE, False)

        busy = []
        for i in range(max(2, args.runs // 2)):
            neighbours = subprocess.Popen([flood, "neighbour", path, str(GIVE_UP + 5), same],
                                          stdout=subprocess.DEVNULL)
            try:
                time.sleep(0.5)
                busy.append(time_to_label(d, tab_g, path, original, RENAMED if i % 2 == 0 else PAGE, i % 2 == 0))
            finally:
                neighbours.kill()
                neighbours.wait()
            if busy[-1] is None:
                break  # the labels caught up once the neighbour stopped; the next run would not tell
            time.sleep(0.5)
        report_times("settled change to the labels, neighbour flood running", busy)
        print(f"program still running: {prog.running()}")
    finally:
        for p in s.programs:
            p.stop()
        d.stop()


if __name__ == "__main__":
    main()
