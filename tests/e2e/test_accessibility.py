# SPDX-License-Identifier: MIT
"""The program as a screen reader meets it, over a real accessibility bus: the tab's controls by
name, role and state, docked and open, and their actions. Run under dbus-run-session (see
CMakeLists.txt): at-spi's bus launcher is started by the private session bus on demand."""

import os
import shutil
import tempfile
import time
import unittest

import pyatspi
from gi.repository import Atspi, Gio, GLib

import rig
from case import E2ECase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {0: ("One", "http://one.example.org/"), 2: ("Three", "http://three.example.org/")}}

CHECKED, SHOWING, VISIBLE = pyatspi.STATE_CHECKED, pyatspi.STATE_SHOWING, pyatspi.STATE_VISIBLE
# A tool waits this long for an answer (milliseconds); the program must answer well before.
CALL_TIMEOUT_MS = 20000


class Bus:
    """A small AT-SPI client (pyatspi). It forgets what it kept of an object before each question,
    so every answer is the program's own at that moment."""

    def __init__(self):
        Atspi.set_timeout(CALL_TIMEOUT_MS, CALL_TIMEOUT_MS)
        self.desktop = pyatspi.Registry.getDesktop(0)

    @staticmethod
    def fresh(acc):
        acc.clear_cache()
        return acc

    def name(self, acc):
        return self.fresh(acc).get_name() or ""

    def role(self, acc):
        return self.fresh(acc).getRoleName()

    def states(self, acc):
        return set(self.fresh(acc).getState().getStates())

    def children(self, acc):
        acc = self.fresh(acc)
        return [c for c in (acc.getChildAtIndex(i) for i in range(acc.get_child_count())) if c is not None]

    def actions(self, acc):
        action = acc.queryAction()
        return [action.getName(i) for i in range(action.nActions)]

    def do_action(self, acc, index=0):
        return bool(acc.queryAction().doAction(index))

    def application(self, name):
        for app in self.children(self.desktop):
            try:
                if self.name(app) == name:
                    return app
            except GLib.GError:
                continue  # an application that ended meanwhile
        return None


class Accessibility(E2ECase):
    @classmethod
    def setUpClass(cls):
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise RuntimeError("no session bus: run this module under dbus-run-session")
        super().setUpClass()
        # The accessibility bus's socket goes in the runtime or the cache folder of the session
        # bus's environment, as root ~/.cache/at-spi/bus, shared by every run on the machine: a
        # second run's bus would take over the programs this one starts.
        runtime = tempfile.mkdtemp(prefix="perchly-a11y-")
        cls.addClassCleanup(shutil.rmtree, runtime, ignore_errors=True)
        Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment",
            GLib.Variant("(a{ss})", ({"XDG_RUNTIME_DIR": runtime, "XDG_CACHE_HOME": runtime},)), None, Gio.DBusCallFlags.NONE, -1, None)

    def setUp(self):
        super().setUp()
        self.a11y = Bus()
        self.session.env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
        self.session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"

    # --- the tree -----------------------------------------------------------------------
    def app(self):
        return rig.wait_for(lambda: self.a11y.application(rig.TAB_TITLE), 15, "the program on the bus")

    def window_named(self, name, timeout=10):
        def find():
            for w in self.a11y.children(self.app()):
                if self.a11y.name(w) == name:
                    return w
            return None
        return rig.wait_for(find, timeout, f"the window {name!r} on the bus")

    def windows_with_role(self, role):
        return [w for w in self.a11y.children(self.app()) if self.a11y.role(w) == role]

    def controls(self):
        """{name: reference} of the tab's controls."""
        tab = self.window_named(rig.TAB_TITLE)
        return {self.a11y.name(c): c for c in self.a11y.children(tab)}

    def control(self, name, timeout=10):
        return rig.wait_for(lambda: self.controls().get(name), timeout, f"the control {name!r}")

    def shown_names(self):
        return sorted(n for n, c in self.controls().items() if SHOWING in self.a11y.states(c))

    def addresses(self):
        return [c["args"][0] for c in self.session.browser_calls()]

    def question_boxes(self):
        return [w for w in self.display.windows(rig.QUESTION_TITLE)
                if (g := self.display.geometry(w)) and g.viewable]

    def start_program(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        self.app()
        return prog, tab, bar

    # --- the tests ----------------------------------------------------------------------
    def test_the_tree_names_roles_and_states_docked_and_open(self):
        prog, tab, bar = self.start_program()
        controls = self.controls()
        self.assertEqual(len(controls), 40, sorted(controls))
        expected = {
            "Slot 1: One": ("link", False),
            "Slot 2: empty": ("push button", False),
            "Edit slot 1": ("push button", False),
            "Page 1": ("push button", True),
            "Stay on top: on": ("check box", True),
            "Sound: on": ("check box", True),
            "Open on pointing: off": ("check box", False),
            "Exit": ("push button", False),
            "Help": ("link", False),
        }
        for name, (role, checked) in expected.items():
            with self.subTest(control=name):
                self.assertIn(name, controls)
                self.assertEqual(self.a11y.role(controls[name]), role)
                self.assertEqual(CHECKED in self.a11y.states(controls[name]), checked)
        # Docked, only the strip is on the screen.
        for name, c in controls.items():
            states = self.a11y.states(c)
            self.assertNotIn(SHOWING, states, f"{name} showing while docked")
            self.assertNotIn(VISIBLE, states, f"{name} visible while docked")

        self.open_by_click(tab, bar)
        rig.wait_for(lambda: len(self.shown_names()) == len(controls), 10, "every control showing")
        for name, c in self.controls().items():
            states = self.a11y.states(c)
            self.assertIn(SHOWING, states, f"{name} showing on the open tab")
            self.assertIn(VISIBLE, states, f"{name} visible on the open tab")

    def test_a_slot_pressed_while_docked_does_nothing(self):
        prog, tab, bar = self.start_program()
        slot = self.control("Slot 1: One")
        self.assertIn("Press", self.a11y.actions(slot))
        self.a11y.do_action(slot, self.a11y.actions(slot).index("Press"))
        time.sleep(3.0)  # a slot's click would have slid the tab out and in again by now
        self.assertEqual(self.display.geometry(tab).x, rig.docked_x(), "the tab stays docked")
        self.assertEqual(self.addresses(), [], "no link opened")

    def test_a_slot_pressed_on_the_open_tab_opens_its_link(self):
        prog, tab, bar = self.start_program()
        self.open_by_click(tab, bar)
        slot = self.control("Slot 3: Three")
        self.a11y.do_action(slot, self.a11y.actions(slot).index("Press"))
        rig.wait_for(self.addresses, 10, "slot 3's address")
        self.assertEqual(self.addresses(), ["http://three.example.org/"])
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 10, "the tab to slide in")

    def test_an_option_toggled_stores_and_says_its_new_state(self):
        prog, tab, bar = self.start_program()
        self.open_by_click(tab, bar)
        sound = self.control("Sound: on")
        self.assertIn("Toggle", self.a11y.actions(sound))
        self.a11y.do_action(sound, self.a11y.actions(sound).index("Toggle"))
        rig.wait_for(lambda: self.session.settings().get("sdo") == "0", 10, '"sdo" stored as 0')
        sound = self.control("Sound: off")
        self.assertNotIn(CHECKED, self.a11y.states(sound))

    def test_exit_answers_at_once_and_then_asks(self):
        prog, tab, bar = self.start_program()
        self.open_by_click(tab, bar)
        exit_button = self.control("Exit")
        # The call returns before anyone has answered the question (a blocked call would time out).
        try:
            self.a11y.do_action(exit_button, self.a11y.actions(exit_button).index("Press"))
        except GLib.GError as e:
            self.fail(f"the Exit action did not answer: {e.message}")
        box = rig.wait_for(self.question_boxes, 10, "the exit question")[0]
        self.display.key_to(box, "Escape")
        rig.wait_for(lambda: not self.question_boxes(), 10, "the question to close")
        time.sleep(0.5)
        self.assertTrue(prog.running(), "No kept the program")

    def test_the_add_link_dialog_is_a_dialog(self):
        prog, tab, bar = self.start_program()
        self.open_by_click(tab, bar)
        self.assertEqual(self.windows_with_role("dialog"), [], "no dialog yet")
        lamp = self.control("Add a link to slot 2")
        self.a11y.do_action(lamp, self.a11y.actions(lamp).index("Press"))
        found = rig.wait_for(lambda: self.windows_with_role("dialog"), 10, "a window with the dialog role")
        names = sorted(self.a11y.name(c) for c in self.a11y.children(found[0]))
        for name in ("Cancel", "Link name", "OK", "Web address"):
            self.assertIn(name, names)


if __name__ == "__main__":
    unittest.main()
