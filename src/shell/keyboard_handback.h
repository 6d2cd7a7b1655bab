// SPDX-License-Identifier: MIT
#pragma once
// The keyboard the tab takes, from a click on a dock or the chord, and hands back to the
// program that had it once the tab is done with it.

#include <QByteArray>
#include <QWidget>

namespace perchly {

class KeyboardHandback {
 public:
  // The docks: the tab, which takes the keyboard, and the bar, which may hold it too.
  KeyboardHandback(QWidget& tab, const QWidget& bar) : tab_(tab), bar_(bar) {}

  // Hears a native event: notes another program's window the window manager made active.
  void nativeEvent(const QByteArray& eventType, void* message);
  // Gives the tab the keyboard; the window that had it gets it back later.
  void toTab();
  // The same, asked of the X server straight too: for the chord, and the dialog's close.
  void toTabStraight();
  // A dock became the active window.
  void dockActivated();
  // Hands the keyboard back to the window that had it when the tab took it.
  void giveBack();

 private:
  QWidget& tab_;
  const QWidget& bar_;
  WId lastForeignActive_ = 0;  // another program's window that had the keyboard last
  WId keyboardBefore_ = 0;     // the one that had it when the tab took it
};

}  // namespace perchly
