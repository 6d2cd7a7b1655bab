# SPDX-License-Identifier: MIT
"""Stay-on-top against a window kept above, however stay-on-top came to be on: at the start, by
the pin button after it was off, or by the pin button after a start with it off."""

import subprocess
import time
import unittest

import rig
from case import E2ECase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
RED = (255, 0, 0)
PIN = (183, 8)  # the stay-on-top button, relative to the tab


class Keeper(E2ECase):
    def click_pin(self, tab_g, stored):
        self.display.move(tab_g.x + PIN[0], tab_g.y + PIN[1])
        self.display.click()
        rig.wait_for(lambda: self.session.settings().get("ont") == stored, 10, f'"ont" stored as {stored}')
        self.display.move(400, 500)

    def assert_wins(self, points, what):
        """Each point shows the program again within a generous deadline, and keeps showing it."""
        for p in points:
            rig.wait_for(lambda: self.display.pixel(*p) != RED, 10, f"{what}: ({p[0]}, {p[1]}) above the rival")
        time.sleep(1.5)
        for p in points:
            self.assertNotEqual(self.display.pixel(*p), RED, f"{what}: ({p[0]}, {p[1]}) stays above the rival")

    def open_points(self, tab, bar):
        tab_g, bar_g = self.display.geometry(tab), self.display.geometry(bar)
        # On the slots, away from the buttons; the base bar's middle.
        return tab_g, [(tab_g.x + 60, tab_g.y + 160), (bar_g.x + bar_g.w // 2, bar_g.y + bar_g.h // 2)]

    def cover_open_tab(self, tab_g):
        # Over the whole open tab and its bar, to the screen's right edge.
        self.cover(tab_g.x - 20, tab_g.y - 20, rig.SCREEN_W - tab_g.x + 40, rig.TAB_H_OPEN + rig.BAR_H + 60,
                   above=True)

    def test_on_at_the_start_keeps_the_strip_above(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS)
        tab_g = self.display.geometry(tab)
        self.cover(rig.SCREEN_W - 150, 0, 200, 400, above=True)
        self.assert_wins([(tab_g.x + 3, tab_g.y + 40)], "started on")

    def test_off_then_on_keeps_the_tab_and_the_bar_above(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS)
        self.open_by_click(tab, bar)
        tab_g, points = self.open_points(tab, bar)
        self.click_pin(tab_g, "0")
        self.click_pin(tab_g, "1")
        time.sleep(1.5)  # the keeper's tick puts both windows above again
        self.cover_open_tab(tab_g)
        self.assert_wins(points, "off then on")

    def test_started_off_then_on_keeps_the_tab_and_the_bar_above(self):
        prog, tab, bar = self.start_docked(settings=dict(SETTINGS, ont=0))
        self.open_by_click(tab, bar)
        tab_g, points = self.open_points(tab, bar)
        self.click_pin(tab_g, "1")
        time.sleep(1.5)
        self.cover_open_tab(tab_g)
        self.assert_wins(points, "started off, then on")

    def test_off_then_on_keeps_the_docked_strip_above(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS)
        self.open_by_click(tab, bar)
        tab_g, _ = self.open_points(tab, bar)
        self.click_pin(tab_g, "0")
        self.click_pin(tab_g, "1")
        self.click_strip(tab_g)
        docked = self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 10, "the tab to close")[-1][1]
        time.sleep(1.5)
        self.cover(rig.SCREEN_W - 150, 0, 200, 400, above=True)
        self.assert_wins([(docked.x + 3, docked.y + 40)], "off then on, docked")

    def test_the_pin_never_unmakes_the_dock(self):
        # Every type the window manager can read between the flips names the dock first: a
        # window it takes for a normal one for a moment is pulled back on screen, and the
        # docked tab then stays 20 pixels wide.
        prog, tab, bar = self.start_docked(settings=SETTINGS)
        self.open_by_click(tab, bar)
        tab_g, _ = self.open_points(tab, bar)
        spy = subprocess.Popen(["xprop", "-spy", "-id", str(tab), "_NET_WM_WINDOW_TYPE"], env=self.display.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(spy.wait)
        self.addCleanup(spy.kill)
        for stored in ("0", "1") * 4:
            self.click_pin(tab_g, stored)
        time.sleep(1.5)  # the keeper's tick after the last flip
        spy.kill()
        seen = [line.split("=", 1)[1].split(",")[0].strip() for line in spy.communicate()[0].splitlines()
                if "=" in line]
        self.assertTrue(seen, "the spy saw the window's type")
        self.assertEqual(set(seen), {"_NET_WM_WINDOW_TYPE_DOCK"}, f"types seen: {seen}")


if __name__ == "__main__":
    unittest.main()
