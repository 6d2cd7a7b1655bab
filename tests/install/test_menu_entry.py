# SPDX-License-Identifier: MIT
"""The menu entry and the uninstall of a `cmake --install`: the entry names its command by a
path a launcher finds, the manual pages and completions go in place, and the uninstall target
takes away what the install put there and nothing else."""

import os
import shutil
import subprocess
import tempfile
import unittest

from test_install import APP_ID, build_dir, have, install_into


def entry_of(prefix, group="Desktop Entry"):
    """The keys of one group of the installed entry."""
    with open(os.path.join(prefix, "share", "applications", APP_ID + ".desktop")) as f:
        keys, current = {}, None
        for line in f.read().splitlines():
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
            elif "=" in line and current == group:
                key, value = line.split("=", 1)
                keys[key] = value
        return keys


class MenuEntry(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="perchly-menu-")
        self.addCleanup(shutil.rmtree, self.root, True)

    def test_a_prefix_off_the_standard_path_gets_the_full_path(self):
        prefix = os.path.join(self.root, "my apps")
        install_into(prefix)
        entry = entry_of(prefix)
        command = os.path.join(prefix, "bin", "perchly-blue")
        self.assertEqual(entry["Exec"], f'"{command}"')
        self.assertEqual(entry["TryExec"], command)
        self.assertEqual(entry["StartupWMClass"], "Perchly-Blue")
        # The launcher's menu offers the toggle, by the same command.
        self.assertEqual(entry["Actions"], "toggle;")
        self.assertEqual(entry_of(prefix, "Desktop Action toggle")["Exec"], f'"{command}" --toggle')
        if have("desktop-file-validate"):
            subprocess.run(["desktop-file-validate",
                            os.path.join(prefix, "share", "applications", APP_ID + ".desktop")],
                           check=True)

    def test_a_prefix_on_the_standard_path_names_the_command(self):
        stage = os.path.join(self.root, "stage")
        subprocess.run(["cmake", "--install", build_dir(), "--prefix", "/usr/local"], check=True,
                       stdout=subprocess.DEVNULL, env=dict(os.environ, DESTDIR=stage), timeout=120)
        self.assertEqual(entry_of(stage + "/usr/local")["Exec"], "perchly-blue")
        self.assertEqual(entry_of(stage + "/usr/local", "Desktop Action toggle")["Exec"], "perchly-blue --toggle")

    def test_manual_pages_and_completions_are_installed(self):
        prefix = os.path.join(self.root, "prefix")
        install_into(prefix)
        for path in ("share/man/man1/perchly-blue.1.gz", "share/man/man1/perchly-ini.1.gz",
                     "share/bash-completion/completions/perchly-blue",
                     "share/bash-completion/completions/perchly-ini"):
            self.assertTrue(os.path.isfile(os.path.join(prefix, path)), path)
        # The completion offers the options to bash, and the pages and slots there are.
        for words, offered in (("--exp", ["--export-bookmarks"]),
                               ("--page ''", [str(n) for n in range(1, 10)]),
                               ("--open-slot 1", ["1", "10"])):
            with self.subTest(words):
                script = (f"source {prefix}/share/bash-completion/completions/perchly-blue; "
                          f"COMP_WORDS=(perchly-blue {words}); COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1)); "
                          '_perchly_blue; echo "${COMPREPLY[@]}"')
                out = subprocess.run(["bash", "-c", script], stdout=subprocess.PIPE, text=True,
                                     check=True).stdout
                self.assertEqual(out.split(), offered)
        # The manual gives the same ranges as the program's help.
        page = subprocess.run(["zcat", os.path.join(prefix, "share/man/man1/perchly-blue.1.gz")],
                              stdout=subprocess.PIPE, text=True, check=True).stdout
        self.assertIn("(1 to 10) of the page shown", page)
        self.assertIn("Show page \\fIN\\fR (1 to 9).", page)


class Uninstall(unittest.TestCase):
    def test_removes_what_the_install_put_there_and_leaves_the_rest(self):
        root = tempfile.mkdtemp(prefix="perchly-uninstall-")
        self.addCleanup(shutil.rmtree, root, True)
        prefix = os.path.join(root, "prefix")
        install_into(prefix)
        foreign = os.path.join(prefix, "share", "applications", "other.desktop")
        with open(foreign, "w") as f:
            f.write("[Desktop Entry]\n")
        subprocess.run(["cmake", "--build", build_dir(), "--target", "uninstall"], check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
        left = sorted(os.path.relpath(os.path.join(d, n), prefix)
                      for d, _, names in os.walk(prefix) for n in names)
        self.assertEqual(left, ["share/applications/other.desktop"])
        for folder in ("lib/perchly-blue", "share/doc/perchly-blue"):
            self.assertFalse(os.path.exists(os.path.join(prefix, folder)), folder)


if __name__ == "__main__":
    unittest.main()
