// SPDX-License-Identifier: MIT
#include "shell/keypad_x11.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>

namespace perchly {

namespace {

Display* display() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->display() : nullptr;
}

// XInput2's two requests the keypad needs, sent on Qt's own connection: the X library's XInput
// client, and the extension library it needs, stay out of the process.
constexpr const char* kXInputName = "XInputExtension";
constexpr std::uint8_t kXIQueryVersion = 47;
constexpr std::uint8_t kXISelectEvents = 46;
constexpr std::uint16_t kXIAllMasterDevices = 1;
constexpr int kXIRawKeyPress = 13;
// Qt has asked for 2.2 on this connection; asking for another version would be refused.
constexpr std::uint16_t kXIMajor = 2;
constexpr std::uint16_t kXIMinor = 2;

xcb_extension_t& xinputExtension() {
  static xcb_extension_t extension{kXInputName, 0};
  return extension;
}

// XIQueryVersion; whether the server speaks XInput 2. xcb fills in the opcode and the length.
bool queryXInput2(xcb_connection_t* conn) {
  struct {
    std::uint8_t major, minor;
    std::uint16_t length;
    std::uint16_t wantMajor, wantMinor;
  } request{0, kXIQueryVersion, 0, kXIMajor, kXIMinor};
  struct Reply {
    std::uint8_t type, pad;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t major, minor;
  };
  const xcb_protocol_request_t what{1, &xinputExtension(), kXIQueryVersion, 0};
  iovec parts[3] = {{}, {}, {&request, sizeof request}};
  const unsigned sequence = xcb_send_request(conn, XCB_REQUEST_CHECKED, parts + 2, &what);
  xcb_generic_error_t* error = nullptr;
  auto* reply = static_cast<Reply*>(xcb_wait_for_reply(conn, sequence, &error));
  const bool speaks = reply != nullptr && reply->major >= 2;
  std::free(reply);
  std::free(error);
  return speaks;
}

// XISelectEvents: the raw key presses of every master keyboard, on the root window.
void selectRawKeyPresses(xcb_connection_t* conn, xcb_window_t root) {
  struct {
    std::uint8_t major, minor;
    std::uint16_t length;
    xcb_window_t window;
    std::uint16_t masks, pad;
    std::uint16_t device, maskLength;  // the mask's length in four-byte units
    std::uint32_t mask;
  } request{0, kXISelectEvents, 0, root, 1, 0, kXIAllMasterDevices, 1, std::uint32_t{1} << kXIRawKeyPress};
  const xcb_protocol_request_t what{1, &xinputExtension(), kXISelectEvents, 1};
  iovec parts[3] = {{}, {}, {&request, sizeof request}};
  xcb_send_request(conn, 0, parts + 2, &what);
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
  xcb_connection_t* conn = connection();
  const xcb_query_extension_reply_t* xinput =
      conn ? xcb_get_extension_data(conn, &xinputExtension()) : nullptr;
  if (!xinput || !xinput->present || !queryXInput2(conn)) {
    xinputOpcode_ = -1;
    return;
  }
  xinputOpcode_ = xinput->major_opcode;
  selectRawKeyPresses(conn, static_cast<xcb_window_t>(DefaultRootWindow(dpy)));
  xcb_flush(conn);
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
  if (raw->extension != xinputOpcode_ || raw->eventType != kXIRawKeyPress) return false;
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
