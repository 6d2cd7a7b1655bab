"""The program as a screen reader meets it, over a real accessibility bus: the tab's controls by
name, role and state, docked and open, and their actions. Run under dbus-run-session (see
CMakeLists.txt): at-spi's bus launcher is started by the private session bus on demand."""

import os
import time
import unittest

import dbus

import rig
from case import E2ECase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {0: ("One", "http://one.example.org/"), 2: ("Three", "http://three.example.org/")}}

ACCESSIBLE = "org.a11y.atspi.Accessible"
ACTION = "org.a11y.atspi.Action"
PROPERTIES = "org.freedesktop.DBus.Properties"
ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
# AT-SPI's state numbers (atspi-constants.h).
CHECKED, SHOWING, VISIBLE = 4, 25, 30
# A tool waits this long for an answer; the program must answer well before.
CALL_TIMEOUT = 20


class Bus:
    """A small AT-SPI client: the accessibility bus, found through the session bus."""

    def __init__(self):
        session = dbus.SessionBus()
        launcher = session.get_object("org.a11y.Bus", "/org/a11y/bus")
        address = launcher.GetAddress(dbus_interface="org.a11y.Bus", timeout=CALL_TIMEOUT)
        self.bus = dbus.bus.BusConnection(str(address))

    def close(self):
        self.bus.close()

    def _object(self, ref):
        return self.bus.get_object(ref[0], ref[1], introspect=False)

    def name(self, ref):
        return str(self._object(ref).Get(ACCESSIBLE, "Name", dbus_interface=PROPERTIES, timeout=CALL_TIMEOUT))

    def role(self, ref):
        return str(self._object(ref).GetRoleName(dbus_interface=ACCESSIBLE, timeout=CALL_TIMEOUT))

    def states(self, ref):
        words = self._object(ref).GetState(dbus_interface=ACCESSIBLE, timeout=CALL_TIMEOUT)
        return {32 * i + bit for i, word in enumerate(words) for bit in range(32) if int(word) >> bit & 1}

    def children(self, ref):
        found = self._object(ref).GetChildren(dbus_interface=ACCESSIBLE, timeout=CALL_TIMEOUT)
        return [(str(bus), str(path)) for bus, path in found]

    def actions(self, ref):
        found = self._object(ref).GetActions(dbus_interface=ACTION, timeout=CALL_TIMEOUT)
        return [str(a[0]) for a in found]

    def do_action(self, ref, index=0):
        return bool(self._object(ref).DoAction(index, dbus_interface=ACTION, timeout=CALL_TIMEOUT))

    def application(self, name):
        for app in self.children(ROOT):
            try:
                if self.name(app) == name:
                    return app
            except dbus.DBusException:
                continue  # an application that ended meanwhile
        return None


class Accessibility(E2ECase):
    @classmethod
    def setUpClass(cls):
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise RuntimeError("no session bus: run this module under dbus-run-session")
        super().setUpClass()

    def setUp(self):
        super().setUp()
        self.a11y = Bus()
        self.addCleanup(self.a11y.close)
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

    def control(self, name, timeout=5):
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
        time.sleep(0.5)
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
        rig.wait_for(lambda: self.session.settings().get("sdo") == "0", 5, '"sdo" stored as 0')
        sound = self.control("Sound: off")
        self.assertNotIn(CHECKED, self.a11y.states(sound))

    def test_exit_answers_at_once_and_then_asks(self):
        prog, tab, bar = self.start_program()
        self.open_by_click(tab, bar)
        exit_button = self.control("Exit")
        # The call returns before anyone has answered the question (a blocked call would time out).
        try:
            self.a11y.do_action(exit_button, self.a11y.actions(exit_button).index("Press"))
        except dbus.DBusException as e:
            self.fail(f"the Exit action did not answer: {e.get_dbus_name()}")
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
