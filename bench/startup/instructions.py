#!/usr/bin/python3
"""Instructions from the start of Perchly-Blue to its first paint, counted by callgrind, under a
private Xvfb + openbox.

  bench/startup/instructions.py [--build build] [--runs 3] [--scale 1]

Each run starts the program under valgrind --tool=callgrind, which dumps the counts so far when
the tab's first paint has been reported (Shell::firstPainted returns); the program is stopped then.
Prints the median of the instructions to that dump, and the inclusive counts of the functions
that turn the skins into the windows' pictures and outlines. Nothing here fails on a figure.
Needs valgrind (scripts/deps.sh: perchly_bench_packages).
"""

import argparse
import glob
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import rig  # noqa: E402

DEFAULTS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 1}
# Functions whose inclusive counts are shown: the pictures' decoding, the outlines, the drawing.
WATCHED = ["perchly::cachedImage", "perchly::cachedPixmap", "perchly::QtPictures::pixels", "perchly::regionFromPixels",
           "perchly::shapeFromPicture", "perchly::ShellWindow::paintEvent", "QImageReader::read"]


def run_once(display, program, scale, workdir):
    session = rig.Session(display)
    session.seed_settings(DEFAULTS)
    if scale != 1:
        session.env["QT_SCALE_FACTOR"] = str(scale)
    folder = session.program_folder()
    out = os.path.join(workdir, f"callgrind.{time.monotonic_ns()}")
    with open(os.path.join(session.root, "stderr.log"), "wb") as log:
        proc = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                                 "--dump-after=perchly::Shell::firstPainted*",
                                 os.path.join(folder, "Perchly-Blue")],
                                env=session.env, cwd=session.home, stdout=subprocess.DEVNULL,
                                stderr=log)
    try:
        rig.wait_for(lambda: glob.glob(out + ".1"), 120, "callgrind's dump at the first paint",
                     interval=0.05)
        time.sleep(0.5)  # the dump is written out
    finally:
        proc.kill()
        proc.wait()
    return out + ".1"


def counts(dump):
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", dump],
                          stdout=subprocess.PIPE, text=True, check=True).stdout
    total = int(re.search(r"^([\d,]+) \(100\.0%\)\s+PROGRAM TOTALS", text, re.M).group(1).replace(",", ""))
    found = {}
    for line in text.splitlines():
        m = re.match(r"\s*([\d,]+) \([^)]*\)\s+(?:[^:\s]*:)?(.+?)(?: \[.*\])?$", line)
        if not m:
            continue
        name = m.group(2)
        for want in WATCHED:
            if want not in found and (name == want or name.startswith(want + "(")):
                found[want] = int(m.group(1).replace(",", ""))
    return total, found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--scale", type=int, default=1)
    args = ap.parse_args()
    program = os.path.join(os.path.abspath(args.build), "bin", "Perchly-Blue")
    if not os.access(program, os.X_OK):
        sys.exit(f"missing {program}: build first")
    os.environ["PERCHLY_BIN"] = program
    workdir = rig.tempfile.mkdtemp(prefix="perchly-instructions-")
    display = rig.Display(workdir)
    display.start()
    try:
        results = [counts(run_once(display, program, args.scale, workdir)) for _ in range(args.runs)]
    finally:
        display.stop()
    print(f"instructions to the first paint (callgrind, {args.runs} runs, scale {args.scale}), medians:")
    print(f"  total {statistics.median(r[0] for r in results):>14,.0f}")
    for name in WATCHED:
        seen = [r[1].get(name, 0) for r in results]
        print(f"  {name:38s} {statistics.median(seen):>14,.0f} inclusive")


if __name__ == "__main__":
    main()
