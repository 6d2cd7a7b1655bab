// SPDX-License-Identifier: MIT
#pragma once
// The click, slide and panel sounds, played from the program folder while sound is on.

#include <string>

#include "core/options.h"
#include "platform/ports.h"

namespace perchly {

enum class SoundEffect : std::uint8_t { Button, Slide, Panel };

class SoundEffects {
 public:
  SoundEffects(Sound& sound, const Options& options, std::string programFolder)
      : sound_(sound), options_(options), folder_(std::move(programFolder)) {}
  void play(SoundEffect effect) const;

 private:
  Sound& sound_;
  const Options& options_;
  std::string folder_;
};

}  // namespace perchly
