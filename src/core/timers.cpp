// SPDX-License-Identifier: MIT
#include "core/timers.h"

namespace perchly {

const std::array<TimerSpec, kTimerCount>& timerTable() {
  static const std::array<TimerSpec, kTimerCount> table{{
      {TimerId::KeyPoll, "key poll", 50, true},
      {TimerId::KeyReset, "key reset", 5000, true},
      {TimerId::OnTop, "on-top keeper", 500, true},
      {TimerId::MouseoutWatch, "mouse-out watch", 1, true},
      {TimerId::Retract, "auto-retract", 15000, false},
      {TimerId::Grow, "growth", 15, false},
      {TimerId::Shrink, "shrinking", 15, false},
      {TimerId::UpdateCheck, "update check", 60000, true},
      {TimerId::UpdateBlink, "update blink", 250, false},
  }};
  return table;
}

TimerBank::TimerBank(TimerService& service) {
  for (const TimerSpec& s : timerTable())
    timers_[static_cast<std::size_t>(s.id)] =
        std::make_unique<Timer>(service, s.name, s.intervalMs, s.enabledAtCreation);
}

void TimerBank::armAll() {
  for (auto& t : timers_) t->arm();
}

void TimerBank::stopAll() {
  for (auto& t : timers_)
    if (t->enabled()) t->setEnabled(false);
}

}  // namespace perchly
