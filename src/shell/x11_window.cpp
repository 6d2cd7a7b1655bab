// SPDX-License-Identifier: MIT
#include "shell/x11_window.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>

namespace perchly {

namespace {
// Qt's xcb plugin keeps the types named in this property of the window, its dock bit among
// them, first in each type it writes.
constexpr char kQtWindowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int kQtDockType = 0x4;
}  // namespace

void makeDock(QWindow* window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!window || !x11 || !x11->display()) return;
  window->setProperty(kQtWindowTypeProperty, kQtDockType);
  Display* d = x11->display();
  // Both names in one question to the server: this runs before the tab's first paint.
  static Atom atoms[2] = {};
  if (atoms[0] == 0) {
    char* names[2] = {const_cast<char*>("_NET_WM_WINDOW_TYPE"),
                      const_cast<char*>("_NET_WM_WINDOW_TYPE_DOCK")};
    if (!XInternAtoms(d, names, 2, False, atoms)) return;
  }
  XChangeProperty(d, static_cast<::Window>(window->winId()), atoms[0], XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&atoms[1]), 1);
  XFlush(d);
}

void moveExactly(WId window, QPoint place) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return;
  XMoveWindow(x11->display(), static_cast<::Window>(window), place.x(), place.y());
  XFlush(x11->display());
}

WId inputFocus() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return 0;
  xcb_connection_t* c = x11->connection();
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  if (!reply) return 0;
  const xcb_window_t focus = reply->focus;
  std::free(reply);
  return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT ? 0 : static_cast<WId>(focus);
}

void giveInputFocus(WId window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || window == 0) return;
  xcb_connection_t* c = x11->connection();
  const auto w = static_cast<xcb_window_t>(window);
  // A window closed or unmapped meanwhile cannot take it: the keyboard stays where it is.
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
  const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(a);
  if (!viewable) return;
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, w, XCB_CURRENT_TIME);
  xcb_flush(c);
}

namespace {

xcb_atom_t internActiveWindowAtom(xcb_connection_t* c) {
  static const char kName[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// The active-window property, once its changes are watched (none before): every other
// property change, and each before the watch, is passed over without a look at the server.
xcb_atom_t watchedActiveWindowAtom = XCB_ATOM_NONE;

}  // namespace

namespace {

// Caps Lock and Num Lock change nothing: the chord is grabbed with each of them too.
constexpr uint16_t kIgnoredModifiers[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                          XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

struct ChordModifier {
  KeyChord::Modifier modifier;
  uint16_t mask;
};
constexpr ChordModifier kChordMasks[] = {{KeyChord::Ctrl, XCB_MOD_MASK_CONTROL},
                                         {KeyChord::Alt, XCB_MOD_MASK_1},
                                         {KeyChord::Shift, XCB_MOD_MASK_SHIFT},
                                         {KeyChord::Super, XCB_MOD_MASK_4}};

// The chord grabbed, as the X server tells its presses.
xcb_keycode_t chordKey = 0;
uint16_t chordModifiers = 0;

}  // namespace

bool grabKeyboardChord(const KeyChord& chord) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection() || !x11->display()) return true;
  const KeySym symbol = XStringToKeysym(chord.keyName().c_str());
  chordKey = symbol == NoSymbol ? 0 : static_cast<xcb_keycode_t>(XKeysymToKeycode(x11->display(), symbol));
  chordModifiers = 0;
  for (const ChordModifier& m : kChordMasks)
    if ((chord.modifiers() & m.modifier) != 0)
      chordModifiers = static_cast<uint16_t>(chordModifiers | m.mask);
  if (chordKey == 0) return false;
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  bool all = true;
  for (uint16_t ignored : kIgnoredModifiers) {
    xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, root, chordModifiers | ignored, chordKey,
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Held by another program: that one keeps it, and the click still gives the keys.
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
      all = false;
      std::free(error);
    }
  }
  return all;
}

bool isKeyboardChord(const QByteArray& eventType, void* message) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
  const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(event);
  const uint16_t held = k->state & ~(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
  return chordKey != 0 && k->detail == chordKey && held == chordModifiers;
}

void watchActiveWindow() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_get_window_attributes_reply_t* a =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr);
  if (!a) return;
  // Keep what Qt selected on the root and add its property changes.
  const uint32_t mask = a->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
  std::free(a);
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  if (watchedActiveWindowAtom == XCB_ATOM_NONE) watchedActiveWindowAtom = internActiveWindowAtom(c);
  xcb_flush(c);
}

WId activatedWindow(const QByteArray& eventType, void* message) {
  if (eventType != "xcb_generic_event_t") return 0;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return 0;
  const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  if (p->atom != watchedActiveWindowAtom || p->atom == XCB_ATOM_NONE) return 0;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return 0;
  xcb_connection_t* c = x11->connection();
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, p->window, p->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
  WId active = 0;
  if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
    active = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
  std::free(r);
  return active;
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
