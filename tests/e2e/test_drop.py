# SPDX-License-Identifier: MIT
"""Links dragged onto the real tab from an XDND drag source, as from a browser: a drop on a
slot of the open tab and one on the docked strip fill the add-link dialog, OK stores the link;
a drag without a link, or over a place that takes none, is refused."""

import os
import time
import unittest

import rig
import xdnd
from case import E2ECase

PAGES = {0: {0: ("Alpha", "http://alpha.example.org/"), 3: ("Old three", "http://old-three.example.org/")}}
SOUND_BUTTON = (198, 58)  # on the open tab's top bar, relative to the tab


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def changed_lines(before, after):
    a, b = before.split(b"\r\n"), after.split(b"\r\n")
    return [(x, y) for x, y in zip(a, b) if x != y], len(a) == len(b)


class Dropping(E2ECase):
    def link_path(self, prog):
        return os.path.join(prog.folder, "data", "links", "plink.dat")

    def drag(self, offers):
        source = xdnd.DragSource(self.display.env["DISPLAY"], offers)
        self.addCleanup(source.close)
        return source

    def drag_to(self, source, tab, x, y):
        """Enters the tab and moves the drag to (x, y) as a hand does; returns the last answer."""
        self.display.move(x, y)
        source.enter(tab)
        answer = None
        for dx in (-4, -2, 0):
            answer = source.position(tab, x + dx, y)
        return answer

    def open_tab(self):
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGES))
        self.open_by_click(tab, bar)
        return prog, tab, self.display.geometry(tab)

    def ok(self):
        dialog = self.dialogs()[0]
        self.display.key_to(dialog, "Return")
        rig.wait_for(lambda: not self.dialogs(), 5, "the dialog to close after OK")

    def test_a_moz_url_dropped_on_slot_3_fills_the_dialog_and_ok_stores_it_over_the_old_link(self):
        prog, tab, tab_g = self.open_tab()
        before = read_bytes(self.link_path(prog))
        source = self.drag([("text/x-moz-url", xdnd.utf16("http://moz.example.org/page?id=7\nMoz page title")),
                            ("text/uri-list", b"http://other.example.org/\r\n"),
                            ("text/plain", b"http://other.example.org/")])
        x, y = rig.slot_centre(tab_g, 3)
        self.assertTrue(self.drag_to(source, tab, x, y), "slot 3 takes the link")
        self.assertIn("text/x-moz-url", source.requested)
        self.assertTrue(source.drop(tab), "the drop was taken")
        self.assertEqual(source.finished[1], "XdndActionCopy")
        rig.wait_for(self.dialogs, 5, "the add-link dialog")
        self.assertEqual(read_bytes(self.link_path(prog)), before, "nothing is stored before OK")
        time.sleep(0.3)
        self.display.screenshot("dialog-dropped")

        self.ok()
        changed, same_length = changed_lines(before, read_bytes(self.link_path(prog)))
        self.assertTrue(same_length)
        self.assertEqual(changed, [(b"name3=Old three", b"name3=Moz page title"),
                                   (b"url3=http://old-three.example.org/", b"url3=http://moz.example.org/page?id=7")])

    def test_a_uri_list_dropped_on_the_docked_strip_opens_the_tab_and_the_first_empty_slot(self):
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGES))
        tab_g = self.display.geometry(tab)
        before = read_bytes(self.link_path(prog))
        source = self.drag([("text/uri-list", b"# from a page\r\nhttp://strip.example.org/a\r\n"),
                            ("text/x-moz-url-desc", xdnd.utf16("Strip page")),
                            ("_NETSCAPE_URL", b"http://strip.example.org/a\nNetscape title"),
                            ("text/plain", b"http://strip.example.org/a")])
        self.assertTrue(self.drag_to(source, tab, tab_g.x + 3, tab_g.y + 40), "the docked strip takes the link")
        self.assertTrue(source.drop(tab), "the drop was taken")
        want = self.open_geometry(80)
        self.watch(tab, lambda g: g == want, 10, f"the open tab {want}")
        rig.wait_for(self.dialogs, 8, "the add-link dialog once the tab is open")
        self.assertEqual(self.display.geometry(tab), want, "the tab stays open under the dialog")
        self.ok()
        changed, same_length = changed_lines(before, read_bytes(self.link_path(prog)))
        self.assertTrue(same_length)
        self.assertEqual(changed, [(b"name1=", b"name1=Strip page"), (b"url1=", b"url1=http://strip.example.org/a")])

    def test_a_drag_resting_on_the_docked_strip_opens_the_tab_and_drops_on_the_slot_under_it(self):
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGES))
        tab_g = self.display.geometry(tab)
        before = read_bytes(self.link_path(prog))
        source = self.drag([("_NETSCAPE_URL", b"http://rest.example.org/\nResting"),
                            ("text/plain", b"http://rest.example.org/")])
        self.assertTrue(self.drag_to(source, tab, tab_g.x + 3, tab_g.y + 40), "the docked strip takes the link")
        want = self.open_geometry(80)
        self.watch(tab, lambda g: g == want, 10, f"the open tab {want}")
        x, y = rig.slot_centre(want, 5)
        self.display.move(x, y)
        # The slots take the link once the panel has grown.
        rig.wait_for(lambda: source.position(tab, x, y), 5, "slot 5 of the open tab to take the link")
        self.assertEqual(self.dialogs(), [], "no dialog before the drop")
        self.assertTrue(source.drop(tab), "the drop was taken")
        rig.wait_for(self.dialogs, 5, "the add-link dialog")
        self.ok()
        changed, _ = changed_lines(before, read_bytes(self.link_path(prog)))
        self.assertEqual(changed, [(b"name5=", b"name5=Resting"), (b"url5=", b"url5=http://rest.example.org/")])

    def test_a_drag_without_a_link_or_over_the_top_bar_is_refused(self):
        prog, tab, tab_g = self.open_tab()
        before = read_bytes(self.link_path(prog))
        words = self.drag([("text/plain", b"just some words")])
        x, y = rig.slot_centre(tab_g, 2)
        self.assertIs(self.drag_to(words, tab, x, y), False, "words are no link")
        self.assertNotIn("text/x-moz-url", words.requested, "only the formats offered are asked for")
        words.leave(tab)

        link = self.drag([("text/plain", b"http://plain.example.org/")])
        self.assertIs(self.drag_to(link, tab, tab_g.x + SOUND_BUTTON[0], tab_g.y + SOUND_BUTTON[1]), False,
                      "the top bar takes no link")
        # Moved on to a slot, the same drag is taken there.
        self.assertIs(link.position(tab, x, y), True, "slot 2 takes the link")
        link.leave(tab)
        time.sleep(0.5)
        self.assertEqual(self.dialogs(), [], "a refused or left drag opens no dialog")
        self.assertEqual(read_bytes(self.link_path(prog)), before)
        self.assertTrue(prog.running())


if __name__ == "__main__":
    unittest.main()
