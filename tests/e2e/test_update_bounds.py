# SPDX-License-Identifier: MIT
"""The update check of the real program against an answer that never ends: a server that trickles
its answer a byte at a time is cut off at the attempt's deadline, and the next attempt goes ahead."""

import threading
import time
import unittest

import rig
from case import E2ECase
from loopback import LoopbackServer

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
        self._server = LoopbackServer(self._answer)
        self.url = self._server.url

    def _answer(self, request):
        self.requests.append(time.monotonic())
        first = len(self.requests) == 1
        body = b"1" * TRICKLE_BYTES if first else b"1.6"
        request.send_response(200)
        request.send_header("Content-Type", "text/plain")
        request.send_header("Content-Length", str(len(body)))
        request.end_headers()
        if not first:
            request.wfile.write(body)
            return
        try:
            for byte in body:
                if self.stopping.wait(TRICKLE_PAUSE):
                    return
                request.wfile.write(bytes([byte]))
                request.wfile.flush()
                self.trickled += 1
        except OSError:
            self.hung_up.set()
        request.close_connection = True

    def stop(self):
        self.stopping.set()
        self._server.stop()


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
