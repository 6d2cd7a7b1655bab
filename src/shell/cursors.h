// SPDX-License-Identifier: MIT
#pragma once
// The pointers the windows show: the program's own hand and cross of arrows, made at their
// first showing so that the start does not wait for them, and the system's arrow.

#include <QCursor>

#include "core/window.h"

namespace perchly {

class Cursors {
 public:
  QCursor of(CursorShape shape);

 private:
  QCursor hand_;
  QCursor move_;
  bool made_ = false;
};

// The pointer shown over a control: a label shows its picture box's.
CursorShape cursorShapeOver(const Control* control);

}  // namespace perchly
