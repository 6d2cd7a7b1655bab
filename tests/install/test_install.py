# SPDX-License-Identifier: MIT
"""The installed program: `cmake --install` into a temporary prefix, the tree it lays out, the
desktop's validators, the command line, and the installed tab started as an ordinary user with
a program folder it may not change."""

import filecmp
import os
import pwd
import shutil
import stat
import subprocess
import tempfile
import unittest

import case
import rig

APP_ID = os.environ.get("PERCHLY_APP_ID", "org.perchly_blue.PerchlyBlue")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
USER = "nobody"
AS_USER = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


def build_dir():
    path = os.environ.get("PERCHLY_BUILD_DIR")
    if not path:
        raise RuntimeError("PERCHLY_BUILD_DIR is not set: it names the build folder")
    return path


def install_into(prefix):
    subprocess.run(["cmake", "--install", build_dir(), "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL, timeout=120)


def snapshot(top):
    """Every file below top, by its path there, with its bytes."""
    out = {}
    for dirpath, _, filenames in os.walk(top):
        for name in filenames:
            path = os.path.join(dirpath, name)
            with open(path, "rb") as f:
                out[os.path.relpath(path, top)] = f.read()
    return out


def have(tool):
    return shutil.which(tool) is not None


def run_tool(cmd, env=None):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          env=env, timeout=30)


class InstalledTree(unittest.TestCase):
    """What `cmake --install` lays out, and the command line of the installed program."""

    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="perchly-install-")
        cls.addClassCleanup(shutil.rmtree, cls.root, True)
        cls.prefix = os.path.join(cls.root, "prefix")
        install_into(cls.prefix)
        cls.folder = os.path.join(cls.prefix, "lib", "perchly-blue")
        cls.command = os.path.join(cls.prefix, "bin", "perchly-blue")

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_program_folder_holds_the_program_and_its_data(self):
        for name in ("Perchly-Blue", "perchly-ini"):
            st = os.stat(os.path.join(self.folder, name))
            self.assertTrue(stat.S_ISREG(st.st_mode) and st.st_mode & 0o111, name)
        source = os.path.join(os.path.dirname(__file__), "..", "..", "data")
        for installed, rel in (("links/plink.dat.starter", "links/plink.dat"),
                               ("sounds/button.wav",) * 2, ("sounds/min.wav",) * 2,
                               ("sounds/scroll.wav",) * 2):
            self.assertTrue(filecmp.cmp(os.path.join(self.folder, "data", installed),
                                        os.path.join(source, rel), shallow=False), installed)
        # No link file of anyone's in the program folder: only the starter, under its own name.
        self.assertFalse(os.path.lexists(os.path.join(self.folder, "data", "links", "plink.dat")))

    def test_command_is_a_relative_link_to_the_program(self):
        self.assertTrue(os.path.islink(self.command))
        target = os.readlink(self.command)
        self.assertFalse(os.path.isabs(target), target)
        self.assertEqual(os.path.realpath(self.command),
                         os.path.realpath(os.path.join(self.folder, "Perchly-Blue")))

    def test_desktop_entry(self):
        entry = self.path("share", "applications", APP_ID + ".desktop")
        with open(entry) as f:
            text = f.read()
        command = self.path("bin", "perchly-blue")
        for line in ("Name=Perchly-Blue", f"Icon={APP_ID}", f"Exec=\"{command}\"", "StartupNotify=false"):
            self.assertIn("\n" + line + "\n", text)
        self.assertIn("\nCategories=", text)
        if not have("desktop-file-validate"):
            self.skipTest("desktop-file-validate is not installed (scripts/deps.sh installs it)")
        p = run_tool(["desktop-file-validate", entry])
        self.assertEqual((p.returncode, p.stdout + p.stderr), (0, ""))

    def test_metainfo(self):
        info = self.path("share", "metainfo", APP_ID + ".metainfo.xml")
        with open(info) as f:
            text = f.read()
        self.assertIn(f"<id>{APP_ID}</id>", text)
        self.assertIn('<release version="1.5"', text)
        self.assertIn("<content_rating", text)
        self.assertIn(f"<launchable type=\"desktop-id\">{APP_ID}.desktop</launchable>", text)
        for shot in ("docked", "open", "dialog", "options"):
            self.assertIn(f"<image>{rig.SITE_ROOT}/screenshots/{shot}.png</image>", text)
        if not have("appstreamcli"):
            self.skipTest("appstreamcli is not installed (scripts/deps.sh installs it)")
        p = run_tool(["appstreamcli", "validate", "--no-net", info])
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)

    @unittest.skipUnless(os.environ.get("PERCHLY_ICONS_EXPECTED") == "1",
                         "this tree has no icon generator yet (target perchly_icons): the icons "
                         "come with it, and this test then checks all eight sizes")
    def test_icons_at_every_size(self):
        for n in ICON_SIZES:
            icon = self.path("share", "icons", "hicolor", f"{n}x{n}", "apps", APP_ID + ".png")
            with open(icon, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n", icon)
            width, height = int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")
            self.assertEqual((width, height), (n, n), icon)

    def test_destdir_is_honoured(self):
        stage = tempfile.mkdtemp(dir=self.root)
        env = dict(os.environ, DESTDIR=stage)
        subprocess.run(["cmake", "--install", build_dir(), "--prefix", "/usr"], check=True, env=env,
                       stdout=subprocess.DEVNULL, timeout=120)
        self.assertTrue(os.path.isfile(os.path.join(stage, "usr/lib/perchly-blue/Perchly-Blue")))
        self.assertTrue(os.path.isfile(os.path.join(stage, "usr/share/applications", APP_ID + ".desktop")))
        self.assertEqual(os.readlink(os.path.join(stage, "usr/bin/perchly-blue")),
                         "../lib/perchly-blue/Perchly-Blue")

    def test_version(self):
        p = run_tool([self.command, "--version"], env={"PATH": "/usr/bin:/bin"})
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertTrue(p.stdout.startswith("Perchly-Blue 1.5 (build "), p.stdout)

    def test_unknown_option_is_a_usage_error(self):
        for args in (["--no-such-option"], ["--autostart", "maybe"], ["--autostart"], ["stray"],
                     ["--version", "--link-file", "--autostart", "on"][1:]):
            with self.subTest(args=args):
                home = tempfile.mkdtemp(dir=self.root)
                p = run_tool([self.command] + args, env={"PATH": "/usr/bin:/bin", "HOME": home,
                                                         "XDG_CONFIG_HOME": home})
                self.assertEqual(p.returncode, 2, p.stdout + p.stderr)
                self.assertIn("Perchly-Blue:", p.stderr)
                self.assertEqual(os.listdir(home), [], "a usage error wrote something")

    def test_autostart_on_then_off(self):
        config = tempfile.mkdtemp(dir=self.root)
        env = {"PATH": "/usr/bin:/bin", "HOME": config, "XDG_CONFIG_HOME": config}
        entry = os.path.join(config, "autostart", APP_ID + ".desktop")
        p = run_tool([self.command, "--autostart", "on"], env)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn(entry, p.stdout)
        with open(entry) as f:
            text = f.read()
        program = os.path.realpath(os.path.join(self.folder, "Perchly-Blue"))
        self.assertIn(f'\nExec="{program}"\n', text)
        if have("desktop-file-validate"):
            v = run_tool(["desktop-file-validate", entry])
            self.assertEqual((v.returncode, v.stdout + v.stderr), (0, ""))
        p = run_tool([self.command, "--autostart", "off"], env)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertFalse(os.path.lexists(entry))
        # Off when it is off already is fine.
        self.assertEqual(run_tool([self.command, "--autostart", "off"], env).returncode, 0)


BOOKMARK = ('<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n'
            '<DT><A HREF="https://added.example/">Added by the user</A>\n</DL><p>\n')


class ReInstall(unittest.TestCase):
    """A user's links outlive a second install into the same prefix, root's too."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="perchly-reinstall-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.prefix = os.path.join(self.root, "prefix")
        self.folder = os.path.join(self.prefix, "lib", "perchly-blue")
        self.command = os.path.join(self.prefix, "bin", "perchly-blue")
        home = os.path.join(self.root, "home")
        os.makedirs(home)
        self.env = {"PATH": "/usr/bin:/bin", "HOME": home, "XDG_DATA_HOME": os.path.join(home, "share"),
                    "XDG_CONFIG_HOME": os.path.join(home, "config")}
        self.user_file = os.path.join(home, "share", "Perchly-Blue", "links", "plink.dat")
        self.old_file = os.path.join(self.folder, "data", "links", "plink.dat")
        self.bookmarks = os.path.join(self.root, "bookmarks.html")
        with open(self.bookmarks, "w") as f:
            f.write(BOOKMARK)

    def add_a_link(self):
        p = run_tool([self.command, "--import-bookmarks", self.bookmarks], self.env)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def test_install_again_keeps_the_links(self):
        install_into(self.prefix)
        program_folder = snapshot(self.folder)
        p = run_tool([self.command, "--link-file"], self.env)
        self.assertEqual((p.returncode, p.stdout.strip()), (0, self.user_file), p.stderr)
        # As root, whose program folder is writable: the save goes to root's own file.
        self.add_a_link()
        self.assertIn(b"https://added.example/", self.read(self.user_file))
        self.assertEqual(snapshot(self.folder), program_folder,
                         "root's save changed the installed tree")
        install_into(self.prefix)
        self.assertIn(b"https://added.example/", self.read(self.user_file))
        self.assertFalse(os.path.lexists(self.old_file))

    def test_an_older_install_s_link_file_moves_to_the_user(self):
        install_into(self.prefix)
        # An older home install kept the file, here a link into a synced folder, in the program folder.
        synced = os.path.join(self.root, "sync", "plink.dat")
        os.makedirs(os.path.dirname(synced))
        with open(synced, "wb") as f:
            f.write(b"[0]\r\nname0=Mine\r\nurl0=https://mine.example/\r\n")
        os.symlink(os.path.relpath(synced, os.path.dirname(self.old_file)), self.old_file)
        self.add_a_link()
        self.assertFalse(os.path.lexists(self.old_file), "the old file stayed in the program folder")
        self.assertTrue(os.path.islink(self.user_file), "the symbolic link became a file")
        self.assertEqual(os.path.realpath(self.user_file), os.path.realpath(synced))
        text = self.read(synced)
        self.assertIn(b"https://mine.example/", text)
        self.assertIn(b"https://added.example/", text)
        install_into(self.prefix)
        self.assertTrue(os.path.islink(self.user_file))
        self.assertEqual(self.read(synced), text)


@unittest.skipUnless(os.geteuid() == 0, "needs root to start the program as another user")
class InstalledProgram(case.E2ECase):
    """The installed tab, started by an ordinary user whose program folder is not theirs."""

    def setUp(self):
        super().setUp()
        user = pwd.getpwnam(USER)
        self.uid, self.gid = user.pw_uid, user.pw_gid
        # The user must reach the display's session folders and the prefix, and own its home.
        for d in (self.workdir, self.session.root):
            os.chmod(d, 0o755)
        for top in (self.session.home, self.session.runtime, self.session.tmp):
            for dirpath, dirnames, filenames in os.walk(top):
                for name in [dirpath] + [os.path.join(dirpath, n) for n in dirnames + filenames]:
                    os.lchown(name, self.uid, self.gid)
        self.prefix = os.path.join(self.session.root, "prefix")
        install_into(self.prefix)
        self.folder = os.path.join(self.prefix, "lib", "perchly-blue")
        self.command = os.path.join(self.prefix, "bin", "perchly-blue")
        self.env = dict(self.session.env)

    def as_user(self, args, **kwargs):
        return subprocess.run(AS_USER + args, env=self.env, cwd=self.session.home,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              timeout=30, **kwargs)

    def test_links_live_in_the_users_data_folder(self):
        program_folder_before = snapshot(self.folder)
        # The user's links folder, empty, watched: the program's load opens the file there.
        user_links = os.path.join(self.session.env["XDG_DATA_HOME"], "Perchly-Blue", "links")
        os.makedirs(user_links)
        for d in (os.path.dirname(user_links), user_links):
            os.chown(d, self.uid, self.gid)
        opened = rig.FileOpens(user_links)
        self.addCleanup(opened.close)
        log_path = os.path.join(self.session.root, "installed.log")
        with open(log_path, "wb") as log:
            proc = subprocess.Popen(AS_USER + [self.command], env=self.env, cwd=self.session.home,
                                    stdout=log, stderr=log, start_new_session=True)
        self.addCleanup(rig.stop_process, proc)
        try:
            tab = self.display.window(rig.TAB_TITLE, timeout=15)
        except AssertionError:
            with open(log_path, errors="replace") as f:
                raise AssertionError("the installed program showed no tab: " + f.read()[-2000:])
        self.assertIsNone(proc.poll(), "the program ended during its start")
        self.assertIn("plink.dat", rig.poll_until(opened.names, 5), "the program did not load the user's file")
        g = rig.settle(lambda: self.display.geometry(tab), 10, what="the tab's place")
        self.assertEqual((g.x, g.w, g.viewable), (rig.docked_x(), rig.TAB_W, True))

        p = self.as_user([self.command, "--link-file"])
        self.assertEqual(p.returncode, 0, p.stderr)
        link_file = p.stdout.strip()
        expected = os.path.join(self.session.env["XDG_DATA_HOME"], "Perchly-Blue", "links", "plink.dat")
        self.assertEqual(link_file, expected)
        # Seeded at the start from the installed starter file, owned by the user.
        starter = os.path.join(self.folder, "data", "links", "plink.dat.starter")
        self.assertTrue(filecmp.cmp(link_file, starter, shallow=False))
        self.assertEqual(os.stat(link_file).st_uid, self.uid)

        # perchly-ini names the same file, and a save through it lands there.
        tool = os.path.join(self.folder, "perchly-ini")
        p = self.as_user([tool, "--link-file"])
        self.assertEqual((p.returncode, p.stdout.strip()), (0, link_file), p.stderr)
        p = self.as_user([tool, link_file, "set", "0", "name0", "Saved by the user"])
        self.assertEqual(p.returncode, 0, p.stderr)
        p = self.as_user([tool, link_file, "get", "0", "name0"])
        self.assertEqual(p.stdout.strip(), "Saved by the user")
        # The same save aimed at the program folder's file is refused.
        p = self.as_user([tool, starter, "set", "0", "name0", "Not here"])
        self.assertEqual(p.returncode, 1, p.stdout + p.stderr)

        # A start with an option does its job and leaves the running tab alone.
        p = self.as_user([self.command, "--version"])
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertIn("1.5", p.stdout)
        self.assertIsNone(proc.poll(), "the running tab ended")
        self.assertEqual(self.display.windows(rig.TAB_TITLE), [tab])
        self.assertEqual(self.display.geometry(tab), g)

        # A second start hands over to the running tab and writes nothing, not even a new copy
        # of a user's file that has gone.
        os.rename(link_file, link_file + ".away")
        p = self.as_user([self.command])
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)
        self.assertFalse(os.path.lexists(link_file), "the second start made a link file")
        self.assertIsNone(proc.poll(), "the running tab ended")

        self.assertEqual(snapshot(self.folder), program_folder_before,
                         "the program folder changed")


if __name__ == "__main__":
    unittest.main()
