# SPDX-License-Identifier: MIT
"""Start-up and shut-down of the real program: docking, shape, settings, second start, exit."""

import fcntl
import os
import re
import signal
import socket
import stat
import subprocess
import threading
import time
import unittest

import rig
from case import E2ECase

DEFAULTS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 1}
ABOVE = "_NET_WM_STATE_ABOVE"
DOCK = "_NET_WM_WINDOW_TYPE_DOCK"


def as_numbers(values):
    return {k: int(v) for k, v in values.items()}


class FirstStart(E2ECase):
    def test_docks_six_pixels_at_the_right_edge_with_the_base_bar_below(self):
        prog, tab, bar = self.start_docked()
        for wid, what in ((tab, "tab"), (bar, "base bar")):
            self.assertIn(DOCK, self.display.window_type(wid), what)
            self.assertIn(ABOVE, self.display.net_wm_state(wid), what)
        self.assertTrue(prog.running())

    def test_writes_the_defaults_and_marks_the_update_check_due(self):
        self.assertFalse(os.path.exists(self.session.settings_path))
        self.start_docked()
        stored = rig.wait_for(lambda: len(self.session.settings()) == len(DEFAULTS)
                              and self.session.settings(), 10, "all eight settings")
        self.assertEqual(as_numbers(stored), DEFAULTS)

    def test_a_save_that_waits_for_the_disk_holds_up_neither_the_bar_nor_the_icon(self):
        # Another writer holds the settings file's lock, so the first start's save waits as it
        # would for a slow disk, until the lock is let go.
        os.makedirs(os.path.dirname(self.session.settings_path), exist_ok=True)
        lock_path = self.session.settings_path + ".lock"
        with open(lock_path, "w") as lock:
            lock.write(f"{os.getpid()}\nanother-writer\n{socket.gethostname()}\n")
            lock.flush()
            fcntl.flock(lock, fcntl.LOCK_EX)
            prog = self.start()
            tab, bar = self.windows_of(prog)
            for wid, what in ((tab, "tab"), (bar, "base bar")):
                rig.wait_for(lambda: "Icon (16 x 16)" in rig.run(["xprop", "-id", str(wid), "_NET_WM_ICON"],
                                                                 self.display.env).stdout,
                             15, f"the {what}'s icon while the save waits")
            tab_g, bar_g = self.settled(tab, bar)
            rig.wait_for(lambda: self.display.pixel(bar_g.x + 4, bar_g.y + bar_g.h // 2) != rig.BACKGROUND,
                         10, "the base bar drawn while the save waits")
            self.assertEqual(self.session.settings(), {}, "no settings before the save could be made")
            self.assertTrue(prog.running())
            os.unlink(lock_path)
            fcntl.flock(lock, fcntl.LOCK_UN)
        stored = rig.wait_for(lambda: len(self.session.settings()) == len(DEFAULTS)
                              and self.session.settings(), 20, "all eight settings, once the lock is let go")
        self.assertEqual(as_numbers(stored), DEFAULTS)

    def test_skin_key_colour_is_cut_out_of_both_windows(self):
        prog, tab, bar = self.start_docked()
        tab_g, bar_g = self.geometries(tab, bar)
        shot = self.display.screenshot("docked")
        # Docked, only the tab's left six columns are on screen: its top-left corner is key
        # colour, the strip below it is skin; the base bar's bottom-left corner is key colour.
        self.assert_background(shot, [(tab_g.x, tab_g.y)], "tab's top-left corner")
        self.assert_background(shot, [(bar_g.x, bar_g.y + bar_g.h - 1)],
                               "base bar's bottom-left corner")
        self.assert_not_background(shot, [(tab_g.x + 3, tab_g.y + tab_g.h // 2),
                                          (tab_g.x + 5, tab_g.y + 20)], "tab strip")
        self.assert_not_background(shot, [(bar_g.x + 4, bar_g.y + bar_g.h // 2)], "base bar")


class StoredSettings(E2ECase):
    # (stored values, tab top in px, keep-above expected)
    CASES = [
        ({"ont": 0}, 5, False),
        ({"ont": 1, "poy": 600}, 40, True),
        ({"ont": 0, "poy": 3000, "mdt": 3, "sdo": 0}, 200, False),
        # A top that would put the whole closed tab off the screen is pulled back to where it
        # is wholly on it; the stored value stays as it was.
        ({"poy": 30000}, rig.SCREEN_H - rig.TAB_H_DOCKED, True),
        ({"poy": -3000}, 0, True),
    ]

    def test_stored_values_are_used_and_kept(self):
        for overrides, top, above in self.CASES:
            with self.subTest(stored=overrides):
                session = self.new_session()
                stored = dict(DEFAULTS, upd=0, **overrides)
                prog = self.start(settings=stored, session=session)
                self.addCleanup(prog.stop)
                tab, bar = self.windows_of(prog)
                want = (rig.Geometry(rig.docked_x(), top, rig.TAB_W, rig.TAB_H_DOCKED, True),
                        rig.Geometry(rig.docked_x(), rig.bar_y_docked(top * rig.TWIPS), rig.BAR_W, rig.BAR_H, True))
                tab_g, bar_g = self.settled(tab, bar, expected=want)
                self.assertEqual((tab_g.x, tab_g.y, tab_g.h), (rig.docked_x(), top, rig.TAB_H_DOCKED))
                self.assertEqual((bar_g.x, bar_g.y), (tab_g.x, rig.bar_y_docked(top * rig.TWIPS)))
                for wid, what in ((tab, "tab"), (bar, "base bar")):
                    self.assertEqual(ABOVE in self.display.net_wm_state(wid), above, what)
                after = rig.wait_for(lambda: session.settings().get("upd") == "1" and session.settings(),
                                     10, "upd written as 1")
                self.assertEqual(as_numbers(after), dict(stored, upd=1))
            prog.stop()  # the next case starts its own instance on the same screen


class StayOnTop(E2ECase):
    RED = (255, 0, 0)

    def test_other_windows_cover_the_strip_only_with_stay_on_top_off(self):
        for ont, covered in ((1, False), (0, True)):
            with self.subTest(ont=ont):
                session = self.new_session()
                prog = self.start(settings=dict(DEFAULTS, ont=ont), session=session)
                self.addCleanup(prog.stop)
                tab, bar = self.windows_of(prog)
                tab_g, _ = self.settled(tab, bar)
                self.assertEqual((tab_g.x, tab_g.y), (rig.docked_x(), rig.docked_y(80)))
                # An ordinary window, mapped over the strip, comes up on top of its layer.
                cover = subprocess.Popen(["display", "-title", "cover", "-geometry", "+%d+0" % (rig.SCREEN_W - 150),
                                          "-size", "200x200", "xc:red"], env=self.display.env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                self.addCleanup(cover.kill)
                self.display.window("cover")
                strip = (tab_g.x + 3, tab_g.y + 40)
                beside = (rig.SCREEN_W - 100, 150)  # the cover's, away from the tab and its frame
                rig.wait_for(lambda: self.display.pixel(*beside) == self.RED, 5, "the cover to show")
                if not covered:
                    rig.poll_until(lambda: self.display.pixel(*strip) != self.RED, 5)
                seen = rig.settle(lambda: self.display.pixel(*strip), 5, what="the strip's pixel")
                self.assertEqual(seen == self.RED, covered, f"strip pixel {seen}")
                cover.kill()
                cover.wait()
                prog.stop()


class SecondStart(E2ECase):
    def test_second_start_ends_at_once_and_changes_nothing(self):
        first, tab, bar = self.start_docked()
        rig.wait_for(lambda: len(self.session.settings()) == len(DEFAULTS), 10, "the settings")
        time.sleep(0.5)
        before = self.session.settings_bytes()
        places = self.geometries(tab, bar)
        folder = first.folder
        second = self.session.program(folder).start()
        # It ends by itself, without a window of its own; how soon is not the test's to judge.
        try:
            status = second.wait(rig.PATIENCE)
        except Exception:
            self.fail(f"the second start was still running after {rig.PATIENCE} s")
        self.assertEqual(status, 0)
        self.assertTrue(first.running(), "the first instance ended")
        self.assertEqual(self.session.settings_bytes(), before, "the settings file changed")
        self.assertEqual(self.display.windows(rig.TAB_TITLE), [tab])
        self.assertEqual(self.display.windows(rig.BAR_TITLE), [bar])
        self.assertEqual(self.settled(tab, bar), places)

    def test_an_instance_killed_earlier_does_not_block_the_next_start(self):
        first, tab, bar = self.start_docked()
        os.kill(first.proc.pid, signal.SIGKILL)
        first.wait(5)
        rig.wait_for(lambda: not self.display.windows(rig.TAB_TITLE), 5, "the killed tab to go")
        # the same program file, as a user starts it again
        again = self.session.program(first.folder).start()
        tab, bar = self.windows_of(again)
        self.assert_docked(tab, bar, 80)
        self.assertTrue(again.running())


class ForeignListener(E2ECase):
    def listen_without_answering(self, path):
        """A listener at path that takes every connection and never says a word."""
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(path)
        listener.listen(8)
        listener.settimeout(0.1)
        taken, done = [], threading.Event()

        def take():
            while not done.is_set():
                try:
                    taken.append(listener.accept()[0])
                except socket.timeout:
                    pass

        thread = threading.Thread(target=take, daemon=True)
        thread.start()

        def close():
            done.set()
            thread.join(5)
            for conn in taken:
                conn.close()
            listener.close()

        self.addCleanup(close)
        return taken

    def test_a_listener_that_never_answers_does_not_keep_the_tab_away(self):
        path = os.path.join(self.session.runtime, "Perchly-Blue.socket")
        taken = self.listen_without_answering(path)
        before = os.lstat(path)
        prog = self.start(settings=DEFAULTS)
        rig.poll_until(lambda: self.display.windows(rig.TAB_TITLE) or not prog.running(), 15)
        self.assertTrue(prog.running(), f"the program ended (status {prog.proc.returncode}) without a tab")
        tab, bar = self.windows_of(prog)
        self.assert_docked(tab, bar, 80)
        self.assertTrue(taken, "the program never knocked at the listener")
        after = os.lstat(path)
        self.assertTrue(stat.S_ISSOCK(after.st_mode) and after.st_ino == before.st_ino,
                        "the listener's socket was replaced")
        self.assertRegex(prog.log(), re.compile(r"\bsocket\b", re.I), "no word on stderr about the socket")


class EndBySignal(E2ECase):
    LINKS = rig.link_file({0: {3: ("Delta", "https://delta.example.org/")}})

    def test_a_signal_during_a_slots_wait_ends_the_program_at_once_and_opens_nothing(self):
        for sig in (signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                session = self.new_session()
                prog, tab, bar = self.start_docked(settings=DEFAULTS, links=self.LINKS, session=session)
                try:
                    ended_after, moved = self.signal_during_the_wait(prog, tab, bar, sig)
                finally:
                    prog.stop()  # the next case starts its own instance on the same screen
                time.sleep(0.5)  # a browser started just before the end would still write
                # Ending at once shows in what did not happen: no slide and no address, which
                # the slot's wait would otherwise bring.
                with self.subTest("ends"):
                    self.assertIsNotNone(ended_after, "still running long after the signal")
                with self.subTest("no slide"):
                    self.assertEqual(moved, [], "the tab moved after the signal")
                with self.subTest("no address"):
                    self.assertEqual(session.browser_calls(), [], "the address went out after the signal")

    def signal_during_the_wait(self, prog, tab, bar, sig):
        """Sends sig within the slot's first second; returns how long the program surely ran on
        after it (in seconds) and the places the tab took meanwhile."""
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        self.hover_slot(tab_g, 3)
        self.display.click()  # the slot waits a second, slides the tab in, waits, opens
        time.sleep(0.3)
        os.kill(prog.proc.pid, sig)
        t_sent = time.monotonic()
        polls = []  # (start of the poll, still running, the tab's place)
        while True:
            t = time.monotonic()
            running = prog.running()
            polls.append((t, running, self.display.geometry(tab) if running else None))
            if not running or t > t_sent + rig.PATIENCE:
                break
            time.sleep(0.02)
        self.display.move(400, 500)
        # It ended after the start of the last poll that saw it running; None: it did not end.
        ended_after = None if polls[-1][1] else max((t for t, running, _ in polls if running), default=t_sent) - t_sent
        # Windows that go as the program ends are no slide.
        moved = sorted({g for _, _, g in polls if g and g.viewable and g != tab_g}, key=repr)
        return ended_after, moved


class ExitQuestion(E2ECase):
    def question(self):
        return self.display.window(rig.QUESTION_TITLE, timeout=5)

    def test_window_manager_close_asks_and_no_keeps_it_yes_ends_it(self):
        prog, tab, bar = self.start_docked()
        # (key, program keeps running)
        for key, keeps in (("Escape", True), ("Return", False)):
            with self.subTest(answer=key):
                self.display.wm_close(tab)
                box = self.question()
                time.sleep(0.3)
                self.assertTrue(prog.running(), "the program ended before the answer")
                self.display.key_to(box, key)
                if keeps:
                    rig.wait_for(lambda: not self.display.windows(rig.QUESTION_TITLE), 5,
                                 "the question to close")
                    time.sleep(0.5)
                    self.assertTrue(prog.running(), "No ended the program")
                    self.assert_docked(tab, bar, 80)
                else:
                    self.assertEqual(prog.wait(5), 0)


if __name__ == "__main__":
    unittest.main()
