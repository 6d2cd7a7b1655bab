# SPDX-License-Identifier: MIT
"""The program on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): the windows keep their
logical places and sizes, doubled on the screen, and the skin shows its 2x drawing, fitted
exactly by the mask made from the 1x outline."""

import os
import re
import unittest

import rig
from case import E2ECase
from rig import Geometry

SCALE = 2
SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 0, "atr": 0, "upd": 0}
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "artwork", "png")
LOGICAL_W = rig.SCREEN_W // SCALE

# Places on the skin, in logical pixels (x0, y0, x1, y1, exclusive), that no control covers:
# the menu words, the wordmark and the address on the logo plaque.
LETTERING = [(17, 4, 176, 18), (64, 24, 168, 54), (42, 59, 147, 73)]
PLAQUE = (16, 22, 173, 77)
# The logo hotspot, where the hand cursor shows.
LOGO = (480, 360, 2025, 435)


def doubled(g):
    return Geometry(g.x * SCALE, g.y * SCALE, g.w * SCALE, g.h * SCALE, g.viewable)


def ink_blocks(image, ox, oy, box):
    """The 2 x 2 blocks (on even device pixels) of a logical box that are not plain ground, and
    how many of them are of one colour. An upscale of the 1x picture has only such blocks."""
    x0, y0, x1, y1 = box
    ground = image.getpixel((ox + 2 * x0, oy + 2 * y0))
    blocks = uniform = 0
    for y in range(2 * y0, 2 * y1, 2):
        for x in range(2 * x0, 2 * x1, 2):
            px = [image.getpixel((ox + x + dx, oy + y + dy)) for dy in (0, 1) for dx in (0, 1)]
            if all(p == ground for p in px):
                continue
            blocks += 1
            uniform += all(p == px[0] for p in px)
    return blocks, uniform


class DoubleScale(E2ECase):
    def setUp(self):
        super().setUp()
        self.session.env["QT_SCALE_FACTOR"] = str(SCALE)

    def start_open(self):
        prog = self.start(settings=SETTINGS, links=rig.link_file({}))
        tab, bar = self.windows_of(prog)
        docked = Geometry(LOGICAL_W - 6, rig.docked_y(80), rig.TAB_W, rig.TAB_H_DOCKED, True)
        bar_docked = Geometry(LOGICAL_W - 6, rig.bar_y_docked(80), rig.BAR_W, rig.BAR_H, True)
        self.assertEqual(self.settled(tab, bar, expected=(doubled(docked), doubled(bar_docked))),
                         (doubled(docked), doubled(bar_docked)),
                         "the docked windows, at twice their logical places and sizes")
        tab_g = self.display.geometry(tab)
        self.display.move(tab_g.x + 3 * SCALE, tab_g.y + SCALE * (rig.STRIP[1] + rig.STRIP[3] // 2))
        self.display.click()
        open_x = rig.round_half_even((LOGICAL_W * rig.TWIPS - 91 - 81 * 37 - 20) / rig.TWIPS)
        want = doubled(Geometry(open_x, rig.docked_y(80), rig.TAB_W, rig.TAB_H_OPEN, True))
        self.watch(tab, lambda g: g == want, 10, f"the open tab {want}")
        self.display.move(20, 900)
        want_bar = doubled(Geometry(open_x, rig.bar_y_open(80), rig.BAR_W, rig.BAR_H, True))
        tab_g, bar_g = self.settled(tab, bar, expected=(want, want_bar))
        self.assertEqual(tab_g, want, "the open tab, doubled")
        self.assertEqual(bar_g, want_bar, "the base bar under it, doubled")
        self.bar_g = bar_g
        return prog, tab, bar, tab_g

    def test_the_open_tab_shows_the_skin_drawn_at_2x_in_the_1x_outline(self):
        from PIL import Image
        prog, tab, bar, tab_g = self.start_open()
        shot = self.display.screenshot("scale2-open")
        with Image.open(os.path.join(ART, "skin@2x.png")) as im:
            skin2 = im.convert("RGB")
        with Image.open(os.path.join(ART, "skin.png")) as im:
            skin1 = im.convert("RGB")
        key = skin1.getpixel((0, 0))

        # The plaque is the 2x drawing, pixel for pixel, not the 1x one doubled.
        x0, y0, x1, y1 = PLAQUE
        differing = [(x, y) for y in range(2 * y0, 2 * y1) for x in range(2 * x0, 2 * x1)
                     if shot.getpixel((tab_g.x + x, tab_g.y + y)) != skin2.getpixel((x, y))]
        self.assertEqual(differing[:5], [], "the logo plaque differs from skin@2x.png")
        for box in LETTERING:
            blocks, uniform = ink_blocks(shot, tab_g.x, tab_g.y, box)
            self.assertGreater(blocks, 100, f"lettering at {box}")
            self.assertLess(uniform / blocks, 0.5, f"lettering at {box}: {uniform} of {blocks} "
                            "2 x 2 blocks are of one colour, as in an upscale")

        # The mask is the 1x outline in logical pixels: every device pixel outside it shows the
        # root, every one inside it the window; the base bar lies on the tab's last row.
        leaks, holes = [], []
        for y in range(min(tab_g.h, self.bar_g.y - tab_g.y)):
            for x in range(tab_g.w):
                outside = skin1.getpixel((x // SCALE, y // SCALE)) == key
                seen = shot.getpixel((tab_g.x + x, tab_g.y + y))
                if outside and seen != rig.BACKGROUND:
                    leaks.append((x, y))
                elif not outside and seen in (rig.BACKGROUND, key):
                    holes.append((x, y))
        self.assertEqual(leaks[:5], [], "window pixels outside the outline")
        self.assertEqual(holes[:5], [], "root or key colour inside the outline")

    def test_the_cursors_and_icon_come_in_their_larger_sizes(self):
        prog, tab, bar, tab_g = self.start_open()
        x, y = rig.hotspot_centre(Geometry(tab_g.x // SCALE, tab_g.y // SCALE, 0, 0, True), LOGO)
        self.display.glide(20, 900, x * SCALE, y * SCALE)
        rig.poll_until(lambda: self.display.cursor()[0] != rig.HAND_CURSOR[0], 3)
        hand = self.display.cursor()
        self.assertEqual(hand, (64, 64, 5 * SCALE, 0), "the hand cursor drawn at 2x, its hot spot "
                         "on the fingertip")
        # Qt hands X the icon's sizes for this ratio: the small ones doubled.
        self.assertTrue({32, 44, 48, 64} <= set(self.icon_sizes(tab)), "the window's icon sizes")

    def icon_sizes(self, wid):
        icons = rig.run(["xprop", "-id", str(wid), "_NET_WM_ICON"], self.display.env).stdout
        return sorted({int(w) for w in re.findall(r"Icon \((\d+) x \1\)", icons)})

    def test_at_ratio_1_the_windows_carry_the_icon_in_its_small_sizes(self):
        session = self.new_session()
        prog = self.start(settings=SETTINGS, links=rig.link_file({}), session=session)
        tab, bar = self.windows_of(prog)
        for wid, what in ((tab, "tab"), (bar, "base bar")):
            self.assertEqual(rig.wait_for(lambda: self.icon_sizes(wid), 5, f"the {what}'s icon"),
                             [16, 22, 24, 32, 48, 64], f"the {what}'s icon sizes")

if __name__ == "__main__":
    unittest.main()
