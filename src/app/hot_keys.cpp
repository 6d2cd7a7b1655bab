#include "app/hot_keys.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace perchly {

namespace {
// Polled in this order, so that of several keys down the last one wins: keypad 1 to 9 open
// slots 0 to 8, keypad 0 opens slot 9.
constexpr std::array<int, 10> kDigitsInOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
int slotOfDigit(int digit) { return digit == 0 ? 9 : digit - 1; }
}  // namespace

HotKeys::HotKeys(Timer& pollTimer, Timer& resetTimer, Keypad& keypad, Clock& clock, LinkSlots& slots)
    : pollTimer_(pollTimer),
      resetTimer_(resetTimer),
      keypad_(keypad),
      clock_(clock),
      slots_(slots),
      resetMs_(resetTimer.interval()),
      resetPhase_(clock.now()) {
  pollTimer_.setTick([this] { poll(); });
  resetTimer_.setTick([this] { reset(); });
  pollTimer_.setIdle(true);
  updateReset();
}

void HotKeys::panelChanged(bool open) {
  panelOpen_ = open;
  pollTimer_.setIdle(!open);
}

void HotKeys::poll() {
  if (!panelOpen_) return;
  for (int digit : kDigitsInOrder)
    if (keypad_.isDigitDown(digit)) pressedSlot_ = slotOfDigit(digit);
  if (pressedSlot_ == firedSlot_) return;
  int slot = pressedSlot_;
  slots_.activate(slot);
  firedSlot_ = slot;
  updateReset();
}

void HotKeys::reset() {
  firedSlot_ = kNoSlot;
  pressedSlot_ = kNoSlot;
  // Back to the full period, counted from this tick: the phase of the free-running reset.
  resetTimer_.setInterval(resetMs_);
  updateReset();
}

void HotKeys::updateReset() {
  bool armed = firedSlot_ != kNoSlot || pressedSlot_ != kNoSlot;
  if (!armed) {
    // Nothing to re-arm: the reset sleeps and does not wake the program.
    resetTimer_.setIdle(true);
    return;
  }
  if (!resetTimer_.idle()) return;
  // Waking, the reset keeps the phase it had from the start: its next tick falls where it would
  // have fallen had it run all along, not five seconds after the key.
  double sincePhase = (clock_.now() - resetPhase_) * 1000.0;
  int untilTick = resetMs_ - static_cast<int>(std::fmod(sincePhase, resetMs_));
  resetTimer_.setInterval(std::max(1, untilTick));
  resetTimer_.setIdle(false);
}

}  // namespace perchly
