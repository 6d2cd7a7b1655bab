// SPDX-License-Identifier: MIT
#include "core/sound_effects.h"

namespace perchly {

void SoundEffects::play(SoundEffect effect) const {
  if (!options_.soundOn()) return;
  const char* file = "";
  switch (effect) {
    case SoundEffect::Button:
      file = "/data/sounds/button.wav";
      break;
    case SoundEffect::Slide:
      file = "/data/sounds/min.wav";
      break;
    case SoundEffect::Panel:
      file = "/data/sounds/scroll.wav";
      break;
  }
  sound_.play(folder_ + file);
}

}  // namespace perchly
