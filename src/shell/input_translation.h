// SPDX-License-Identifier: MIT
#pragma once
// Qt's mouse buttons, modifiers and keys in the behaviour's words.

#include <QKeyEvent>
#include <Qt>

#include <optional>

#include "core/window.h"

namespace perchly {

MouseButton buttonOf(Qt::MouseButton button);
MouseButtons buttonsOf(Qt::MouseButtons held);
Modifiers modifiersOf(Qt::KeyboardModifiers modifiers);
// The keys a window hears of; nothing for the others, which go their usual way. The keypad's
// keys but Enter belong to the hot keys, which hear them system-wide: with Num Lock off they
// would be arrows here.
std::optional<Key> keyOf(const QKeyEvent& event);

}  // namespace perchly
