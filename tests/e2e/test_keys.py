# SPDX-License-Identifier: MIT
"""The open tab worked from the keyboard: a click on the tab gives it the keys, Tab reaches a slot,
Enter opens it, Escape closes the tab; pointing opens the tab without taking the keyboard."""

import time
import unittest

import rig
from case import E2ECase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {0: ("One", "http://one.example.org/"), 2: ("Three", "http://three.example.org/")}}

# The frame lies two pixels round the control: a dark line outside, a light one inside, in the
# slots' two text colours.
FRAME_DARK, FRAME_LIGHT = (32, 57, 97), (208, 209, 212)


class Keys(E2ECase):
    def key(self, *names):
        rig.run(["xdotool", "key", "--delay", "80", *names], self.display.env)

    def addresses(self):
        return [c["args"][0] for c in self.session.browser_calls()]

    def frame_pixels(self, tab_g, i):
        """The pixels where slot i's frame is drawn: (outer line, inner line), half way along the top."""
        x = tab_g.x + rig.SLOT_X + rig.SLOT_W // 2
        y = tab_g.y + rig.SLOT_Y0 + rig.SLOT_DY * i - 2
        return self.display.pixel(x, y)[:3], self.display.pixel(x, y + 1)[:3]

    def test_a_click_gives_the_keys_tab_reaches_a_slot_and_enter_opens_it(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        self.typist()
        self.open_by_click(tab, bar)
        rig.wait_for(lambda: self.focused() == tab, 5, "the clicked tab to have the keyboard")
        tab_g = self.display.geometry(tab)
        before = self.frame_pixels(tab_g, 2)
        self.assertNotEqual(before, (FRAME_DARK, FRAME_LIGHT), "no frame before a key")

        self.key("Tab", "Down", "Down")
        rig.wait_for(lambda: self.frame_pixels(tab_g, 2) == (FRAME_DARK, FRAME_LIGHT), 3, "the frame on slot 2")
        self.assertNotEqual(self.frame_pixels(tab_g, 0), (FRAME_DARK, FRAME_LIGHT), "one frame only")
        self.display.screenshot("keys-frame")

        self.key("Return")
        rig.wait_for(self.addresses, 8, "slot 2's address")
        self.assertEqual(self.addresses(), ["http://three.example.org/"])
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 8, "the tab to close")

    def test_a_pointer_press_takes_the_frame_away(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        rig.wait_for(lambda: self.focused() == tab, 5, "the clicked tab to have the keyboard")
        tab_g = self.display.geometry(tab)
        before = self.frame_pixels(tab_g, 0)
        self.key("Tab")
        rig.wait_for(lambda: self.frame_pixels(tab_g, 0) == (FRAME_DARK, FRAME_LIGHT), 3, "the frame on slot 0")
        # A click on the skin below the slots: no control there.
        self.display.move(tab_g.x + 5, tab_g.y + 295)
        self.display.click()
        rig.wait_for(lambda: self.frame_pixels(tab_g, 0) == before, 3, "the frame gone")
        self.assertEqual(self.addresses(), [])

    def test_escape_closes_the_open_tab(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        rig.wait_for(lambda: self.focused() == tab, 5, "the clicked tab to have the keyboard")
        self.key("Escape")
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 8, "the tab to close")
        self.assertEqual(self.addresses(), [])

    def test_the_closed_tab_gives_the_keyboard_back(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        typist = self.typist()
        self.open_by_click(tab, bar)
        rig.wait_for(lambda: self.focused() == tab, 5, "the clicked tab to have the keyboard")
        self.key("Escape")
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 8, "the tab to close")
        rig.wait_for(lambda: self.focused() == typist, 3, "the typist to have the keyboard again")

    def test_a_click_on_the_base_bar_leaves_the_keyboard_where_it_was(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        typist = self.typist()
        bar_g = self.display.geometry(bar)
        self.display.move(*rig.hotspot_centre(bar_g, rig.BAR_CLICK_LEFT))
        self.display.click()
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 8, "the tab to close")
        rig.wait_for(lambda: self.focused() == typist, 3, "the typist to have the keyboard")

    def test_the_chord_brings_the_tab_out_with_the_keys_and_escape_gives_them_back(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        typist = self.typist()
        self.key("ctrl+alt+p")
        self.watch(tab, lambda g: g is not None and g.x == rig.open_x(), 10, "the tab to slide out")
        rig.wait_for(lambda: self.focused() == tab, 5, "the tab to have the keyboard")
        tab_g = self.display.geometry(tab)
        rig.wait_for(lambda: self.frame_pixels(tab_g, 0) == (FRAME_DARK, FRAME_LIGHT), 3, "the frame on slot 0")
        self.watch(tab, lambda g: g is not None and g.h == rig.TAB_H_OPEN, 10, "the tab grown to full height")
        self.key("Escape")
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 8, "the tab to close")
        rig.wait_for(lambda: self.focused() == typist, 3, "the typist to have the keyboard again")

        self.key("ctrl+alt+p")
        self.watch(tab, lambda g: g is not None and g.x == rig.open_x(), 10, "the tab to slide out again")
        rig.wait_for(lambda: self.focused() == tab, 5, "the tab to have the keyboard again")
        self.watch(tab, lambda g: g is not None and g.h == rig.TAB_H_OPEN, 10, "the tab grown again")
        self.key("Return")
        rig.wait_for(self.addresses, 8, "slot 0's address")
        self.assertEqual(self.addresses(), ["http://one.example.org/"])

    def test_pointing_opens_the_tab_and_leaves_the_keyboard_where_it_was(self):
        settings = dict(SETTINGS, mso=1)
        prog, tab, bar = self.start_docked(settings=settings, links=rig.link_file(PAGES))
        typist = self.typist()
        tab_g = self.display.geometry(tab)
        y = tab_g.y + rig.STRIP[1] + rig.STRIP[3] // 2
        self.display.glide(tab_g.x - 30, y, tab_g.x + 3, y, steps=4)
        self.watch(tab, lambda g: g is not None and g.x == rig.open_x(), 10, "the tab to slide out")
        self.display.move(400, 500)
        # The slide's end is where the tab would ask for the focus; the growth comes after it.
        self.watch(tab, lambda g: g is not None and g.h == rig.TAB_H_OPEN, 10, "the tab grown to full height")
        time.sleep(0.5)
        self.assertEqual(self.focused(), typist, "the typist keeps the keyboard")
        self.key("Tab", "Return", "Escape")
        time.sleep(2.5)
        self.assertEqual(self.addresses(), [], "the keys went to the typist")
        self.assertEqual(self.display.geometry(tab).x, rig.open_x(), "Escape went to the typist too")

    def test_the_keypad_keys_keep_their_slots_while_the_tab_has_the_keyboard(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        rig.wait_for(lambda: self.focused() == tab, 5, "the clicked tab to have the keyboard")
        self.key("Tab")
        self.key("KP_3")
        rig.wait_for(self.addresses, 8, "slot 2's address")
        time.sleep(1.0)
        self.assertEqual(self.addresses(), ["http://three.example.org/"])

    def test_the_keypad_arrows_with_num_lock_off_are_the_hot_keys_not_moves(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        rig.wait_for(lambda: self.focused() == tab, 5, "the clicked tab to have the keyboard")
        tab_g = self.display.geometry(tab)
        self.key("Tab", "Down", "Down")
        framed = (FRAME_DARK, FRAME_LIGHT)
        rig.wait_for(lambda: self.frame_pixels(tab_g, 2) == framed, 3, "the frame on slot 2")
        # Keypad 8 and 6 with Num Lock off: the empty slots 7 and 5 (nothing opens), no move.
        self.key("KP_Up", "KP_Right")
        time.sleep(1.0)
        self.assertEqual(self.frame_pixels(tab_g, 2), framed, "the frame stays on slot 2")
        self.assertEqual(self.addresses(), [])


if __name__ == "__main__":
    unittest.main()
