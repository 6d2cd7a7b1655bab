# SPDX-License-Identifier: MIT
"""Two screens side by side, as RandR monitors on one X screen: the tab docks at the right edge of
the right-hand screen, pulled onto it, and follows that edge when a screen is removed, added or
resized while the program runs, docked or open. And one screen that changes its mode."""

import os
import unittest

import rig
from case import LEFT_SCREEN as LEFT, RIGHT_SCREEN as RIGHT, E2ECase, TwoScreensCase
from rig import Geometry

DESKTOP_W, DESKTOP_H = TwoScreensCase.DESKTOP
SETTINGS = {"skn": 1, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {i: (f"Link {i}", f"https://link-{i}.example.org/") for i in range(10)}}
SLIDE = 81 * 37 + 20  # twips the tab moves when it slides out
LAMP = (170, 107)  # slot 0's lamp, in pixels of the open tab
DIALOG = (rig.DIALOG_W, rig.DIALOG_H)  # the add-link dialog's size in pixels


def px(twips):
    return rig.round_half_even(twips / rig.TWIPS)


STRIP_ROWS, STRIP_KEPT = 78, 8  # the strip: the closed tab's rows 1 to 78; rows kept on the screen


def docked_top(poy, screen):
    """The remembered Top pulled onto the screen (w, h, x, y) when fewer than eight of the strip's
    rows would be on it."""
    _, h, _, y = screen
    first = rig.round_half_even(poy / rig.TWIPS) + 1
    if first > y + h - STRIP_KEPT:
        return max(y * rig.TWIPS, (y + h) * rig.TWIPS - 1200)
    if first + STRIP_ROWS - STRIP_KEPT < y:
        return y * rig.TWIPS
    return poy


def places(right_edge, screen, poy, open_, followed=False):
    """Where the tab and its base bar belong, with the docking screen's right edge in pixels. An
    open tab that followed a change of the screens is pulled up so that its panel shows."""
    top = docked_top(poy, screen)
    if open_ and followed:
        _, h, _, y = screen
        top = min(top, max(y * rig.TWIPS, (y + h) * rig.TWIPS - 4515))
    left = right_edge * rig.TWIPS - 91 - (SLIDE if open_ else 0)
    tab = Geometry(px(left), px(top), rig.TAB_W, rig.TAB_H_OPEN if open_ else rig.TAB_H_DOCKED, True)
    bar = Geometry(px(left), px(top + (4500 if open_ else 1180)), rig.BAR_W, rig.BAR_H, True)
    return tab, bar


def save_two_screens(shot, name):
    """The screenshot at half size with what lies on neither screen shaded and the seam between
    the two drawn, for the README."""
    from PIL import ImageDraw
    image = shot.copy()
    shade = ImageDraw.Draw(image, "RGBA")
    for w, h, x, y in (LEFT, RIGHT):
        if y + h < DESKTOP_H:
            shade.rectangle([x, y + h, x + w - 1, DESKTOP_H - 1], fill=(40, 40, 40, 200))
    shade.line([RIGHT[2], 0, RIGHT[2], RIGHT[1] - 1], fill=(255, 255, 255, 255), width=2)
    image.resize((DESKTOP_W // 2, DESKTOP_H // 2)).save(os.path.join(rig.shots_dir(), name + ".png"))


class TwoScreens(TwoScreensCase):
    def arrive(self, tab, bar, want, what):
        """Waits until the tab and the base bar are at `want` and stay there."""
        rig.poll_until(lambda: self.geometries(tab, bar) == want, 10)
        self.assertEqual(self.settled(tab, bar), want, what)

    def test_docked_tab_on_the_right_screen_follows_it_away_and_back(self):
        poy = 12000  # 800 px: on the left screen, below the right one's last row
        prog = self.start(settings=dict(SETTINGS, poy=poy), links=rig.link_file(PAGES))
        tab, bar = self.windows_of(prog)
        self.arrive(tab, bar, places(DESKTOP_W, RIGHT, poy, False), "docked on the right screen")
        self.assertEqual(self.display.geometry(tab).x, DESKTOP_W - 6)
        self.assertEqual(self.display.geometry(tab).y, 688)  # 768 rows less the closed tab's 80
        shot = self.display.screenshot("monitors-docked-right")
        self.assert_not_background(shot, [(DESKTOP_W - 3, 688 + 40)], "the strip on the right screen")

        self.display.delete_monitor("R")
        self.arrive(tab, bar, places(LEFT[0], LEFT, poy, False), "docked on the left screen")
        self.display.screenshot("monitors-docked-left")

        self.display.set_monitor("R", *RIGHT)
        self.arrive(tab, bar, places(DESKTOP_W, RIGHT, poy, False), "back on the right screen")
        self.assertEqual(self.session.settings().get("poy"), str(poy), "the remembered Top is kept")
        self.assertTrue(prog.running())

    def test_open_tab_stays_open_at_the_edge_as_screens_go_and_change(self):
        poy = 3000  # 200 px
        prog = self.start(settings=dict(SETTINGS, poy=poy), links=rig.link_file(PAGES))
        tab, bar = self.windows_of(prog)
        self.arrive(tab, bar, places(DESKTOP_W, RIGHT, poy, False), "docked on the right screen")
        self.click_strip(self.display.geometry(tab))
        self.watch(tab, lambda g: g.h == rig.TAB_H_OPEN, 10, "the tab to open")
        self.display.move(400, 500)
        self.arrive(tab, bar, places(DESKTOP_W, RIGHT, poy, True), "open on the right screen")
        save_two_screens(self.display.screenshot("monitors-open-right"), "monitors-two-screens")

        self.display.delete_monitor("R")
        self.arrive(tab, bar, places(LEFT[0], LEFT, poy, True), "open at the left screen's edge")
        self.display.screenshot("monitors-open-left")

        narrower = (800, 600, 1280, 0)
        self.display.set_monitor("R", *narrower)
        self.arrive(tab, bar, places(1280 + 800, narrower, poy, True), "open at a narrower screen's edge")

        # It still closes all the way, to the new edge.
        self.click_strip(self.display.geometry(tab))
        self.arrive(tab, bar, places(1280 + 800, narrower, poy, False), "docked at the narrower screen")
        self.assertTrue(prog.running())

    def test_dialog_on_the_removed_screen_comes_to_the_tab_with_what_was_typed(self):
        poy = 3000
        prog = self.start(settings=dict(SETTINGS, poy=poy), links=rig.link_file({}))
        tab, bar = self.windows_of(prog)
        self.arrive(tab, bar, places(DESKTOP_W, RIGHT, poy, False), "docked on the right screen")
        self.click_strip(self.display.geometry(tab))
        self.watch(tab, lambda g: g.h == rig.TAB_H_OPEN, 10, "the tab to open")
        tab_g = self.display.geometry(tab)
        self.display.move(tab_g.x + LAMP[0], tab_g.y + LAMP[1] + 20 * 3)
        self.display.click()
        dialog = rig.wait_for(self.dialogs, 5, "the add-link dialog")[0]
        w, h, x, y = RIGHT
        centred = (x + px((w * rig.TWIPS - DIALOG[0] * rig.TWIPS) // 2),
                   y + px((h * rig.TWIPS - DIALOG[1] * rig.TWIPS) // 2))
        rig.wait_for(lambda: (g := self.display.geometry(dialog)) and (g.x, g.y) == centred, 5,
                     "the dialog centred on the right screen")
        rig.run(["xdotool", "type", "--delay", "20", "http://three.example.org/"], self.display.env)

        self.display.delete_monitor("R")
        w, h, x, y = LEFT
        centred = (px((w * rig.TWIPS - DIALOG[0] * rig.TWIPS) // 2), px((h * rig.TWIPS - DIALOG[1] * rig.TWIPS) // 2))
        got = rig.settle(lambda: (g := self.display.geometry(dialog)) and (g.x, g.y), 10, what="the dialog's place")
        self.assertEqual(got, centred, "the dialog centred on the left screen")
        self.display.screenshot("monitors-dialog-left")
        self.display.key_to(dialog, "Tab")
        rig.run(["xdotool", "type", "--delay", "20", "Three"], self.display.env)
        rig.run(["xdotool", "key", "Return"], self.display.env)
        rig.wait_for(lambda: not self.dialogs(), 5, "the dialog to close after OK")
        with open(os.path.join(prog.folder, "data", "links", "plink.dat"), "rb") as f:
            text = f.read()
        self.assertIn(b"name3=Three\r\nurl3=http://three.example.org/\r\n", text)


class OneScreenResized(E2ECase):
    def test_docked_and_open_tab_follow_the_screens_new_size(self):
        for open_ in (False, True):
            with self.subTest(open=open_):
                self.display.set_output_mode(rig.SCREEN_W, rig.SCREEN_H)
                session = self.new_session()
                poy = 12000  # 800 px: below the smaller mode's last row
                prog = self.start(settings=dict(SETTINGS, poy=poy), links=rig.link_file(PAGES),
                                  session=session)
                try:
                    tab, bar = self.windows_of(prog)
                    whole = (rig.SCREEN_W, rig.SCREEN_H, 0, 0)
                    self.arrive(tab, bar, places(rig.SCREEN_W, whole, poy, False), "docked")
                    if open_:
                        self.click_strip(self.display.geometry(tab))
                        self.watch(tab, lambda g: g.h == rig.TAB_H_OPEN, 10, "the tab to open")
                        self.display.move(400, 500)
                        self.arrive(tab, bar, places(rig.SCREEN_W, whole, poy, True), "open")
                    smaller = (1024, 768, 0, 0)
                    self.display.set_output_mode(1024, 768)
                    self.arrive(tab, bar, places(1024, smaller, poy, open_, followed=True),
                                "at the smaller screen's edge")
                    self.display.screenshot(f"monitors-resized-{'open' if open_ else 'docked'}")
                    self.display.set_output_mode(rig.SCREEN_W, rig.SCREEN_H)
                    self.arrive(tab, bar, places(rig.SCREEN_W, whole, poy, open_, followed=True),
                                "back at the full size")
                finally:
                    prog.stop()

    arrive = TwoScreens.arrive


if __name__ == "__main__":
    unittest.main()
