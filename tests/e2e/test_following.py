"""Links that follow the file on disk: the real program, its link file changed from outside
(written in place, replaced by a rename, imported from the command line) while the tab is open
and while it is docked. The labels are read back from the screen."""

import os
import subprocess
import time
import unittest

import rig
from case import E2ECase, changed_fraction

PAGE = {0: {0: ("Alpha", "http://alpha.example.org/"), 1: ("Bravo", "http://bravo.example.org/")}}
RENAMED = {0: {0: ("Zulu station", "http://alpha.example.org/"), 1: ("Bravo", "http://bravo.example.org/")}}
# A new label must change this share of its box at least; an unchanged one at most the other.
CHANGED, UNCHANGED = 0.02, 0.01
# A change the tab must not show yet is looked for this long after it (the reload comes about
# half a second after the file has stopped changing).
FOLLOWS_WITHIN = 1.0


def slot_box(tab_g, i):
    # The label's first letters: short names fill only its left end.
    return (tab_g.x + rig.SLOT_X + 6, tab_g.y + rig.SLOT_Y0 + rig.SLOT_DY * i + 4, 60, 12)


def write_in_place(path, data):
    with open(path, "r+b") as f:
        f.truncate(0)
        f.write(data)
        f.flush()
        os.fsync(f.fileno())


def replace_by_rename(path, data):
    temp = os.path.join(os.path.dirname(path), ".sync-tool.tmp")
    with open(temp, "wb") as f:
        f.write(data)
    os.rename(temp, path)


class Following(E2ECase):
    def link_path(self, prog):
        return os.path.join(prog.folder, "data", "links", "plink.dat")

    def open_tab(self):
        prog, tab, bar = self.start_docked(links=rig.link_file(PAGE))
        self.open_by_click(tab, bar)
        return prog, tab, bar, self.display.geometry(tab)

    def wait_for_label(self, tab_g, slot, reference, differs, what):
        """Seconds until slot's label differs from (or again matches) the reference shot."""
        t = time.monotonic()

        def looks():
            f = changed_fraction(reference, self.display.screenshot(), slot_box(tab_g, slot))
            return f > CHANGED if differs else f < UNCHANGED
        rig.wait_for(looks, 5, what)
        return time.monotonic() - t

    def test_the_labels_follow_a_write_in_place_and_a_rename_while_open(self):
        prog, tab, bar, tab_g = self.open_tab()
        path = self.link_path(prog)
        original = self.display.screenshot("follow-before")
        write_in_place(path, rig.link_file(RENAMED).encode())
        # How fast it follows is the benchmark's to measure; here it must follow at all.
        self.wait_for_label(tab_g, 0, original, True, "slot 0 to show its new name")
        self.display.screenshot("follow-renamed")
        shot = self.display.screenshot()
        self.assertLess(changed_fraction(original, shot, slot_box(tab_g, 1)), UNCHANGED, "slot 1 kept its name")
        # A sync tool replaces the file by a rename: the old names come back, the same pixels.
        replace_by_rename(path, rig.link_file(PAGE).encode())
        self.wait_for_label(tab_g, 0, original, False, "slot 0 to show its old name again")
        # And the replaced file is still followed.
        write_in_place(path, rig.link_file(RENAMED).encode())
        self.wait_for_label(tab_g, 0, original, True, "slot 0 renamed once more")
        self.assertTrue(prog.running())

    def test_the_labels_follow_while_docked(self):
        prog, tab, bar, tab_g = self.open_tab()
        original = self.display.screenshot()
        self.click_strip(tab_g)  # the tab slides in a second later
        self.display.move(400, 500)
        self.watch(tab, lambda g: g.x == rig.docked_x(), 5, "the tab to slide in")
        self.assert_docked(tab, bar, 80)
        write_in_place(self.link_path(prog), rig.link_file(RENAMED).encode())
        time.sleep(FOLLOWS_WITHIN)
        self.open_by_click(tab, bar)
        shot = self.display.screenshot("follow-docked")
        self.assertGreater(changed_fraction(original, shot, slot_box(tab_g, 0)), CHANGED,
                           "the opened tab shows the name written while it was docked")

    def test_a_half_written_file_does_not_empty_the_slots(self):
        prog, tab, bar, tab_g = self.open_tab()
        path = self.link_path(prog)
        original = self.display.screenshot()
        whole = rig.link_file(RENAMED).encode()
        # A careless tool: truncates, writes a piece that ends mid-line, pauses, writes the rest.
        cut = whole.index(b"name0=Zulu") + len(b"name0=Zu")
        with open(path, "r+b") as f:
            f.truncate(0)
            f.write(whole[:cut])
            f.flush()
            for _ in range(3):
                time.sleep(0.5)
                shot = self.display.screenshot()
                for slot in (0, 1):
                    self.assertLess(changed_fraction(original, shot, slot_box(tab_g, slot)), UNCHANGED,
                                    f"slot {slot} kept its name while the file was half written")
            f.write(whole[cut:])
        self.wait_for_label(tab_g, 0, original, True, "slot 0 to show the finished file's name")
        self.display.screenshot("follow-finished")

    def test_an_import_from_the_command_line_reaches_the_running_tab(self):
        prog, tab, bar, tab_g = self.open_tab()
        original = self.display.screenshot()
        html = os.path.join(self.session.home, "bookmarks.html")
        with open(html, "w") as f:
            f.write('<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n'
                    '<DT><A HREF="http://charlie.example.org/">Charlie imported</A>\n</DL><p>\n')
        done = subprocess.run([os.path.join(prog.folder, "Perchly-Blue"), "--import-bookmarks", html],
                              env=self.session.env, capture_output=True, text=True, timeout=10)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("page 1 (Heart), slot 3: Charlie imported", done.stdout)
        self.wait_for_label(tab_g, 2, original, True, "slot 2 to show the imported link")
        self.assertTrue(prog.running(), "the import disturbed the running tab")
        self.assertEqual(len(self.display.windows(rig.TAB_TITLE)), 1, "no second tab")
        self.assertLess(changed_fraction(original, self.display.screenshot(), slot_box(tab_g, 0)), UNCHANGED)


if __name__ == "__main__":
    unittest.main()
