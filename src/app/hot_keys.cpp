// SPDX-License-Identifier: MIT
#include "app/hot_keys.h"

#include <array>

namespace perchly {

namespace {
// Polled in this order, so that of several keys down the last one wins: keypad 1 to 9 open
// slots 0 to 8, keypad 0 opens slot 9.
constexpr std::array<int, 10> kDigitsInOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
int slotOfDigit(int digit) { return digit == 0 ? 9 : digit - 1; }
}  // namespace

HotKeys::HotKeys(Timer& pollTimer, Timer& resetTimer, Keypad& keypad, Clock& clock, LinkSlots& slots)
    : poll_(pollTimer, clock), reset_(resetTimer, clock), keypad_(keypad), slots_(slots) {
  pollTimer.setTick([this] { poll(); });
  resetTimer.setTick([this] { reset(); });
  keypad_.onDigitPressed([this] {
    digitsTouched_ = true;
    updatePoll();
  });
  poll_.sleep();
  updateReset();
}

void HotKeys::panelChanged(bool open) {
  panelOpen_ = open;
  // A key held since before the panel opened counts at the first poll; a key pressed and let go
  // meanwhile was typed into another program.
  if (open) {
    keypad_.forgetPresses();
    digitsTouched_ = true;
  }
  updatePoll();
}

void HotKeys::poll() {
  poll_.ticked();
  if (!panelOpen_) return;
  bool anyDown = false;
  for (int digit : kDigitsInOrder)
    if (keypad_.isDigitDown(digit)) {
      pressedSlot_ = slotOfDigit(digit);
      anyDown = true;
    }
  digitsTouched_ = anyDown;
  if (pressedSlot_ != firedSlot_) {
    int slot = pressedSlot_;
    slots_.activate(slot);
    firedSlot_ = slot;
    updateReset();
  }
  updatePoll();
}

void HotKeys::updatePoll() {
  // With no digit touched and nothing left to fire, a poll would change nothing.
  bool work = panelOpen_ && (digitsTouched_ || pressedSlot_ != firedSlot_);
  if (work)
    poll_.wake();
  else
    poll_.sleep();
}

void HotKeys::reset() {
  reset_.ticked();
  firedSlot_ = kNoSlot;
  pressedSlot_ = kNoSlot;
  updateReset();
  updatePoll();
}

void HotKeys::updateReset() {
  // Nothing to re-arm: the reset sleeps and does not wake the program.
  bool armed = firedSlot_ != kNoSlot || pressedSlot_ != kNoSlot;
  if (armed)
    reset_.wake();
  else
    reset_.sleep();
}

}  // namespace perchly
