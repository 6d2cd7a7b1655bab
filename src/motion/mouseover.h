#pragma once
// Asks whether the pointer is over a control of a window.

#include <cstdint>

#include "app/model.h"
#include "platform/ports.h"

namespace perchly {

class ClsMouseOver {
 public:
  ClsMouseOver(Pointer& pointer, Screen& screen) : pointer_(pointer), screen_(screen) {}

  void SetBorderStyle(std::int16_t style) { borderStyle_ = style; }
  std::int16_t borderStyle() const { return borderStyle_; }

  // Edges count as inside; fractions of pixels are kept.
  bool IsMouseOver(const Window& host, const Control& subject) {
    ScreenInfo s = screen_.screen();
    double tx = s.twipsPerPixelX, ty = s.twipsPerPixelY;
    double left = (subject.windowLeft() + host.left()) / tx;
    double top = (subject.windowTop() + host.top()) / ty;
    if (borderStyle_ != 0) {
      left += 3;  // frame
      top += 22;  // frame and caption
    }
    PointPx p = pointer_.cursorPos();
    return left <= p.x && p.x <= left + subject.width / tx && top <= p.y && p.y <= top + subject.height / ty;
  }

 private:
  Pointer& pointer_;
  Screen& screen_;
  std::int16_t borderStyle_ = 0;
};

}  // namespace perchly
