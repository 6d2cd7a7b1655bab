# SPDX-License-Identifier: MIT
"""A lit slot goes back to its normal look once the pointer leaves the tab, however it leaves:
a glide off to the desktop, or a jump that no move over the tab reports."""

import unittest

import rig
from case import E2ECase, changed_fraction

PAGES = {0: {i: (f"Link {i}", f"https://link-{i}.example.org/") for i in range(4)}}
SLOT = 2
# Well inside the slot's box both lit and plain; the box's rim is shared with its neighbours.
LIT = 0.2


class Leaving(E2ECase):
    def open_tab(self):
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        self.display.move(400, 500)
        tab_g, _ = self.settled(tab, bar)
        return prog, tab_g

    def lit_share(self, plain, tab_g, name):
        return changed_fraction(plain, self.display.screenshot(name), rig.slot_box(tab_g, SLOT))

    def light_then_leave(self, tab_g, leave, name):
        plain = self.display.screenshot(f"leaving-{name}-plain")
        self.hover_slot(tab_g, SLOT, plain)
        self.assertGreater(self.lit_share(plain, tab_g, f"leaving-{name}-lit"), LIT,
                           f"slot {SLOT} did not light up under the pointer")
        leave()
        rig.wait_for(lambda: self.lit_share(plain, tab_g, f"leaving-{name}-left") < 0.01, 3,
                     f"slot {SLOT} to lose its highlight after the pointer left ({name})")

    def test_a_glide_off_the_tab_to_the_desktop(self):
        prog, tab_g = self.open_tab()
        x, y = rig.slot_centre(tab_g, SLOT)
        self.light_then_leave(tab_g, lambda: self.display.glide(x, y, tab_g.x - 80, y, steps=6), "glide")
        self.assertTrue(prog.running())

    def test_a_jump_off_the_tab_that_no_move_over_it_reports(self):
        prog, tab_g = self.open_tab()
        self.light_then_leave(tab_g, lambda: self.display.move(200, 300), "jump")
        # Back onto the slot, it lights again.
        plain = self.display.screenshot("leaving-jump-back-plain")
        self.hover_slot(tab_g, SLOT, plain)
        self.assertGreater(self.lit_share(plain, tab_g, "leaving-jump-back"), LIT,
                           f"slot {SLOT} did not light up again")
        self.assertTrue(prog.running())


if __name__ == "__main__":
    unittest.main()
