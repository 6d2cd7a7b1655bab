# SPDX-License-Identifier: MIT
"""A drag source of the XDND protocol (version 5), as a browser is when a link is dragged out
of it: it offers the link in some formats, tells the target where the drag is and drops.

The source is an unmapped window of its own that owns the selection XdndSelection and hands
the target the offered bytes when the target converts the selection to one of the formats.
The pointer itself is the test's to move (xdotool); the messages carry the place.
"""

import ctypes
import ctypes.util
import select
import time

_CLIENT_MESSAGE, _SELECTION_REQUEST, _SELECTION_NOTIFY = 33, 30, 31
_PROP_MODE_REPLACE = 0
_XA_ATOM = 4
_CURRENT_TIME = 0
_XDND_VERSION = 5
_INLINE_TYPES = 3  # more than this go into the XdndTypeList property


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]


class _Selection(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", _ClientMessage),
                ("xselectionrequest", _SelectionRequest), ("xselection", _Selection),
                ("pad", ctypes.c_long * 24)]


def _xlib():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    p, ul, i = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
    for name, res, args in (
            ("XOpenDisplay", p, [ctypes.c_char_p]),
            ("XDefaultRootWindow", ul, [p]),
            ("XCreateSimpleWindow", ul, [p, ul, i, i, ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ul, ul]),
            ("XInternAtom", ul, [p, ctypes.c_char_p, i]),
            ("XGetAtomName", p, [p, ul]),
            ("XSetSelectionOwner", i, [p, ul, ul, ul]),
            ("XChangeProperty", i, [p, ul, ul, ul, i, i, p, i]),
            ("XSendEvent", i, [p, ul, i, ctypes.c_long, ctypes.POINTER(_Event)]),
            ("XPending", i, [p]),
            ("XNextEvent", i, [p, ctypes.POINTER(_Event)]),
            ("XConnectionNumber", i, [p]),
            ("XFlush", i, [p]),
            ("XDestroyWindow", i, [p, ul]),
            ("XCloseDisplay", i, [p]),
            ("XFree", i, [p])):
        fn = getattr(x, name)
        fn.restype, fn.argtypes = res, args
    return x


class DragSource:
    """One drag. `offers` is [(format, bytes)], best first, as a browser lists them."""

    def __init__(self, display_name, offers, timeout=20.0):
        self.x = _xlib()
        self.offers = list(offers)
        self.timeout = timeout
        self.dpy = self.x.XOpenDisplay(display_name.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display_name}")
        self.window = self.x.XCreateSimpleWindow(self.dpy, self.x.XDefaultRootWindow(self.dpy),
                                                 -10, -10, 1, 1, 0, 0, 0)
        self.types = [self.atom(name) for name, _ in self.offers]
        self.data = {a: bytes(b) for a, (_, b) in zip(self.types, self.offers)}
        self.requested = []  # the formats the target asked for, by name, in order
        self.status = None   # (accepted, action name) of the last XdndStatus
        self.finished = None  # (accepted, action name) of XdndFinished
        if len(self.types) > _INLINE_TYPES:
            self._set_atoms(self.window, self.atom("XdndTypeList"), self.types)
        self.x.XSetSelectionOwner(self.dpy, self.atom("XdndSelection"), self.window, _CURRENT_TIME)
        self.x.XFlush(self.dpy)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def atom(self, name):
        return self.x.XInternAtom(self.dpy, name.encode(), 0)

    def atom_name(self, atom):
        if not atom:
            return None
        raw = self.x.XGetAtomName(self.dpy, atom)
        name = ctypes.cast(raw, ctypes.c_char_p).value.decode()
        self.x.XFree(raw)
        return name

    def _set_atoms(self, window, prop, atoms):
        array = (ctypes.c_ulong * len(atoms))(*atoms)
        self.x.XChangeProperty(self.dpy, window, prop, _XA_ATOM, 32, _PROP_MODE_REPLACE,
                               ctypes.cast(array, ctypes.c_void_p), len(atoms))

    def _send(self, target, message, data):
        ev = _Event()
        ev.xclient.type = _CLIENT_MESSAGE
        ev.xclient.window = target
        ev.xclient.message_type = self.atom(message)
        ev.xclient.format = 32
        for k, v in enumerate(data):
            ev.xclient.data[k] = v
        if not self.x.XSendEvent(self.dpy, target, 0, 0, ctypes.byref(ev)):
            raise RuntimeError(f"XSendEvent of {message} failed")
        self.x.XFlush(self.dpy)

    # --- the protocol ---------------------------------------------------------------------
    def enter(self, target):
        more = 1 if len(self.types) > _INLINE_TYPES else 0
        inline = (self.types + [0] * _INLINE_TYPES)[:_INLINE_TYPES] if not more else [0] * _INLINE_TYPES
        self._send(target, "XdndEnter", [self.window, (_XDND_VERSION << 24) | more] + inline)

    def position(self, target, x, y):
        """Tells the target the drag is at root pixel (x, y); returns whether it would take a
        drop there (its XdndStatus), or None when it did not answer."""
        self.status = None
        self._send(target, "XdndPosition",
                   [self.window, 0, (x << 16) | y, _CURRENT_TIME, self.atom("XdndActionCopy")])
        self._serve_until(lambda: self.status is not None)
        return None if self.status is None else self.status[0]

    def drop(self, target):
        """Drops; returns whether the target took the drop (its XdndFinished), or None."""
        self.finished = None
        self._send(target, "XdndDrop", [self.window, 0, _CURRENT_TIME, 0, 0])
        self._serve_until(lambda: self.finished is not None)
        return None if self.finished is None else self.finished[0]

    def leave(self, target):
        self._send(target, "XdndLeave", [self.window, 0, 0, 0, 0])

    # --- answering the target -------------------------------------------------------------
    def _serve_until(self, done):
        deadline = time.monotonic() + self.timeout
        fd = self.x.XConnectionNumber(self.dpy)
        ev = _Event()
        while not done():
            if not self.x.XPending(self.dpy):
                left = deadline - time.monotonic()
                if left <= 0:
                    return
                select.select([fd], [], [], min(left, 0.05))
                continue
            self.x.XNextEvent(self.dpy, ctypes.byref(ev))
            if ev.type == _SELECTION_REQUEST:
                self._answer(ev.xselectionrequest)
            elif ev.type == _CLIENT_MESSAGE:
                name = self.atom_name(ev.xclient.message_type)
                flags = ev.xclient.data[1]
                if name == "XdndStatus":
                    self.status = (bool(flags & 1), self.atom_name(ev.xclient.data[4]))
                elif name == "XdndFinished":
                    self.finished = (bool(flags & 1), self.atom_name(ev.xclient.data[2]))

    def _answer(self, req):
        prop = req.property or req.target  # an old client names no property
        target_name = self.atom_name(req.target)
        self.requested.append(target_name)
        if target_name == "TARGETS":
            self._set_atoms(req.requestor, prop, [self.atom("TARGETS")] + self.types)
        elif req.target in self.data:
            payload = self.data[req.target]
            buf = ctypes.create_string_buffer(payload, len(payload))
            self.x.XChangeProperty(self.dpy, req.requestor, prop, req.target, 8, _PROP_MODE_REPLACE,
                                   ctypes.cast(buf, ctypes.c_void_p), len(payload))
        else:
            prop = 0  # refused
        ev = _Event()
        ev.xselection.type = _SELECTION_NOTIFY
        ev.xselection.requestor = req.requestor
        ev.xselection.selection = req.selection
        ev.xselection.target = req.target
        ev.xselection.property = prop
        ev.xselection.time = req.time
        self.x.XSendEvent(self.dpy, req.requestor, 0, 0, ctypes.byref(ev))
        self.x.XFlush(self.dpy)

    def close(self):
        if self.dpy:
            self.x.XDestroyWindow(self.dpy, self.window)
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None


def utf16(text):
    """Mozilla's formats: UTF-16 in the machine's order, as Firefox and Chromium send them."""
    return text.encode("utf-16-le")
