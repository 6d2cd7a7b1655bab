#pragma once
// The keypad's digit keys: which slot's key was last seen held and which last fired. The
// reset forgets both every five seconds, so a held key can fire again.

#include "platform/timer.h"

namespace perchly {

class HotKeys {
 public:
  HotKeys(Timer& pollTimer, Timer& resetTimer);
  void reset();

 private:
  void updateReset();

  Timer& pollTimer_;
  Timer& resetTimer_;
  static constexpr int kNoSlot = 10;
  int pressedSlot_ = kNoSlot;
  int firedSlot_ = kNoSlot;
};

}  // namespace perchly
