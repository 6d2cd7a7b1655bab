// SPDX-License-Identifier: MIT
#pragma once
// The option buttons on the tab's top bar: stay on top, sound, mouse-over opening and
// auto-retract each flip with a click, show their state and are stored at once; the exit
// button asks before the program ends.

#include <functional>

#include "app/on_top_keeper.h"
#include "core/edit_in_progress.h"
#include "core/options.h"
#include "core/sound_effects.h"
#include "core/window.h"
#include "motion/tab_strip.h"

namespace perchly {

struct OptionSwitch;  // one row of the switches' table

class OptionButtons {
 public:
  OptionButtons(Window& tab, const EditInProgress& editing, Options& options, OnTopKeeper& keeper,
                TabStrip& strip, const SoundEffects& sounds, std::function<void()> exitRequest);

  // The pictures of the stored states, as the start-up shows them.
  void showStates();

 private:
  void bind(ControlId button, const std::function<bool()>& pressSounds, const std::function<void()>& click);
  bool usable(const OptionSwitch& row) const;
  void flip(const OptionSwitch& row);
  void show(const OptionSwitch& row);
  Control& button(ControlId id) { return tab_.control(id); }

  Window& tab_;
  const EditInProgress& editing_;
  Options& options_;
  OnTopKeeper& keeper_;
  TabStrip& strip_;
  const SoundEffects& sounds_;
  std::function<void()> exitRequest_;
};

}  // namespace perchly
