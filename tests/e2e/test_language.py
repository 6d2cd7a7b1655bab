# SPDX-License-Identifier: MIT
"""The program in the user's language: with LANGUAGE=de the exit question is German.

The × button, then the question. What is checked: through the accessibility tree (a private
session bus with AT-SPI, as a screen reader reads it) the question's text and its two buttons'
captions are the German ones, and the tab's controls have German names; in the screenshots the
German question's pixels differ from the English one's where the text and the buttons are;
Escape still answers No. Both questions are kept in the shots folder (language-exit-de.png,
language-exit-en.png) to look at."""

import json
import os
import subprocess
import time
import unittest

import rig
from case import E2ECase, changed_fraction

EXIT_BUTTON = (198, 71)  # the × button, relative to the tab
FIRST_LAMP = (170, 107)  # slot 1's lamp, relative to the tab
DIALOG_SIZE = (392, 89)
CANCEL_BUTTON = (322, 55, 56, 18)  # x, y, w, h in the dialog
A11Y_TREE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y_tree.py")
GERMAN = {
    "question": "Möchten Sie Perchly wirklich beenden?",
    "yes": "Ja",
    "no": "Nein",
    "exit": "Beenden",
}
ENGLISH = {
    "question": "Are you sure you want to exit Perchly?",
    "yes": "Yes",
    "no": "No",
    "exit": "Exit",
}


class Language(E2ECase):
    def session_bus(self, session):
        """A session bus of the test's own, for the accessibility tree; the returned function
        ends it."""
        # The display's root window names the accessibility bus of the last session that had
        # one, which both Qt and the reader would take: gone, they ask this session's bus.
        rig.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], session.env, check=False)
        out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                             env=session.env, capture_output=True, text=True, timeout=10, check=True)
        address, pid = out.stdout.split()[:2]
        end = lambda: rig.run(["kill", pid], session.env, check=False)
        self.addCleanup(end)
        session.env["DBUS_SESSION_BUS_ADDRESS"] = address
        session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        return end

    def seen(self, session):
        p = subprocess.run([rig.python3(), A11Y_TREE], env=session.env, capture_output=True, text=True,
                           timeout=30)
        return [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")]

    def names(self, session, role):
        return [o["name"] for o in self.seen(session) if o["role"] == role]

    def exit_question(self, language, texts):
        session = self.new_session()
        if language:
            session.env["LANGUAGE"] = language
        session.env["LANG"] = "C.UTF-8"
        end_bus = self.session_bus(session)
        prog, tab, bar = self.start_docked(session=session)
        self.open_by_click(tab, bar)
        rig.wait_for(lambda: texts["exit"] in self.names(session, "push button"), 30,
                     f"the × button named {texts['exit']!r} for a screen reader")
        tab_g = self.display.geometry(tab)
        self.display.move(tab_g.x + EXIT_BUTTON[0], tab_g.y + EXIT_BUTTON[1])
        self.display.click()
        box = rig.wait_for(lambda: [w for w in self.display.windows("Perchly")
                                    if (g := self.display.geometry(w)) and g.viewable and g.w > 150],
                           10, f"the exit question ({language or 'en'})")[0]
        geometry = rig.settle(lambda: self.display.geometry(box), 5, what="the question's place")
        rig.wait_for(lambda: texts["question"] in self.names(session, "label"), 20,
                     f"the question {texts['question']!r} for a screen reader")
        buttons = self.names(session, "push button")
        self.assertIn(texts["yes"], buttons)
        self.assertIn(texts["no"], buttons)
        self.display.move(10, 10)
        time.sleep(0.5)
        shot = self.display.screenshot(f"language-exit-{language or 'en'}")
        self.display.key_to(box, "Escape")
        rig.wait_for(lambda: box not in self.display.windows("Perchly"), 5, "the question to close")
        time.sleep(0.5)
        self.assertTrue(prog.running(), "Escape (No) ended the program")
        prog.stop()
        end_bus()
        return shot, geometry

    def test_the_exit_question_is_asked_in_german(self):
        english, en_g = self.exit_question(None, ENGLISH)
        german, de_g = self.exit_question("de", GERMAN)
        # Drawn, not only named: the text and the buttons differ from the English question's.
        if (en_g.x, en_g.y, en_g.w, en_g.h) == (de_g.x, de_g.y, de_g.w, de_g.h):
            upper = (de_g.x, de_g.y, de_g.w, de_g.h // 2)
            lower = (de_g.x, de_g.y + de_g.h // 2, de_g.w, de_g.h - de_g.h // 2)
            self.assertGreater(changed_fraction(english, german, upper), 0.005, "the question's text")
            self.assertGreater(changed_fraction(english, german, lower), 0.005, "the buttons' captions")
        else:
            self.assertNotEqual((en_g.w, en_g.h), (de_g.w, de_g.h), "the question's size")

    def test_the_add_link_dialog_speaks_german(self):
        session = self.new_session()
        session.env["LANGUAGE"] = "de"
        session.env["LANG"] = "C.UTF-8"
        self.session_bus(session)
        prog, tab, bar = self.start_docked(session=session)
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        self.display.move(tab_g.x + FIRST_LAMP[0], tab_g.y + FIRST_LAMP[1])
        self.display.click()
        found = rig.wait_for(lambda: [g for w in self.display.windows("Perchly")
                                      if (g := self.display.geometry(w)) and g.viewable
                                      and (g.w, g.h) == DIALOG_SIZE], 10, "the add-link dialog")
        dialog = found[0]
        rig.wait_for(lambda: "Abbrechen" in self.names(session, "push button"), 30,
                     "the dialog's Cancel named Abbrechen for a screen reader")
        self.assertIn("OK", self.names(session, "push button"))
        self.display.move(10, 10)
        time.sleep(0.5)
        shot = self.display.screenshot("language-dialog-de")
        # "Abbrechen" is wider than "Cancel": drawn whole, its letters keep off the button's sides.
        x, y, w, h = CANCEL_BUTTON
        x, y = x + dialog.x, y + dialog.y
        ink = [cx for cx in range(x + 1, x + w - 1) for cy in range(y + 3, y + h - 3)
               if max(shot.getpixel((cx, cy))) < 90]
        self.assertTrue(ink, "no caption on the Cancel button")
        self.assertGreater(min(ink), x + 2, "the caption is cut off at the left")
        self.assertLess(max(ink), x + w - 3, "the caption is cut off at the right")
        self.assertTrue(prog.running())


if __name__ == "__main__":
    unittest.main()
