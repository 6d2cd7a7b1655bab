// SPDX-License-Identifier: MIT
#pragma once
// The tab strip at the left of the tab: a click slides the tab out or in, or with mouse-over
// opening on, pointing at it does. The auto-retraction closes the open tab by itself 15 s
// after it slid out, when the user has chosen that.

#include "core/edit_in_progress.h"
#include "core/options.h"
#include "core/sound_effects.h"
#include "core/window.h"
#include "motion/paused_toggle.h"
#include "motion/slide.h"
#include "platform/timer.h"

namespace perchly {

class TabStrip final : public SlideObserver {
 public:
  TabStrip(Window& tab, const EditInProgress& editing, Slide& slide, PausedToggle& toggle,
           Timer& retractTimer, const Options& options, const SoundEffects& sounds);

  // The drag holds the retraction while the tab is held, and starts it anew at the release.
  void pauseRetraction() { retractTimer_.setEnabled(false); }
  void restartRetraction() { retractTimer_.setEnabled(true); }

  void slidOut() override { retractTimer_.setEnabled(true); }
  void slidIn() override { retractTimer_.setEnabled(false); }

 private:
  void click();
  void press();
  void pointedAt();
  void retract();

  const EditInProgress& editing_;
  Slide& slide_;
  PausedToggle& toggle_;
  Timer& retractTimer_;
  const Options& options_;
  const SoundEffects& sounds_;
};

}  // namespace perchly
