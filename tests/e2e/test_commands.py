# SPDX-License-Identifier: MIT
"""Commands to the tab from the command line: a later start hands its command to the running tab
and ends with its answer; without a running tab the start becomes the tab and does it. Hostile
peers on the socket hear why, and the tab keeps working."""

import os
import socket
import subprocess
import threading
import time
import unittest

import rig
from case import E2ECase

SETTINGS = {"skn": 1, "poy": 80, "ont": 1, "mso": 0, "mdt": 0, "sdo": 1, "atr": 0, "upd": 0}
PAGES = {0: {0: ("One", "http://one.example.org/"), 2: ("Three", "http://three.example.org/")},
         1: {0: ("Page two", "http://two.example.org/")}}
DIALOG_W, DIALOG_H = 392, 89
HELLO = b"Perchly-Blue command\n"
OK = b"Perchly-Blue ok\n"


class Commands(E2ECase):
    def start_tab(self):
        prog, tab, bar = self.start_docked(settings=SETTINGS, links=rig.link_file(PAGES))
        self.prog, self.tab, self.bar = prog, tab, bar
        return prog, tab, bar

    def command(self, *args, timeout=40):
        """A start with a command: (exit code, stderr)."""
        out = subprocess.run([os.path.join(self.prog.folder, "Perchly-Blue"), *args], env=self.session.env,
                             cwd=self.session.home, capture_output=True, text=True, timeout=timeout)
        return out.returncode, out.stderr.strip()

    def addresses(self):
        return [c["args"][0] for c in self.session.browser_calls()]

    def dialogs(self):
        return [w for w in self.display.windows("Perchly")
                if (g := self.display.geometry(w)) and (g.w, g.h) == (DIALOG_W, DIALOG_H)]

    def wait_open(self):
        rig.wait_for(lambda: self.display.geometry(self.tab) == self.open_geometry(80), 10, "the tab open")

    def wait_docked(self):
        rig.wait_for(lambda: self.display.geometry(self.tab) == self.docked_geometry(80), 10, "the tab docked")

    def socket_path(self):
        return os.path.join(self.session.runtime, "Perchly-Blue.socket")

    def peer(self, payload):
        """A raw peer: sends the word and `payload`, returns all it heard until the tab hung up."""
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.settimeout(30)
        s.connect(self.socket_path())
        heard = b""

        def send():
            try:
                s.sendall(HELLO + payload)
            except OSError:
                pass  # the tab stopped reading: it has answered already
        sender = threading.Thread(target=send)
        sender.start()
        try:
            while True:
                chunk = s.recv(4096)
                if not chunk:
                    break
                heard += chunk
        except OSError:
            pass
        sender.join(30)
        s.close()
        return heard

    def assert_still_works(self):
        before = len(self.addresses())
        self.assertEqual(self.command("--open-slot", "1"), (0, ""))
        rig.wait_for(lambda: len(self.addresses()) == before + 1, 10, "slot 1 opened")
        self.assertTrue(self.prog.running())

    # --- each command, to a running tab -------------------------------------------------
    def test_each_command_reaches_the_running_tab(self):
        self.start_tab()
        self.assertEqual(self.command("--toggle"), (0, ""))
        self.wait_open()
        # The open tab slides in, then the address opens.
        self.assertEqual(self.command("--open-slot", "3"), (0, ""))
        self.wait_docked()
        rig.wait_for(lambda: self.addresses() == ["http://three.example.org/"], 10, "slot 3 opened")
        # Docked, the address opens and the tab stays.
        self.assertEqual(self.command("--open-slot", "1"), (0, ""))
        rig.wait_for(lambda: len(self.addresses()) == 2, 10, "slot 1 opened")
        self.assertEqual(self.addresses()[1], "http://one.example.org/")
        self.assertEqual(self.display.geometry(self.tab), self.docked_geometry(80))
        self.assertEqual(self.command("--open-slot", "4"), (1, "Perchly-Blue: slot 4 is empty"))
        self.assertEqual(self.command("--page", "2"), (0, ""))
        rig.wait_for(lambda: self.session.settings().get("mdt") == "1", 5, "page 2 remembered")
        self.assertEqual(self.command("--open-slot", "1"), (0, ""))
        rig.wait_for(lambda: self.addresses()[-1:] == ["http://two.example.org/"], 10, "page 2's slot 1")
        self.assertEqual(self.command("--page", "1"), (0, ""))
        self.assertEqual(self.command("--add-link", "http://new.example.org/", "--title", "New"), (0, ""))
        rig.wait_for(self.dialogs, 10, "the add-link dialog")
        rig.run(["xdotool", "key", "Return"], self.display.env)
        link_path = os.path.join(self.prog.folder, "data", "links", "plink.dat")
        def stored():
            with open(link_path, encoding="utf-8") as f:
                return f.read()
        rig.wait_for(lambda: "new.example.org" in stored(), 10, "the new link stored")
        self.assertIn("name1=New", stored())
        self.assertEqual(self.command("--quit"), (0, ""))
        self.assertEqual(self.prog.wait(10), 0)
        self.assertFalse(self.display.windows(rig.QUESTION_TITLE), "no question before the end")

    def test_without_a_tab_the_start_becomes_the_tab_and_does_it(self):
        folder = self.session.program_folder(rig.link_file(PAGES))
        self.session.seed_settings(SETTINGS)
        prog = rig.Program(self.session, folder, "with-command")
        self.session.programs.append(prog)
        log = open(prog.log_path, "ab")
        prog.proc = subprocess.Popen([os.path.join(folder, "Perchly-Blue"), "--toggle"], cwd=self.session.home,
                                     env=self.session.env, stdout=log, stderr=log, start_new_session=True)
        log.close()
        self.prog = prog
        self.tab = self.display.window(rig.TAB_TITLE, timeout=15)
        self.wait_open()
        self.assertTrue(prog.running())
        self.assertEqual(self.command("--toggle"), (0, ""))
        self.wait_docked()

    def test_usage_errors_end_at_once_with_two(self):
        self.start_tab()
        for args in (["--open-slot", "11"], ["--open-slot", "0"], ["--page", "10"], ["--page", "x"],
                     ["--title", "T"], ["--toggle", "--quit"], ["--toggle", "junk"]):
            with self.subTest(args=args):
                code, err = self.command(*args)
                self.assertEqual(code, 2, err)
                self.assertTrue(err.startswith("Perchly-Blue: "), err)
        time.sleep(1.5)
        self.assertEqual(self.display.geometry(self.tab), self.docked_geometry(80))
        self.assertEqual(self.addresses(), [])

    # --- hostile peers and busy moments -------------------------------------------------
    def test_hostile_lines_are_answered_with_their_reason(self):
        self.start_tab()
        cases = [
            (b"open-slot 11\n", "there is no slot 11"),
            (b"page 0\n", "page takes a number from 1 to 9"),
            (b"toggle now\n", "unknown command"),
            (b"open-slot 3 x\n", "slot takes a number"),
            (b"quit\x00\n", "unknown command"),
            (b"x" * (1 << 20) + b"\n", "the command is too long"),
        ]
        for payload, why in cases:
            with self.subTest(payload=payload[:20]):
                heard = self.peer(payload)
                self.assertTrue(heard.startswith(OK), heard[:80])
                answer = heard[len(OK):].decode()
                self.assertIn(why, answer)
                self.assertEqual(answer.count("\n"), 1, answer)
        self.assertTrue(self.prog.running())
        self.assertEqual(self.display.geometry(self.tab), self.docked_geometry(80))
        self.assert_still_works()

    def test_a_german_tab_answers_in_german(self):
        self.session.env["LANGUAGE"] = "de"
        self.start_tab()
        self.assertEqual(self.command("--open-slot", "4"), (1, "Perchly-Blue: Platz 4 ist leer"))
        cases = [
            (b"open-slot 11\n", "es gibt keinen Platz 11: sie reichen von 1 bis 10\n"),
            (b"toggle now\n", "unbekannter Befehl (toggle, open-slot N, page N, add-link URL, quit)\n"),
            (b"x" * (1 << 20) + b"\n", "der Befehl ist zu lang\n"),
        ]
        for payload, answer in cases:
            with self.subTest(payload=payload[:20]):
                heard = self.peer(payload)
                self.assertTrue(heard.startswith(OK), heard[:80])
                self.assertEqual(heard[len(OK):].decode(), answer)
        self.assert_still_works()

    def test_many_commands_at_once_open_the_slot_once(self):
        self.start_tab()
        self.assertEqual(self.command("--toggle"), (0, ""))
        self.wait_open()
        answers = [None] * 30
        threads = [threading.Thread(target=lambda i=i: answers.__setitem__(i, self.peer(b"open-slot 1\n")))
                   for i in range(len(answers))]
        for t in threads:
            t.start()
        for t in threads:
            t.join(60)
        done = [a for a in answers if a == OK + b"done\n"]
        self.assertEqual(len(done), 1, answers)
        for a in answers:
            if a != OK + b"done\n":
                self.assertEqual(a, OK + b"the tab is busy sliding\n")
        self.wait_docked()
        time.sleep(1.0)
        self.assertEqual(self.addresses(), ["http://one.example.org/"])
        self.assert_still_works()

    def test_a_command_during_a_slide_is_refused(self):
        self.start_tab()
        first = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        first.settimeout(30)
        first.connect(self.socket_path())
        first.sendall(HELLO + b"toggle\n")
        self.assertEqual(first.recv(len(OK), socket.MSG_WAITALL), OK)
        # The toggle is under way now: its click's pause, then the slide.
        self.assertEqual(self.peer(b"open-slot 1\n"), OK + b"the tab is busy sliding\n")
        self.assertEqual(self.peer(b"toggle\n"), OK + b"the tab is busy sliding\n")
        self.assertEqual(first.recv(64, socket.MSG_WAITALL), b"done\n")
        first.close()
        self.wait_open()
        self.assertEqual(self.addresses(), [])
        self.assert_still_works()

    def test_a_command_during_the_dialog_is_refused_and_the_dialog_stays(self):
        self.start_tab()
        self.assertEqual(self.command("--add-link", "http://x.example.org/"), (0, ""))
        rig.wait_for(self.dialogs, 10, "the add-link dialog")
        for args in (["--toggle"], ["--quit"], ["--add-link", "http://y.example.org/"]):
            with self.subTest(args=args):
                self.assertEqual(self.command(*args), (1, "Perchly-Blue: the add-link dialog is open"))
        self.assertTrue(self.dialogs())
        self.assertTrue(self.prog.running())
        rig.run(["xdotool", "key", "Escape"], self.display.env)
        rig.wait_for(lambda: not self.dialogs(), 5, "the dialog to close")
        self.assert_still_works()

    def test_a_command_during_the_exit_question_is_refused(self):
        self.start_tab()
        self.display.wm_close(self.tab)
        box = self.display.window(rig.QUESTION_TITLE, timeout=5)
        for args in (["--quit"], ["--toggle"]):
            with self.subTest(args=args):
                self.assertEqual(self.command(*args),
                                 (1, "Perchly-Blue: the tab is waiting for the answer to its question"))
        self.assertTrue(self.prog.running())
        self.display.key_to(box, "Escape")
        rig.wait_for(lambda: not self.display.windows(rig.QUESTION_TITLE), 5, "the question to close")
        self.assert_still_works()


# Holds a chord on the display as another program would: Ctrl+Alt+K, with Caps and Num Lock.
HOLDER = r"""
import ctypes, ctypes.util, time
x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XStringToKeysym.restype = ctypes.c_ulong
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XKeysymToKeycode.restype = ctypes.c_ubyte
x.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int,
                       ctypes.c_int, ctypes.c_int]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
d = x.XOpenDisplay(None)
code = x.XKeysymToKeycode(d, x.XStringToKeysym(b"k"))
for extra in (0, 2, 16, 18):
    x.XGrabKey(d, code, 4 | 8 | extra, x.XDefaultRootWindow(d), 1, 1, 1)
x.XSync(d, 0)
print("held", flush=True)
time.sleep(600)
"""


class Chord(E2ECase):
    def run_with(self, folder, *args):
        out = subprocess.run([os.path.join(folder, "Perchly-Blue"), *args], env=self.session.env,
                             cwd=self.session.home, capture_output=True, text=True, timeout=30)
        return out.returncode, out.stdout.strip(), out.stderr.strip()

    def focused(self):
        out = subprocess.run(["xdotool", "getwindowfocus"], env=self.display.env, capture_output=True,
                             text=True, timeout=10)
        return int(out.stdout.strip() or 0)

    def key(self, *names):
        rig.run(["xdotool", "key", "--delay", "80", *names], self.display.env)

    def start_with_chord(self, keys):
        self.session.seed_settings(SETTINGS)
        folder = self.session.program_folder(rig.link_file(PAGES))
        code, out, err = self.run_with(folder, "--chord", keys)
        self.assertEqual(code, 0, err)
        prog = self.start(folder=folder)
        tab, bar = self.windows_of(prog)
        self.assert_docked(tab, bar, 80)
        return prog, tab, bar, out

    def test_the_chord_is_stored_checked_and_grabbed(self):
        prog, tab, bar, out = self.start_with_chord("alt+CTRL+k")
        self.assertEqual(out, "Chord: Ctrl+Alt+K (a running tab takes it at its next start)")
        self.assertEqual(self.session.settings().get("chord"), "Ctrl+Alt+K")
        for keys in ("K", "Shift+K", "Ctrl+Ctrl+K", "Ctrl+F13", "Ctrl+" + "A" * 100, "Ctrl+\x01"):
            with self.subTest(keys=keys):
                code, _, err = self.run_with(prog.folder, "--chord", keys)
                self.assertEqual(code, 2, err)
                self.assertTrue(err.startswith("Perchly-Blue: --chord "), err)
        self.assertEqual(self.session.settings().get("chord"), "Ctrl+Alt+K")
        code, out, _ = self.run_with(prog.folder, "--help")
        self.assertIn("--chord <KEYS>", out)

        # The old chord is no longer the tab's.
        self.key("ctrl+alt+p")
        time.sleep(2.0)
        self.assertEqual(self.display.geometry(tab), self.docked_geometry(80))
        self.key("ctrl+alt+k")
        self.watch(tab, lambda g: g is not None and g.x == rig.open_x(), 10, "the tab to slide out")
        rig.wait_for(lambda: self.focused() == tab, 5, "the tab to have the keyboard")
        self.assertNotIn("held by another program", prog.log())

    def hold_chord(self):
        """Another program grabs Ctrl+Alt+K for the rest of the test."""
        holder = subprocess.Popen([rig.python3(), "-c", HOLDER], env=self.display.env, stdout=subprocess.PIPE,
                                  text=True)
        self.addCleanup(holder.stdout.close)
        self.addCleanup(holder.wait)
        self.addCleanup(holder.kill)
        self.assertEqual(holder.stdout.readline().strip(), "held")

    def test_a_chord_held_elsewhere_is_told_once_and_a_click_still_gives_the_keys(self):
        self.hold_chord()
        prog, tab, bar, _ = self.start_with_chord("Ctrl+Alt+K")
        line = "Perchly-Blue: Ctrl+Alt+K is held by another program: a click on the tab gives it the keyboard."
        rig.wait_for(lambda: line in prog.log(), 10, "the chord told as held")
        self.open_by_click(tab, bar)
        rig.wait_for(lambda: self.focused() == tab, 5, "the clicked tab to have the keyboard")
        self.key("Escape")
        self.watch(tab, lambda g: g is not None and g.x == rig.docked_x(), 8, "the tab to close")
        self.assertEqual(prog.log().count("held by another program"), 1, prog.log())
        self.assertTrue(prog.running())

    def test_a_chord_held_elsewhere_is_told_in_german(self):
        self.hold_chord()
        self.session.env["LANGUAGE"] = "de"
        prog, _, _, out = self.start_with_chord("Ctrl+Alt+K")
        self.assertEqual(out, "Tastenkombination: Ctrl+Alt+K (ein laufender Reiter übernimmt sie bei seinem "
                              "nächsten Start)")
        line = ("Perchly-Blue: Ctrl+Alt+K ist von einem anderen Programm belegt: ein Klick auf den Reiter gibt "
                "ihm die Tastatur.")
        rig.wait_for(lambda: line in prog.log(), 10, "the chord told as held, in German")


if __name__ == "__main__":
    unittest.main()
