// SPDX-License-Identifier: MIT
#include "shell/input_translation.h"

namespace perchly {

int buttonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kLeftButton;
    case Qt::RightButton:
      return kRightButton;
    case Qt::MiddleButton:
      return kMiddleButton;
    default:
      return 0;
  }
}

int buttonsOf(Qt::MouseButtons held) {
  return (held & Qt::LeftButton ? kLeftButton : 0) | (held & Qt::RightButton ? kRightButton : 0) |
         (held & Qt::MiddleButton ? kMiddleButton : 0);
}

int shiftOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

std::optional<Key> keyOf(const QKeyEvent& e) {
  if (e.modifiers().testFlag(Qt::KeypadModifier) && e.key() != Qt::Key_Enter) return std::nullopt;
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Enter;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_Space:
      return Key::Space;
    case Qt::Key_Tab:
      return e.modifiers().testFlag(Qt::ShiftModifier) ? Key::BackTab : Key::Tab;
    case Qt::Key_Backtab:
      return Key::BackTab;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace perchly
