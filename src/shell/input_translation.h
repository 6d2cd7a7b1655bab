// SPDX-License-Identifier: MIT
#pragma once
// Qt's mouse buttons, modifiers and keys in the behaviour's words.

#include <QKeyEvent>
#include <Qt>

#include <optional>

#include "core/window.h"

namespace perchly {

// The button's flag; 0 for a button the behaviour knows nothing of.
int buttonOf(Qt::MouseButton button);
// The flags of the buttons held.
int buttonsOf(Qt::MouseButtons held);
// 1 shift, 2 control, 4 alt.
int shiftOf(Qt::KeyboardModifiers modifiers);
// The keys a window hears of; nothing for the others, which go their usual way. The keypad's
// keys but Enter belong to the hot keys, which hear them system-wide: with Num Lock off they
// would be arrows here.
std::optional<Key> keyOf(const QKeyEvent& event);

}  // namespace perchly
