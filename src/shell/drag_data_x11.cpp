// SPDX-License-Identifier: MIT
#include "shell/drag_data_x11.h"

#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <memory>

namespace perchly {

namespace {

// A source that does not answer by then has nothing for us; Qt waits longer for its own.
constexpr std::chrono::milliseconds kSourceWait{2000};

struct CloseDisplay {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

// Waits for the answer to our conversion; false when the time is up.
bool waitForNotify(Display* d, ::Window requestor, XSelectionEvent& answer) {
  auto deadline = std::chrono::steady_clock::now() + kSourceWait;
  while (true) {
    while (XPending(d) > 0) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == SelectionNotify && ev.xselection.requestor == requestor) {
        answer = ev.xselection;
        return true;
      }
    }
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

std::optional<std::string> dragData(std::string_view format, std::size_t maxBytes) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display()) return std::nullopt;
  std::unique_ptr<Display, CloseDisplay> own(XOpenDisplay(XDisplayString(x11->display())));
  Display* d = own.get();
  if (!d) return std::nullopt;
  Atom selection = XInternAtom(d, "XdndSelection", False);
  if (XGetSelectionOwner(d, selection) == None) return std::nullopt;
  Atom target = XInternAtom(d, std::string(format).c_str(), False);
  Atom property = XInternAtom(d, "PERCHLY_DRAG_DATA", False);
  ::Window requestor = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(d, selection, target, property, requestor, CurrentTime);
  XFlush(d);
  XSelectionEvent answer{};
  if (!waitForNotify(d, requestor, answer) || answer.property == None) return std::nullopt;

  Atom type = None;
  int unitBits = 0;
  unsigned long units = 0, left = 0;
  unsigned char* bytes = nullptr;
  long longs = static_cast<long>((maxBytes + 3) / 4);
  if (XGetWindowProperty(d, requestor, property, 0, longs, True, AnyPropertyType, &type, &unitBits, &units,
                         &left, &bytes) != Success)
    return std::nullopt;
  std::unique_ptr<unsigned char, int (*)(void*)> held(bytes, XFree);
  // A source that sends in pieces (INCR) sends more than a link needs.
  if (type == None || type == XInternAtom(d, "INCR", False) || unitBits != 8 || !bytes) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(bytes), std::min<std::size_t>(units, maxBytes));
}

}  // namespace perchly
