# SPDX-License-Identifier: MIT
"""The keys and the pointer as a person meets them: keypad digits typed into another program while
the tab is docked, a second click while a slot's action runs, the right button, a drag of the
grip over a taller screen beside the docking one, and a link dragged onto the docked strip and
let go some time later."""

import subprocess
import time
import unittest

import rig
import xdnd
from case import LEFT_SCREEN as LEFT, RIGHT_SCREEN as RIGHT, E2ECase, TwoScreensCase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {i: (f"Link {i}", f"http://link-{i}.example.org/") for i in range(6)}}  # 6 to 9 empty
LAMP = (170, 107)  # slot 0's lamp, in pixels of the open tab
DIALOG_W, DIALOG_H = 392, 89
HELP_PAGE = rig.SITE_ROOT + "/download/Perchly/help.htm"

STRIP_KEPT = 8  # of the strip's rows (the tab's rows 1 to 78), those kept on the docking screen


def address(slot):
    return PAGES[0][slot][1]


class Clicks(E2ECase):
    def addresses(self):
        return [c["args"][0] for c in self.session.browser_calls()]

    def dialogs(self):
        return [w for w in self.display.windows("Perchly")
                if (g := self.display.geometry(w)) and (g.w, g.h) == (DIALOG_W, DIALOG_H)]

    def open_tab(self, settings=SETTINGS):
        prog, tab, bar = self.start_docked(settings=settings, links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        return prog, tab, bar, self.display.geometry(tab)

    def click_at(self, x, y, button=1):
        self.display.move(x, y)
        time.sleep(0.1)
        self.display.click(button)

    def ends_docked_after_one_address(self, tab, bar, want):
        """The slot's address opens; the tab docks and stays docked, no second address opens."""
        rig.wait_for(self.addresses, 15, "the slot's address")
        docked = self.docked_geometry(80)
        self.watch(tab, lambda g: g == docked, 15, "the tab to dock")
        # Anything a second click set going has its pauses and slide to run; wait until nothing moves.
        tab_g, _ = rig.settle(lambda: self.geometries(tab, bar), 20, quiet=2.5, what="the windows' places")
        self.assertEqual(tab_g, docked, "the tab stays docked")
        self.assertEqual(self.addresses(), [want])
        self.assertEqual(self.dialogs(), [], "no add-link dialog")

    # --- where the docked tab starts --------------------------------------------------------
    def test_a_top_showing_only_the_cut_row_is_pulled_up_at_start(self):
        # 15345 twips: row 1023, the last of the screen, holds only the tab's row 0, which the
        # outline cuts away.
        prog = self.start(settings=dict(SETTINGS, poy=15345), links=rig.link_file(PAGES))
        tab, bar = self.windows_of(prog)
        want = rig.Geometry(rig.docked_x(), rig.SCREEN_H - rig.TAB_H_DOCKED, rig.TAB_W, rig.TAB_H_DOCKED, True)
        tab_g, _ = self.settled(tab, bar)
        self.assertEqual(tab_g, want)
        # The whole strip shows, and a click on it opens the tab.
        self.click_at(tab_g.x + 3, tab_g.y + 40)
        self.watch(tab, lambda g: g.x == rig.open_x(), 10, "the tab to open")

    # --- keypad digits typed elsewhere --------------------------------------------------------
    def test_keypad_digits_typed_into_another_program_open_nothing_when_the_tab_opens(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        other = subprocess.Popen(["display", "-title", "typist", "-geometry", "+100+100", "-size", "200x100",
                                  "xc:gray"], env=self.display.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        typist = self.display.window("typist")
        self.display.key_to(typist, "KP_1")
        rig.run(["xdotool", "key", "--delay", "150", "KP_2", "KP_1"], self.display.env)
        time.sleep(2)
        self.open_by_click(tab, bar)
        # A digit pressed now opens its slot (keypad 3, the third slot); the ones typed before would
        # have come first.
        rig.run(["xdotool", "key", "KP_3"], self.display.env)
        rig.wait_for(self.addresses, 15, "the third slot's address")
        self.assertEqual(self.addresses(), [address(2)])

    # --- a second click while a slot's action runs --------------------------------------------
    def test_a_double_click_on_a_slot_opens_its_page_once_and_docks(self):
        prog, tab, bar, tab_g = self.open_tab()
        self.display.move(*rig.slot_centre(tab_g, 3))
        time.sleep(0.1)
        rig.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"], self.display.env)
        self.ends_docked_after_one_address(tab, bar, address(3))

    def test_a_strip_click_after_a_slot_click_does_not_bring_the_tab_back(self):
        prog, tab, bar, tab_g = self.open_tab()
        self.click_at(*rig.slot_centre(tab_g, 2))
        self.click_at(tab_g.x + 3, tab_g.y + rig.STRIP[1] + rig.STRIP[3] // 2)
        self.ends_docked_after_one_address(tab, bar, address(2))

    def test_a_lamp_click_after_a_slot_click_opens_no_dialog(self):
        prog, tab, bar, tab_g = self.open_tab()
        self.click_at(*rig.slot_centre(tab_g, 1))
        self.click_at(tab_g.x + LAMP[0], tab_g.y + LAMP[1] + rig.SLOT_DY * 4)
        self.ends_docked_after_one_address(tab, bar, address(1))

    # --- the right and middle buttons ---------------------------------------------------------
    def test_right_and_middle_clicks_open_nothing(self):
        prog, tab, bar, tab_g = self.open_tab()
        help_x, help_y = rig.hotspot_centre(tab_g, rig.TAB_HELP)
        self.click_at(help_x, help_y, button=3)
        self.click_at(*rig.slot_centre(tab_g, 4), button=3)
        self.click_at(*rig.slot_centre(tab_g, 4), button=2)
        # A left click on Help afterwards: its page is the only one opened, the tab still out.
        self.click_at(help_x, help_y)
        rig.wait_for(self.addresses, 10, "the help page")
        self.assertEqual(self.addresses(), [HELP_PAGE])
        self.assertEqual(self.display.geometry(tab), self.open_geometry(80), "the tab stays open")


class TallerScreenBeside(TwoScreensCase):
    def test_a_drag_over_the_taller_screen_keeps_the_strip_on_the_docking_one(self):
        prog = self.start(settings=SETTINGS, links=rig.link_file(PAGES))
        tab, bar = self.windows_of(prog)
        right_edge = RIGHT[2] + RIGHT[0]
        rig.poll_until(lambda: (g := self.display.geometry(tab)) is not None and g.x == right_edge - 6, 10)
        tab_g = self.display.geometry(tab)
        self.display.move(tab_g.x + 3, tab_g.y + 40)
        self.display.click()
        open_x = rig.round_half_even((right_edge * rig.TWIPS - 91 - 81 * 37 - 20) / rig.TWIPS)
        self.watch(tab, lambda g: g.x == open_x and g.h == rig.TAB_H_OPEN, 10, "the open tab")
        tab_g = self.display.geometry(tab)
        # Down the grip, then across onto the left screen and down to its foot.
        gx, gy = rig.grip_centre(tab_g)
        self.press_and_release((gx, gy), (600, LEFT[1] - 2), steps=16)
        lowest = RIGHT[1] - STRIP_KEPT - 1  # the tab's row 0 is cut away; its rows 1 to 8 stay on
        tab_g, _ = self.settled(tab, bar)
        self.assertEqual(tab_g.y, lowest, f"the tab at {tab_g}")
        self.display.screenshot("clicks-drag-kept")
        self.assertEqual(self.session.settings().get("poy"), str(lowest * rig.TWIPS))


class DropOnTheStrip(E2ECase):
    def test_a_link_let_go_a_second_after_the_drag_opened_the_tab_is_taken(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        tab_g = self.display.geometry(tab)
        source = xdnd.DragSource(self.display.env["DISPLAY"],
                                 [("_NETSCAPE_URL", b"http://late.example.org/\nLate"),
                                  ("text/plain", b"http://late.example.org/")])
        self.addCleanup(source.close)
        x, y = tab_g.x + 3, tab_g.y + 40
        self.display.move(x, y)
        source.enter(tab)
        self.assertTrue(source.position(tab, x, y), "the docked strip takes the link")
        want = self.open_geometry(80)
        self.watch(tab, lambda g: g == want, 10, f"the open tab {want}")
        time.sleep(1)
        # The hand has not moved: the tab lies under it now.
        self.assertTrue(source.position(tab, x, y), "the open tab takes the link where the strip was")
        self.assertTrue(source.drop(tab), "the drop was taken")
        rig.wait_for(self.dialogs, 8, "the add-link dialog")
        dialog = self.dialogs()[0]
        self.display.key_to(dialog, "Return")
        rig.wait_for(lambda: not self.dialogs(), 5, "the dialog to close after OK")
        with open(f"{prog.folder}/data/links/plink.dat", "rb") as f:
            self.assertIn(b"url6=http://late.example.org/", f.read(), "the first empty slot has it")

    def test_a_link_from_the_strip_let_go_over_a_full_page_is_told_why_it_is_not_taken(self):
        full = {0: {i: (f"Link {i}", f"http://link-{i}.example.org/") for i in range(10)}}
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(full))
        path = f"{prog.folder}/data/links/plink.dat"
        with open(path, "rb") as f:
            before = f.read()
        tab_g = self.display.geometry(tab)
        source = xdnd.DragSource(self.display.env["DISPLAY"], [("text/plain", b"http://full.example.org/")])
        self.addCleanup(source.close)
        x, y = tab_g.x + 3, tab_g.y + 40
        self.display.move(x, y)
        source.enter(tab)
        source.position(tab, x, y)
        self.watch(tab, lambda g: g == self.open_geometry(80), 10, "the drag to open the tab")
        self.assertTrue(source.position(tab, x, y), "the drop is answered, not refused in silence")
        self.assertTrue(source.drop(tab))
        boxes = lambda: [w for w in self.display.windows(rig.QUESTION_TITLE) if w not in self.dialogs()]
        rig.wait_for(boxes, 8, "the message that the page has no empty slot")
        self.assertEqual(self.dialogs(), [], "no add-link dialog")
        self.display.key_to(boxes()[0], "Return")
        rig.wait_for(lambda: not boxes(), 5, "the message to close")
        with open(path, "rb") as f:
            self.assertEqual(f.read(), before, "nothing stored")

    def dialogs(self):
        return [w for w in self.display.windows("Perchly")
                if (g := self.display.geometry(w)) and (g.w, g.h) == (DIALOG_W, DIALOG_H)]


if __name__ == "__main__":
    unittest.main()
