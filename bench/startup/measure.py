#!/usr/bin/python3
"""Start-up, memory, idle cost and slide of Perchly-Blue, measured under a private Xvfb + openbox.

  bench/startup/measure.py [--build build] [--runs 7] [--idle 30] [--rest 10] [--slides 3]
                           [--skip-startup] [--skip-idle] [--skip-rest]

1. Start-up and memory: Perchly-Blue started with its settings present (a returning start) and
   with none (a first start, which writes them), and the bare window (bench-bare-window:
   frameless, of the docked tab's size and place, shaped by a mask, kept above and typed as a
   dock, as the tab is) start in turn, --runs times each after one warm-up start of each.
   Time to first paint = the CLOCK_MONOTONIC second each prints at its first paint
   (PERCHLY_BENCH_PAINT=1) minus the second just before it was started. Peak RSS = VmHWM one
   second after the first paint. Prints the medians and their ratios to the bare window's
   (targets: returning start <= 1.10x, first start <= 1.20x, RSS <= 1.15x).
2. Idle: the docked tab, left alone for --idle seconds: CPU time (utime+stime of
   /proc/<pid>/stat, and the finer schedstat run time of all threads) as % of one core, and
   wake-ups per second (voluntary + involuntary context switches, all threads and the main
   thread alone). Targets: <= 0.05 % of a core, <= 2 wake-ups/s.
3. Resting: the tab opened by a click on its strip (xdotool), the pointer brought onto a filled
   slot, which lights up (checked on a screenshot), and left there for --rest seconds: CPU and
   wake-ups as in 2. Target: <= 2 wake-ups/s.
4. Slide: a click on the strip, then the tab's x polled with xwininfo as fast as it answers.
   Prints the pause before the slide, the slide's duration (first move to the open x), the
   distinct x positions seen and their rate (target 0.25-0.45 s, >= 30 frames/s; the poll
   rate is printed too, as it bounds the positions that can be seen), and the CPU used during
   the one-second wait before the slide (a sleeping wait uses next to none).
Nothing here fails on a figure: it only measures.
"""

import argparse
import glob
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import rig  # noqa: E402

DEFAULTS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 1}
REST_SLOT = 2
REST_LINKS = {0: {REST_SLOT: ("Three", "http://three.example.org/")}}
CLK_TCK = os.sysconf("SC_CLK_TCK")


def read(path):
    with open(path) as f:
        return f.read()


def status_field(pid, name, task=None):
    path = f"/proc/{pid}/status" if task is None else f"/proc/{pid}/task/{task}/status"
    for line in read(path).splitlines():
        if line.startswith(name + ":"):
            return int(line.split()[1])
    raise KeyError(name)


def cpu_ticks(pid):
    fields = read(f"/proc/{pid}/stat").rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


def threads(pid):
    """{tid: (run time ns, context switches)} for every thread of the process."""
    out = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        tid = int(os.path.basename(task))
        try:
            ns = int(read(f"{task}/schedstat").split()[0])
            switches = (status_field(pid, "voluntary_ctxt_switches", tid)
                        + status_field(pid, "nonvoluntary_ctxt_switches", tid))
        except (OSError, KeyError):
            continue
        out[tid] = (ns, switches)
    return out


def delta(before, after):
    ns = switches = 0
    for tid, (a_ns, a_sw) in after.items():
        b_ns, b_sw = before.get(tid, (0, 0))
        ns += a_ns - b_ns
        switches += a_sw - b_sw
    return ns, switches


# Start-up against the bare window: a returning user's start, a first start (which writes the
# defaults), and the peak memory of either.
STARTUP_TARGETS = {"returning": 1.10, "first": 1.20}
RSS_TARGET = 1.15

class Bench:
    def __init__(self, args):
        self.args = args
        build = os.path.abspath(args.build)
        self.program = os.path.join(build, "bin", "Perchly-Blue")
        self.bare = os.path.join(build, "bin", "bench-bare-window")
        for path in (self.program, self.bare):
            if not os.access(path, os.X_OK):
                sys.exit(f"missing {path}: build first (cmake --build {args.build})")
        os.environ["PERCHLY_BIN"] = self.program
        self.workdir = rig.tempfile.mkdtemp(prefix="perchly-bench-")
        self.display = rig.Display(self.workdir)

    # --- one start ------------------------------------------------------------------------
    def session(self, settings=True):
        s = rig.Session(self.display)
        if settings:
            s.seed_settings(DEFAULTS)
        s.env["PERCHLY_BENCH_PAINT"] = "1"
        return s

    def start_once(self, which, folder):
        """which: "returning" or "first" (Perchly-Blue with or without settings), or "bare"."""
        session = self.session(settings=which != "first")
        argv = [self.bare] if which == "bare" else [os.path.join(folder, "Perchly-Blue")]
        log_path = os.path.join(session.root, "stderr.log")
        with open(log_path, "wb") as log:
            t0 = time.monotonic()
            proc = rig.subprocess.Popen(argv, env=session.env, cwd=session.home,
                                        stdout=rig.subprocess.DEVNULL, stderr=log)
        try:
            line = rig.wait_for(lambda: next((l for l in read(log_path).splitlines()
                                              if l.startswith("first-paint ")), None),
                                15, f"{which} to report its first paint", interval=0.005)
            first = float(line.split()[1]) - t0
            time.sleep(1.0)
            hwm = status_field(proc.pid, "VmHWM")
        finally:
            rig.stop_process(proc)
        return first, hwm

    def startup(self):
        folder = rig.Session(self.display).program_folder()
        kinds = ("returning", "bare", "first")
        for which in kinds:
            self.start_once(which, folder)
        results = {which: [] for which in kinds}
        for _ in range(self.args.runs):
            for which in kinds:
                results[which].append(self.start_once(which, folder))
        print(f"start-up, {self.args.runs} runs each in turn (after one warm-up), medians:")
        med = {}
        for which, runs in results.items():
            firsts = [r[0] for r in runs]
            hwms = [r[1] for r in runs]
            med[which] = (statistics.median(firsts), statistics.median(hwms))
            print(f"  {which:9s} first paint {med[which][0] * 1000:7.1f} ms "
                  f"(min {min(firsts) * 1000:.1f}, max {max(firsts) * 1000:.1f})   "
                  f"peak RSS {med[which][1] / 1024:6.1f} MiB")
        for which in ("returning", "first"):
            target = STARTUP_TARGETS[which]
            print(f"  {which:9s} / bare: first paint {med[which][0] / med['bare'][0]:.3f}x (target <= {target:.2f}x)   "
                  f"peak RSS {med[which][1] / med['bare'][1]:.3f}x (target <= {RSS_TARGET:.2f}x)")

    # --- idle and slide -------------------------------------------------------------------
    def start_docked(self):
        session = self.session()
        session.env.pop("PERCHLY_BENCH_PAINT")
        prog = session.program().start()
        tab = self.display.window(rig.TAB_TITLE, 15)
        rig.settle(lambda: self.display.geometry(tab), 10, what="the docked tab")
        return session, prog, tab

    def watch_cost(self, pid, seconds, what):
        t0, ticks0, th0 = time.monotonic(), cpu_ticks(pid), threads(pid)
        main0 = (status_field(pid, "voluntary_ctxt_switches")
                 + status_field(pid, "nonvoluntary_ctxt_switches"))
        time.sleep(seconds)
        t1, ticks1, th1 = time.monotonic(), cpu_ticks(pid), threads(pid)
        main1 = (status_field(pid, "voluntary_ctxt_switches")
                 + status_field(pid, "nonvoluntary_ctxt_switches"))
        span = t1 - t0
        ns, switches = delta(th0, th1)
        print(f"{what} for {span:.1f} s:")
        print(f"  CPU {100.0 * (ticks1 - ticks0) / CLK_TCK / span:.4f} % of a core by utime+stime "
              f"({ticks1 - ticks0} ticks of {1000 // CLK_TCK} ms); "
              f"{100.0 * ns / 1e9 / span:.4f} % by schedstat (target <= 0.05 %)")
        print(f"  wake-ups {switches / span:.2f}/s all {len(th1)} threads, "
              f"{(main1 - main0) / span:.2f}/s main thread (target <= 2/s)")

    def idle(self):
        session, prog, tab = self.start_docked()
        self.display.move(400, 500)
        time.sleep(2.0)
        self.watch_cost(prog.proc.pid, self.args.idle, "idle, docked tab left alone")
        return session, prog, tab

    def rest(self):
        """The open tab, the pointer resting on a filled, highlighted slot."""
        session = self.session()
        session.env.pop("PERCHLY_BENCH_PAINT")
        prog = session.program(session.program_folder(rig.link_file(REST_LINKS))).start()
        tab = self.display.window(rig.TAB_TITLE, 15)
        g = rig.settle(lambda: self.display.geometry(tab), 10, what="the docked tab")
        self.display.move(g.x + 3, g.y + 40)
        self.display.click()
        self.display.move(400, 500)
        rig.wait_for(lambda: self.display.geometry(tab).h == rig.TAB_H_OPEN, 10, "the open tab")
        g = rig.settle(lambda: self.display.geometry(tab), 10, quiet=0.3)
        plain = self.display.screenshot()
        x, y = rig.slot_centre(g, REST_SLOT)
        self.display.glide(g.x - 60, y, x, y)
        time.sleep(0.5)
        lit = self.display.screenshot()
        bx, by, bw, bh = rig.slot_box(g, REST_SLOT)
        changed = sum(1 for py in range(by, by + bh) for px in range(bx, bx + bw)
                      if plain.getpixel((px, py)) != lit.getpixel((px, py))) / float(bw * bh)
        if changed < 0.2:
            print(f"resting: slot {REST_SLOT} did not light up under the pointer ({changed:.0%} changed)")
        self.watch_cost(prog.proc.pid, self.args.rest,
                        f"resting, open tab with the pointer on lit slot {REST_SLOT} ({changed:.0%} of it changed)")
        session.close()

    def slide(self, prog, tab):
        pid = prog.proc.pid
        want_x = rig.open_x()
        print(f"slide, {self.args.slides} times out and back in (x polled with xwininfo):")
        for n in range(self.args.slides):
            for direction, target in (("out", want_x), ("in", rig.docked_x())):
                g = self.display.geometry(tab)
                self.display.move(g.x + 3, g.y + 40)
                before = threads(pid)
                t_click = time.monotonic()
                self.display.click()
                self.display.move(400, 500)
                time.sleep(0.85)
                wait_ns, _ = delta(before, threads(pid))
                wait_span = time.monotonic() - t_click
                samples = []
                deadline = time.monotonic() + 10
                start_x = g.x
                while time.monotonic() < deadline:
                    geo = self.display.geometry(tab)
                    samples.append((time.monotonic(), geo.x))
                    if geo.x == target:
                        break
                moving = [(t, x) for t, x in samples if x != start_x]
                if not moving or moving[-1][1] != target:
                    print(f"  #{n + 1} {direction}: the tab did not reach x={target}; "
                          f"last x seen {samples[-1][1] if samples else None}")
                    return
                t_first, t_end = moving[0][0], moving[-1][0]
                positions = len({x for _, x in moving})
                dur = t_end - t_first
                poll_rate = len(samples) / max(samples[-1][0] - samples[0][0], 1e-6)
                rate = f"{positions / dur:.0f}/s" if dur > 0 else "all at once"
                print(f"  #{n + 1} {direction:3s}: click to first move {t_first - t_click:.3f} s, "
                      f"slide {dur:.3f} s, {positions} x positions seen ({rate}); "
                      f"poll {poll_rate:.0f}/s; CPU in the first {wait_span:.2f} s "
                      f"{100.0 * wait_ns / 1e9 / wait_span:.2f} % of a core")
                # let the growth finish (a click during the pause before it is refused)
                end_h = rig.TAB_H_OPEN if direction == "out" else rig.TAB_H_DOCKED
                rig.wait_for(lambda: self.display.geometry(tab).h == end_h, 10, "the height")
                rig.settle(lambda: self.display.geometry(tab), 10, quiet=0.3)

    def run(self):
        self.display.start()
        try:
            if not self.args.skip_startup:
                self.startup()
            if not self.args.skip_rest:
                self.rest()
            session, prog, tab = self.idle() if not self.args.skip_idle else self.start_docked()
            if self.args.slides:
                self.slide(prog, tab)
            session.close()
        finally:
            self.display.stop()
            rig.shutil.rmtree(self.workdir, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                 formatter_class=argparse.RawDescriptionHelpFormatter, epilog=__doc__)
    ap.add_argument("--build", default=os.path.join(REPO, "build"), help="the build folder")
    ap.add_argument("--runs", type=int, default=7, help="starts of each kind")
    ap.add_argument("--idle", type=float, default=30.0, help="seconds of docked idle watching")
    ap.add_argument("--rest", type=float, default=10.0, help="seconds of the open tab's resting pointer")
    ap.add_argument("--slides", type=int, default=3, help="slides out and back in")
    ap.add_argument("--skip-startup", action="store_true", help="no start-up and memory runs")
    ap.add_argument("--skip-idle", action="store_true", help="no docked idle watch")
    ap.add_argument("--skip-rest", action="store_true", help="no resting-pointer watch")
    Bench(ap.parse_args()).run()


if __name__ == "__main__":
    main()
