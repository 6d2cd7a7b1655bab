# SPDX-License-Identifier: MIT
"""Opening by pointing at the strip, and the open tab closing by itself."""

import time
import unittest

import rig
from case import E2ECase

DEFAULTS = {"skn": 1, "poy": 80, "ont": 1, "mdt": 0, "sdo": 1, "upd": 1}


class PointingAtTheStrip(E2ECase):
    def point_and_watch_open(self, tab):
        y = rig.docked_y(80) + rig.STRIP[1] + rig.STRIP[3] // 2
        self.display.glide(rig.SCREEN_W - 60, y, rig.docked_x() + 3, y, steps=8)
        want = self.open_geometry(80)
        samples = self.watch(tab, lambda g: g == want, 8, "the tab to open by pointing")
        self.display.move(400, 500)  # off the tab, so only the timer can close it
        # How soon it opens is the benchmark's (bench/response); here it opens without a click.
        return samples

    def test_auto_retract_closes_the_tab_15_s_after_it_grew(self):
        prog, tab, bar = self.start_docked(settings=dict(DEFAULTS, mso=1, atr=1))
        opening = self.point_and_watch_open(tab)
        # The retraction comes 15 s after the growth started. A poll sees a state some time after
        # the poll before it ended and before its own end, so a change lies between the end of the
        # poll two before the first one that saw it and the end of that first one.
        closing = self.watch(tab, lambda g: g.h < rig.TAB_H_OPEN, 40, "the tab to start closing")

        def change(samples, seen):
            first = next(i for i, (_, g) in enumerate(samples) if g is not None and seen(g))
            return samples[max(0, first - 2)][0], samples[first][0]

        grew_after, grew_by = change(opening, lambda g: g.h > rig.TAB_H_DOCKED)
        _, closed_by = change([opening[-1]] + closing, lambda g: g.h < rig.TAB_H_OPEN)
        at_most = closed_by - grew_after
        # Only a time that is surely too short fails; a busy machine makes it only later.
        self.assertGreaterEqual(at_most, 14.8, f"closed after at most {at_most:.2f} s")
        docked = self.docked_geometry(80)
        self.watch(tab, lambda g: g == docked, 5, "the tab to dock")
        self.assert_docked(tab, bar, 80)

    def test_without_auto_retract_the_tab_stays_open(self):
        prog, tab, bar = self.start_docked(settings=dict(DEFAULTS, mso=1, atr=0))
        self.point_and_watch_open(tab)
        open_places = self.settled(tab, bar)
        time.sleep(17)
        self.assertEqual(self.geometries(tab, bar), open_places)


if __name__ == "__main__":
    unittest.main()
