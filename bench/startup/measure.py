#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Start-up, memory, idle cost and slide of Perchly-Blue, measured under a private Xvfb + openbox.

  bench/startup/measure.py [--build build] [--runs 21] [--steady-runs 5] [--idle 30] [--rest 10]
                           [--slides 3] [--skip-startup] [--skip-steady] [--skip-idle] [--skip-rest]

Every series prints the machine's load average beside it: a ratio to the bare window can be
judged only on a quiet machine (instructions.py counts instructions, which load does not change).
Each program started is given a version address on the loopback (rig.Session), so nothing here
reaches outside the machine.

1. Start-up and memory: Perchly-Blue started with its settings present (a returning start) and
   with none (a first start, which writes them), and the bare window (bench-bare-window:
   frameless, of the docked tab's size and place, shaped by a mask, kept above and typed as a
   dock, as the tab is), --runs rounds of one start of each, alternating (each round in another
   order), after one warm-up start of each; every start on an X server and window manager of
   its own, with a session bus of its own started before (as a desktop has one: without it, the
   first program to ask for the bus launches one and waits for it). Time to first paint = the
   CLOCK_MONOTONIC second each prints at its first paint (PERCHLY_BENCH_PAINT=1) minus the second just before it was started; the start's end = the
   same for "start-done", which the program prints once every step it defers past the first
   paint is done (the bare window's start ends at its paint). Peak RSS = VmHWM one second and
   three seconds (the start's end) after the first paint. Prints the medians and their ratios
   to the bare window's (targets: returning start <= 1.05x, first start <= 1.10x, RSS <= 1.10x).
   Steady state: --steady-runs rounds of the returning start and the bare window in turn; the
   tab is opened and closed by clicks on its strip and its first update check is made 1.5 s
   after the start, against a version file on the loopback that names this version; two seconds
   later VmRSS is read (the bare window's as long after its start), and again once the tab has
   stayed docked as long as it keeps its sound system after the last sound (kSoundRestMs) and
   two seconds more. Target <= 1.15x. At that second it also prints PSS (the pages shared with
   other processes counted in part) and the mappings whose resident memory is most above the
   bare window's (/proc/<pid>/smaps, by file).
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
import re
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import rig  # noqa: E402
from loopback import LoopbackServer  # noqa: E402

DEFAULTS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 1}
REST_SLOT = 2
REST_LINKS = {0: {REST_SLOT: ("Three", "http://three.example.org/")}}
CLK_TCK = os.sysconf("SC_CLK_TCK")


def read(path):
    with open(path) as f:
        return f.read()


def memory_by_mapping(pid):
    """Resident kB by what is mapped (a file's path, [heap], [stack], [anon]), from smaps."""
    rss = {}
    name = None
    for line in read(f"/proc/{pid}/smaps").splitlines():
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            fields = line.split(None, 5)
            name = fields[5].replace(" (deleted)", "") if len(fields) > 5 else "[anon]"
            # The bench copies the program into a folder of its own for each series.
            name = re.sub(r"^/tmp/perchly-bench-[^/]+/", "", name)
        elif line.startswith("Rss:"):
            rss[name] = rss.get(name, 0) + int(line.split()[1])
    return rss


def proportional_kb(pid):
    """PSS: each shared page counted in part, by the processes that map it."""
    for line in read(f"/proc/{pid}/smaps_rollup").splitlines():
        if line.startswith("Pss:"):
            return int(line.split()[1])
    raise KeyError("Pss")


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
            switches = (rig.status_field(pid, "voluntary_ctxt_switches", tid)
                        + rig.status_field(pid, "nonvoluntary_ctxt_switches", tid))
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
# defaults), and the memory of either.
STARTUP_TARGETS = {"returning": 1.05, "first": 1.10}
RSS_TARGET = 1.10
STEADY_RSS_TARGET = 1.15
# The start's end: every deferred step is done by then.
END_AFTER_PAINT_S = 3.0
# The steady state: the first update check this long after the start (it is a minute in use),
# then this long for everything it loaded to settle.
UPDATE_AFTER_MS = 1500
STEADY_SETTLE_S = 2.0
# The mappings printed whose residence differs most from the bare window's.
STEADY_MAPPINGS_SHOWN = 14


def sound_rest_s():
    """How long after its last sound the program lets its sound system go (its own figure)."""
    with open(os.path.join(REPO, "src", "shell", "sound_canberra.h")) as f:
        return int(re.search(r"kSoundRestMs = ([0-9']+);", f.read()).group(1).replace("'", "")) / 1000


def program_version():
    """The version the program is built as: the project's, which it compares the answer with."""
    with open(os.path.join(REPO, "CMakeLists.txt")) as f:
        return re.search(r"project\(\w+ VERSION ([0-9.]+)", f.read()).group(1)


class VersionServer:
    """The version file on the loopback, answering this very version: the check ends at once."""

    def __init__(self):
        self.body = program_version().encode()
        self.asked = threading.Event()
        self._server = LoopbackServer(self._answer)
        self.url = self._server.url

    def _answer(self, request):
        request.send_response(200)
        request.send_header("Content-Length", str(len(self.body)))
        request.end_headers()
        request.wfile.write(self.body)
        self.asked.set()

    def stop(self):
        self._server.stop()


def load():
    one, five, _ = os.getloadavg()
    return one, five


def load_text(loads):
    ones = [l[0] for l in loads]
    return (f"load average (1 min) {min(ones):.2f}-{max(ones):.2f}, median {statistics.median(ones):.2f} "
            f"on {os.cpu_count()} CPUs")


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
        self.folder = None

    # --- one start ------------------------------------------------------------------------
    def session(self, display, settings=True):
        s = rig.Session(display)
        if settings:
            s.seed_settings(DEFAULTS)
        s.env["PERCHLY_BENCH_PAINT"] = "1"
        if getattr(display, "bus_address", None):
            s.env["DBUS_SESSION_BUS_ADDRESS"] = display.bus_address
        return s

    def program_folder(self, session):
        # One copy of the program for every start: each start reads the same files.
        if self.folder is None:
            self.folder = os.path.join(self.workdir, "program")
            rig.shutil.move(session.program_folder(), self.folder)
        return self.folder

    def on_fresh_display(self, work):
        """work(display) on an X server and window manager of its own, stopped afterwards."""
        workdir = rig.tempfile.mkdtemp(prefix="display-", dir=self.workdir)
        display = rig.Display(workdir)
        display.start()
        # A desktop's session bus, up before anything starts: without one, the first program
        # to ask for it (Qt's accessibility does) launches one and waits for it.
        bus = rig.subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                   stdout=rig.subprocess.PIPE, stderr=rig.subprocess.DEVNULL, text=True)
        display.bus_address = bus.stdout.readline().strip()
        try:
            return work(display)
        finally:
            rig.stop_process(bus)
            display.stop()
            rig.shutil.rmtree(workdir, ignore_errors=True)

    def launch(self, which, session):
        argv = [self.bare] if which == "bare" else [os.path.join(self.program_folder(session), "Perchly-Blue")]
        log_path = os.path.join(session.root, "stderr.log")
        with open(log_path, "wb") as log:
            t0 = time.monotonic()
            proc = rig.subprocess.Popen(argv, env=session.env, cwd=session.home,
                                        stdout=rig.subprocess.DEVNULL, stderr=log)
        return proc, log_path, t0

    @staticmethod
    def mark(log_path, name, what, timeout=15):
        line = rig.wait_for(lambda: next((l for l in read(log_path).splitlines()
                                          if l.startswith(name + " ")), None),
                            timeout, what, interval=0.005)
        return float(line.split()[1])

    def start_once(self, which, display):
        """which: "returning" or "first" (Perchly-Blue with or without settings), or "bare".
        Gives (first paint s, start's end s, peak RSS kB 1 s after the first paint, peak RSS kB
        at the start's end)."""
        session = self.session(display, settings=which != "first")
        proc, log_path, t0 = self.launch(which, session)
        try:
            painted = self.mark(log_path, "first-paint", f"{which} to report its first paint")
            # The bare window defers nothing: its start ends with its first paint.
            done = painted if which == "bare" else self.mark(log_path, "start-done", f"{which} to end its start")
            time.sleep(max(0.0, painted + 1.0 - time.monotonic()))
            hwm1 = rig.status_field(proc.pid, "VmHWM")
            time.sleep(max(0.0, painted + END_AFTER_PAINT_S - time.monotonic()))
            hwm_end = rig.status_field(proc.pid, "VmHWM")
        finally:
            rig.stop_process(proc)
            session.close()
        return painted - t0, done - t0, hwm1, hwm_end

    def steady_once(self, which, display):
        """RSS once the tab has been opened and closed and the first update check has been
        made (for the bare window: as long after its start)."""
        session = self.session(display)
        server = VersionServer()
        session.env["PERCHLY_VERSION_URL"] = server.url
        session.env["PERCHLY_TEST_UPDATE_INTERVAL_MS"] = str(UPDATE_AFTER_MS)
        proc, log_path, t0 = self.launch(which, session)
        try:
            self.mark(log_path, "first-paint", f"{which} to report its first paint")
            if which != "bare":
                tab = display.window(rig.TAB_TITLE, 15)
                g = rig.settle(lambda: display.geometry(tab), 10, what="the docked tab")
                display.move(g.x + 3, g.y + 40)
                display.click()
                display.move(400, 500)
                rig.wait_for(lambda: display.geometry(tab).h == rig.TAB_H_OPEN, 15, "the open tab")
                g = rig.settle(lambda: display.geometry(tab), 10, quiet=0.3)
                display.move(g.x + 3, g.y + 40)
                display.click()
                display.move(400, 500)
                rig.wait_for(lambda: display.geometry(tab).h == rig.TAB_H_DOCKED, 15, "the closed tab")
                if not server.asked.wait(30):
                    raise rig.Timeout("the update check did not ask for the version")
            else:
                time.sleep(max(0.0, t0 + UPDATE_AFTER_MS / 1000 + 3.0 - time.monotonic()))
            closed = time.monotonic()
            time.sleep(STEADY_SETTLE_S)
            rss = rig.status_field(proc.pid, "VmRSS")
            # Docked and left alone: the sounds of the open and the close have rested.
            time.sleep(max(0.0, closed + sound_rest_s() + STEADY_SETTLE_S - time.monotonic()))
            rested = rig.status_field(proc.pid, "VmRSS")
            pss, mappings = proportional_kb(proc.pid), memory_by_mapping(proc.pid)
        finally:
            rig.stop_process(proc)
            session.close()
            server.stop()
        return rss, rested, pss, mappings

    def series(self, kinds, once, rounds):
        """rounds of each kind, alternating (each round in another order), every start on a
        fresh display, after one warm-up start of each; gives {kind: [result]} and the loads."""
        for which in kinds:
            self.on_fresh_display(lambda d, w=which: once(w, d))
        results = {which: [] for which in kinds}
        loads = []
        for n in range(rounds):
            order = kinds[n % len(kinds):] + kinds[:n % len(kinds)]
            for which in order:
                loads.append(load())
                results[which].append(self.on_fresh_display(lambda d, w=which: once(w, d)))
        return results, loads

    def startup(self):
        kinds = ("returning", "bare", "first")
        results, loads = self.series(kinds, self.start_once, self.args.runs)
        print(f"start-up, {self.args.runs} rounds alternating (after one warm-up each), each start on a "
              f"fresh X server; {load_text(loads)}; medians:")
        med = {}
        for which, runs in results.items():
            cols = list(zip(*runs))
            med[which] = [statistics.median(c) for c in cols]
            firsts = cols[0]
            print(f"  {which:9s} first paint {med[which][0] * 1000:7.1f} ms "
                  f"(min {min(firsts) * 1000:.1f}, max {max(firsts) * 1000:.1f})   "
                  f"start's end {med[which][1] * 1000:7.1f} ms   "
                  f"peak RSS {med[which][2] / 1024:6.1f} MiB at paint + 1 s, "
                  f"{med[which][3] / 1024:6.1f} MiB at paint + {END_AFTER_PAINT_S:.0f} s")
        for which in ("returning", "first"):
            target = STARTUP_TARGETS[which]
            print(f"  {which:9s} / bare: first paint {med[which][0] / med['bare'][0]:.3f}x (target <= {target:.2f}x)   "
                  f"peak RSS {med[which][2] / med['bare'][2]:.3f}x at paint + 1 s (target <= {RSS_TARGET:.2f}x), "
                  f"{med[which][3] / med['bare'][3]:.3f}x at paint + {END_AFTER_PAINT_S:.0f} s")
        # The two starts of a round are seconds apart: their ratio is less moved by what the
        # machine's neighbours do over minutes than the ratio of two medians is.
        for which in ("returning", "first"):
            ratios = sorted(r[0] / b[0] for r, b in zip(results[which], results["bare"]))
            low, mid, high = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else ratios * 3
            print(f"  {which:9s} / bare, round by round: first paint {mid:.3f}x median "
                  f"(middle half {low:.3f}-{high:.3f}x)")

    def steady(self):
        kinds = ("returning", "bare")
        results, loads = self.series(kinds, self.steady_once, self.args.steady_runs)
        print(f"steady state, {self.args.steady_runs} rounds alternating: RSS after the tab's first open "
              f"and the first update check; {load_text(loads)}; medians:")
        for k, when in enumerate(("2 s after", f"{sound_rest_s():.0f} s after the tab's sounds, docked")):
            runs_of = {w: [r[k] for r in rs] for w, rs in results.items()}
            med = {w: statistics.median(r) for w, r in runs_of.items()}
            print(f"  {when}:")
            for which, runs in runs_of.items():
                print(f"    {which:9s} RSS {med[which] / 1024:6.1f} MiB (min {min(runs) / 1024:.1f}, "
                      f"max {max(runs) / 1024:.1f})")
            print(f"    returning / bare: {med['returning'] / med['bare']:.3f}x (target <= {STEADY_RSS_TARGET:.2f}x)")
        # The same moment as PSS, with the share of the pages other processes map too (here the
        # window manager's and the bus's), and what the difference is made of.
        pss = {w: statistics.median(r[2] for r in rs) for w, rs in results.items()}
        print(f"  PSS then: returning {pss['returning'] / 1024:.1f} MiB, bare {pss['bare'] / 1024:.1f} MiB, "
              f"{pss['returning'] / pss['bare']:.3f}x")
        by_mapping = {}
        for which, rs in results.items():
            names = set().union(*(r[3] for r in rs))
            by_mapping[which] = {n: statistics.median(r[3].get(n, 0) for r in rs) for n in names}
        names = set(by_mapping["returning"]) | set(by_mapping["bare"])
        more = sorted(((by_mapping["returning"].get(n, 0) - by_mapping["bare"].get(n, 0), n) for n in names),
                      reverse=True)
        print("  the most resident above the bare window then (median kB, returning - bare):")
        for kb, name in more[:STEADY_MAPPINGS_SHOWN]:
            print(f"    {kb:+7.0f}  {name}")

    # --- idle and slide -------------------------------------------------------------------
    def start_docked(self):
        session = self.session(self.display)
        session.env.pop("PERCHLY_BENCH_PAINT")
        prog = session.program().start()
        tab = self.display.window(rig.TAB_TITLE, 15)
        rig.settle(lambda: self.display.geometry(tab), 10, what="the docked tab")
        return session, prog, tab

    def watch_cost(self, pid, seconds, what):
        t0, ticks0, th0 = time.monotonic(), cpu_ticks(pid), threads(pid)
        main0 = (rig.status_field(pid, "voluntary_ctxt_switches")
                 + rig.status_field(pid, "nonvoluntary_ctxt_switches"))
        time.sleep(seconds)
        t1, ticks1, th1 = time.monotonic(), cpu_ticks(pid), threads(pid)
        main1 = (rig.status_field(pid, "voluntary_ctxt_switches")
                 + rig.status_field(pid, "nonvoluntary_ctxt_switches"))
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
        session = self.session(self.display)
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
        try:
            if not self.args.skip_startup:
                self.startup()
            if not self.args.skip_steady:
                self.steady()
            if self.args.skip_rest and self.args.skip_idle and not self.args.slides:
                return
            self.display.start()
            print(f"idle, resting and slide: {load_text([load()])}")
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
    ap.add_argument("--runs", type=int, default=21, help="start-up rounds (one start of each kind)")
    ap.add_argument("--steady-runs", type=int, default=5, help="steady-state rounds")
    ap.add_argument("--idle", type=float, default=30.0, help="seconds of docked idle watching")
    ap.add_argument("--rest", type=float, default=10.0, help="seconds of the open tab's resting pointer")
    ap.add_argument("--slides", type=int, default=3, help="slides out and back in")
    ap.add_argument("--skip-startup", action="store_true", help="no start-up and memory runs")
    ap.add_argument("--skip-steady", action="store_true", help="no steady-state memory runs")
    ap.add_argument("--skip-idle", action="store_true", help="no docked idle watch")
    ap.add_argument("--skip-rest", action="store_true", help="no resting-pointer watch")
    Bench(ap.parse_args()).run()


if __name__ == "__main__":
    main()
