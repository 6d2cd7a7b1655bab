# SPDX-License-Identifier: MIT
"""The add-link dialog from the keyboard: Enter works the focused button, and the keyboard comes
back to the open tab when the dialog closes, until the tab slides in."""

import os
import time
import unittest

import rig
from case import E2ECase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {0: ("One", "http://one.example.org/")}}
LAMP_X, LAMP_Y0 = 170, 107  # relative to the tab


class DialogKeys(E2ECase):
    def key(self, *names):
        rig.run(["xdotool", "key", "--delay", "120", *names], self.display.env)

    def type(self, text):
        rig.run(["xdotool", "type", "--delay", "20", text], self.display.env)

    def link_file(self, prog):
        with open(os.path.join(prog.folder, "data", "links", "plink.dat"), "rb") as f:
            return f.read()

    def open_dialog_by_click(self, tab, bar, slot):
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        self.display.move(tab_g.x + LAMP_X, tab_g.y + LAMP_Y0 + 20 * slot)
        time.sleep(0.2)
        self.display.click()
        dialog = rig.wait_for(self.dialogs, 10, "the add-link dialog")[0]
        rig.wait_for(lambda: self.focused() == dialog, 10, "the dialog to have the keyboard")
        return dialog

    # --- Enter ----------------------------------------------------------------------------
    def test_enter_on_cancel_cancels(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        before = self.link_file(prog)
        self.open_dialog_by_click(tab, bar, 1)
        # The address box has the keyboard; Tab goes on to the name, OK and Cancel.
        self.type("http://two.example.org/")
        self.key("Tab")
        self.type("Two")
        self.key("Tab", "Tab", "Return")
        rig.wait_for(lambda: not self.dialogs(), 10, "the dialog to close")
        time.sleep(1.0)
        self.assertEqual(self.link_file(prog), before, "Cancel wrote nothing")

    def test_enter_on_ok_and_in_a_box_saves(self):
        for tabs in (("Tab",), ()):
            with self.subTest(after_the_name=tabs or "none"):
                session = self.new_session()
                prog = self.start(settings=SETTINGS, links=rig.link_file(PAGES), session=session)
                try:
                    tab, bar = self.windows_of(prog)
                    self.open_dialog_by_click(tab, bar, 1)
                    self.type("http://two.example.org/")
                    self.key("Tab")
                    self.type("Two")
                    if tabs:
                        self.key(*tabs)
                    self.key("Return")
                    rig.wait_for(lambda: not self.dialogs(), 10, "the dialog to close")
                    rig.wait_for(lambda: b"url1=http://two.example.org/" in self.link_file(prog), 5,
                                 "the link written")
                finally:
                    prog.stop()  # the next case starts its own instance on the same screen

    # --- the keyboard's return ------------------------------------------------------------
    def summon_dialog(self, tab):
        self.key("ctrl+alt+p")
        self.watch(tab, lambda g: g is not None and g.x == rig.open_x(), 10, "the tab to slide out")
        rig.wait_for(lambda: self.focused() == tab, 10, "the tab to have the keyboard")
        self.watch(tab, lambda g: g == self.open_geometry(80), 10, "the tab grown to its full height")
        self.key("Right", "Return")  # slot 1's lamp
        dialog = rig.wait_for(self.dialogs, 10, "the add-link dialog")[0]
        rig.wait_for(lambda: self.focused() == dialog, 10, "the dialog to have the keyboard")

    def test_the_keyboard_comes_back_to_the_tab_when_the_dialog_closes(self):
        for closing in ("Escape", "Return"):  # Return: OK on the filled dialog
            with self.subTest(closing=closing):
                session = self.new_session()
                prog = self.start(settings=SETTINGS, links=rig.link_file(PAGES), session=session)
                try:
                    tab, bar = self.windows_of(prog)
                    self.settled(tab, bar)
                    typist = self.typist()
                    self.summon_dialog(tab)
                    self.key(closing)
                    rig.wait_for(lambda: not self.dialogs(), 10, "the dialog to close")
                    rig.wait_for(lambda: self.focused() == tab, 10, "the tab to have the keyboard again")
                    time.sleep(0.5)
                    self.assertEqual(self.display.geometry(tab).x, rig.open_x(), "the tab stays open")
                    self.assertEqual(self.focused(), tab, "the tab keeps the keyboard")
                    # The next key is the tab's: Escape slides it in, and the typist has the keys again.
                    self.key("Escape")
                    self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 10, "the tab to slide in")
                    rig.wait_for(lambda: self.focused() == typist, 10, "the typist to have the keyboard again")
                finally:
                    prog.stop()  # the next case starts its own instance and typist on the same screen
                    for w in self.display.windows("typist"):
                        rig.run(["xdotool", "windowkill", str(w)], self.display.env, check=False)


if __name__ == "__main__":
    unittest.main()
