# SPDX-License-Identifier: MIT
"""The web shortcuts printed on the open tab and on the base bar open pages of the maker's site."""

import time
import unittest

import rig
from case import E2ECase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}

# (window, word or picture on the skin, hotspot in twips, path after the site's address)
CASES = [
    ("tab", "Help", rig.TAB_HELP, "/download/Perchly/help.htm"),
    ("tab", "Products", rig.TAB_QUICK_LINKS, "/download/Perchly/products.htm"),
    ("tab", "Search", rig.TAB_SEARCH, "/download/Perchly/search.htm"),
    ("tab", "logo", rig.TAB_LOGO, "/download/"),
    ("tab", "site address", rig.TAB_SITE, ""),
    ("base bar", "logo", rig.BAR_LOGO, ""),
]


class WebShortcuts(E2ECase):
    def test_each_shortcut_shows_the_hand_and_opens_its_page_once(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS)
        self.open_by_click(tab, bar)
        places = self.geometries(tab, bar)
        sounds = len(prog.sounds())
        for window, what, hotspot, path in CASES:
            with self.subTest(window=window, shortcut=what):
                x, y = rig.hotspot_centre(places[0] if window == "tab" else places[1], hotspot)
                self.display.glide(x - 8, y, x, y, steps=3)
                rig.poll_until(lambda: self.display.cursor() == rig.HAND_CURSOR, 5)
                cursor = self.display.cursor()
                before = len(self.session.browser_calls())
                self.display.click()
                rig.poll_until(lambda: len(self.session.browser_calls()) > before, 3)
                time.sleep(0.5)  # a second call would come within this
                self.assertEqual([c["args"] for c in self.session.browser_calls()[before:]],
                                 [[rig.SITE_ROOT + path]])
                self.assertEqual(cursor, rig.HAND_CURSOR, "the hand cursor")
        # Shortcuts neither slide the tab nor sound.
        time.sleep(1.5)
        self.assertEqual(self.geometries(tab, bar), places)
        self.assertEqual(prog.sounds()[sounds:], [])


if __name__ == "__main__":
    unittest.main()
