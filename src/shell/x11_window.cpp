#include "shell/x11_window.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xproto.h>

namespace perchly {

void setDockType(WId window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return;
  Display* d = x11->display();
  Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
  Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(d, static_cast<::Window>(window), type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&dock), 1);
  XFlush(d);
}

void moveExactly(WId window, QPoint place) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return;
  XMoveWindow(x11->display(), static_cast<::Window>(window), place.x(), place.y());
  XFlush(x11->display());
}

void watchVisibility(WId window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return;
  Display* d = x11->display();
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, static_cast<::Window>(window), &a)) return;
  // Keep what Qt selected and add the visibility changes.
  XSelectInput(d, static_cast<::Window>(window), a.your_event_mask | VisibilityChangeMask);
  XFlush(d);
}

namespace {

// The child of the root that holds the window: its frame, when a window manager added one.
::Window topLevelOf(Display* d, ::Window w) {
  for (;;) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return w;
    w = parent;
  }
}

}  // namespace

bool coveredByOthers(WId window, const QList<WId>& ours) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return false;
  Display* d = x11->display();
  ::Window me = topLevelOf(d, static_cast<::Window>(window));
  QList<::Window> mine;
  for (WId w : ours) mine.append(topLevelOf(d, static_cast<::Window>(w)));
  XWindowAttributes mine_a{};
  if (me == 0 || !XGetWindowAttributes(d, me, &mine_a)) return false;
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return false;
  bool above = false, covered = false;
  for (unsigned i = 0; i < n && !covered; ++i) {
    if (children[i] == me) {
      above = true;
      continue;
    }
    if (!above || mine.contains(children[i])) continue;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable || a.override_redirect)
      continue;
    covered = a.x < mine_a.x + mine_a.width && mine_a.x < a.x + a.width && a.y < mine_a.y + mine_a.height &&
              mine_a.y < a.y + a.height;
  }
  if (children) XFree(children);
  return covered;
}

WId coveredWindow(const QByteArray& eventType, void* message) {
  if (eventType != "xcb_generic_event_t") return 0;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY) return 0;
  const auto* v = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
  return v->state == XCB_VISIBILITY_UNOBSCURED ? 0 : static_cast<WId>(v->window);
}

}  // namespace perchly
