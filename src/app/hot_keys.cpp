#include "app/hot_keys.h"

namespace perchly {

HotKeys::HotKeys(Timer& pollTimer, Timer& resetTimer) : pollTimer_(pollTimer), resetTimer_(resetTimer) {
  // The poll has nothing to read yet: it must not wake the program.
  pollTimer_.setIdle(true);
  resetTimer_.setTick([this] { reset(); });
  updateReset();
}

void HotKeys::reset() {
  firedSlot_ = kNoSlot;
  pressedSlot_ = kNoSlot;
  updateReset();
}

void HotKeys::updateReset() {
  // With no key to re-arm the reset has nothing to do and must not wake the program.
  resetTimer_.setIdle(firedSlot_ == kNoSlot && pressedSlot_ == kNoSlot);
}

}  // namespace perchly
