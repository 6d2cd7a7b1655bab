# SPDX-License-Identifier: MIT
"""A desktop portal of the tests' own on a private session bus: the global shortcuts interface
(version, CreateSession, BindShortcuts, ListShortcuts, Activated and Deactivated) and the host
registry, as the portal documents them. It writes each call to a log (JSON lines) and takes
orders on org.perchly.Test: Press(id), Release(id), Quit().

    fake_portal.py MODE LOG     MODE: ok | refuse | junk | junk-session | silent | without

ok answers as a portal does; refuse turns the shortcuts down; junk gives its version as a text;
junk-session names the session by a number; silent never sends a response; without is a portal
of a desktop that has no global shortcuts: the object is there with its other interfaces, the
shortcuts' is not (its property is refused as the portal's own library refuses it, and its
calls are unknown).
"""

import json
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REGISTRY = "org.freedesktop.host.portal.Registry"
REQUEST = "org.freedesktop.portal.Request"
SETTINGS = "org.freedesktop.portal.Settings"
TEST = "org.perchly.Test"


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, code, results):
        pass


class Portal(dbus.service.Object):
    def __init__(self, bus, mode, log):
        super().__init__(bus, PATH)
        self.bus, self.mode, self.log_path = bus, mode, log
        self.sessions, self.bound, self.requests = [], [], []

    def log(self, **entry):
        with open(self.log_path, "a") as f:
            f.write(json.dumps(entry) + "\n")

    def request(self, sender, options, code, results):
        token = str(options.get("handle_token", "t"))
        path = f"{PATH}/request/{sender[1:].replace('.', '_')}/{token}"
        req = Request(self.bus, path)
        self.requests.append(req)
        if self.mode != "silent":
            GLib.timeout_add(50, lambda: req.Response(dbus.UInt32(code), results) and False)
        return dbus.ObjectPath(path)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        self.log(call="Get", interface=str(interface), prop=str(prop))
        if interface == SHORTCUTS and prop == "version":
            return "one" if self.mode == "junk" else dbus.UInt32(1, variant_level=1)
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.UnknownProperty")

    @dbus.service.method(REGISTRY, in_signature="sa{sv}", out_signature="")
    def Register(self, app_id, options):
        self.log(call="Register", app_id=str(app_id))

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender=None):
        session = f"{PATH}/session/{sender[1:].replace('.', '_')}/{options.get('session_handle_token', 's')}"
        self.sessions.append(session)
        self.log(call="CreateSession")
        handle = dbus.UInt32(7) if self.mode == "junk-session" else dbus.String(session)
        return self.request(sender, options, 0, {"session_handle": handle})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o", sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent, options, sender=None):
        listed = [{"id": str(i), "description": str(p.get("description", "")),
                   "trigger": str(p.get("preferred_trigger", ""))} for i, p in shortcuts]
        self.log(call="BindShortcuts", session=str(session), shortcuts=listed)
        if self.mode == "refuse":
            return self.request(sender, options, 1, {})
        self.bound = shortcuts
        return self.request(sender, options, 0, {"shortcuts": dbus.Array(shortcuts, signature="(sa{sv})")})

    @dbus.service.method(SHORTCUTS, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def ListShortcuts(self, session, options, sender=None):
        self.log(call="ListShortcuts")
        return self.request(sender, options, 0, {"shortcuts": dbus.Array(self.bound, signature="(sa{sv})")})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut, timestamp, options):
        pass

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Deactivated(self, session, shortcut, timestamp, options):
        pass

    @dbus.service.method(TEST, in_signature="s", out_signature="")
    def Press(self, shortcut):
        for s in self.sessions:
            self.Activated(dbus.ObjectPath(s), shortcut, dbus.UInt64(1), {})

    @dbus.service.method(TEST, in_signature="s", out_signature="")
    def Release(self, shortcut):
        for s in self.sessions:
            self.Deactivated(dbus.ObjectPath(s), shortcut, dbus.UInt64(2), {})

    @dbus.service.method(TEST, in_signature="s", out_signature="")
    def PressElsewhere(self, shortcut):
        # Another program's session: not the tab's shortcut, whatever its name.
        self.Activated(dbus.ObjectPath(PATH + "/session/other/s1"), shortcut, dbus.UInt64(3), {})

    @dbus.service.method(TEST, in_signature="", out_signature="")
    def Quit(self):
        GLib.timeout_add(10, loop.quit)


class PortalWithout(dbus.service.Object):
    """The desktop's portal without the global shortcuts: only the settings and the orders."""

    def __init__(self, bus, log):
        super().__init__(bus, PATH)
        self.log_path = log

    def log(self, **entry):
        with open(self.log_path, "a") as f:
            f.write(json.dumps(entry) + "\n")

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        self.log(call="Get", interface=str(interface), prop=str(prop))
        if interface == SETTINGS and prop == "version":
            return dbus.UInt32(2, variant_level=1)
        raise dbus.exceptions.DBusException(f"No such interface '{interface}'",
                                            name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(SETTINGS, in_signature="ss", out_signature="v")
    def Read(self, namespace, key):
        self.log(call="Read")
        raise dbus.exceptions.DBusException("not found", name="org.freedesktop.portal.Error.NotFound")

    @dbus.service.method(TEST, in_signature="", out_signature="")
    def Quit(self):
        GLib.timeout_add(10, loop.quit)


if __name__ == "__main__":
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    name = dbus.service.BusName(PORTAL, bus)
    if sys.argv[1] == "without":
        portal = PortalWithout(bus, sys.argv[2])
    else:
        portal = Portal(bus, sys.argv[1], sys.argv[2])
    loop = GLib.MainLoop()
    print("ready", flush=True)
    loop.run()
