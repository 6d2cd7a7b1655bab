// SPDX-License-Identifier: MIT
#include "shell/keypad_x11.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include <dlfcn.h>

namespace perchly {

namespace {

Display* display() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

// The XInput library is opened when the keypad starts listening, after the tab's first paint:
// the start does not load it (nor the extension library it needs).
constexpr const char* kXInputLibrary = "libXi.so.6";
using QueryVersion = Status (*)(Display*, int*, int*);
using SelectEvents = int (*)(Display*, ::Window, XIEventMask*, int);

struct XInput {
  QueryVersion queryVersion = nullptr;
  SelectEvents selectEvents = nullptr;
};

// Opened once and kept; empty when the library or its functions are missing.
const XInput& xinput() {
  static const XInput functions = [] {
    XInput f;
    void* library = ::dlopen(kXInputLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return f;
    f.queryVersion = reinterpret_cast<QueryVersion>(::dlsym(library, "XIQueryVersion"));
    f.selectEvents = reinterpret_cast<SelectEvents>(::dlsym(library, "XISelectEvents"));
    if (!f.queryVersion || !f.selectEvents) f = {};
    return f;
  }();
  return functions;
}

// Shorter than the poll's period, longer than one poll's ten questions.
constexpr int kKeymapFreshMs = 10;

// The generic event of an extension, as xcb delivers it.
struct RawKeyEvent {
  std::uint8_t responseType;
  std::uint8_t extension;
  std::uint16_t sequence;
  std::uint32_t length;
  std::uint16_t eventType;
  std::uint16_t deviceId;
  std::uint32_t time;
  std::uint32_t detail;  // the key code
};

xcb_connection_t* connection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

// Asked of the server each time: Xlib's own copy of the map is never told of a change, since
// the events reach Qt and not Xlib.
void X11Keypad::readKeycodes() {
  // Keypad 0..9, and the same keys with Num Lock off.
  static constexpr KeySym kDigits[10][kKeysPerDigit] = {
      {XK_KP_0, XK_KP_Insert}, {XK_KP_1, XK_KP_End},   {XK_KP_2, XK_KP_Down},  {XK_KP_3, XK_KP_Next},
      {XK_KP_4, XK_KP_Left},   {XK_KP_5, XK_KP_Begin}, {XK_KP_6, XK_KP_Right}, {XK_KP_7, XK_KP_Home},
      {XK_KP_8, XK_KP_Up},     {XK_KP_9, XK_KP_Prior},
  };
  keycodes_ = {};
  xcb_connection_t* conn = connection();
  if (!conn) return;
  const xcb_setup_t* setup = xcb_get_setup(conn);
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
      conn, xcb_get_keyboard_mapping(conn, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr);
  if (!reply) return;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
  const int perCode = reply->keysyms_per_keycode;
  const int length = xcb_get_keyboard_mapping_keysyms_length(reply);
  for (int digit = 0; digit < 10; ++digit)
    for (int k = 0; k < kKeysPerDigit; ++k) {
      unsigned& code = keycodes_[static_cast<std::size_t>(digit)][static_cast<std::size_t>(k)];
      // The lowest key code that gives the key sym, as Xlib's own lookup answers.
      for (int i = 0; i < length && code == 0; ++i)
        if (syms[i] == kDigits[digit][k]) code = static_cast<unsigned>(first + i / perCode);
    }
  std::free(reply);
}

bool X11Keypad::mappingChanged(const void* message) const {
  const auto* generic = static_cast<const xcb_generic_event_t*>(message);
  const int type = generic->response_type & 0x7F;
  if (type == XCB_MAPPING_NOTIFY)
    return static_cast<const xcb_mapping_notify_event_t*>(message)->request == XCB_MAPPING_KEYBOARD;
  // XKB's events share one type; the byte after it says which.
  const auto* bytes = static_cast<const std::uint8_t*>(message);
  return xkbEventBase_ >= 0 && type == xkbEventBase_ &&
         (bytes[1] == XkbNewKeyboardNotify || bytes[1] == XkbMapNotify);
}

void X11Keypad::listen() {
  Display* dpy = display();
  if (listening_ || !dpy) return;
  listening_ = true;
  readKeycodes();
  int xkbOpcode = 0, xkbError = 0, xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
  if (!XkbQueryExtension(dpy, &xkbOpcode, &xkbEventBase_, &xkbError, &xkbMajor, &xkbMinor))
    xkbEventBase_ = -1;
  // Qt has asked for 2.2 on this connection; asking for another version would be refused.
  int event = 0, error = 0, major = 2, minor = 2;
  const XInput& xi = xinput();
  if (!xi.queryVersion || !XQueryExtension(dpy, "XInputExtension", &xinputOpcode_, &event, &error) ||
      xi.queryVersion(dpy, &major, &minor) != Success) {
    xinputOpcode_ = -1;
    return;
  }
  unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(mask, XI_RawKeyPress);
  XIEventMask events{XIAllMasterDevices, static_cast<int>(sizeof mask), mask};
  xi.selectEvents(dpy, DefaultRootWindow(dpy), &events, 1);
  XFlush(dpy);
  qApp->installNativeEventFilter(this);
}

X11Keypad::~X11Keypad() {
  if (xinputOpcode_ >= 0 && qApp) qApp->removeNativeEventFilter(this);
}

bool X11Keypad::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (xinputOpcode_ < 0 || eventType != "xcb_generic_event_t") return false;
  if (mappingChanged(message)) {
    readKeycodes();
    return false;
  }
  const auto* generic = static_cast<const xcb_generic_event_t*>(message);
  if ((generic->response_type & 0x7F) != XCB_GE_GENERIC) return false;
  const auto* raw = static_cast<const RawKeyEvent*>(message);
  if (raw->extension != xinputOpcode_ || raw->eventType != XI_RawKeyPress) return false;
  bool digit = false;
  for (std::size_t index = 0; index < keycodes_.size(); ++index)
    for (unsigned code : keycodes_[index])
      if (code != 0 && code == raw->detail) {
        down_[index] = true;
        digit = true;
      }
  if (digit && pressed_) pressed_();
  return false;
}

bool X11Keypad::isDigitDown(int digit) {
  auto index = static_cast<std::size_t>(digit);
  bool down = down_[index];
  down_[index] = false;
  if (Display* dpy = display(); dpy && listening_) {
    if (!keymapAge_.isValid() || keymapAge_.elapsed() >= kKeymapFreshMs) {
      XQueryKeymap(dpy, keymap_);
      keymapAge_.start();
    }
    for (unsigned code : keycodes_[index])
      if (code != 0 && (keymap_[code / 8] & (1 << (code % 8)))) down = true;
  }
  return down;
}

}  // namespace perchly
