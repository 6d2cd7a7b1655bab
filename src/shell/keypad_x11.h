// SPDX-License-Identifier: MIT
#pragma once
// The keypad's digits on X11, read system-wide without grabbing them: raw key presses on the
// root window (XInput2) remember a press between two queries, the keymap says what is held.
// The digits' key codes are read again whenever the server says the keyboard's map changed.
// Without XInput2 the digits read as never down.

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>

#include <array>
#include <functional>

#include "platform/ports.h"

namespace perchly {

class X11Keypad final : public Keypad, public QAbstractNativeEventFilter {
 public:
  X11Keypad() = default;
  ~X11Keypad() override;

  // Starts hearing the keypad: the key codes, the raw key events. Called once the tab is on
  // screen, so the start does not wait for the server's answers.
  void listen();

  bool isDigitDown(int digit) override;
  void forgetPresses() override { down_ = {}; }
  void onDigitPressed(std::function<void()> pressed) override { pressed_ = std::move(pressed); }
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void readKeycodes();
  bool mappingChanged(const void* message) const;

  static constexpr int kKeysPerDigit = 2;  // the digit, and its key with Num Lock off
  std::array<std::array<unsigned, kKeysPerDigit>, 10> keycodes_{};
  std::array<bool, 10> down_{};  // pressed since the digit's last query
  std::function<void()> pressed_;
  // One poll asks for all ten digits: the keymap is read once for them, not once a digit.
  char keymap_[32] = {};
  QElapsedTimer keymapAge_;
  int xinputOpcode_ = -1;
  int xkbEventBase_ = -1;
  bool listening_ = false;
};

}  // namespace perchly
