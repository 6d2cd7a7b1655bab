// SPDX-License-Identifier: MIT
#pragma once
// Sound effects through the desktop's sound server (libcanberra). Playing never waits for the
// sound and never reports anything: a missing file or a box without audio simply stays quiet.
// The sound system is loaded at the first sound and let go again once the sounds have rested a
// while: a docked tab keeps no audio libraries, codecs or server connection (about a megabyte)
// for the hours between two uses; loading them again costs the next sound a few milliseconds.

#include <functional>
#include <string>

#include "platform/ports.h"
#include "platform/timer.h"

struct ca_context;

namespace perchly {

// How long after the last sound the sound system is let go.
inline constexpr int kSoundRestMs = 30'000;

class CanberraSound final : public Sound {
 public:
  // `rested` is told once the sounds have rested and the sound system is let go: what it held
  // is free from then on.
  explicit CanberraSound(TimerService& timers, std::function<void()> rested = {});
  ~CanberraSound() override;
  CanberraSound(const CanberraSound&) = delete;
  CanberraSound& operator=(const CanberraSound&) = delete;

  void play(const std::string& path) override;

  // The sound system could not be opened; this run stays quiet without trying again.
  bool unavailable() const { return failed_; }
  // The sound system is loaded (from the first sound until the sounds have rested).
  bool loaded() const { return library_ != nullptr; }

 private:
  ca_context* context();
  void letGo();

  void* library_ = nullptr;  // libcanberra, while loaded
  ca_context* context_ = nullptr;
  bool failed_ = false;
  bool alsaQuiet_ = false;
  std::function<void()> rested_;
  Timer rest_;
};

}  // namespace perchly
