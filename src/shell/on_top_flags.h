// SPDX-License-Identifier: MIT
#pragma once
// A window's stay-on-top flags, as its behaviour keeps them, and its watch for other windows
// covering it: each change of the flags selects the window's events anew, so the watch is asked
// for again.

#include <QWidget>

#include "core/window.h"

namespace perchly {

class OnTopFlags {
 public:
  OnTopFlags(QWidget& widget, const Window& window, bool dock)
      : widget_(widget), window_(window), dock_(dock) {}

  // Sets the flags the window's on-top state asks for: before the native window is made, it is
  // made with them.
  void apply();
  // Asks to hear when another window covers this one, now and after every change of its flags.
  void watchCovering();

 private:
  QWidget& widget_;
  const Window& window_;
  bool dock_;
  bool watched_ = false;
};

}  // namespace perchly
