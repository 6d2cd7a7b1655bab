#pragma once
// A click's slide: a second's pause, then the slide. Busy meanwhile, so the tab strip's next
// click is refused until the slide has run; refused outright while the tab's height moves.

#include "motion/slide.h"
#include "platform/ports.h"

namespace perchly {

class PausedToggle {
 public:
  PausedToggle(Slide& slide, EventPump& events) : slide_(slide), events_(events) {}

  bool busy() const { return busy_; }
  void run(bool refused) {
    busy_ = true;
    if (refused || slide_.heightMoving()) {
      busy_ = false;
      return;
    }
    if (events_.waitFor(1)) slide_.toggle();
    busy_ = false;
  }

 private:
  Slide& slide_;
  EventPump& events_;
  bool busy_ = false;
};

}  // namespace perchly
