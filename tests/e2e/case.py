"""The test case base of the e2e tests: one display per test class, one session per test."""

import os
import shutil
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

    def settled(self, tab, bar, timeout=10):
        return rig.settle(lambda: self.geometries(tab, bar), timeout, what="the windows' places")

    def assert_docked(self, tab, bar, poy):
        tab_g, bar_g = self.settled(tab, bar)
        self.assertEqual(tab_g, self.docked_geometry(poy), f"docked tab for poy={poy}")
        self.assertEqual(bar_g, Geometry(rig.docked_x(), rig.bar_y_docked(poy), rig.BAR_W,
                                         rig.BAR_H, True), f"base bar under the docked tab, poy={poy}")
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
        deadline = time.monotonic() + timeout
        while True:
            g = self.display.geometry(tab)
            t = time.monotonic()
            samples.append((t, g))
            if g is not None and until(g):
                return samples
            if t >= deadline:
                seen = sorted({s[1] for s in samples if s[1] is not None}, key=repr)[:12]
                raise rig.Timeout(f"waited {timeout:.1f} s for {what}; positions seen: {seen}")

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
        tab_g, bar_g = self.settled(tab, bar)
        self.assertEqual(tab_g, want, "open tab")
        self.assertEqual(bar_g, Geometry(want.x, rig.bar_y_open(poy), rig.BAR_W, rig.BAR_H, True),
                         "base bar under the open tab")
        return t_click, samples

    def docked_geometry(self, poy):
        return Geometry(rig.docked_x(), rig.docked_y(poy), rig.TAB_W, rig.TAB_H_DOCKED, True)

    # --- the pointer --------------------------------------------------------------------------
    def hover_slot(self, tab_g, i):
        """Brings the pointer in from the left onto slot i and lets it rest there."""
        x, y = rig.slot_centre(tab_g, i)
        self.display.glide(tab_g.x - 60, y, x, y)
        time.sleep(0.3)

    def press_and_release(self, start, end, steps=6):
        """A press at start, a hand's move to end with the button held, the release there."""
        self.display.move(*start)
        time.sleep(0.15)
        self.display.press()
        self.display.glide(*start, *end, steps=steps)
        time.sleep(0.15)
        self.display.release()

    # --- pixels ---------------------------------------------------------------------------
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
