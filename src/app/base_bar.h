// SPDX-License-Identifier: MIT
#pragma once
// The base bar under the tab: its click area slides the tab out or in, its logo opens the
// maker's site, and pointing at it takes the highlight off the last slot's picture.

#include "core/edit_in_progress.h"
#include "core/sound_effects.h"
#include "core/web_pages.h"
#include "core/window.h"
#include "motion/paused_toggle.h"
#include "panel/slot_highlight.h"

namespace perchly {

class BaseBar {
 public:
  BaseBar(Window& bar, const EditInProgress& editing, PausedToggle& toggle, SlotHighlight& highlight,
          const SoundEffects& sounds, const WebPages& web);

 private:
  void click();
  void press();

  const EditInProgress& editing_;
  PausedToggle& toggle_;
  const SoundEffects& sounds_;
};

}  // namespace perchly
