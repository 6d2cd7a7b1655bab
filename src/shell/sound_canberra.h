// SPDX-License-Identifier: MIT
#pragma once
// Sound effects through the desktop's sound server (libcanberra). Playing never waits for the
// sound and never reports anything: a missing file or a box without audio simply stays quiet.

#include <string>

#include "platform/ports.h"

struct ca_context;

namespace perchly {

class CanberraSound final : public Sound {
 public:
  CanberraSound() = default;
  ~CanberraSound() override;
  CanberraSound(const CanberraSound&) = delete;
  CanberraSound& operator=(const CanberraSound&) = delete;

  void play(const std::string& path) override;

  // The sound system could not be opened; this run stays quiet without trying again.
  bool unavailable() const { return failed_; }

 private:
  ca_context* context();

  ca_context* context_ = nullptr;
  bool failed_ = false;
  bool alsaQuiet_ = false;
};

}  // namespace perchly
