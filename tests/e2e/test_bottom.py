# SPDX-License-Identifier: MIT
"""A tab docked low on the screen grows past the bottom edge when it opens: it stays where the
program put it, and a slot under a resting pointer keeps its highlight."""

import time
import unittest

import rig
from case import E2ECase, changed_fraction

SETTINGS = {"skn": 1, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {i: (f"Link {i}", f"https://link-{i}.example.org/") for i in range(10)}}

# (stored poy, the slot to rest the pointer on: the lowest slot wholly on the screen, if any)
CASES = [
    (14000, None),  # top at 933 px: the panel starts below the screen's last row
    (13500, 0),     # top at 900 px: slot 0 is the only slot wholly on the screen
]


class LowOnTheScreen(E2ECase):
    def test_the_open_tab_stays_where_the_program_put_it(self):
        for poy, slot in CASES:
            with self.subTest(poy=poy):
                session = self.new_session()
                prog, tab, bar = self.start_docked(settings=dict(SETTINGS, poy=poy),
                                                   links=rig.link_file(PAGES), poy=poy, session=session)
                try:
                    tab_g, bar_g = self.open_low(tab, bar, poy)
                    if slot is not None:
                        self.assert_highlight_stays(tab_g, slot, f"poy{poy}")
                finally:
                    prog.stop()  # the next case starts its own instance on the same screen

    def open_low(self, tab, bar, poy):
        self.click_strip(self.display.geometry(tab))
        self.watch(tab, lambda g: g.h == rig.TAB_H_OPEN, 10, "the tab to open")
        self.display.move(400, 500)
        want = self.open_places(poy)
        tab_g, bar_g = self.settled(tab, bar, expected=want)
        self.assertGreater(want[0].y + want[0].h, rig.SCREEN_H, "a case must reach past the bottom")
        # Checked apart, so that a tab the window manager moved still gets its slot looked at.
        with self.subTest("places"):
            self.assertEqual((tab_g, bar_g), want)
        return tab_g, bar_g

    def open_places(self, poy):
        tab = self.open_geometry(poy)
        return tab, rig.Geometry(tab.x, rig.bar_y_open(poy), rig.BAR_W, rig.BAR_H, True)

    def assert_highlight_stays(self, tab_g, slot, name):
        box = rig.slot_box(tab_g, slot)
        self.assertLessEqual(box[1] + box[3], rig.SCREEN_H, f"slot {slot} is not on the screen")
        plain = self.display.screenshot(f"bottom-{name}-open")
        self.hover_slot(tab_g, slot, plain)
        for i in range(5):  # the pointer rests for over a second
            shot = self.display.screenshot(f"bottom-{name}-slot-{slot}-{i}")
            self.assertGreater(changed_fraction(plain, shot, box), 0.2,
                               f"slot {slot} under the resting pointer lost its highlight, look {i}")
            time.sleep(0.25)


if __name__ == "__main__":
    unittest.main()
