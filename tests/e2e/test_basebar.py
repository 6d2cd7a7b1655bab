# SPDX-License-Identifier: MIT
"""The base bar under the open tab: its click area closes the tab, its logo opens the site, and
the pointer on it gives the last highlighted slot its normal picture back."""

import time
import unittest

import rig
from case import E2ECase, changed_fraction

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "atr": 0, "upd": 0}
PAGES = {0: {3: ("Delta", "https://delta.example.org/"), 9: ("Kappa", "https://kappa.example.org/")}}
CLICK_SOUND, PANEL_SOUND, SLIDE_SOUND = "button.wav", "scroll.wav", "min.wav"


class BaseBar(E2ECase):
    def start_open(self, sound=1, session=None):
        prog, tab, bar = self.start_docked(settings=dict(SETTINGS, sdo=sound),
                                           links=rig.link_file(PAGES), session=session)
        self.open_by_click(tab, bar)
        return (prog, tab, bar) + self.geometries(tab, bar)

    def test_a_click_on_its_click_area_closes_the_open_tab_a_second_later(self):
        # Docked, the click area lies off the screen (six pixels of the bar show); open, it is
        # the bar's middle. (sound option, sounds from the press to the docked tab)
        for sound, heard in ((1, [CLICK_SOUND, PANEL_SOUND, SLIDE_SOUND]), (0, [])):
            with self.subTest(sound=sound):
                session = self.new_session()
                prog, tab, bar, tab_g, bar_g = self.start_open(sound, session)
                try:
                    self.click_area_closes(prog, tab, bar, tab_g, bar_g, heard)
                    self.assertEqual(session.browser_calls(), [])
                finally:
                    prog.stop()  # the next case starts its own instance on the same screen

    def click_area_closes(self, prog, tab, bar, tab_g, bar_g, heard):
        x, y = rig.hotspot_centre(bar_g, rig.BAR_CLICK_LEFT)
        self.display.glide(x - 40, y, x, y, steps=4)
        time.sleep(0.2)
        before = len(prog.sounds())
        self.display.press()
        if heard:
            rig.poll_until(lambda: prog.sounds()[before:], rig.PATIENCE)
        else:
            time.sleep(0.4)  # a sound that should not come would have come by then
        on_press = prog.sounds()[before:]
        self.display.release()
        t_click = time.monotonic()
        self.assertEqual(on_press, heard[:1], "the sound of the press")
        docked = self.docked_geometry(80)
        samples = self.watch(tab, lambda g: g == docked, 8, "the tab to dock after the bar's click")
        self.display.move(400, 500)
        first = next(i for i, (_, g) in enumerate(samples) if g != tab_g)
        # The change came after the end of the poll two before the first that saw it.
        self.assertGreaterEqual(samples[first][0] - t_click, 0.9, "the tab closed without the pause")
        self.assert_docked(tab, bar, 80)
        rig.poll_until(lambda: prog.sounds()[before:] == heard, 5)
        self.assertEqual(prog.sounds()[before:], heard)

    def test_pointing_at_the_bar_and_its_logo(self):
        prog, tab, bar, tab_g, bar_g = self.start_open()
        open_places = (tab_g, bar_g)
        plain = self.display.screenshot("basebar-open")

        self.hover_slot(tab_g, 9, plain)
        lit = self.display.screenshot("basebar-slot-9-highlighted")
        self.assertGreater(changed_fraction(plain, lit, rig.slot_box(tab_g, 9)), 0.2,
                           "slot 9 did not light up under the pointer")
        x, y = rig.slot_centre(tab_g, 9)
        bx, by = rig.hotspot_centre(bar_g, rig.BAR_CLICK_LEFT)
        self.display.glide(x, y, x, by, steps=6)
        on_bar = self.wait_for_shot(lambda s: changed_fraction(plain, s, rig.slot_box(tab_g, 9)) < 0.01,
                                    "slot 9's highlight to go", "basebar-pointer-on-bar")
        self.assertLess(changed_fraction(plain, on_bar, rig.slot_box(tab_g, 9)), 0.01,
                        "slot 9 is still highlighted with the pointer on the bar")

        lx, ly = rig.hotspot_centre(bar_g, rig.BAR_LOGO)
        self.display.glide(x, by, lx, ly, steps=4)
        rig.poll_until(lambda: self.display.cursor() == rig.HAND_CURSOR, 5)
        with self.subTest("the logo shows the hand"):
            self.assertEqual(self.display.cursor(), rig.HAND_CURSOR)
        sounds = len(prog.sounds())
        self.display.click()
        rig.poll_until(self.session.browser_calls, 3)
        time.sleep(1.5)  # neither a second call nor a slide would take longer
        self.assertEqual([c["args"] for c in self.session.browser_calls()], [[rig.SITE_ROOT]])
        self.assertEqual(prog.sounds()[sounds:], [], "the logo played a sound")
        self.assertEqual(self.geometries(tab, bar), open_places, "the logo moved the tab")


if __name__ == "__main__":
    unittest.main()
