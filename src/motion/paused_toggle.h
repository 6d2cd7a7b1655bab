// SPDX-License-Identifier: MIT
#pragma once
// A click's slide: a second's pause, then the slide. Busy meanwhile, so the tab strip's next
// click is refused until the slide has run; refused outright while the tab's height moves.
// A link's action (its pauses, the slide in, the address) holds the same flag, and holds off
// even the base bar's click, which does not wait for a click's slide.

#include "motion/slide.h"
#include "platform/ports.h"

namespace perchly {

class PausedToggle {
 public:
  PausedToggle(Slide& slide, EventPump& events) : slide_(slide), events_(events) {}

  bool busy() const { return busy_ != Busy::No; }
  bool linkBusy() const { return busy_ == Busy::Link; }
  void run(bool refused) {
    if (refused || slide_.heightMoving()) return;
    Hold hold(busy_, Busy::Toggle);
    if (events_.waitFor(1)) slide_.toggle();
  }
  // Runs a link's action with the flag up; the flag falls when it returns, however it returns.
  template <typename Action>
  void runLink(Action&& action) {
    Hold hold(busy_, Busy::Link);
    action();
  }

 private:
  enum class Busy { No, Toggle, Link };
  class Hold {
   public:
    Hold(Busy& flag, Busy what) : flag_(flag), before_(flag) { flag_ = what; }
    ~Hold() { flag_ = before_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    Busy& flag_;
    Busy before_;
  };

  Slide& slide_;
  EventPump& events_;
  Busy busy_ = Busy::No;
};

}  // namespace perchly
