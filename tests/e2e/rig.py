# SPDX-License-Identifier: MIT
"""Runs the real Perchly-Blue under a private X server and drives it like a user.

One Display is an Xvfb (own display number, 1280x1024x24, -noreset) with openbox on it and a
plain root colour. One Session is a private HOME with its XDG folders, a fake xdg-open that
records what the program hands the browser, and program folders copied from the build, each
with its own link file; each start of the program records the sounds it plays. Everything
started here is stopped again, also when a test fails.
"""

import ctypes
import ctypes.util
import json
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from loopback import LoopbackServer, send_empty

SCREEN_W, SCREEN_H = 1280, 1024
# The root's colour: no skin picture uses it, so a pixel of this colour inside a window's
# rectangle means the window lets the root through there.
BACKGROUND = (23, 171, 97)

TWIPS = 15
TAB_W, TAB_H_DOCKED, TAB_H_OPEN = 207, 80, 301
BAR_W, BAR_H = 207, 34
DIALOG_W, DIALOG_H = 392, 89  # the add-link dialog
TAB_TITLE, BAR_TITLE, QUESTION_TITLE = "Perchly-Blue", "Perchly Base", "Perchly"
# Beside the program: the update check's fetch, opened at the first check.
FETCH_HELPER = "perchly-fetch"
# Beside the program: the desktop's global shortcuts, opened when a session bus is there.
SHORTCUTS_MODULE = "perchly-shortcuts.so"

# Places on the tab, in pixels relative to its window.
STRIP = (0, 1, 12, 78)        # x, y, w, h: the tab strip
HANDLE = (176, 2, 31, 78)     # the drag handle
SLOT_X, SLOT_Y0, SLOT_DY, SLOT_W, SLOT_H = 12, 100, 20, 166, 21

# The maker's web site as the program has it; every shortcut's address starts with it.
SITE_ROOT = os.environ.get("PERCHLY_SITE_ROOT") or "https://perchly-blue.org"

# Hotspots in twips relative to their window (left, top, width, height), as the program has them.
# The base bar's click area is (195, 15, 2475, 465); its logo lies over the middle of it.
BAR_CLICK_LEFT = (195, 15, 1050, 465)  # the click area left of the logo
BAR_LOGO = (1245, 90, 330, 300)
TAB_QUICK_LINKS = (255, 60, 825, 210)
TAB_SEARCH = (1335, 60, 630, 210)
TAB_HELP = (2145, 75, 480, 210)
TAB_LOGO = (480, 360, 2025, 435)
TAB_SITE = (630, 885, 1575, 210)

# The program's own hand cursor: 32 x 32 with its hot spot at (5, 0). The arrow is the theme's.
HAND_CURSOR = (32, 32, 5, 0)


def round_half_even(v):
    return int(round(v))  # Python's round() is half-to-even, as the program's conversions


def docked_x():
    return SCREEN_W - 6


def open_x():
    return round_half_even((SCREEN_W * TWIPS - 91 - 81 * 37 - 20) / TWIPS)


def docked_y(poy):
    return round_half_even(poy / TWIPS)


def bar_y_docked(poy):
    return round_half_even((poy + 1180) / TWIPS)


def bar_y_open(top_twips):
    return round_half_even((top_twips + 4500) / TWIPS)


SLOT_NUMBER_X = 8  # the slot's key number, left of its name


def slot_centre(tab_geom, i):
    """The middle of slot i, on its name."""
    return (tab_geom.x + SLOT_X + SLOT_W // 2, tab_geom.y + SLOT_Y0 + SLOT_DY * i + SLOT_H // 2)


def slot_number(tab_geom, i):
    """A point of slot i on its key number, beside its name."""
    return (tab_geom.x + SLOT_X + SLOT_NUMBER_X, slot_centre(tab_geom, i)[1])


def grip_centre(tab_geom):
    return (tab_geom.x + HANDLE[0] + HANDLE[2] // 2, tab_geom.y + HANDLE[1] + 38)


def slot_box(tab_geom, i):
    """The slot's pixels on screen (x, y, w, h). Neighbouring slots share a pixel row; it is left
    out, so each box holds one slot only."""
    return (tab_geom.x + SLOT_X, tab_geom.y + SLOT_Y0 + SLOT_DY * i + 1, SLOT_W, SLOT_H - 2)


def hotspot_centre(window_geom, twips_box):
    """The screen pixel in the middle of a hotspot given in twips relative to its window."""
    left, top, width, height = twips_box
    return (window_geom.x + round_half_even((left + width / 2) / TWIPS),
            window_geom.y + round_half_even((top + height / 2) / TWIPS))


def python3():
    """The interpreter the tests run under; PIL comes with Debian's python3."""
    return sys.executable or "/usr/bin/python3"


def program_binary():
    path = os.environ.get("PERCHLY_BIN")
    if not path:
        raise RuntimeError("PERCHLY_BIN is not set: it names the built Perchly-Blue")
    return os.path.abspath(path)


def shots_dir():
    d = os.environ.get("PERCHLY_SHOTS") or os.path.join(os.getcwd(), "e2e-shots")
    os.makedirs(d, exist_ok=True)
    return d


class Timeout(AssertionError):
    pass


# No wait gives up sooner than this: a loaded machine answers late, not wrongly, and a test
# waits for what it expects rather than for a time.
PATIENCE = 20.0


def patience(timeout):
    return max(timeout, PATIENCE)


def wait_for(fn, timeout, what, interval=0.02):
    """Polls fn() until it returns something true; returns that value."""
    timeout = patience(timeout)
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = fn()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise Timeout(f"waited {timeout:.1f} s for {what}; last seen: {last!r}")
        time.sleep(interval)


def poll_until(fn, timeout, interval=0.02):
    """Like wait_for, but returns the last value instead of failing when time is up."""
    deadline = time.monotonic() + patience(timeout)
    while True:
        last = fn()
        if last or time.monotonic() >= deadline:
            return last
        time.sleep(interval)


def settle(fn, timeout, quiet=0.5, interval=0.03, what="a steady value"):
    """Polls fn() until it has returned the same value for `quiet` seconds; returns it."""
    timeout = patience(timeout)
    deadline = time.monotonic() + timeout
    value, since = fn(), time.monotonic()
    while True:
        time.sleep(interval)
        now_value = fn()
        now = time.monotonic()
        if now_value != value:
            value, since = now_value, now
        elif now - since >= quiet and value is not None:
            return value
        if now >= deadline:
            raise Timeout(f"{what} did not settle within {timeout:.1f} s; last seen: {value!r}")


def status_field(pid, name, task=None):
    """A number (kB for memory) of /proc/PID/status, or of one thread's."""
    path = f"/proc/{pid}/status" if task is None else f"/proc/{pid}/task/{task}/status"
    with open(path) as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    raise KeyError(name)


def run(cmd, env, check=True, timeout=10):
    p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                       text=True, timeout=timeout)
    if check and p.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed ({p.returncode}): {p.stderr.strip()}")
    return p


def stop_process(proc, grace=3.0):
    if proc is None or proc.poll() is not None:
        return
    try:
        proc.terminate()
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(grace)
    except ProcessLookupError:
        pass


class Geometry:
    __slots__ = ("x", "y", "w", "h", "viewable")

    def __init__(self, x, y, w, h, viewable):
        self.x, self.y, self.w, self.h, self.viewable = x, y, w, h, viewable

    def __eq__(self, other):
        return isinstance(other, Geometry) and self.tuple() == other.tuple()

    def __hash__(self):
        return hash(self.tuple())

    def tuple(self):
        return (self.x, self.y, self.w, self.h, self.viewable)

    def __repr__(self):
        state = "" if self.viewable else " unmapped"
        return f"{self.w}x{self.h}+{self.x}+{self.y}{state}"


class Display:
    """A private Xvfb with openbox; env holds what a client needs to reach it. `size` is the
    whole desktop's; RandR monitors (set_monitor) may divide it into several screens."""

    def __init__(self, workdir, size=(SCREEN_W, SCREEN_H)):
        self.workdir = workdir
        self.width, self.height = size
        self.xvfb = self.wm = None
        self.number = None
        self.env = None

    def start(self):
        log = open(os.path.join(self.workdir, "xvfb.log"), "wb")
        r, w = os.pipe()
        try:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(w), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", f"{self.width}x{self.height}x24"],
                pass_fds=(w,), stdout=log, stderr=log, start_new_session=True)
        finally:
            os.close(w)
            log.close()
        digits = b""
        deadline = time.monotonic() + 15
        while not digits.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([r], [], [], max(left, 0))
            chunk = os.read(r, 16) if ready else b""
            if not chunk:
                os.close(r)
                raise RuntimeError("Xvfb did not report a display number: " + self._log("xvfb.log"))
            digits += chunk
        os.close(r)
        self.number = int(digits)
        self.env = {
            "DISPLAY": f":{self.number}",
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
        }
        wm_log = open(os.path.join(self.workdir, "openbox.log"), "wb")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self._wm_env(),
                                   stdout=wm_log, stderr=wm_log, start_new_session=True)
        wm_log.close()
        wait_for(self._wm_ready, 15, "openbox to own the screen")
        self.paint_root()

    def _wm_env(self):
        env = dict(self.env)
        home = os.path.join(self.workdir, "wm-home")
        os.makedirs(home, exist_ok=True)
        env["HOME"] = home
        env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
        return env

    def _log(self, name):
        try:
            with open(os.path.join(self.workdir, name), errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""

    def _wm_ready(self):
        if self.wm.poll() is not None:
            raise RuntimeError("openbox ended: " + self._log("openbox.log"))
        p = run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env, check=False)
        m = re.search(r"window id # (0x[0-9a-f]+)", p.stdout)
        if not m:
            return False
        p = run(["xprop", "-id", m.group(1), "_NET_WM_NAME"], self.env, check=False)
        return "Openbox" in p.stdout

    def paint_root(self):
        colour = "xc:rgb({},{},{})".format(*BACKGROUND)
        # display exits with 1 after setting the root's background; the pixel check tells.
        run(["display", "-window", "root", colour], self.env, check=False)
        wait_for(lambda: self.pixel(5, self.height - 5) == BACKGROUND, 5, "the root colour")

    def screenshot(self, name=None):
        from PIL import Image  # only the tests that look at pixels need PIL
        path = os.path.join(self.workdir, "shot.png")
        run(["import", "-window", "root", "png:" + path], self.env)
        with Image.open(path) as im:
            image = im.convert("RGB")
        if name:
            image.save(os.path.join(shots_dir(), name + ".png"))
        return image

    def pixel(self, x, y):
        return self.screenshot().getpixel((x, y))

    # --- screens (RandR monitors) ---------------------------------------------------------
    def set_monitor(self, name, w, h, x, y, output="none"):
        """Adds a screen of w x h pixels at (x, y); `output` binds it to the display's one real
        output, "none" makes it a screen of its own. Clients hear of it as of a new monitor."""
        # The millimetres only give the screen a plausible size: 96 dots per inch.
        mm_w, mm_h = round(w * 25.4 / 96), round(h * 25.4 / 96)
        run(["xrandr", "--setmonitor", name, f"{w}/{mm_w}x{h}/{mm_h}+{x}+{y}", output], self.env)

    def delete_monitor(self, name):
        run(["xrandr", "--delmonitor", name], self.env)

    def set_output_mode(self, w, h):
        """Gives the display's one output a new mode of w x h pixels: its screen changes size."""
        name = f"{w}x{h}_test"
        if name not in run(["xrandr"], self.env).stdout:
            # Timings need only be plausible: Xvfb drives no monitor.
            run(["xrandr", "--newmode", name, "60", str(w), str(w + 48), str(w + 152), str(w + 304),
                 str(h), str(h + 3), str(h + 7), str(h + 30)], self.env)
            run(["xrandr", "--addmode", "screen", name], self.env)
        run(["xrandr", "--output", "screen", "--mode", name], self.env)

    def monitors(self):
        """{name: (w, h, x, y)} as the server has them."""
        p = run(["xrandr", "--listmonitors"], self.env)
        found = {}
        for m in re.finditer(r"^\s*\d+: [+*]*(\S+) (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+)", p.stdout, re.M):
            found[m.group(1)] = tuple(int(m.group(i)) for i in range(2, 6))
        return found

    # --- windows -------------------------------------------------------------------------
    def windows(self, title):
        p = run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$"],
                self.env, check=False)
        return [int(w) for w in p.stdout.split()]

    def window(self, title, timeout=10):
        """The one window titled so; a second that is still going (or still coming) is waited out."""
        found = []

        def one():
            found[:] = self.windows(title)
            return len(found) == 1
        poll_until(one, timeout)
        if not found:
            raise Timeout(f"waited {patience(timeout):.1f} s for a window titled {title!r}")
        if len(found) != 1:
            raise AssertionError(f"expected one window titled {title!r}, found {len(found)}: "
                                 f"pids {[self.window_pid(w) for w in found]}")
        return found[0]

    def window_pid(self, wid):
        p = run(["xdotool", "getwindowpid", str(wid)], self.env, check=False)
        return p.stdout.strip() or None

    def geometry(self, wid):
        p = run(["xwininfo", "-id", str(wid)], self.env, check=False)
        if p.returncode != 0:
            return None
        vals = {}
        for key, field in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                           ("w", "Width"), ("h", "Height")):
            m = re.search(r"^\s*" + field + r":\s*(-?\d+)", p.stdout, re.M)
            if not m:
                return None
            vals[key] = int(m.group(1))
        viewable = "IsViewable" in p.stdout
        return Geometry(vals["x"], vals["y"], vals["w"], vals["h"], viewable)

    def atoms(self, wid, prop):
        p = run(["xprop", "-id", str(wid), prop], self.env, check=False)
        if "=" not in p.stdout:
            return set()
        return {a.strip() for a in p.stdout.split("=", 1)[1].split(",") if a.strip()}

    def net_wm_state(self, wid):
        return self.atoms(wid, "_NET_WM_STATE")

    def window_type(self, wid):
        return self.atoms(wid, "_NET_WM_WINDOW_TYPE")

    def wm_close(self, wid):
        """Asks the window to close as a window manager does, with WM_DELETE_WINDOW.
        (openbox gives a dock window no close function, so `wmctrl -c` is ignored for it.)"""
        send_delete_window(self.env["DISPLAY"], wid)

    # --- pointer and keys ----------------------------------------------------------------
    def move(self, x, y):
        # no --sync: it waits for ever when the pointer is already there
        run(["xdotool", "mousemove", str(x), str(y)], self.env)

    def glide(self, x0, y0, x1, y1, steps=12, pause=0.015):
        """Moves the pointer in small steps, as a hand does, so every widget on the way sees it."""
        for i in range(1, steps + 1):
            self.move(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))
            time.sleep(pause)

    def click(self, button=1):
        run(["xdotool", "click", str(button)], self.env)

    def press(self, button=1):
        run(["xdotool", "mousedown", str(button)], self.env)

    def release(self, button=1):
        run(["xdotool", "mouseup", str(button)], self.env)

    def key_to(self, wid, key):
        """Gives the window the focus and types one key into it."""
        run(["xdotool", "windowactivate", "--sync", str(wid)], self.env, check=False)
        run(["xdotool", "windowfocus", "--sync", str(wid)], self.env, check=False)
        run(["xdotool", "key", "--clearmodifiers", key], self.env)

    def cursor(self):
        """The pointer's current cursor as (width, height, hot x, hot y)."""
        return cursor_image(self.env["DISPLAY"])

    def stop(self):
        stop_process(self.wm)
        stop_process(self.xvfb)


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, wid):
    """The ICCCM close request: a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display_name.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display_name}")
    try:
        ev = _XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.window = wid
        ev.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(dpy, wid, 0, 0, ctypes.byref(ev)):
            raise RuntimeError("XSendEvent failed")
        xlib.XFlush(dpy)
    finally:
        xlib.XCloseDisplay(dpy)


class _XFixesCursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def cursor_image(display_name):
    """Size and hot spot of the cursor the X server shows now (XFixes), whichever window set it."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_XFixesCursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display_name.encode())
    if not dpy:
        raise RuntimeError(f"cannot open display {display_name}")
    try:
        image = xfixes.XFixesGetCursorImage(dpy)
        if not image:
            raise RuntimeError("XFixesGetCursorImage failed")
        c = image.contents
        shape = (c.width, c.height, c.xhot, c.yhot)
        xlib.XFree(image)
        return shape
    finally:
        xlib.XCloseDisplay(dpy)


class FileOpens:
    """Names of the files opened in one folder, in order (inotify). The sound player reads a
    sound's file at every play, so this is the list of sounds played."""

    IN_OPEN = 0x20
    _EVENT = struct.Struct("iIII")

    def __init__(self, folder):
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, folder.encode(), self.IN_OPEN) < 0:
            raise OSError(ctypes.get_errno(), f"cannot watch {folder}")
        self._names = []

    def names(self):
        while self.fd >= 0:
            try:
                chunk = os.read(self.fd, 4096)
            except BlockingIOError:
                break
            at = 0
            while at < len(chunk):
                _, _, _, length = self._EVENT.unpack_from(chunk, at)
                at += self._EVENT.size
                name = chunk[at:at + length].rstrip(b"\0").decode()
                at += length
                if name:  # an empty name is the folder itself
                    self._names.append(name)
        return list(self._names)

    def close(self):
        if self.fd >= 0:
            os.close(self.fd)
            self.fd = -1


LOOPBACK_HOSTS = ("127.0.0.1", "localhost", "::1")


class AddressRecorder:
    """A web server on the loopback that each program of a session is pointed at: its version
    file's address, and the proxy for every address outside the machine. It answers every
    request with 404 (as an unreachable site gives no answer) and records it; a request meant
    for any other host is one that would have left the machine."""

    def __init__(self):
        self._requests = []
        self._lock = threading.Lock()
        self._server = LoopbackServer(self._record, methods=("GET", "HEAD", "POST", "PUT", "CONNECT"))
        self.own = self._server.own

    def _record(self, request):
        with self._lock:
            self._requests.append((request.command, request.path, request.headers.get("Host", "")))
        send_empty(request, 404)

    @property
    def version_url(self):
        return self._server.url

    def proxy_env(self):
        """Every address off the loopback goes through the recorder, in each spelling a
        network library looks for."""
        env = {}
        for name in ("http_proxy", "https_proxy", "ftp_proxy", "all_proxy"):
            env[name] = env[name.upper()] = f"http://{self.own}"
        env["no_proxy"] = env["NO_PROXY"] = ",".join(LOOPBACK_HOSTS)
        return env

    def requests(self):
        with self._lock:
            return list(self._requests)

    def foreign(self):
        """The requests meant for another host: through the proxy (a whole address, or a
        CONNECT) or naming another host."""
        return [r for r in self.requests() if not r[1].startswith("/") or r[2] != self.own]

    def forget(self):
        with self._lock:
            self._requests.clear()

    def stop(self):
        self._server.stop()


def is_loopback_address(url):
    try:
        host = urllib.parse.urlsplit(url).hostname
    except ValueError:
        return False
    return host in LOOPBACK_HOSTS or (host or "").startswith("127.")


class Program:
    """One start of the program from its folder, with the session's environment."""

    def __init__(self, session, folder, name):
        self.session, self.folder, self.name = session, folder, name
        self.proc = None
        self.log_path = os.path.join(session.root, f"{name}.log")
        self._sounds = None

    def start(self):
        self.session.check_version_address()
        self._sounds = FileOpens(os.path.join(self.folder, "data", "sounds"))
        log = open(self.log_path, "ab")
        self.proc = subprocess.Popen([os.path.join(self.folder, "Perchly-Blue")],
                                     cwd=self.session.home, env=self.session.env,
                                     stdout=log, stderr=log, start_new_session=True)
        log.close()
        return self

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def wait(self, timeout):
        return self.proc.wait(timeout)

    def sounds(self):
        """The sound files played since the start, by name ("button.wav"), in order."""
        return self._sounds.names() if self._sounds else []

    def stop(self):
        stop_process(self.proc)
        if self._sounds:
            self._sounds.close()

    def log(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return f.read()
        except OSError:
            return ""


class Session:
    """A private user on the display: HOME, XDG folders, fake browser, program folders."""

    def __init__(self, display):
        self.display = display
        self.root = tempfile.mkdtemp(prefix="session-", dir=display.workdir)
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.home, ".config")
        self.runtime = os.path.join(self.root, "runtime")
        self.tmp = os.path.join(self.root, "tmp")
        bindir = os.path.join(self.root, "fakebin")
        for d in (self.home, self.config, bindir, self.tmp, os.path.join(self.home, ".local/share"),
                  os.path.join(self.home, ".cache")):
            os.makedirs(d, exist_ok=True)
        os.mkdir(self.runtime, 0o700)
        os.chmod(self.runtime, 0o700)
        self.browser_log = os.path.join(self.root, "browser.jsonl")
        self._write_fake_browser(bindir)
        self.env = dict(display.env)
        self.env.update({
            "PATH": bindir + os.pathsep + display.env["PATH"],
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            # Each session has its own temporary folder, and the instance gate's fallback folder
            # is below its own cache folder, so an instance of another test is never found.
            "TMPDIR": self.tmp,
            "QT_QPA_PLATFORM": "xcb",
        })
        # Nothing a program does may reach outside the machine: its update check asks the
        # session's recorder, and so does anything else through the proxy.
        self.addresses = AddressRecorder()
        self.env["PERCHLY_VERSION_URL"] = self.addresses.version_url
        self.env.update(self.addresses.proxy_env())
        # Sanitizer settings of an instrumented build travel with the program.
        for k, v in os.environ.items():
            if k.endswith("SAN_OPTIONS"):
                self.env[k] = v
        self.programs = []
        self._folders = 0

    def _write_fake_browser(self, bindir):
        script = os.path.join(bindir, "xdg-open")
        with open(script, "w") as f:
            f.write(f"#!{python3()}\n"
                    "import json, sys, time\n"
                    f"with open({self.browser_log!r}, 'a') as f:\n"
                    "    f.write(json.dumps({'t': time.monotonic(), 'args': sys.argv[1:]}) + '\\n')\n")
        os.chmod(script, 0o755)

    def browser_calls(self):
        try:
            with open(self.browser_log) as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []

    # --- program folders -----------------------------------------------------------------
    def program_folder(self, links=None, fetch_helper=True):
        """A copy of the built program, its fetch helper (unless fetch_helper is False) and its
        data folder; `links` is the link file's text."""
        self._folders += 1
        folder = os.path.join(self.root, f"program{self._folders}")
        os.makedirs(folder)
        binary = program_binary()
        shutil.copy2(binary, os.path.join(folder, "Perchly-Blue"))
        helper = os.path.join(os.path.dirname(binary), FETCH_HELPER)
        if fetch_helper and os.path.exists(helper):
            shutil.copy2(helper, os.path.join(folder, FETCH_HELPER))
        shortcuts = os.path.join(os.path.dirname(binary), SHORTCUTS_MODULE)
        if os.path.exists(shortcuts):
            shutil.copy2(shortcuts, os.path.join(folder, SHORTCUTS_MODULE))
        data = os.path.join(os.path.dirname(binary), "data")
        if os.path.isdir(data):
            shutil.copytree(data, os.path.join(folder, "data"))
        os.makedirs(os.path.join(folder, "data", "links"), exist_ok=True)
        os.makedirs(os.path.join(folder, "data", "sounds"), exist_ok=True)
        if links is not None:
            with open(os.path.join(folder, "data", "links", "plink.dat"), "wb") as f:
                f.write(links.encode("utf-8"))
        return folder

    def program(self, folder=None):
        prog = Program(self, folder or self.program_folder(), f"program-{len(self.programs) + 1}")
        self.programs.append(prog)
        return prog

    # --- settings ------------------------------------------------------------------------
    @property
    def settings_path(self):
        return os.path.join(self.config, "Perchly-Blue", "Perchly-Blue.ini")

    def seed_settings(self, values):
        os.makedirs(os.path.dirname(self.settings_path), exist_ok=True)
        with open(self.settings_path, "w") as f:
            f.write("[Software]\n")
            for k, v in values.items():
                f.write(f"Perchly-Blue\\{k}={v}\n")

    def settings(self):
        """The stored settings as {name: text}; {} while there is no file."""
        try:
            with open(self.settings_path, errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return {}
        values, group = {}, None
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
            elif "=" in line and group == "Software":
                key, value = line.split("=", 1)
                if key.startswith("Perchly-Blue\\"):
                    values[key[len("Perchly-Blue\\"):]] = value.strip()
        return values

    def settings_bytes(self):
        with open(self.settings_path, "rb") as f:
            return f.read()

    # --- addresses -----------------------------------------------------------------------
    def check_version_address(self):
        url = self.env.get("PERCHLY_VERSION_URL", "")
        if not is_loopback_address(url):
            raise AssertionError(f"the program would ask {url or 'its built-in site'} for its version: "
                                 "a test's version address must be on the loopback")

    def check_stayed_local(self):
        """Fails when a program of this session tried an address outside the machine."""
        foreign = self.addresses.foreign()
        if foreign:
            raise AssertionError(f"a program tried addresses outside the machine: {foreign}")

    def close(self):
        for prog in self.programs:
            prog.stop()
        self.addresses.stop()


def link_file(pages):
    """The link file's text for {mode: {slot: (name, url)}}, CRLF as the program's files are."""
    lines = []
    for mode in range(9):
        lines.append(f"[{mode}]")
        slots = pages.get(mode, {})
        for i in range(10):
            name, url = slots.get(i, ("", ""))
            lines.append(f"name{i}={name}")
            lines.append(f"url{i}={url}")
    return "\r\n".join(lines) + "\r\n"
