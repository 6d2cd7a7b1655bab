// SPDX-License-Identifier: MIT
#pragma once
// Where the docked tab goes: at the docking screen's right edge, at the remembered Top, kept on
// that screen by one pixel rule: at least tab::kStripRowsKept of the strip's pixel rows (the
// shell puts a Top on its nearest pixel row) lie on the screen's rows.

#include <algorithm>

#include "core/numbers.h"
#include "core/window.h"
#include "platform/ports.h"

namespace perchly {

// The nearest Top to `top` at which the docked tab keeps enough of its strip on the screen: `top`
// itself when it does, else a Top on a whole pixel row at the limit it went past.
inline int keptOnScreen(int top, const ScreenInfo& screen) {
  const int stripOffset = toPixels(tab::kStripTop);
  const int stripRows = toPixels(tab::kStripHeight);
  const int firstRow = toPixels(top) + stripOffset;  // the strip's first row on the desktop
  const int highest = toPixels(screen.topTwips) + tab::kStripRowsKept - stripRows;
  const int lowest = toPixels(screen.bottomTwips()) - tab::kStripRowsKept;
  if (firstRow > lowest) return (lowest - stripOffset) * kTwipsPerPixel;
  if (firstRow < highest) return (highest - stripOffset) * kTwipsPerPixel;
  return top;
}

// At start and when the tab docks again: a remembered Top that keeps too little of the strip on
// the screen is pulled to the nearest Top at which the whole closed tab shows.
inline int dockedTop(int top, const ScreenInfo& screen) {
  int kept = keptOnScreen(top, screen);
  if (kept == top) return top;
  if (kept < top) return std::max(screen.topTwips, screen.bottomTwips() - tab::kClosedHeight);
  return screen.topTwips;
}

// The add-link dialog comes up in the middle of the screen the tab docks on.
inline void centreOn(Window& window, const ScreenInfo& screen) {
  window.setLeft(screen.leftTwips + (screen.widthTwips - window.width()) / 2);
  window.setTop(screen.topTwips + (screen.heightTwips - window.height()) / 2);
}

}  // namespace perchly
