// SPDX-License-Identifier: MIT
#pragma once
// Keeps the tab at the docking screen's right edge while screens come, go, move and change
// size. The tab and its base bar move sideways by as much as that edge moved, so a docked tab
// stays docked, an open one stays open at the new edge and a slide under way ends where it
// would have; and the tab goes back to the remembered Top, pulled onto the screen if it would
// be lost there. The base bar keeps its place under the tab. The add-link dialog, opened on the
// tab's screen, stays with it: when it lay on that screen and is not wholly on the new one, it
// is centred there again, with what was typed in it.

#include "core/options.h"
#include "core/window.h"
#include "platform/ports.h"

namespace perchly {

class ScreenFollower {
 public:
  ScreenFollower(Window& tab, Window& bar, Window& dialog, const Options& options, Screen& screen);
  ScreenFollower(const ScreenFollower&) = delete;
  ScreenFollower& operator=(const ScreenFollower&) = delete;
  ~ScreenFollower();

  // The tab has been docked on the docking screen: from now on it follows the screens.
  void docked();

 private:
  void screensChanged();
  void keepDialogOn(const ScreenInfo& was, const ScreenInfo& now);

  Window& tab_;
  Window& bar_;
  Window& dialog_;
  const Options& options_;
  Screen& screen_;
  ScreenInfo dockedOn_;
};

}  // namespace perchly
