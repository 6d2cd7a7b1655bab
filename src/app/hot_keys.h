#pragma once
// The keypad's digit keys open the slots while the tab is open, whichever program has the
// keyboard: a key fires once, and again only after the reset that runs every five seconds.

#include "motion/slide.h"
#include "panel/link_slots.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

class HotKeys final : public SlideObserver {
 public:
  HotKeys(Timer& pollTimer, Timer& resetTimer, Keypad& keypad, Clock& clock, LinkSlots& slots);

  // The poll has work only while the panel is open: closed, it must not wake the program.
  void panelChanged(bool open) override;

 private:
  void poll();
  void reset();
  void updateReset();

  static constexpr int kNoSlot = 10;
  Timer& pollTimer_;
  Timer& resetTimer_;
  Keypad& keypad_;
  Clock& clock_;
  LinkSlots& slots_;
  int resetMs_;        // the reset's period, from the timer table
  double resetPhase_;  // the reset runs freely from here
  bool panelOpen_ = false;
  int pressedSlot_ = kNoSlot;
  int firedSlot_ = kNoSlot;
};

}  // namespace perchly
