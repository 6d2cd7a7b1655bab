// SPDX-License-Identifier: MIT
#pragma once
// What accessibility tools are told as the tab's windowless controls change: the control the
// keyboard's focus moves to, and each control whose name or state is new.

#include <QWidget>

#include "core/window.h"

namespace perchly {

class AccessibilityNotices {
 public:
  AccessibilityNotices(QWidget& widget, const Window& window) : widget_(widget), window_(window) {}

  void controlChanged(const Control& control, Change what);
  // Tells of the controls whose name or state changed since tools were last told.
  void tellChanges();

 private:
  QWidget& widget_;
  const Window& window_;
};

}  // namespace perchly
