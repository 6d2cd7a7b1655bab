# SPDX-License-Identifier: MIT
"""The update check of the real program against an answer that never ends: a server that trickles
its answer a byte at a time is cut off at the attempt's deadline, and the next attempt goes ahead."""

import http.server
import threading
import time
import unittest

import rig
from case import E2ECase

INTERVAL_MS = 1500  # the minute between attempts, shortened for the tests
TRICKLE_BYTES = 1000
TRICKLE_PAUSE = 0.5  # the whole trickle would take 500 s


class TricklingServer:
    """The first request gets a byte of its answer every TRICKLE_PAUSE seconds until the program
    hangs up; the later ones get "1.6" at once."""

    def __init__(self):
        self.requests = []
        self.trickled = 0
        self.hung_up = threading.Event()
        self.stopping = threading.Event()
        outer = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                outer.requests.append(time.monotonic())
                first = len(outer.requests) == 1
                body = b"1" * TRICKLE_BYTES if first else b"1.6"
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if not first:
                    self.wfile.write(body)
                    return
                try:
                    for byte in body:
                        if outer.stopping.wait(TRICKLE_PAUSE):
                            return
                        self.wfile.write(bytes([byte]))
                        self.wfile.flush()
                        outer.trickled += 1
                except OSError:
                    outer.hung_up.set()
                self.close_connection = True

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/download/Perchly/version"

    def stop(self):
        self.stopping.set()
        self.server.shutdown()
        self.server.server_close()


class UpdateBounds(E2ECase):
    def test_a_trickling_answer_is_cut_off_and_the_next_attempt_answers(self):
        server = TricklingServer()
        self.addCleanup(server.stop)
        self.session.env["PERCHLY_VERSION_URL"] = server.url
        self.session.env["PERCHLY_TEST_UPDATE_INTERVAL_MS"] = str(INTERVAL_MS)
        self.start_docked()
        rig.wait_for(lambda: len(server.requests) >= 2, 90,
                     "a second attempt while the first answer still trickles in")
        # The second attempt's answer names another version: the check is done.
        rig.wait_for(lambda: self.session.settings().get("upd") == "0", 20, '"upd" stored as 0')
        rig.wait_for(server.hung_up.is_set, 20, "the program to hang up on the trickle")
        self.assertLess(server.trickled, TRICKLE_BYTES)


if __name__ == "__main__":
    unittest.main()
