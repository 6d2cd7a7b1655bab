// SPDX-License-Identifier: MIT
#pragma once
// Which of the desktop's screens the tab docks on: the one whose right edge is the desktop's
// right edge, so the strip is never left in a gap between screens. Of screens that end at the
// same right edge, the primary one; else the highest one (the lowest Top). The behaviour and
// the shell's screen port both use this one rule.

#include <vector>

#include "platform/ports.h"

namespace perchly {

inline ScreenInfo dockingScreen(const std::vector<ScreenArea>& screens) {
  const ScreenArea* best = nullptr;
  for (const ScreenArea& s : screens) {
    if (s.widthTwips <= 0 || s.heightTwips <= 0) continue;
    if (!best) {
      best = &s;
      continue;
    }
    int right = s.leftTwips + s.widthTwips;
    int bestRight = best->leftTwips + best->widthTwips;
    if (right != bestRight) {
      if (right > bestRight) best = &s;
    } else if (s.primary != best->primary) {
      if (s.primary) best = &s;
    } else if (s.topTwips < best->topTwips) {
      best = &s;
    }
  }
  ScreenInfo info;
  if (!best) return info;
  info.leftTwips = best->leftTwips;
  info.topTwips = best->topTwips;
  info.widthTwips = best->widthTwips;
  info.heightTwips = best->heightTwips;
  return info;
}

}  // namespace perchly
