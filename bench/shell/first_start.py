#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""First start of Perchly-Blue over an empty and over a 10 MB settings file of other values.

  bench/shell/first_start.py [--build build] [--runs 5]

Each start gets a fresh session (private Xvfb + openbox, HOME and XDG folders); prints the
median time from the start to the first paint (PERCHLY_BENCH_PAINT=1) for both files. Nothing
here fails on a figure: it only measures.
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

TEN_MB = 10 << 20


def other_values():
    lines = (b"key%07d=some value here\n" % i for i in range(TEN_MB // 28))
    return b"[Other]\n" + b"".join(lines)


def first_paint(display, settings):
    session = rig.Session(display)
    folder = session.program_folder()
    os.makedirs(os.path.dirname(session.settings_path), exist_ok=True)
    with open(session.settings_path, "wb") as f:
        f.write(settings)
    session.env["PERCHLY_BENCH_PAINT"] = "1"
    log_path = os.path.join(session.root, "stderr.log")
    with open(log_path, "wb") as log:
        t0 = time.monotonic()
        proc = rig.subprocess.Popen([os.path.join(folder, "Perchly-Blue")], env=session.env, cwd=session.home,
                                    stdout=rig.subprocess.DEVNULL, stderr=log)
    try:
        line = rig.wait_for(lambda: next((l for l in open(log_path).read().splitlines()
                                          if l.startswith("first-paint ")), None),
                            120, "the first paint", interval=0.005)
    finally:
        rig.stop_process(proc)
    return float(line.split()[1]) - t0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(REPO, "build"), help="the build folder")
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    os.environ["PERCHLY_BIN"] = os.path.join(os.path.abspath(args.build), "bin", "Perchly-Blue")
    workdir = rig.tempfile.mkdtemp(prefix="perchly-bench-")
    display = rig.Display(workdir)
    display.start()
    try:
        for name, settings in (("empty settings file", b""), ("10 MB of other values", other_values())):
            times = [first_paint(display, settings) for _ in range(args.runs)]
            print(f"{name:24s} first paint: median {statistics.median(times) * 1000:7.1f} ms "
                  f"(min {min(times) * 1000:.1f}, max {max(times) * 1000:.1f})")
    finally:
        display.stop()
        rig.shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
