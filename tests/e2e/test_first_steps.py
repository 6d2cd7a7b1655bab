# SPDX-License-Identifier: MIT
"""What a new user meets first: the command line's help, a start without a display, the
autostart entry's words, the manual pages against the options, the name a taskbar matches the
windows by, and a link clicked where no browser is installed."""

import os
import re
import shutil
import socket
import subprocess
import tempfile
import unittest

import rig
from case import E2ECase, changed_fraction

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PACKAGING = os.path.join(REPO, "packaging")


def run(args, env, timeout=30):
    return subprocess.run([rig.program_binary()] + args, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True, env=env, timeout=timeout)


def plain_env(tmp):
    return {"PATH": "/usr/bin:/bin", "HOME": tmp, "XDG_RUNTIME_DIR": tmp}


def read(path):
    with open(path) as f:
        return f.read()


def help_options(text):
    """Every option --help lists, by each of its names."""
    names = set()
    for line in text.splitlines():
        m = re.match(r"\s+(-[^ ].*?)(\s{2,}|$)", line)
        if m:
            for part in m.group(1).split(","):
                names.add(part.strip().split(" ")[0])
    return names


class WithoutADisplay(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="perchly-nodisplay-")
        os.chmod(self.tmp, 0o700)
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def test_says_in_one_line_that_it_needs_a_display_and_exits_1(self):
        cases = {"unset": None, "unreachable": ":4711"}
        for name, display in cases.items():
            with self.subTest(name):
                env = plain_env(self.tmp)
                if display:
                    env["DISPLAY"] = display
                p = run([], env)
                self.assertEqual(p.returncode, 1, p.stderr)
                lines = p.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, p.stderr)
                self.assertIn("needs an X display (or Xwayland", lines[0])
                if display:
                    self.assertIn(display, lines[0])


class Help(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="perchly-help-")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def test_help_lists_only_options_that_work_and_help_all_is_a_usage_error(self):
        p = run(["--help"], plain_env(self.tmp))
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertNotIn("--help-all", p.stdout)
        p = run(["--help-all"], plain_env(self.tmp))
        self.assertEqual(p.returncode, 2, p.stdout + p.stderr)

    def test_the_manual_page_names_every_option_of_help(self):
        p = run(["--help"], plain_env(self.tmp))
        page = read(os.path.join(PACKAGING, "perchly-blue.1.in")).replace("\\-", "-")
        options = help_options(p.stdout)
        self.assertGreaterEqual(options, {"-h", "--help", "-v", "--version", "--autostart",
                                          "--link-file", "--import-bookmarks",
                                          "--export-bookmarks"})
        for option in options:
            self.assertRegex(page, r"(^|[\s\"])" + re.escape(option) + r"(?![\w-])", option)

    def test_the_ini_tool_has_a_manual_page_with_every_command_of_its_usage(self):
        tool = os.path.join(os.path.dirname(rig.program_binary()), "perchly-ini")
        p = subprocess.run([tool], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual(p.returncode, 2)
        commands = set(re.findall(r"perchly-ini FILE ([a-z-]+)", p.stderr)) | {"--link-file"}
        self.assertGreaterEqual(len(commands), 9, p.stderr)
        page = read(os.path.join(PACKAGING, "perchly-ini.1.in")).replace("\\-", "-")
        for command in commands:
            self.assertIn(command, page)


class AutostartWords(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="perchly-autostart-")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def test_off_says_what_it_did(self):
        env = plain_env(self.tmp)
        self.assertEqual(run(["--autostart", "on"], env).returncode, 0)
        p = run(["--autostart", "off"], env)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("removed", p.stdout)
        p = run(["--autostart", "off"], env)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("there was no entry", p.stdout)
        self.assertNotIn("removed", p.stdout)

    def test_the_entry_follows_the_xdg_rules(self):
        env = dict(plain_env(self.tmp), XDG_CONFIG_HOME="relative/config")
        p = run(["--autostart", "on"], env)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(len(os.listdir(os.path.join(self.tmp, ".config", "autostart"))), 1)
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "relative")))
        env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.tmp}
        p = subprocess.run([rig.program_binary(), "--autostart", "on"], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True, env=env, timeout=30, cwd=self.tmp)
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
        self.assertIn("neither XDG_CONFIG_HOME nor HOME", p.stderr)
        self.assertFalse(os.path.exists("//.config/autostart/" + os.path.basename(
            os.listdir(os.path.join(self.tmp, ".config", "autostart"))[0])))

    def test_the_entry_is_skipped_once_the_program_is_gone(self):
        env = plain_env(self.tmp)
        self.assertEqual(run(["--autostart", "on"], env).returncode, 0)
        folder = os.path.join(self.tmp, ".config", "autostart")
        (entry,) = os.listdir(folder)
        text = read(os.path.join(folder, entry))
        self.assertIn("\nTryExec=" + os.path.realpath(rig.program_binary()) + "\n", text)

    def test_the_entry_carries_the_menu_entrys_comment_in_every_language(self):
        env = dict(plain_env(self.tmp), LANGUAGE="de")
        self.assertEqual(run(["--autostart", "on"], env).returncode, 0)
        folder = os.path.join(self.tmp, ".config", "autostart")
        (entry,) = os.listdir(folder)
        text = read(os.path.join(folder, entry))
        template = read(os.path.join(PACKAGING, "perchly-blue.desktop.in"))
        comments = re.findall(r"^Comment\[\w+\]=.*$", template, re.M)
        self.assertGreaterEqual(len(comments), 3, template)
        for line in comments:
            self.assertIn("\n" + line + "\n", text)
        self.assertIn("\nComment[de]=Ihre Weblinks auf einem kleinen Reiter am Bildschirmrand\n", text)


class GermanCommandLine(unittest.TestCase):
    """The start's own words under LANGUAGE=de: its help and why it refuses a command."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="perchly-german-")
        self.addCleanup(shutil.rmtree, self.tmp, True)

    def test_a_refused_command_says_why_in_german(self):
        cases = {
            "slot": (["--open-slot", "11"], "es gibt keinen Platz 11: sie reichen von 1 bis 10"),
            "page": (["--page", "x"], "die Seite muss eine Zahl von 1 bis 9 sein"),
            "title": (["--title", "Name"], "--title gehört zu --add-link"),
            "chord": (["--chord", "Shift+P"], "eine Tastenkombination braucht Ctrl, Alt oder Super"),
        }
        for name, (args, why) in cases.items():
            with self.subTest(name):
                p = run(args, dict(plain_env(self.tmp), LANGUAGE="de"))
                self.assertEqual(p.returncode, 2, p.stdout + p.stderr)
                self.assertIn(why, p.stderr)
                self.assertIn("Siehe --help.", p.stderr)

    def test_help_speaks_german(self):
        p = run(["--help"], dict(plain_env(self.tmp), LANGUAGE="de"))
        self.assertEqual(p.returncode, 0, p.stderr)
        for line in ("Platz N (1 bis 10) der gezeigten Seite öffnen.",
                     "Den laufenden Reiter ohne Rückfrage beenden.",
                     "(Vorgabe Ctrl+Alt+P)"):
            self.assertIn(line, p.stdout)


class TaskbarName(E2ECase):
    def test_the_windows_class_is_the_menu_entrys_startup_class(self):
        prog = self.start()
        tab, bar = self.windows_of(prog)
        template = read(os.path.join(PACKAGING, "perchly-blue.desktop.in"))
        wanted = re.search(r"^StartupWMClass=(.*)$", template, re.M).group(1)
        self.assertEqual(wanted, "@PERCHLY_NAME@")
        for wid in (tab, bar):
            out = subprocess.run(["xprop", "-id", str(wid), "WM_CLASS"], env=self.display.env,
                                 stdout=subprocess.PIPE, text=True, check=True).stdout
            self.assertRegex(out, r'WM_CLASS\(STRING\) = "[^"]*", "Perchly-Blue"')



class NoBrowser(E2ECase):
    def test_a_slot_click_says_that_no_browser_could_be_started(self):
        os.remove(os.path.join(self.session.root, "fakebin", "xdg-open"))
        self.session.env.pop("BROWSER", None)
        address = "https://nowhere.example.org/"
        prog, tab, bar = self.start_docked(links=rig.link_file({0: {3: ("Nowhere", address)}}))
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        self.hover_slot(tab_g, 3)
        self.display.click()
        box = rig.wait_for(lambda: [w for w in self.display.windows(rig.QUESTION_TITLE)], 20,
                           "the message that no browser could be started")[0]
        self.display.screenshot("no-browser")
        self.assertTrue(prog.running())
        g = self.display.geometry(box)
        self.assertTrue(g.viewable, "the message is not shown")
        self.assert_docked(tab, bar, 80)



class UnmakeableLinkFolder(E2ECase):
    def test_an_installed_tab_that_cannot_make_the_users_link_folder_says_why(self):
        folder = self.session.program_folder()
        links = os.path.join(folder, "data", "links")
        os.rename(os.path.join(links, "plink.dat"), os.path.join(links, "plink.dat.starter"))
        blocker = os.path.join(self.session.root, "not-a-folder")
        with open(blocker, "w") as f:
            f.write("a file where the data folder should be\n")
        self.session.env["XDG_DATA_HOME"] = blocker
        prog = self.start(folder=folder)
        rig.wait_for(lambda: self.display.windows(rig.QUESTION_TITLE), 20,
                     "the message that the links cannot be kept")
        self.display.screenshot("unmakeable-link-folder")
        line = rig.wait_for(lambda: [l for l in prog.log().splitlines()
                                     if "cannot keep your links" in l], 10, "the line on stderr")[0]
        self.assertIn(blocker + " is not a folder", line)
        self.assertTrue(prog.running())



class SilentSessionBus(E2ECase):
    def test_a_bus_that_takes_the_connection_and_never_answers_holds_the_tab_a_moment(self):
        # A stand-in bus: it takes every connection and says nothing.
        path = os.path.join(self.session.root, "silent-bus")
        bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(bus.close)
        bus.bind(path)
        bus.listen(16)
        self.session.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={path}"
        prog, tab, bar = self.start_docked(links=rig.link_file({0: {3: ("Debian", "https://www.debian.org/")}}))
        line = rig.wait_for(lambda: [l for l in prog.log().splitlines()
                                     if "session bus does not answer" in l], 10, "the line on stderr")[0]
        self.assertTrue(line.startswith("Perchly-Blue: "), line)
        self.open_by_click(tab, bar)
        self.display.screenshot("silent-session-bus")
        self.assertTrue(prog.running())


# Only DejaVu, as on a system without fonts-liberation: the skin's font falls back to it.
FONTS_WITHOUT_LIBERATION = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>{cache}</cachedir>
</fontconfig>
"""
LONG_NAME = "Wikipedia, the free encyclopedia that anyone can edit, in every language"
LABEL_RIGHT = 12 + 17 + 136  # the slot's left, the label's inset in it, the label's width


class LabelFonts(E2ECase):
    """The names are laid out for Arial's metrics (Liberation Sans on Debian); without it the
    fallback font still draws them, cut at the label's end, never over the lamp beside it."""

    def shot_of_slot(self, name, fonts_conf=None):
        session = self.new_session()
        if fonts_conf:
            session.env["FONTCONFIG_FILE"] = fonts_conf
        prog, tab, bar = self.start_docked(links=rig.link_file({0: {2: (name, "https://a.example/")}}),
                                           session=session)
        self.open_by_click(tab, bar)
        tab_g = self.display.geometry(tab)
        self.display.move(5, 5)
        shot = self.display.screenshot()
        prog.stop()
        rig.wait_for(lambda: not self.display.windows(rig.TAB_TITLE), 10, "the tab to go")
        return shot, tab_g

    def test_a_long_name_stays_in_its_label_with_and_without_liberation(self):
        conf = os.path.join(self.workdir, "fonts-without-liberation.conf")
        with open(conf, "w") as f:
            f.write(FONTS_WITHOUT_LIBERATION.format(cache=os.path.join(self.workdir, "fc-cache")))
        for fonts in (None, conf):
            with self.subTest("without Liberation" if fonts else "with Liberation"):
                short, g = self.shot_of_slot("W", fonts)
                long_, g2 = self.shot_of_slot(LONG_NAME, fonts)
                self.assertEqual((g.x, g.y), (g2.x, g2.y))
                y = g.y + rig.SLOT_Y0 + rig.SLOT_DY * 2 + 1
                label = (g.x + 12 + 17 + 20, y, 136 - 20, rig.SLOT_H - 2)
                beyond = (g.x + LABEL_RIGHT, y, rig.SLOT_X + rig.SLOT_W - LABEL_RIGHT, rig.SLOT_H - 2)
                self.assertGreater(changed_fraction(short, long_, label), 0.05, "the long name is not drawn")
                self.assertEqual(changed_fraction(short, long_, beyond), 0.0,
                                 "the long name runs past its label")


if __name__ == "__main__":
    unittest.main()
