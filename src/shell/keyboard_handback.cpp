// SPDX-License-Identifier: MIT
#include "shell/keyboard_handback.h"

#include <QApplication>

#include "shell/own_windows.h"
#include "shell/x11_window.h"

namespace perchly {

void KeyboardHandback::nativeEvent(const QByteArray& eventType, void* message) {
  if (WId active = activatedWindow(eventType, message); active != 0 && !isOwnWindow(active))
    lastForeignActive_ = active;
}

void KeyboardHandback::toTab() {
  if (!tab_.windowHandle() || tab_.isActiveWindow()) return;
  // Without a window manager that names its active window, the press is the last moment to ask.
  if (const WId before = inputFocus(); before != 0 && !isOwnWindow(before)) lastForeignActive_ = before;
  tab_.activateWindow();
}

void KeyboardHandback::toTabStraight() {
  toTab();
  // Asked straight: a window manager may refuse a request whose last user time it finds
  // older than the window it has just focused, and neither the chord nor a close is an event
  // Qt sees.
  if (tab_.windowHandle()) giveInputFocus(tab_.winId());
}

void KeyboardHandback::dockActivated() {
  // The window manager may hand a dock the keyboard at the click, before the press arrives;
  // the window it named active before is the one to give the keyboard back to.
  keyboardBefore_ = lastForeignActive_;
}

void KeyboardHandback::giveBack() {
  const WId before = keyboardBefore_;
  keyboardBefore_ = 0;
  // Only while a dock still holds it: the user may have given it elsewhere since.
  const QWidget* active = QApplication::activeWindow();
  if (active && (active == &tab_ || active == &bar_) && before != 0) giveInputFocus(before);
}

}  // namespace perchly
