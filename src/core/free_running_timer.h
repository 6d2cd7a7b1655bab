// SPDX-License-Identifier: MIT
#pragma once
// A timer that runs freely from a start but sleeps while its tick would have nothing to do.
// Woken, it keeps its phase: its next tick falls where it would have fallen had it run all
// along, so sleeping changes when the program wakes, never when a tick comes.

#include <cmath>

#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

class FreeRunningTimer {
 public:
  // The phase starts now; the period is the timer's interval.
  FreeRunningTimer(Timer& timer, Clock& clock)
      : timer_(timer), clock_(clock), periodMs_(timer.interval()), phase_(clock.now()) {}

  bool asleep() const { return timer_.idle(); }

  void wake() {
    if (!timer_.idle()) return;
    const auto sincePhase = static_cast<long long>(std::llround((clock_.now() - phase_) * kMsPerSecond));
    const long long untilTick = periodMs_ - sincePhase % periodMs_;
    timer_.setInterval(static_cast<int>(untilTick));
    timer_.setIdle(false);
  }

  void sleep() { timer_.setIdle(true); }

  // Called first thing in each tick: after a wake, the ticks go back to the full period,
  // counted from this one.
  void ticked() {
    if (timer_.interval() != periodMs_) timer_.setInterval(periodMs_);
  }

 private:
  static constexpr double kMsPerSecond = 1000.0;
  Timer& timer_;
  Clock& clock_;
  int periodMs_;
  double phase_;
};

}  // namespace perchly
