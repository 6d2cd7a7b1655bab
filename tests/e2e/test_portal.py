# SPDX-License-Identifier: MIT
"""Global keys through the desktop's shortcut service: a private session bus with a portal of the
tests' own (fake_portal.py). The tab binds its eleven shortcuts there; an activation does what
the keypad does (only while open, once per press); a portal that refuses, answers nonsense or
goes away leaves the keypad and the chord to X11, with one line on stderr."""

import json
import os
import subprocess
import time
import unittest

import rig
from case import E2ECase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {0: ("One", "http://one.example.org/"), 2: ("Three", "http://three.example.org/")}}
FAKE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_portal.py")
TOLD = "the desktop's global shortcuts cannot be used"


class Portal(E2ECase):
    def bus_and_portal(self, mode):
        """A private session bus with the fake portal on it, in the session's environment."""
        daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                  stdout=subprocess.PIPE, text=True, env=self.session.env)
        self.addCleanup(rig.stop_process, daemon)
        self.addCleanup(daemon.stdout.close)
        address = daemon.stdout.readline().strip()
        self.assertTrue(address, "the bus gave no address")
        self.session.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.portal_log = os.path.join(self.session.root, "portal.jsonl")
        portal = subprocess.Popen([rig.python3(), FAKE, mode, self.portal_log], stdout=subprocess.PIPE, text=True,
                                  env=self.session.env)
        self.addCleanup(rig.stop_process, portal)
        self.addCleanup(portal.stdout.close)
        self.assertEqual(portal.stdout.readline().strip(), "ready")
        self.portal = portal

    def calls(self, name=None):
        try:
            with open(self.portal_log) as f:
                entries = [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []
        return [e for e in entries if name is None or e["call"] == name]

    def order(self, method, *args):
        rig.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.portal.Desktop",
                 "/org/freedesktop/portal/desktop", f"org.perchly.Test.{method}", *[f"string:{a}" for a in args]],
                self.session.env)

    def press(self, shortcut):
        self.order("Press", shortcut)
        time.sleep(0.1)
        self.order("Release", shortcut)

    def addresses(self):
        return [c["args"][0] for c in self.session.browser_calls()]

    def start_tab(self):
        return self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))

    def key(self, *names):
        rig.run(["xdotool", "key", "--delay", "120", *names], self.display.env)

    def assert_keypad_from_x11(self, tab, bar):
        """Told once, and the X11 keypad works: the tab is not left without its keys."""
        prog = self.session.programs[-1]
        rig.wait_for(lambda: TOLD in prog.log(), 15, "the line on stderr")
        self.open_by_click(tab, bar)
        time.sleep(1.5)
        self.key("KP_1")
        rig.wait_for(lambda: self.addresses() == ["http://one.example.org/"], 10, "keypad 1 through X11")
        self.assertEqual(prog.log().count(TOLD), 1, prog.log())
        self.assertTrue(prog.running())

    def test_the_shortcuts_are_bound_and_open_slot_3_opens_once_and_only_while_open(self):
        self.bus_and_portal("ok")
        prog, tab, bar = self.start_tab()
        bound = rig.wait_for(lambda: self.calls("BindShortcuts"), 15, "the shortcuts bound")
        shortcuts = bound[0]["shortcuts"]
        expected = [{"id": f"open-slot-{n}", "description": f"Open slot {n}", "trigger": f"KP_{n % 10}"}
                    for n in range(1, 11)]
        expected.append({"id": "show-keyboard", "description": "Show the tab for the keyboard",
                         "trigger": "CTRL+ALT+p"})
        self.assertEqual(shortcuts, expected)
        self.assertEqual([c["app_id"] for c in self.calls("Register")], ["org.perchly_blue.PerchlyBlue"])
        self.assertLess(self.calls().index(self.calls("Register")[0]), self.calls().index(self.calls("CreateSession")[0]))
        time.sleep(0.5)

        # Docked: nothing.
        self.press("open-slot-3")
        time.sleep(2.0)
        self.assertEqual(self.addresses(), [])
        self.assertEqual(self.display.geometry(tab), self.docked_geometry(80))

        self.open_by_click(tab, bar)
        time.sleep(1.5)
        # Another session's activation is not ours.
        self.order("PressElsewhere", "open-slot-3")
        time.sleep(3.5)  # longer than a slot's click: its pause, the slide, the pause
        self.assertEqual(self.addresses(), [])
        self.assertEqual(self.display.geometry(tab), self.open_geometry(80), "the tab stays open")
        self.press("open-slot-3")
        rig.wait_for(lambda: self.addresses() == ["http://three.example.org/"], 10, "slot 3 opened")
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 10, "the tab to slide in")
        time.sleep(1.5)
        self.assertEqual(self.addresses(), ["http://three.example.org/"], "once")

        # The X11 keypad is not heard beside the portal: no double opening.
        self.open_by_click(tab, bar)
        time.sleep(1.5)
        self.key("KP_1")
        time.sleep(2.0)
        self.assertEqual(self.addresses(), ["http://three.example.org/"])
        self.assertNotIn(TOLD, prog.log())

    def test_the_keyboard_shortcut_brings_the_tab_out(self):
        self.bus_and_portal("ok")
        prog, tab, bar = self.start_tab()
        rig.wait_for(lambda: self.calls("BindShortcuts"), 15, "the shortcuts bound")
        time.sleep(0.5)
        self.press("show-keyboard")
        self.watch(tab, lambda g: g is not None and g.x == rig.open_x(), 10, "the tab to slide out")

    def test_a_portal_that_refuses_leaves_the_keys_to_x11(self):
        self.bus_and_portal("refuse")
        prog, tab, bar = self.start_tab()
        self.assert_keypad_from_x11(tab, bar)

    def test_a_portal_that_answers_nonsense_leaves_the_keys_to_x11(self):
        self.bus_and_portal("junk")
        prog, tab, bar = self.start_tab()
        self.assert_keypad_from_x11(tab, bar)

    def test_a_portal_that_names_its_session_by_nonsense_leaves_the_keys_to_x11(self):
        self.bus_and_portal("junk-session")
        prog, tab, bar = self.start_tab()
        self.assert_keypad_from_x11(tab, bar)
        self.assertEqual(self.calls("BindShortcuts"), [])

    def test_a_portal_that_goes_away_leaves_the_keys_to_x11(self):
        self.bus_and_portal("ok")
        prog, tab, bar = self.start_tab()
        rig.wait_for(lambda: self.calls("BindShortcuts"), 15, "the shortcuts bound")
        time.sleep(0.5)
        self.assertNotIn(TOLD, prog.log())
        self.order("Quit")
        self.assert_keypad_from_x11(tab, bar)

    def test_a_portal_without_global_shortcuts_leaves_the_keys_to_x11_at_once(self):
        self.bus_and_portal("without")
        prog, tab, bar = self.start_tab()
        rig.wait_for(lambda: self.calls("Get"), 15, "the portal asked")
        self.open_by_click(tab, bar)
        time.sleep(1.5)
        self.key("KP_1")
        rig.wait_for(lambda: self.addresses() == ["http://one.example.org/"], 10, "keypad 1 through X11")
        self.assertNotIn(TOLD, prog.log())
        # Nothing of the shortcuts' code came into the program.
        with open(f"/proc/{prog.proc.pid}/maps") as f:
            loaded = rig.SHORTCUTS_MODULE in f.read()
        self.assertFalse(loaded, "the shortcuts' module was loaded")
        self.assertEqual([c["call"] for c in self.calls()], ["Get"])

    def test_without_a_portal_the_keypad_is_x11s_and_nothing_is_said(self):
        daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                  stdout=subprocess.PIPE, text=True, env=self.session.env)
        self.addCleanup(rig.stop_process, daemon)
        self.addCleanup(daemon.stdout.close)
        self.session.env["DBUS_SESSION_BUS_ADDRESS"] = daemon.stdout.readline().strip()
        prog, tab, bar = self.start_tab()
        self.open_by_click(tab, bar)
        time.sleep(1.5)
        self.key("KP_1")
        rig.wait_for(lambda: self.addresses() == ["http://one.example.org/"], 10, "keypad 1 through X11")
        self.assertNotIn(TOLD, prog.log())


if __name__ == "__main__":
    unittest.main()
