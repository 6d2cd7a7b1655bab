#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Instructions of Perchly-Blue's start and of the bare window's (the floor), counted by
callgrind, each start under an Xvfb + openbox of its own.

  bench/startup/instructions.py [--build build] [--runs 3] [--scale 1]

Each run starts the program (with its settings present) and the bare window
(bench-bare-window) in turn under valgrind --tool=callgrind. Callgrind dumps the counts so far
at the first paint (after WindowMapping::tabPainted returns; the bare window's
bench_bare_first_painted), and again at the start's end: once the program has said "start-done"
(every step it defers past the first paint is done) and three seconds have passed since the
first paint, it is sent SIGTERM and the counts are dumped before its close begins
(Program::requestClose; the bare window's bench_bare_end). Instructions are counted, so the
machine's load does not change them. Prints the medians of the instructions to the first paint
and to the start's end, their ratios to the bare window's, and the inclusive counts of the
functions that turn the skins into the windows' pictures and outlines and of the deferred steps.
Each program is given a version address on the loopback (rig.Session). Nothing here fails on a
figure. Needs valgrind (scripts/deps.sh: perchly_bench_packages).
"""

import argparse
import glob
import os
import re
import signal
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import rig  # noqa: E402

DEFAULTS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 1}
END_AFTER_PAINT_S = 3.0
# Where callgrind dumps: at the first paint (after) and at the start's end (before).
DUMPS = {
    "program": ("perchly::WindowMapping::tabPainted*", "perchly::Program::requestClose*"),
    "bare": ("bench_bare_first_painted", "bench_bare_end"),
}
# Functions whose inclusive counts are shown: the pictures' decoding, the outlines, the drawing
# (to the first paint), and the deferred steps (from the first paint to the start's end).
WATCHED = ["perchly::cachedImage", "perchly::cachedPixmap", "perchly::QtPictures::pixels",
           "perchly::regionFromPixels", "perchly::shapeFromPicture", "perchly::ShellWindow::paintEvent",
           "QImageReader::read", "perchly::WindowMapping::showIcon", "perchly::windowIcon", "QIcon::addFile", "perchly::Options::writeDefaults",
           "perchly::X11Keypad::listen", "perchly::WindowMapping::mapTheRest", "_dl_start", "_dl_relocate_object",
           "_dl_fixup", "perchly::Language::Language", "perchly::DockedRest::rested", "perchly::letGoOfCleanFilePages",
           "perchly::giveBackFreeHeap"]


def run_once(which, program, bare, scale, workdir, language=None):
    display = rig.Display(workdir)
    display.start()
    session = rig.Session(display)
    try:
        session.seed_settings(DEFAULTS)
        session.env["PERCHLY_BENCH_PAINT"] = "1"
        if language:
            session.env["LANGUAGE"] = language
        if scale != 1:
            session.env["QT_SCALE_FACTOR"] = str(scale)
        binary = os.path.join(session.program_folder(), "Perchly-Blue") if which == "program" else bare
        out = os.path.join(workdir, f"callgrind.{which}.{time.monotonic_ns()}")
        painted, ended = DUMPS[which]
        log_path = os.path.join(session.root, "stderr.log")
        with open(log_path, "wb") as log:
            proc = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                                     f"--dump-after={painted}", f"--dump-before={ended}", binary],
                                    env=session.env, cwd=session.home, stdout=subprocess.DEVNULL,
                                    stderr=log)
        try:
            rig.wait_for(lambda: glob.glob(out + ".1"), 180, f"callgrind's dump at the {which}'s first paint",
                         interval=0.05)
            t_paint = time.monotonic()
            if which == "program":
                rig.wait_for(lambda: "\nstart-done " in "\n" + open(log_path, errors="replace").read(), 180,
                             "the program to end its start", interval=0.05)
            time.sleep(max(0.0, t_paint + END_AFTER_PAINT_S - time.monotonic()))
            proc.send_signal(signal.SIGTERM)
            rig.wait_for(lambda: glob.glob(out + ".2"), 180, f"callgrind's dump at the {which}'s end",
                         interval=0.05)
            time.sleep(0.5)  # the dump is written out
        finally:
            proc.kill()
            proc.wait()
        return out + ".1", out + ".2"
    finally:
        session.close()
        display.stop()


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
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--scale", type=int, default=1)
    ap.add_argument("--language", help="the LANGUAGE the program starts with (e.g. de)")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.join(build, "bin", "Perchly-Blue")
    bare = os.path.join(build, "bin", "bench-bare-window")
    for path in (program, bare):
        if not os.access(path, os.X_OK):
            sys.exit(f"missing {path}: build first")
    os.environ["PERCHLY_BIN"] = program
    workdir = rig.tempfile.mkdtemp(prefix="perchly-instructions-")
    results = {"program": [], "bare": []}
    loads = []
    try:
        for _ in range(args.runs):
            for which in results:
                loads.append(os.getloadavg()[0])
                first, end = run_once(which, program, bare, args.scale, workdir, args.language)
                results[which].append((counts(first), counts(end)))
    finally:
        rig.shutil.rmtree(workdir, ignore_errors=True)
    print(f"instructions (callgrind, {args.runs} runs of each in turn, scale {args.scale}; load average "
          f"{min(loads):.2f}-{max(loads):.2f}, which counts do not depend on), medians:")
    med = {}
    for which, runs in results.items():
        to_paint = statistics.median(r[0][0] for r in runs)
        to_end = statistics.median(r[0][0] + r[1][0] for r in runs)
        med[which] = (to_paint, to_end)
        print(f"  {which:8s} to the first paint {to_paint:>14,.0f}   to the start's end "
              f"(paint + {END_AFTER_PAINT_S:.0f} s) {to_end:>14,.0f}")
    print(f"  program / bare: first paint {med['program'][0] / med['bare'][0]:.3f}x (target <= 1.03x), "
          f"start's end {med['program'][1] / med['bare'][1]:.3f}x (target <= 1.10x)")
    print("  functions, inclusive: the program's to the first paint | first paint to the start's end; "
          "the bare window's to its start's end")
    for name in WATCHED:
        before = statistics.median(r[0][1].get(name, 0) for r in results["program"])
        after = statistics.median(r[1][1].get(name, 0) for r in results["program"])
        floor = statistics.median(r[0][1].get(name, 0) + r[1][1].get(name, 0) for r in results["bare"])
        print(f"    {name:38s} {before:>14,.0f} | {after:>14,.0f}   bare {floor:>14,.0f}")


if __name__ == "__main__":
    main()
