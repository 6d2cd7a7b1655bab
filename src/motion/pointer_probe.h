// SPDX-License-Identifier: MIT
#pragma once
// Whether the pointer is over a control of a window, from the pointer's screen position.

#include "core/numbers.h"
#include "core/window.h"
#include "platform/ports.h"

namespace perchly {

class PointerProbe {
 public:
  PointerProbe(Pointer& pointer, Screen& screen) : pointer_(pointer), screen_(screen) {}

  // Edges count as inside; fractions of pixels are kept. The windows are borderless, so the
  // client area starts at the window's corner.
  bool isOver(const Window& host, const Control& subject) const {
    ScreenInfo s = screen_.screen();
    double tx = s.twipsPerPixelX, ty = s.twipsPerPixelY;
    double left = (subject.windowLeft() + host.left()) / tx;
    double top = (subject.windowTop() + host.top()) / ty;
    PointPx p = pointer_.cursorPos();
    return left <= p.x && p.x <= left + subject.width() / tx && top <= p.y &&
           p.y <= top + subject.height() / ty;
  }

 private:
  Pointer& pointer_;
  Screen& screen_;
};

}  // namespace perchly
