# SPDX-License-Identifier: MIT
"""From the strip to the browser: slide out, grow, pick a slot, slide in, open; and the drag."""

import time
import unittest

import rig
from case import E2ECase, changed_fraction

SLOT3_URL = "https://delta.example.org/perchly/slot-3?page=0"
PAGES = {
    0: {
        0: ("Alpha", "https://alpha.example.org/"),
        2: ("Gamma", "https://gamma.example.org/two"),
        3: ("Delta", SLOT3_URL),
        4: ("Epsilon", "https://epsilon.example.org/four"),
        # Only the name makes a slot filled: these hold an address but no name.
        7: ("", "https://no-name.example.org/seven"),
        8: ("   ", "https://blank-name.example.org/eight"),
    },
    1: {3: ("Other page", "https://wrong-page.example.org/3")},
}


class Journey(E2ECase):
    def start_with_links(self, settings=None, poy=80):
        return self.start_docked(settings=settings, links=rig.link_file(PAGES), poy=poy)

    def test_click_on_the_strip_opens_the_tab_and_a_slot_opens_its_address_once(self):
        prog, tab, bar = self.start_with_links()
        t_click, samples = self.open_by_click(tab, bar)
        moved = [t for t, g in samples if g.x != rig.docked_x()]
        self.assertGreaterEqual(moved[0] - t_click, 0.9, "the slide began without the 1 s pause")
        tab_g = self.display.geometry(tab)
        self.assertTrue(tab_g.x >= 0 and tab_g.x + tab_g.w <= rig.SCREEN_W, "tab not wholly on screen")

        plain = self.display.screenshot("open-tab")
        self.assert_background(plain, [(tab_g.x, tab_g.y), (tab_g.x + tab_g.w - 1, tab_g.y)],
                               "open tab's top corners")
        self.assert_not_background(plain, [(tab_g.x + tab_g.w // 2, tab_g.y + tab_g.h // 2)], "open tab")
        bar_g = self.display.geometry(bar)
        self.assert_background(plain, [(bar_g.x, bar_g.y + bar_g.h - 1),
                                       (bar_g.x + bar_g.w - 1, bar_g.y + bar_g.h - 1)],
                               "base bar's bottom corners")

        self.hover_slot(tab_g, 3, plain)
        lit = self.display.screenshot("open-tab-slot-3-highlighted")
        self.assertGreater(changed_fraction(plain, lit, rig.slot_box(tab_g, 3)), 0.2,
                           "slot 3 did not light up under the pointer")
        for other in (2, 4):
            self.assertLess(changed_fraction(plain, lit, rig.slot_box(tab_g, other)), 0.01,
                            f"slot {other} changed although the pointer is on slot 3")

        t_slot = time.monotonic()
        self.display.click()
        docked = self.docked_geometry(80)
        docking = self.watch(tab, lambda g: g == docked, 10, "the tab to dock again")
        # It docked after the end of the poll two before the first that saw it docked.
        t_docked = docking[max(0, len(docking) - 3)][0]
        self.display.move(400, 500)
        calls = rig.wait_for(self.session.browser_calls, 5, "the browser to be called")
        time.sleep(1.5)  # a second call would come within this
        calls = self.session.browser_calls()
        self.assertEqual([c["args"] for c in calls], [[SLOT3_URL]])
        self.assertGreaterEqual(calls[0]["t"] - t_slot, 2.0, "the address went out too early")
        self.assertGreaterEqual(calls[0]["t"] - t_docked, 0.8,
                                "the address went out before the tab had docked and waited")
        self.assert_docked(tab, bar, 80)
        self.assertTrue(prog.running())

    def test_the_tab_opened_again_after_a_docked_rest_looks_as_it_did(self):
        # Docked and at rest, the tab lets go of its pictures' memory; drawn again, they are whole.
        self.session.env["PERCHLY_BENCH_PAINT"] = "1"
        prog, tab, bar = self.start_with_links()
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        before = self.display.screenshot("open-before-a-docked-rest")
        rests = prog.log().count("docked-rest ")
        self.display.move(tab_g.x + 3, tab_g.y + 40)
        self.display.click()
        self.watch(tab, lambda g: g == self.docked_geometry(80), 10, "the tab to dock")
        self.display.move(400, 500)
        open_kb = rig.status_field(prog.proc.pid, "VmRSS")
        rig.wait_for(lambda: prog.log().count("docked-rest ") > rests, 15, "the docked tab to rest")
        rested_kb = rig.status_field(prog.proc.pid, "VmRSS")
        # The open's code, fonts and pictures are let go of: far more than a quarter of it all.
        self.assertLess(rested_kb, open_kb * 3 // 4, "the docked tab kept what its open brought in")
        self.open_by_click(tab, bar)
        after = self.display.screenshot("open-after-a-docked-rest")
        self.assertEqual(changed_fraction(before, after, (tab_g.x, tab_g.y, tab_g.w, tab_g.h)), 0.0,
                         "the open tab looks different after its pictures were let go")

    def test_a_slot_without_a_name_opens_nothing(self):
        prog, tab, bar = self.start_with_links()
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        open_places = self.geometries(tab, bar)
        for slot in (7, 8, 9):  # address but no name, blank name, nothing at all
            with self.subTest(slot=slot):
                x, y = rig.slot_centre(tab_g, slot)
                self.display.glide(x - 40, y, x, y, steps=4)
                self.display.click()
                time.sleep(1.3)  # a filled slot's click starts the shrink after 1 s
                self.assertEqual(self.geometries(tab, bar), open_places, "the tab moved")
        time.sleep(2.0)
        self.assertEqual(self.session.browser_calls(), [])
        self.assertEqual(self.geometries(tab, bar), open_places)

    def test_a_press_on_a_slot_opens_it_only_when_released_on_that_slot(self):
        prog, tab, bar = self.start_with_links()
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        open_places = self.geometries(tab, bar)
        bar_g = open_places[1]
        name, number = rig.slot_centre(tab_g, 3), rig.slot_number(tab_g, 3)
        elsewhere = [
            ("another filled slot", rig.slot_centre(tab_g, 4)),
            ("the skin beside the slots", (tab_g.x + rig.SLOT_X + rig.SLOT_W + 4, name[1])),
            ("the base bar", (bar_g.x + 30, bar_g.y + 16)),
            ("outside the windows", (400, 500)),
        ]
        for what, place in elsewhere:
            with self.subTest(released_on=what):
                self.press_and_release(name, place)
                time.sleep(1.3)  # a filled slot's click starts the shrink after 1 s
                self.assertEqual(self.geometries(tab, bar), open_places, "the tab moved")
        time.sleep(2.0)
        self.assertEqual(self.session.browser_calls(), [], "a press released elsewhere opened")

        # The slot is its picture and its name: a press on either, released on the other, clicks it.
        for what, start, end in (("name to number", name, number), ("number to name", number, name)):
            with self.subTest(moved=what):
                before = len(self.session.browser_calls())
                self.press_and_release(start, end)
                rig.poll_until(lambda: len(self.session.browser_calls()) > before, 5)
                time.sleep(1.5)  # a second call would come within this
                self.display.move(400, 500)
                self.assertEqual([c["args"] for c in self.session.browser_calls()[before:]], [[SLOT3_URL]])
                self.assert_docked(tab, bar, 80)
                self.open_by_click(tab, bar)

    def test_a_press_on_the_grip_while_the_tab_closes_drags_nothing(self):
        prog, tab, bar = self.start_with_links()
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        hx, hy = rig.grip_centre(tab_g)
        # A machine that held this test up past the wait tells nothing: it is tried again.
        for attempt in range(3):
            if attempt:
                self.display.release()
                self.display.move(400, 500)
                self.assert_docked(tab, bar, 80)
                self.open_by_click(tab, bar)
            self.click_strip(tab_g)  # the tab closes a second later
            self.display.move(hx, hy)
            # The panel shrinks, then the tab waits a second and slides in; the grip is disabled all along.
            self.watch(tab, lambda g: g.h == rig.TAB_H_DOCKED, 3, "the panel to shrink")
            time.sleep(0.2)  # well into the wait, past the shrink's last tick
            self.display.press()
            pressed = self.display.geometry(tab)
            if pressed.x == tab_g.x:
                break
        self.display.glide(hx, hy, hx, hy + 150, steps=15, pause=0.03)
        self.watch(tab, lambda g: g.x == rig.docked_x(), 5, "the tab to slide in")
        time.sleep(0.3)
        self.display.release()
        self.display.move(400, 500)
        self.assertEqual(pressed.x, tab_g.x, "the press came only after the slide had begun")
        self.assert_docked(tab, bar, 80)
        time.sleep(0.5)
        self.assertEqual(self.session.settings().get("poy"), "80")

    def test_drag_moves_tab_and_bar_together_and_the_next_start_docks_there(self):
        prog, tab, bar = self.start_with_links()
        self.open_by_click(tab, bar)
        tab_g, bar_g = self.geometries(tab, bar)
        offset = bar_g.y - tab_g.y
        hx, hy = rig.grip_centre(tab_g)
        down = 300
        self.display.move(hx, hy)
        time.sleep(0.2)
        self.display.press()
        self.display.glide(hx, hy, hx, hy + down, steps=20, pause=0.02)
        time.sleep(0.3)
        self.assertEqual(self.session.settings().get("poy"), "80", "poy was written before the release")
        self.display.release()
        self.display.move(400, 500)

        moved_tab, moved_bar = self.settled(tab, bar)
        self.assertEqual((moved_tab.x, moved_tab.w, moved_tab.h), (tab_g.x, tab_g.w, tab_g.h),
                         "a drag changes only the height on screen")
        self.assertLessEqual(abs(moved_tab.y - (tab_g.y + down)), 1, "the tab did not follow the pointer")
        self.assertEqual(moved_bar.x, moved_tab.x)
        self.assertLessEqual(abs((moved_bar.y - moved_tab.y) - offset), 1, "the base bar fell behind")

        poy = int(rig.wait_for(lambda: self.session.settings().get("poy") not in (None, "80")
                               and self.session.settings()["poy"], 5, "poy to be stored"))
        self.assertLessEqual(abs(poy / rig.TWIPS - moved_tab.y), 1, f"stored poy {poy}")

        prog.stop()
        rig.wait_for(lambda: not self.display.windows(rig.TAB_TITLE), 5, "the tab to go")
        again = self.session.program(prog.folder).start()
        tab, bar = self.windows_of(again)
        self.assert_docked(tab, bar, poy)


if __name__ == "__main__":
    unittest.main()
