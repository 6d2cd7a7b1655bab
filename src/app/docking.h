#pragma once
// Where the docked tab goes: at the right edge, at the remembered Top, pulled back on screen
// when that Top would show none of it.

#include <algorithm>

#include "core/numbers.h"

namespace perchly {

// A remembered Top at which no pixel of the closed tab lands on the screen is pulled to the
// nearest Top at which the whole closed tab shows.
inline int dockedTop(int top, int screenHeightTwips) {
  int firstRow = toPixels(top);
  int lastRow = firstRow + toPixels(tab::kClosedHeight);  // exclusive, as the shell places it
  if (lastRow <= 0) return 0;
  if (firstRow >= toPixels(screenHeightTwips)) return std::max(0, screenHeightTwips - tab::kClosedHeight);
  return top;
}

}  // namespace perchly
