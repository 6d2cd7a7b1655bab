# SPDX-License-Identifier: MIT
"""The test case base of the e2e tests: one display per test class, one session per test."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import rig
from rig import Geometry


class E2ECase(unittest.TestCase):
    DESKTOP = (rig.SCREEN_W, rig.SCREEN_H)  # the display's size in pixels

    @classmethod
    def setUpClass(cls):
        cls.workdir = tempfile.mkdtemp(prefix="perchly-e2e-")
        cls.addClassCleanup(cls._remove_workdir)
        cls.display = rig.Display(cls.workdir, cls.DESKTOP)
        cls.addClassCleanup(cls.display.stop)
        cls.display.start()

    @classmethod
    def _remove_workdir(cls):
        if os.environ.get("PERCHLY_E2E_KEEP"):
            print(f"kept {cls.workdir}", file=sys.stderr)
        else:
            shutil.rmtree(cls.workdir, ignore_errors=True)

    def setUp(self):
        self.session = self.new_session()
        self.display.move(400, 500)

    def new_session(self):
        session = rig.Session(self.display)
        self.addCleanup(self._end_session, session)
        return session

    def _end_session(self, session):
        session.close()
        # A busy X server takes the stopped programs' windows away late; the next test must not
        # find them.
        rig.poll_until(lambda: not (self.display.windows(rig.TAB_TITLE) or self.display.windows(rig.BAR_TITLE)),
                       rig.PATIENCE)
        # ctest shows this only when the test fails.
        for prog in session.programs:
            text = prog.log().strip()
            if text:
                print(f"--- {prog.name} output ---\n{text[-3000:]}", file=sys.stderr)
        session.check_stayed_local()

    # --- starting -------------------------------------------------------------------------
    def start(self, settings=None, links=None, folder=None, session=None):
        session = session or self.session
        if settings is not None:
            session.seed_settings(settings)
        if folder is None:
            folder = session.program_folder(links)
        return session.program(folder).start()

    def windows_of(self, prog):
        tab = self.display.window(rig.TAB_TITLE, timeout=15)
        bar = self.display.window(rig.BAR_TITLE, timeout=5)
        self.assertTrue(prog.running(), "the program ended during its start")
        return tab, bar

    def geometries(self, tab, bar):
        return self.display.geometry(tab), self.display.geometry(bar)

    def settled(self, tab, bar, timeout=10, expected=None):
        """The windows' places once steady; with `expected`, once they are there (or time is up),
        so that a move held up by a busy machine is not taken for its end."""
        if expected is not None:
            rig.poll_until(lambda: self.geometries(tab, bar) == expected, timeout)
        return rig.settle(lambda: self.geometries(tab, bar), timeout, what="the windows' places")

    def assert_docked(self, tab, bar, poy):
        want = (self.docked_geometry(poy),
                Geometry(rig.docked_x(), rig.bar_y_docked(poy), rig.BAR_W, rig.BAR_H, True))
        tab_g, bar_g = self.settled(tab, bar, expected=want)
        self.assertEqual(tab_g, want[0], f"docked tab for poy={poy}")
        self.assertEqual(bar_g, want[1], f"base bar under the docked tab, poy={poy}")
        return tab_g, bar_g

    def start_docked(self, settings=None, links=None, poy=80, session=None):
        prog = self.start(settings=settings, links=links, session=session)
        tab, bar = self.windows_of(prog)
        self.assert_docked(tab, bar, poy)
        return prog, tab, bar

    # --- watching motion ------------------------------------------------------------------
    def watch(self, tab, until, timeout, what):
        """Samples the tab's geometry as fast as xwininfo allows until until(geometry) holds.
        Returns [(monotonic time, geometry), ...] ending with the first sample that satisfied it."""
        samples = []
        timeout = rig.patience(timeout)
        deadline = time.monotonic() + timeout
        while True:
            g = self.display.geometry(tab)
            t = time.monotonic()
            samples.append((t, g))
            if g is not None and until(g):
                return samples
            if t >= deadline:
                seen = sorted({s[1] for s in samples if s[1] is not None}, key=repr)[:12]
                raise rig.Timeout(f"waited {timeout:.1f} s for {what}; positions seen: {seen}; last: {g}")

    def open_geometry(self, poy):
        return Geometry(rig.open_x(), rig.docked_y(poy), rig.TAB_W, rig.TAB_H_OPEN, True)

    def click_strip(self, tab_g):
        self.display.move(tab_g.x + 3, tab_g.y + rig.STRIP[1] + rig.STRIP[3] // 2)
        t = time.monotonic()
        self.display.click()
        return t

    def open_by_click(self, tab, bar, poy=80):
        tab_g = self.display.geometry(tab)
        t_click = self.click_strip(tab_g)
        want = self.open_geometry(poy)
        samples = self.watch(tab, lambda g: g == want, 10, f"the open tab {want}")
        self.display.move(400, 500)
        want_bar = Geometry(want.x, rig.bar_y_open(poy), rig.BAR_W, rig.BAR_H, True)
        tab_g, bar_g = self.settled(tab, bar, expected=(want, want_bar))
        self.assertEqual(tab_g, want, "open tab")
        self.assertEqual(bar_g, want_bar, "base bar under the open tab")
        return t_click, samples

    def docked_geometry(self, poy):
        return Geometry(rig.docked_x(), rig.docked_y(poy), rig.TAB_W, rig.TAB_H_DOCKED, True)

    # --- the pointer --------------------------------------------------------------------------
    def hover_slot(self, tab_g, i, plain=None):
        """Brings the pointer in from the left onto slot i and lets it rest there; given the
        `plain` shot of the unlit slot, until the slot shows its highlight (or time is up)."""
        x, y = rig.slot_centre(tab_g, i)
        self.display.glide(tab_g.x - 60, y, x, y)
        time.sleep(0.3)
        if plain is not None:
            box = rig.slot_box(tab_g, i)
            rig.poll_until(lambda: changed_fraction(plain, self.display.screenshot(), box) > 0.2, rig.PATIENCE)

    def press_and_release(self, start, end, steps=6):
        """A press at start, a hand's move to end with the button held, the release there."""
        self.display.move(*start)
        time.sleep(0.15)
        self.display.press()
        self.display.glide(*start, *end, steps=steps)
        time.sleep(0.15)
        self.display.release()

    # --- other windows and the keyboard ---------------------------------------------------
    def dialogs(self):
        """The add-link dialogs on the screen: titled as the questions are, told apart by size."""
        return [w for w in self.display.windows(rig.QUESTION_TITLE)
                if (g := self.display.geometry(w)) and (g.w, g.h) == (rig.DIALOG_W, rig.DIALOG_H)]

    def focused(self):
        """The window that has the keyboard."""
        out = subprocess.run(["xdotool", "getwindowfocus"], env=self.display.env, capture_output=True,
                             text=True, timeout=10)
        return int(out.stdout.strip() or 0)

    def typist(self):
        """Another program's window, made active: the one the user types in."""
        other = subprocess.Popen(["display", "-title", "typist", "-geometry", "+100+100", "-size", "200x100",
                                  "xc:gray"], env=self.display.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        wid = self.display.window("typist")
        rig.run(["xdotool", "windowactivate", "--sync", str(wid)], self.display.env, check=False)
        rig.wait_for(lambda: self.focused() == wid, 5, "the typist to have the keyboard")
        return wid

    def cover(self, x, y, w, h, above=False):
        """A red window over (x, y, w, h), made active; with `above`, kept above
        (_NET_WM_STATE_ABOVE)."""
        proc = subprocess.Popen(["display", "-title", "cover", "-geometry", f"+{x}+{y}", "-size", f"{w}x{h}",
                                 "xc:red"], env=self.display.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.addCleanup(proc.wait)
        self.addCleanup(proc.kill)
        wid = self.display.window("cover")
        if above:
            rig.run(["wmctrl", "-i", "-r", str(wid), "-b", "add,above"], self.display.env)
            rig.run(["wmctrl", "-i", "-a", str(wid)], self.display.env)
            rig.wait_for(lambda: "_NET_WM_STATE_ABOVE" in self.display.net_wm_state(wid), 5, "the cover kept above")
        return proc

    # --- pixels ---------------------------------------------------------------------------
    def wait_for_shot(self, looks, what, name=None, timeout=rig.PATIENCE):
        """Screenshots until looks(shot) holds; returns that shot (kept as `name` if given)."""
        def shot_that_looks():
            shot = self.display.screenshot()
            return shot if looks(shot) else None
        shot = rig.wait_for(shot_that_looks, timeout, what)
        if name:
            shot.save(os.path.join(rig.shots_dir(), name + ".png"))
        return shot

    def assert_background(self, image, points, what):
        for x, y in points:
            self.assertEqual(image.getpixel((x, y)), rig.BACKGROUND,
                             f"{what}: pixel ({x}, {y}) should show the background")

    def assert_not_background(self, image, points, what):
        for x, y in points:
            self.assertNotEqual(image.getpixel((x, y)), rig.BACKGROUND,
                                f"{what}: pixel ({x}, {y}) should belong to the window")


def changed_fraction(a, b, box):
    """Share of pixels in box (x, y, w, h) that differ between two screenshots."""
    x0, y0, w, h = box
    diff = sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
               if a.getpixel((x, y)) != b.getpixel((x, y)))
    return diff / float(w * h)


# Two screens side by side as RandR monitors on one X screen, (w, h, x, y): the primary one on
# the display's output, and a shorter one of its own to its right, where the tab docks.
LEFT_SCREEN = (1280, 1024, 0, 0)
RIGHT_SCREEN = (1024, 768, 1280, 0)


class TwoScreensCase(E2ECase):
    """A display of the two screens; each test begins with both as described above, whatever
    the test before it did to them."""

    DESKTOP = (LEFT_SCREEN[0] + RIGHT_SCREEN[0], LEFT_SCREEN[1])

    def setUp(self):
        super().setUp()
        for name, screen, output in (("L", LEFT_SCREEN, "screen"), ("R", RIGHT_SCREEN, "none")):
            if self.display.monitors().get(name) != screen:
                if name in self.display.monitors():
                    self.display.delete_monitor(name)
                self.display.set_monitor(name, *screen, output=output)
        self.assertEqual(self.display.monitors(), {"L": LEFT_SCREEN, "R": RIGHT_SCREEN})
