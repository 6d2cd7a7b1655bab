# SPDX-License-Identifier: MIT
"""No program the tests start reaches outside the machine: its update check asks the session's
recorder on the loopback, and an attempt at any other address shows up there and fails the test."""

import unittest
import urllib.parse

import rig
from case import E2ECase

INTERVAL_MS = 1000  # the minute between attempts, shortened for the tests


class Addresses(E2ECase):
    def test_the_update_check_asks_the_sessions_recorder(self):
        self.session.env["PERCHLY_TEST_UPDATE_INTERVAL_MS"] = str(INTERVAL_MS)
        prog = self.start()
        self.windows_of(prog)
        recorder = self.session.addresses
        rig.wait_for(recorder.requests, 30, "the version request at the session's recorder")
        self.assertEqual(recorder.requests()[0], ("GET", "/download/Perchly/version", recorder.own))
        self.assertEqual(recorder.foreign(), [])

    def test_a_program_left_with_its_built_in_site_is_caught(self):
        # What a test or a benchmark that lost the version address would start.
        del self.session.env["PERCHLY_VERSION_URL"]
        with self.assertRaises(AssertionError):
            self.start()
        # Started all the same, its attempt at the site reaches the recorder, not the site.
        self.session.env["PERCHLY_TEST_UPDATE_INTERVAL_MS"] = str(INTERVAL_MS)
        self.session.check_version_address = lambda: None
        prog = self.start()
        self.windows_of(prog)
        recorder = self.session.addresses
        rig.wait_for(recorder.foreign, 30, "the attempt at the built-in site, at the recorder")
        site = urllib.parse.urlsplit(rig.SITE_ROOT).hostname
        self.assertTrue(any(site in target or site in host for _, target, host in recorder.foreign()),
                        recorder.foreign())
        with self.assertRaises(AssertionError):
            self.session.check_stayed_local()
        # The attempt was meant: the session ends clean.
        prog.stop()
        recorder.forget()


if __name__ == "__main__":
    unittest.main()
