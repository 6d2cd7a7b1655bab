# SPDX-License-Identifier: MIT
"""Saving from the add-link dialog while another program is writing the link file: a sync tool
truncates it and pauses, the user presses OK in that pause. The other links must survive, and
the user is asked before anything is written into the smaller file."""

import os
import time
import unittest

import rig
from case import E2ECase

PAGE = {0: {0: ("Alpha", "http://alpha.example.org/"), 1: ("Bravo", "http://bravo.example.org/")}}
LAMP_X, LAMP_Y0 = 170, 107  # the lamps, in pixels relative to the tab window
DIALOG_W, DIALOG_H = 392, 89
# The save waits about two seconds for a file that lost links; the question comes after that.
QUESTION_WITHIN = 15


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def truncate_in_place(path):
    with open(path, "r+b") as f:
        f.truncate(0)
        f.flush()
        os.fsync(f.fileno())


def write_in_place(path, data):
    with open(path, "r+b") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())


class Saving(E2ECase):
    def link_path(self, prog):
        return os.path.join(prog.folder, "data", "links", "plink.dat")

    def dialogs(self):
        return [w for w in self.display.windows("Perchly")
                if (g := self.display.geometry(w)) and (g.w, g.h) == (DIALOG_W, DIALOG_H)]

    def message_boxes(self):
        # Judged by each window's own look: a dialog that closes between two looks is no box.
        return [w for w in self.display.windows("Perchly")
                if (g := self.display.geometry(w)) and g.viewable and (g.w, g.h) != (DIALOG_W, DIALOG_H)]

    def key(self, key):
        rig.run(["xdotool", "key", key], self.display.env)

    def type(self, text):
        rig.run(["xdotool", "type", "--delay", "20", text], self.display.env)

    def fill_dialog(self, slot, url, name):
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGE))
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        self.display.move(tab_g.x + LAMP_X, tab_g.y + LAMP_Y0 + 20 * slot)
        time.sleep(0.2)
        self.display.click()
        rig.wait_for(self.dialogs, 5, "the add-link dialog")
        time.sleep(0.3)
        self.type(url)
        self.key("Tab")
        self.type(name)
        return prog

    def test_ok_into_a_truncated_file_asks_and_the_other_links_survive(self):
        prog = self.fill_dialog(5, "https://five.example.org/", "Five")
        path = self.link_path(prog)
        full = read_bytes(path)
        truncate_in_place(path)
        self.key("Return")  # OK, while the sync tool pauses
        box = rig.wait_for(self.message_boxes, QUESTION_WITHIN, "the question about the smaller file")[0]
        self.display.screenshot("saving-question")
        self.assertEqual(read_bytes(path), b"", "nothing is written while the user is asked")
        self.display.key_to(box, "Escape")  # No
        rig.wait_for(lambda: not self.message_boxes(), 5, "the question to close")
        self.assertTrue(self.dialogs(), "the dialog stays with the entry")
        self.assertEqual(read_bytes(path), b"")
        # The tool writes the rest; OK again saves into the whole file.
        write_in_place(path, full)
        time.sleep(0.5)
        self.key("Return")
        rig.wait_for(lambda: not self.dialogs(), QUESTION_WITHIN, "the dialog to close after OK")
        after = read_bytes(path)
        for line in (b"name0=Alpha", b"name1=Bravo", b"name5=Five", b"url5=https://five.example.org/"):
            self.assertIn(line + b"\r\n", after)
        self.assertFalse(self.message_boxes())
        self.assertTrue(prog.running())

    def test_a_file_written_back_during_the_wait_is_saved_into_without_a_question(self):
        prog = self.fill_dialog(6, "http://six.example.org/", "Six")
        path = self.link_path(prog)
        full = read_bytes(path)
        truncate_in_place(path)
        self.key("Return")
        time.sleep(0.3)
        write_in_place(path, full)
        asked = []

        def closed():
            asked.extend(self.message_boxes())
            return not self.dialogs()
        rig.wait_for(closed, QUESTION_WITHIN, "the dialog to close after OK")
        self.assertEqual(asked, [], "no question for a file that came back whole")
        after = read_bytes(path)
        for line in (b"name0=Alpha", b"name1=Bravo", b"name6=Six", b"url6=http://six.example.org/"):
            self.assertIn(line + b"\r\n", after)


if __name__ == "__main__":
    unittest.main()
