# SPDX-License-Identifier: MIT
"""Editing and options in the real program: the add-link dialog, the mode buttons, the option
buttons, stay-on-top against other windows, and the exit button."""

import os
import time
import unittest

import rig
from case import E2ECase, changed_fraction

PAGES = {
    0: {0: ("Alpha", "http://alpha.example.org/")},
    3: {0: ("Page three", "http://three.example.org/"), 1: ("Three b", "http://three-b.example.org/")},
}
RED = (255, 0, 0)

# Places in pixels relative to the tab window.
LAMP_X, LAMP_Y0 = 170, 107
MODE_X0, MODE_DX, MODE_Y = 23, 18, 90
BUTTONS = {"ont": (183, 8), "sdo": (198, 58), "atr": (183, 59), "mso": (183, 71), "exit": (198, 71)}
BUTTON_BOX = 10  # a button's picture lies within this square around its centre
# Places relative to the dialog.
OK_BUTTON = (292, 64)
URL_BOX = (220, 39)


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def around(x, y, size=BUTTON_BOX):
    return (x - size // 2, y - size // 2, size, size)


class Editing(E2ECase):
    def open_tab(self, settings=None, links=None):
        links = rig.link_file(PAGES) if links is None else links
        prog, tab, bar = self.start_docked(settings=settings, links=links)
        self.open_by_click(tab, bar)
        return prog, tab, self.display.geometry(tab)

    def link_path(self, prog):
        return os.path.join(prog.folder, "data", "links", "plink.dat")

    def open_dialog(self, tab_g, slot):
        self.display.move(tab_g.x + LAMP_X, tab_g.y + LAMP_Y0 + 20 * slot)
        time.sleep(0.2)
        self.display.click()
        found = rig.wait_for(self.dialogs, 5, "the add-link dialog")
        time.sleep(0.3)
        rig.poll_until(lambda: self.focused() == found[0], 5)  # the keys go where they are meant
        return found[0]

    def type(self, text):
        rig.run(["xdotool", "type", "--delay", "20", text], self.display.env)

    def key(self, key):
        rig.run(["xdotool", "key", key], self.display.env)

    def message_boxes(self):
        return [w for w in self.display.windows("Perchly") if w not in self.dialogs()]

    def slot_box(self, tab_g, i):
        # The label's first letters: short names fill only its left end.
        return (tab_g.x + rig.SLOT_X + 6, tab_g.y + rig.SLOT_Y0 + rig.SLOT_DY * i + 4, 60, 12)

    # --- the dialog -----------------------------------------------------------------------
    def test_a_lamp_opens_the_dialog_centred_and_ok_stores_the_two_keys(self):
        self.cover(400, 420, 480, 200)
        prog, tab, tab_g = self.open_tab()
        before = read_bytes(self.link_path(prog))
        shot_before = self.display.screenshot()
        dialog = self.open_dialog(tab_g, 5)
        g = self.display.geometry(dialog)
        self.assertEqual((g.x, g.y), ((rig.SCREEN_W - rig.DIALOG_W) // 2, (rig.SCREEN_H - rig.DIALOG_H) // 2))
        shot = self.display.screenshot("dialog-empty")
        self.assertNotEqual(shot.getpixel((g.x + 30, g.y + 60)), RED, "the dialog lies above the other window")

        # OK is greyed while a box is empty: Enter does nothing.
        self.key("Return")
        self.type("http://five.example.org/x")
        self.key("Return")
        time.sleep(0.4)
        self.assertTrue(self.dialogs(), "Enter closed the dialog with an empty name")
        self.key("Tab")
        self.type("Five")
        self.display.screenshot("dialog-filled")
        self.key("Return")
        rig.wait_for(lambda: not self.dialogs(), 5, "the dialog to close after OK")

        after = read_bytes(self.link_path(prog))
        lines_before, lines_after = before.split(b"\r\n"), after.split(b"\r\n")
        changed = [(a, b) for a, b in zip(lines_before, lines_after) if a != b]
        self.assertEqual(len(lines_before), len(lines_after))
        self.assertEqual(changed, [(b"name5=", b"name5=Five"), (b"url5=", b"url5=http://five.example.org/x")])
        self.assertLess(lines_after.index(b"name5=Five"), lines_after.index(b"[1]"), "written into section 0")
        shot_after = self.wait_for_shot(lambda s: changed_fraction(shot_before, s, self.slot_box(tab_g, 5)) > 0.02,
                                        "slot 5 to show its new name", "slot-renamed")
        self.assertGreater(changed_fraction(shot_before, shot_after, self.slot_box(tab_g, 5)), 0.02,
                           "slot 5 shows its new name")

        x, y = rig.slot_centre(tab_g, 5)
        self.display.glide(x - 40, y, x, y)
        self.display.click()
        rig.wait_for(lambda: self.session.browser_calls(), 8, "the browser call")
        self.assertEqual([c["args"] for c in self.session.browser_calls()], [["http://five.example.org/x"]])

    def test_an_address_without_a_web_scheme_is_refused_and_the_dialog_keeps_what_was_typed(self):
        prog, tab, tab_g = self.open_tab()
        before = read_bytes(self.link_path(prog))
        self.open_dialog(tab_g, 2)
        self.type("secure.example.org/")
        self.key("Tab")
        self.type("Secure")
        self.key("Return")
        box = rig.wait_for(self.message_boxes, 5, "the address message")[0]
        self.display.screenshot("dialog-scheme-message")
        self.display.key_to(box, "Return")
        rig.wait_for(lambda: not self.message_boxes(), 5, "the message to close")
        self.assertTrue(self.dialogs(), "the dialog stays open")
        self.assertEqual(read_bytes(self.link_path(prog)), before)
        # What was typed is still there: putting https:// in front saves the rest as typed.
        dialog = self.dialogs()[0]
        g = self.display.geometry(dialog)
        self.display.move(g.x + URL_BOX[0], g.y + URL_BOX[1])
        self.display.click()
        rig.run(["xdotool", "key", "Home"], self.display.env)
        self.type("https://")
        self.key("Return")
        rig.wait_for(lambda: not self.dialogs(), 5, "the dialog to close after OK")
        after = read_bytes(self.link_path(prog))
        self.assertIn(b"name2=Secure\r\nurl2=https://secure.example.org/\r\n", after)

    def test_a_read_only_link_file_is_reported_and_nothing_changes(self):
        prog, tab, tab_g = self.open_tab()
        path = self.link_path(prog)
        os.chmod(path, 0o444)
        before = read_bytes(path)
        shot_before = self.display.screenshot()
        self.open_dialog(tab_g, 4)
        self.type("http://four.example.org/")
        self.key("Tab")
        self.type("Four")
        self.key("Return")
        box = rig.wait_for(self.message_boxes, 5, "the failure message")[0]
        self.display.screenshot("dialog-save-failed")
        self.display.key_to(box, "Return")
        rig.wait_for(lambda: not self.message_boxes(), 5, "the message to close")
        self.assertTrue(self.dialogs(), "the dialog stays open with the entry")
        self.assertEqual(read_bytes(path), before)
        self.assertEqual(os.stat(path).st_mode & 0o777, 0o444)
        self.key("Escape")
        rig.wait_for(lambda: not self.dialogs(), 5, "Cancel to close the dialog")
        time.sleep(0.3)
        shot_after = self.display.screenshot()
        self.assertLess(changed_fraction(shot_before, shot_after, self.slot_box(tab_g, 4)), 0.01,
                        "slot 4 keeps its caption")

    # --- modes and options ----------------------------------------------------------------
    def test_a_mode_press_shows_its_page_and_the_next_start_keeps_it(self):
        prog, tab, tab_g = self.open_tab()
        shot_page0 = self.display.screenshot()
        self.display.move(tab_g.x + MODE_X0 + 3 * MODE_DX, tab_g.y + MODE_Y)
        self.display.click(button=3)  # the right button selects too
        shot_page3 = self.wait_for_shot(lambda s: changed_fraction(shot_page0, s, self.slot_box(tab_g, 1)) > 0.02,
                                        "page 3 to show", "mode-3")
        self.assertGreater(changed_fraction(shot_page0, shot_page3, self.slot_box(tab_g, 1)), 0.02,
                           "slot 1 shows page 3's name")
        rig.wait_for(lambda: self.session.settings().get("mdt") == "3", 3, '"mdt" stored as 3')
        prog.stop()

        prog2 = self.session.program(prog.folder).start()
        tab, bar = self.windows_of(prog2)
        self.open_by_click(tab, bar)
        shot_again = self.display.screenshot()
        self.assertLess(changed_fraction(shot_page3, shot_again, self.slot_box(tab_g, 1)), 0.01,
                        "the next start shows page 3")

    def test_each_option_button_flips_its_picture_and_its_setting(self):
        prog, tab, tab_g = self.open_tab(settings={"ont": 1, "sdo": 1, "mso": 0, "atr": 0})
        self.display.screenshot("options-before")
        # Auto-retract is usable only with mouse-over on, so mouse-over comes first.
        for name, before, after in (("ont", "1", "0"), ("sdo", "1", "0"), ("mso", "0", "1"), ("atr", "0", "1")):
            with self.subTest(option=name):
                self.assertEqual(self.session.settings().get(name), before)
                x, y = BUTTONS[name]
                shot = self.display.screenshot()
                self.display.move(tab_g.x + x, tab_g.y + y)
                self.display.click()
                rig.wait_for(lambda: self.session.settings().get(name) == after, 3, f"{name} stored as {after}")
                self.display.move(tab_g.x + 100, tab_g.y + 40)
                box = around(tab_g.x + x, tab_g.y + y)
                flipped = self.wait_for_shot(lambda s: changed_fraction(shot, s, box) > 0.05,
                                             f"the {name} button to show its new state")
                self.assertGreater(changed_fraction(shot, flipped, around(tab_g.x + x, tab_g.y + y)), 0.05,
                                   f"the {name} button shows its new state")
        self.display.screenshot("options-after")

    def test_stay_on_top_off_lets_a_window_cover_the_tab_and_on_brings_it_back(self):
        prog, tab, tab_g = self.open_tab()
        probe = (tab_g.x + 60, tab_g.y + 160)  # on the slots, away from the buttons
        x, y = BUTTONS["ont"]
        self.display.move(tab_g.x + x, tab_g.y + y)
        self.display.click()
        rig.wait_for(lambda: self.session.settings().get("ont") == "0", 3, '"ont" stored as 0')
        self.cover(tab_g.x + 20, tab_g.y + 120, 120, 100)
        rig.wait_for(lambda: self.display.pixel(*probe) == RED, 3, "the other window to cover the tab")
        self.display.move(tab_g.x + x, tab_g.y + y)
        self.display.click()
        rig.wait_for(lambda: self.display.pixel(*probe) != RED, 3, "the tab back on top")
        # How soon is the benchmark's (bench/response); a click that did nothing would stay red.

    def test_a_window_kept_above_does_not_stay_over_the_strip(self):
        prog, tab, bar = self.start_docked(settings={"ont": 1})
        tab_g = self.display.geometry(tab)
        strip = (tab_g.x + 3, tab_g.y + 40)
        self.cover(rig.SCREEN_W - 150, 0, 200, 200, above=True)
        rig.wait_for(lambda: self.display.pixel(*strip) != RED, 3, "the strip back above the rival")
        time.sleep(1.0)
        self.assertNotEqual(self.display.pixel(*strip), RED, "the strip stays above")

    def test_the_exit_button_asks_and_no_keeps_the_program(self):
        prog, tab, tab_g = self.open_tab()
        x, y = BUTTONS["exit"]
        shot = self.display.screenshot()
        self.display.move(tab_g.x + x, tab_g.y + y)
        self.display.click()
        box = rig.wait_for(self.message_boxes, 5, "the exit question")[0]
        self.display.key_to(box, "Escape")
        rig.wait_for(lambda: not self.message_boxes(), 5, "the question to close")
        time.sleep(0.5)
        self.assertTrue(prog.running(), "No ended the program")
        self.display.move(tab_g.x + 100, tab_g.y + 40)
        box = around(tab_g.x + x, tab_g.y + y)
        rig.poll_until(lambda: changed_fraction(shot, self.display.screenshot(), box) < 0.01, rig.PATIENCE)
        self.assertLess(changed_fraction(shot, self.display.screenshot(), box),
                        0.01, "the exit button shows its normal picture again")


if __name__ == "__main__":
    unittest.main()
