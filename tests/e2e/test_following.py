# SPDX-License-Identifier: MIT
"""Links that follow the file on disk: the real program, its link file changed from outside
(written in place, replaced by a rename, imported from the command line, through a symbolic link
whose target, folder and the link itself are swapped) while the tab is open and while it is
docked. The labels are read back from the screen; every check waits for what it expects."""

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
# The program shows a file that lost links only once it has stayed so for about two seconds by
# its own clock; a pause of the writer shorter than this is surely not yet shown.
HOLD = 1.5
# How long the careless tool pauses between its pieces.
PAUSE = 0.8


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
        """The first shot in which slot's label differs from (or again matches) the reference."""
        def looks(shot):
            f = changed_fraction(reference, shot, slot_box(tab_g, slot))
            return f > CHANGED if differs else f < UNCHANGED
        return self.wait_for_shot(looks, what)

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
        self.open_by_click(tab, bar)
        self.wait_for_label(tab_g, 0, original, True, "the opened tab to show the name written while docked")
        self.display.screenshot("follow-docked")

    def test_a_half_written_file_does_not_empty_the_slots(self):
        prog, tab, bar, tab_g = self.open_tab()
        path = self.link_path(prog)
        original = self.display.screenshot()
        whole = rig.link_file(RENAMED).encode()
        # A careless tool: truncates, writes a piece that ends mid-line (slot 1 is not in it),
        # pauses, writes the rest. What the screen shows meanwhile is judged only when the pause
        # stayed shorter than the program's hold; a machine that held this test up longer is
        # tried again.
        cut = whole.index(b"name0=Zulu") + len(b"name0=Zu")
        for attempt in range(5):
            if attempt:
                write_in_place(path, rig.link_file(PAGE).encode())
                self.wait_for_label(tab_g, 0, original, False, "slot 0 to show its old name again")
            shots = []
            with open(path, "r+b") as f:
                f.truncate(0)
                f.write(whole[:cut])
                f.flush()
                t_piece = time.monotonic()
                while time.monotonic() - t_piece < PAUSE:
                    shots.append(self.display.screenshot())
                f.write(whole[cut:])
                f.flush()
                paused = time.monotonic() - t_piece
            finished = self.wait_for_label(tab_g, 0, original, True, "slot 0 to show the finished file's name")
            if paused < HOLD:
                break
        else:
            self.fail(f"the writer's pause never stayed under {HOLD} s (last {paused:.2f} s)")
        self.display.screenshot("follow-finished")
        for i, shot in enumerate(shots):
            self.assertLess(changed_fraction(original, shot, slot_box(tab_g, 1)), UNCHANGED,
                            f"slot 1 kept its name while the file was half written (shot {i})")
            self.assertTrue(min(changed_fraction(original, shot, slot_box(tab_g, 0)),
                                changed_fraction(finished, shot, slot_box(tab_g, 0))) < UNCHANGED,
                            f"slot 0 showed neither its old nor its finished name (shot {i})")
        self.assertLess(changed_fraction(original, finished, slot_box(tab_g, 1)), UNCHANGED, "slot 1 kept its name")

    def test_following_goes_on_when_the_links_target_its_folder_or_the_link_is_swapped(self):
        # plink.dat is a symbolic link into a synced folder, as the README suggests.
        folder = self.session.program_folder(rig.link_file(PAGE))
        links = os.path.join(folder, "data", "links")
        synced = os.path.join(self.session.home, "Sync")
        os.makedirs(synced)
        os.rename(os.path.join(links, "plink.dat"), os.path.join(synced, "plink.dat"))
        os.symlink(os.path.join(synced, "plink.dat"), os.path.join(links, "plink.dat"))
        prog = self.start(folder=folder)
        tab, bar = self.windows_of(prog)
        self.assert_docked(tab, bar, 80)
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        original = self.display.screenshot()

        def made(path, pages):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(rig.link_file(pages).encode())

        def target_deleted_and_written_again():
            os.remove(os.path.join(synced, "plink.dat"))
            time.sleep(0.5)  # the sync tool's pause; the file is back long before a loss shows
            made(os.path.join(synced, "plink.dat"), RENAMED)

        def synced_folder_replaced():
            made(os.path.join(self.session.home, "Sync.new", "plink.dat"), PAGE)
            os.rename(synced, synced + ".old")
            os.rename(synced + ".new", synced)

        def symlink_retargeted():
            made(os.path.join(self.session.home, "Other", "plink.dat"), RENAMED)
            os.symlink(os.path.join(self.session.home, "Other", "plink.dat"), os.path.join(links, ".new"))
            os.rename(os.path.join(links, ".new"), os.path.join(links, "plink.dat"))

        def links_folder_replaced():
            made(os.path.join(folder, "data", "links.new", "plink.dat"), PAGE)
            os.rename(links, links + ".old")
            os.rename(links + ".new", links)

        def written_in_place_afterwards():
            write_in_place(os.path.join(links, "plink.dat"), rig.link_file(RENAMED).encode())

        for change, renamed in ((target_deleted_and_written_again, True), (synced_folder_replaced, False),
                                (symlink_retargeted, True), (links_folder_replaced, False),
                                (written_in_place_afterwards, True)):
            with self.subTest(change=change.__name__):
                change()

                def follows(shot):
                    zero = changed_fraction(original, shot, slot_box(tab_g, 0))
                    one = changed_fraction(original, shot, slot_box(tab_g, 1))
                    return one < UNCHANGED and (zero > CHANGED if renamed else zero < UNCHANGED)
                self.wait_for_shot(follows, f"slot 0 to follow with slot 1 kept: {change.__name__}")
        self.assertTrue(os.path.islink(os.path.join(links, "plink.dat")) is False, "links.new held a plain file")
        self.assertTrue(prog.running())

    def test_an_import_from_the_command_line_reaches_the_running_tab(self):
        prog, tab, bar, tab_g = self.open_tab()
        original = self.display.screenshot()
        html = os.path.join(self.session.home, "bookmarks.html")
        with open(html, "w") as f:
            f.write('<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n'
                    '<DT><A HREF="http://charlie.example.org/">Charlie imported</A>\n</DL><p>\n')
        done = subprocess.run([os.path.join(prog.folder, "Perchly-Blue"), "--import-bookmarks", html],
                              env=self.session.env, capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("page 1 (Heart), slot 3: Charlie imported", done.stdout)
        self.wait_for_label(tab_g, 2, original, True, "slot 2 to show the imported link")
        self.assertTrue(prog.running(), "the import disturbed the running tab")
        self.assertEqual(len(self.display.windows(rig.TAB_TITLE)), 1, "no second tab")
        self.assertLess(changed_fraction(original, self.display.screenshot(), slot_box(tab_g, 0)), UNCHANGED)


if __name__ == "__main__":
    unittest.main()
