// SPDX-License-Identifier: MIT
#pragma once
// The keypad's digit keys open the slots while the tab is open, whichever program has the
// keyboard: a key fires once, and again only after the reset that runs every five seconds.

#include "core/free_running_timer.h"
#include "motion/slide.h"
#include "panel/link_slots.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

class HotKeys final : public SlideObserver {
 public:
  HotKeys(Timer& pollTimer, Timer& resetTimer, Keypad& keypad, Clock& clock, LinkSlots& slots);
  // The keypad outlives the program: it must not tell a program that is gone.
  ~HotKeys() override { keypad_.onDigitPressed({}); }
  HotKeys(const HotKeys&) = delete;
  HotKeys& operator=(const HotKeys&) = delete;

  // The poll has work only while the panel is open: closed, it must not wake the program.
  void panelChanged(bool open) override;

 private:
  void poll();
  void reset();
  void updatePoll();
  void updateReset();

  static constexpr int kNoSlot = 10;
  FreeRunningTimer poll_;
  FreeRunningTimer reset_;
  Keypad& keypad_;
  LinkSlots& slots_;
  bool panelOpen_ = false;
  // Whether the next poll may find a digit down: one went down since the last poll, or one
  // was down at it. Otherwise a poll would find nothing, and the poll sleeps.
  bool digitsTouched_ = false;
  int pressedSlot_ = kNoSlot;
  int firedSlot_ = kNoSlot;
};

}  // namespace perchly
