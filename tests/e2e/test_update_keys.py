# SPDX-License-Identifier: MIT
"""The update check against a local web server, and the keypad's hot keys, in the real program."""

import os
import socket
import subprocess
import time
import unittest

import rig
from case import E2ECase
from loopback import LoopbackServer

SITE = "https://perchly-blue.org"
DOWNLOAD_PAGE = SITE + "/download/Perchly/index.htm"
INTERVAL_MS = 1500  # the minute between attempts, shortened through the setting for tests
UPDATE_BUTTON = (196, 11)  # relative to the tab
PAGES = {0: {2: ("Three", "http://three.example.org/"), 6: ("Seven", "http://seven.example.org/")}}


class VersionServer:
    """Answers every request with one status and body; records when requests came."""

    def __init__(self, status=200, body=b"1.5", silent=False):
        self.requests = []
        self.status, self.body, self.silent = status, body, silent
        self._server = LoopbackServer(self._answer)
        self.url = self._server.url

    def _answer(self, request):
        self.requests.append((time.monotonic(), request.path))
        if self.silent:
            time.sleep(30)
            return
        request.send_response(self.status)
        request.send_header("Content-Type", "text/plain")
        request.send_header("Content-Length", str(len(self.body)))
        request.end_headers()
        request.wfile.write(self.body)

    def stop(self):
        self._server.stop()


class UpdateCheck(E2ECase):
    def start_with_server(self, server):
        self.addCleanup(server.stop)
        self.session.env["PERCHLY_VERSION_URL"] = server.url
        self.session.env["PERCHLY_TEST_UPDATE_INTERVAL_MS"] = str(INTERVAL_MS)
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        return prog, tab, bar, self.display.geometry(tab)

    def blinks(self, tab_g):
        """Waits until the update button has shown two pictures; returns the pixels seen."""
        x, y = tab_g.x + UPDATE_BUTTON[0], tab_g.y + UPDATE_BUTTON[1]
        seen = []
        rig.poll_until(lambda: len(set(seen)) > 1 or seen.append(self.display.pixel(x, y)), rig.PATIENCE)
        return seen

    def steady_button(self, tab_g):
        x, y = tab_g.x + UPDATE_BUTTON[0], tab_g.y + UPDATE_BUTTON[1]
        rig.settle(lambda: self.display.pixel(x, y), rig.PATIENCE, quiet=1.0, what="the update button")

    def update_pixels(self, tab_g, samples=8, pause=0.13):
        x, y = tab_g.x + UPDATE_BUTTON[0], tab_g.y + UPDATE_BUTTON[1]
        seen = []
        for _ in range(samples):
            seen.append(self.display.pixel(x, y))
            time.sleep(pause)
        return seen

    def test_this_version_ends_the_check_without_a_blink(self):
        server = VersionServer(body=b"1.5\n")
        prog, tab, bar, tab_g = self.start_with_server(server)
        rig.wait_for(lambda: server.requests, 10, "the version request")
        rig.wait_for(lambda: self.session.settings().get("upd") == "0", 5, '"upd" stored as 0')
        self.assertEqual(len(set(self.update_pixels(tab_g))), 1, "the button does not blink")
        time.sleep(3 * INTERVAL_MS / 1000)
        self.assertEqual(len(server.requests), 1, "no further request once answered")

    def test_another_version_blinks_and_yes_opens_the_download_page(self):
        server = VersionServer(body=b"1.6")
        prog, tab, bar, tab_g = self.start_with_server(server)
        rig.wait_for(lambda: server.requests, 10, "the version request")
        blinking = self.blinks(tab_g)
        self.display.screenshot("update-blinking")
        self.assertGreater(len(set(blinking)), 1, f"the button blinks: {blinking}")
        self.display.move(tab_g.x + UPDATE_BUTTON[0], tab_g.y + UPDATE_BUTTON[1])
        self.display.click()
        box = self.display.window(rig.QUESTION_TITLE, timeout=5)
        self.display.key_to(box, "Return")  # Yes is the default
        rig.wait_for(lambda: self.session.browser_calls(), 5, "the download page")
        self.assertEqual([c["args"] for c in self.session.browser_calls()], [[DOWNLOAD_PAGE]])
        self.display.move(tab_g.x + 100, tab_g.y + 40)
        self.steady_button(tab_g)
        self.assertEqual(len(set(self.update_pixels(tab_g))), 1, "the blinking stopped")
        self.assertEqual(self.session.settings().get("upd"), "0")

    def test_an_error_page_is_no_answer_and_the_next_attempt_follows(self):
        server = VersionServer(status=404, body=b"<html><body>Not found</body></html>")
        prog, tab, bar, tab_g = self.start_with_server(server)
        rig.wait_for(lambda: len(server.requests) >= 2, 10, "a second attempt")
        first, second = server.requests[0][0], server.requests[1][0]
        self.assertGreater(second - first, INTERVAL_MS / 1000 * 0.8, "one attempt an interval")
        self.assertEqual(len(set(self.update_pixels(tab_g))), 1, "no blink for an error page")
        self.assertEqual(self.session.settings().get("upd"), "1")

    def test_a_server_that_never_answers_does_not_hold_up_the_tab(self):
        server = VersionServer(silent=True)
        prog, tab, bar, tab_g = self.start_with_server(server)
        rig.wait_for(lambda: server.requests, 10, "the version request")
        # The request waits; the tab still closes and opens on clicks.
        self.click_strip(tab_g)
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 8, "the tab to close")
        self.open_by_click(tab, bar)

    def test_without_the_fetch_helper_the_check_is_skipped_quietly(self):
        server = VersionServer(body=b"1.6")
        self.addCleanup(server.stop)
        self.session.env["PERCHLY_VERSION_URL"] = server.url
        self.session.env["PERCHLY_TEST_UPDATE_INTERVAL_MS"] = str(INTERVAL_MS)
        folder = self.session.program_folder(rig.link_file(PAGES), fetch_helper=False)
        self.assertFalse(os.path.exists(os.path.join(folder, rig.FETCH_HELPER)))
        prog = self.start(folder=folder)
        tab, bar = self.windows_of(prog)
        self.assert_docked(tab, bar, 80)
        # Several attempts' worth of time: none reaches the server, and one line says why.
        rig.wait_for(lambda: "update check is skipped" in prog.log(), 10, "the line on stderr")
        time.sleep(3 * INTERVAL_MS / 1000)
        self.assertEqual(server.requests, [])
        self.assertEqual(prog.log().count("update check is skipped"), 1, prog.log())
        self.assertIn(rig.FETCH_HELPER, prog.log())
        self.assertEqual(self.display.windows(rig.QUESTION_TITLE), [], "no message box")
        self.assertEqual(self.session.settings().get("upd"), "1")
        # The program runs on: the tab opens, and the button does not blink.
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        self.assertEqual(len(set(self.update_pixels(tab_g))), 1, "no blink")
        self.assertTrue(prog.running())


class HotKeys(E2ECase):
    def setUp(self):
        super().setUp()
        self.typist = None

    def focus_elsewhere(self):
        if getattr(self, "typist", None):
            rig.run(["xdotool", "windowactivate", str(self.typist)], self.display.env, check=False)
            rig.poll_until(lambda: self.focused() == self.typist, 5)
            return self.typist
        other = subprocess.Popen(["display", "-title", "typist", "-geometry", "+100+100", "-size", "200x100",
                                  "xc:gray"], env=self.display.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        self.typist = self.display.window("typist")
        rig.run(["xdotool", "windowactivate", str(self.typist)], self.display.env, check=False)
        rig.poll_until(lambda: self.focused() == self.typist, 5)
        return self.typist

    def focused(self):
        out = subprocess.run(["xdotool", "getwindowfocus"], env=self.display.env, capture_output=True,
                             text=True, timeout=10)
        return int(out.stdout.strip() or 0)

    def key(self, name):
        rig.run(["xdotool", "key", name], self.display.env)

    def addresses(self):
        return [c["args"][0] for c in self.session.browser_calls()]

    def test_keypad_3_opens_slot_2_once_while_the_tab_is_open(self):
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGES))
        self.focus_elsewhere()
        self.key("KP_3")
        time.sleep(2.0)
        self.assertEqual(self.addresses(), [], "the closed tab ignores the keypad")

        self.open_by_click(tab, bar)
        self.focus_elsewhere()
        self.key("KP_3")
        rig.wait_for(self.addresses, 8, "slot 2's address")
        self.assertEqual(self.addresses(), ["http://three.example.org/"])
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 8, "the tab to close")

        # Again: the same key counts anew only after the reset (at most five seconds); a tap
        # before it is spent. So tap once a second until it fires again.
        self.open_by_click(tab, bar)
        for _ in range(12):
            self.key("KP_3")
            tapped = time.monotonic()
            while len(self.addresses()) < 2 and time.monotonic() - tapped < 1.0:
                time.sleep(0.02)
            if len(self.addresses()) == 2:
                break
        time.sleep(1.0)
        self.assertEqual(self.addresses(), ["http://three.example.org/"] * 2)

    def test_with_num_lock_off_the_keys_still_count(self):
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        self.focus_elsewhere()
        self.key("KP_Home")  # keypad 7 with Num Lock off
        rig.wait_for(self.addresses, 8, "slot 6's address")
        self.assertEqual(self.addresses(), ["http://seven.example.org/"])


if __name__ == "__main__":
    unittest.main()
