// SPDX-License-Identifier: MIT
#pragma once
// A window timer as data: interval, enabled flag and a tick handler. The TimerService decides
// when it falls due; the timer runs while it is enabled and its interval is above 0.

#include <functional>
#include <string>
#include <utility>

#include "platform/ports.h"

namespace perchly {

class Timer {
 public:
  Timer(TimerService& service, std::string name, int intervalMs, bool enabled)
      : service_(service), name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() { service_.timerDestroyed(*this); }

  // Called once the owner has set up the handler, so that timers enabled at creation start.
  void arm() { service_.timerChanged(*this); }

  const std::string& name() const { return name_; }
  int interval() const { return interval_; }
  bool enabled() const { return enabled_; }
  bool running() const { return enabled_ && interval_ > 0 && !idle_; }
  // A timer whose tick has nothing to do may be set idle: it keeps its Enabled state but does
  // not wake the program until it has work again.
  bool idle() const { return idle_; }
  void setIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    service_.timerChanged(*this);
  }

  // Every assignment restarts the countdown, as a window timer does.
  void setEnabled(bool on) {
    enabled_ = on;
    service_.timerChanged(*this);
  }
  void setInterval(int ms) {
    interval_ = ms;
    service_.timerChanged(*this);
  }

  // What a tick does; set by the timer's owner before it arms the timer.
  void setTick(std::function<void()> tick) { tick_ = std::move(tick); }

  // Called by the service when the timer falls due.
  void fire() {
    if (running() && tick_) tick_();
  }

 private:
  std::function<void()> tick_;
  TimerService& service_;
  std::string name_;
  int interval_;
  bool enabled_;
  bool idle_ = false;
};

}  // namespace perchly
