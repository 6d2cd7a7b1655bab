"""The program in the user's language: with LANGUAGE=de the exit question is German.

What is checked: the question appears under LANGUAGE=de as under English, its pixels differ from
the English question's where the text and the buttons are, and Escape still answers No. The
texts themselves are not read from the pixels (no OCR here): the screenshots of both questions
are kept in the shots folder (language-exit-de.png, language-exit-en.png) to look at, and the
captions Qt gives the buttons in German are checked by the shell's language test."""

import time
import unittest

import rig
from case import E2ECase, changed_fraction

BUTTONS_EXIT = (198, 71)  # the × button, relative to the tab


class Language(E2ECase):
    def exit_question(self, language):
        session = self.new_session()
        if language:
            session.env["LANGUAGE"] = language
        session.env["LANG"] = "C.UTF-8"
        prog, tab, bar = self.start_docked(session=session)
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        self.display.move(tab_g.x + BUTTONS_EXIT[0], tab_g.y + BUTTONS_EXIT[1])
        self.display.click()
        box = rig.wait_for(lambda: [w for w in self.display.windows("Perchly")
                                    if (g := self.display.geometry(w)) and g.viewable and g.w > 150],
                           10, f"the exit question ({language or 'en'})")[0]
        geometry = rig.settle(lambda: self.display.geometry(box), 5, what="the question's place")
        self.display.move(10, 10)
        time.sleep(0.5)
        shot = self.display.screenshot(f"language-exit-{language or 'en'}")
        self.display.key_to(box, "Escape")
        rig.wait_for(lambda: not [w for w in self.display.windows("Perchly") if w == box], 5,
                     "the question to close")
        time.sleep(0.5)
        self.assertTrue(prog.running(), "Escape (No) ended the program")
        prog.stop()
        return shot, geometry

    def test_the_exit_question_is_asked_in_german(self):
        english, en_g = self.exit_question(None)
        german, de_g = self.exit_question("de")
        self.assertTrue(de_g.viewable)
        # The question's text and its buttons are drawn differently in German.
        lower_half = (de_g.x, de_g.y + de_g.h // 2, de_g.w, de_g.h - de_g.h // 2)
        upper_half = (de_g.x, de_g.y, de_g.w, de_g.h // 2)
        if (en_g.w, en_g.h) == (de_g.w, de_g.h) and (en_g.x, en_g.y) == (de_g.x, de_g.y):
            self.assertGreater(changed_fraction(english, german, upper_half), 0.005, "the question's text")
            self.assertGreater(changed_fraction(english, german, lower_half), 0.005, "the buttons' captions")
        else:
            self.assertNotEqual((en_g.w, en_g.h), (de_g.w, de_g.h))


if __name__ == "__main__":
    unittest.main()
