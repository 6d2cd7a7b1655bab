// SPDX-License-Identifier: MIT
#pragma once
// The tab window's timers, made from one table and stopped together when the program ends.
// Each is handed to the component whose behaviour it drives.

#include <array>
#include <memory>

#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

enum class TimerId : std::uint8_t {
  KeyPoll,
  KeyReset,
  OnTop,
  MouseoutWatch,
  Retract,
  Grow,
  Shrink,
  UpdateCheck,
  UpdateBlink,
};
constexpr std::size_t kTimerCount = 9;

struct TimerSpec {
  TimerId id;
  const char* name;
  int intervalMs;  // 1: as often as the event loop allows
  bool enabledAtCreation;
};

const std::array<TimerSpec, kTimerCount>& timerTable();

class TimerBank {
 public:
  explicit TimerBank(TimerService& service);
  Timer& timer(TimerId id) { return *timers_[static_cast<std::size_t>(id)]; }
  // Once every owner has set its tick: timers enabled at creation start.
  void armAll();
  void stopAll();

 private:
  std::array<std::unique_ptr<Timer>, kTimerCount> timers_;
};

}  // namespace perchly
