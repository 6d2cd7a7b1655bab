#pragma once
// Where the docked tab goes: at the docking screen's right edge, at the remembered Top, pulled
// back onto that screen when that Top would show none of it there.

#include <algorithm>

#include "core/numbers.h"
#include "core/window.h"
#include "platform/ports.h"

namespace perchly {

// A remembered Top at which no pixel row of the closed tab lands on the screen's rows is pulled
// to the nearest Top at which the whole closed tab shows.
inline int dockedTop(int top, const ScreenInfo& screen) {
  int firstRow = toPixels(top);
  int lastRow = firstRow + toPixels(tab::kClosedHeight);  // exclusive, as the shell places it
  if (lastRow <= toPixels(screen.topTwips)) return screen.topTwips;
  if (firstRow >= toPixels(screen.bottomTwips()))
    return std::max(screen.topTwips, screen.bottomTwips() - tab::kClosedHeight);
  return top;
}

// The add-link dialog comes up in the middle of the screen the tab docks on.
inline void centreOn(Window& window, const ScreenInfo& screen) {
  window.setLeft(screen.leftTwips + (screen.widthTwips - window.width()) / 2);
  window.setTop(screen.topTwips + (screen.heightTwips - window.height()) / 2);
}

}  // namespace perchly
