// SPDX-License-Identifier: MIT
#include "shell/input_translation.h"

#include <initializer_list>
#include <utility>

namespace perchly {

namespace {

// The set of ours whose Qt flag is among `qt`.
template <typename E, typename QtFlag>
Flags<E> flagsOf(QFlags<QtFlag> qt, std::initializer_list<std::pair<QtFlag, E>> pairs) {
  Flags<E> set;
  for (auto [flag, ours] : pairs)
    if (qt & flag) set |= ours;
  return set;
}

}  // namespace

MouseButton buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::Other;
  }
}

MouseButtons buttonsOf(Qt::MouseButtons held) {
  return flagsOf<MouseButton>(held, {{Qt::LeftButton, MouseButton::Left},
                                     {Qt::RightButton, MouseButton::Right},
                                     {Qt::MiddleButton, MouseButton::Middle}});
}

Modifiers modifiersOf(Qt::KeyboardModifiers m) {
  return flagsOf<Modifier>(m, {{Qt::ShiftModifier, Modifier::Shift},
                               {Qt::ControlModifier, Modifier::Control},
                               {Qt::AltModifier, Modifier::Alt}});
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
