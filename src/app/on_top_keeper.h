// SPDX-License-Identifier: MIT
#pragma once
// Keeps the tab and the base bar above other windows while stay-on-top is on, and docks a tab
// that has been pushed past the screen's right edge again.

#include "core/options.h"
#include "core/window.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

class OnTopKeeper {
 public:
  OnTopKeeper(Window& tab, Window& bar, Timer& tickTimer, Options& options, EventPump& events,
              Screen& screen);
  // Both windows follow the option; the keeper ticks every second while it is on.
  void apply();
  // The option was switched: off lets other windows cover the tab at once; on brings the
  // windows back on top at the keeper's next tick.
  void optionChanged();

 private:
  void tick();

  Window& tab_;
  Window& bar_;
  Timer& tickTimer_;
  Options& options_;
  EventPump& events_;
  Screen& screen_;
};

}  // namespace perchly
