#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Memory of the real program around a 100 MB answer to its update check, under a private Xvfb.

  bench/update/measure.py [--build build] [--runs 3] [--module PATH] [--undeclared]

Each run starts Perchly-Blue in a session of its own, its version address pointed at a server
of this script on the loopback and the minute between attempts shortened to --interval ms. The
first attempt is answered 404, so any memory the first attempt leaves in the program is in
before the first figure (the fetch runs in a helper process, which has ended by then); the second gets a 100 MB answer (its length declared, or with --undeclared not);
later ones 404 again. Figures, from /proc/<pid>/status:
  before  VmRSS at rest after the first attempt;
  peak    the largest VmRSS seen (sampled every 5 ms) from the second request until 1 s after
          the server stopped sending;
  rest    VmRSS --rest seconds after that;
and what the server could send before the fetch hung up. --module PATH puts another build's
fetch helper beside the program (to measure an older one). Nothing here fails on a figure.
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import rig  # noqa: E402
from loopback import LoopbackServer, send_empty  # noqa: E402

HUGE = 100 * 1000 * 1000
CHUNK = 1024 * 1024


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise KeyError(field)


class HugeAnswerServer:
    """Answers the second request with 100 MB as fast as the peer takes it, every other with 404."""

    def __init__(self, declared):
        self.declared = declared
        self.requests = 0
        self.sent = 0
        self.huge_started = threading.Event()
        self.huge_ended = threading.Event()
        self._server = LoopbackServer(self._answer)
        self.url = self._server.url

    def _answer(self, request):
        self.requests += 1
        if self.requests != 2:
            send_empty(request, 404)
            return
        self.huge_started.set()
        request.send_response(200)
        request.send_header("Content-Type", "text/plain")
        if self.declared:
            request.send_header("Content-Length", str(HUGE))
        request.send_header("Connection", "close")
        request.end_headers()
        chunk = b"1" * CHUNK
        try:
            while self.sent < HUGE:
                n = min(CHUNK, HUGE - self.sent)
                request.wfile.write(chunk[:n])
                self.sent += n
        except OSError:
            pass
        finally:
            self.huge_ended.set()
        request.close_connection = True

    def stop(self):
        self._server.stop()


def one_run(display, args):
    server = HugeAnswerServer(declared=not args.undeclared)
    session = rig.Session(display)
    try:
        session.env["PERCHLY_VERSION_URL"] = server.url
        session.env["PERCHLY_TEST_UPDATE_INTERVAL_MS"] = str(args.interval)
        folder = session.program_folder()
        if args.module:
            shutil.copy2(args.module, os.path.join(folder, rig.FETCH_HELPER))
        prog = session.program(folder).start()
        display.window(rig.TAB_TITLE, timeout=15)
        pid = prog.proc.pid
        rig.wait_for(lambda: server.requests >= 1, 30, "the first attempt")
        time.sleep(args.interval / 2000)
        before = status_kb(pid, "VmRSS")
        rig.wait_for(server.huge_started.is_set, 30, "the second attempt", interval=0.002)
        t0 = time.monotonic()
        peak = before
        cut = None
        while cut is None or time.monotonic() < cut + 1.0:
            peak = max(peak, status_kb(pid, "VmRSS"))
            if cut is None and server.huge_ended.is_set():
                cut = time.monotonic()
            if time.monotonic() - t0 > 60:
                break
            time.sleep(0.005)
        time.sleep(args.rest)
        rest = status_kb(pid, "VmRSS")
        hwm = status_kb(pid, "VmHWM")
        return {"before": before / 1024, "peak": peak / 1024, "rest": rest / 1024, "hwm": hwm / 1024,
                "sent": server.sent / 1e6, "cut": (cut - t0) if cut else float("nan")}
    finally:
        session.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--module", help="a fetch helper to put beside the program instead of the build's")
    parser.add_argument("--undeclared", action="store_true", help="send the answer without its length")
    parser.add_argument("--interval", type=int, default=3000, help="ms between attempts")
    parser.add_argument("--rest", type=float, default=3.0, help="seconds before the resting figure")
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.build), "bin", "Perchly-Blue")
    if not os.access(program, os.X_OK):
        sys.exit(f"missing {program}: build first")
    os.environ["PERCHLY_BIN"] = program
    workdir = tempfile.mkdtemp(prefix="perchly-update-")
    display = rig.Display(workdir)
    try:
        display.start()
        runs = [one_run(display, args) for _ in range(args.runs)]
    finally:
        display.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    print(f"100 MB answer ({'undeclared' if args.undeclared else 'declared'} length), "
          f"module {args.module or 'of the build'}, {args.runs} runs, load {os.getloadavg()[0]:.1f}")
    for key, label, unit in (("before", "RSS before", "MB"), ("peak", "peak RSS during", "MB"),
                             ("rest", "RSS at rest after", "MB"), ("hwm", "VmHWM of the run", "MB"),
                             ("sent", "sent before the cut", "MB"), ("cut", "time to the cut", "s")):
        values = [r[key] for r in runs]
        print(f"  {label:22} median {statistics.median(values):8.1f} {unit}  "
              f"(runs: {', '.join(f'{v:.1f}' for v in values)})")


if __name__ == "__main__":
    main()
