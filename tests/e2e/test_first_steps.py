"""What a new user meets first: the command line's help, a start without a display, the
autostart entry's words, the manual pages against the options, the name a taskbar matches the
windows by, and a link clicked where no browser is installed."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import rig
from case import E2ECase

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

    def test_the_entry_is_skipped_once_the_program_is_gone(self):
        env = plain_env(self.tmp)
        self.assertEqual(run(["--autostart", "on"], env).returncode, 0)
        folder = os.path.join(self.tmp, ".config", "autostart")
        (entry,) = os.listdir(folder)
        text = read(os.path.join(folder, entry))
        self.assertIn("\nTryExec=" + os.path.realpath(rig.program_binary()) + "\n", text)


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


if __name__ == "__main__":
    unittest.main()
