// SPDX-License-Identifier: MIT
#include "shell/window_places.h"

#include <cmath>
#include <vector>

#include "core/numbers.h"

namespace perchly {

namespace {

QRect pixelRect(int left, int top, int width, int height) {
  return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

int twipsAt(double pixels) { return static_cast<int>(std::floor(pixels)) * kTwipsPerPixel; }

}  // namespace

QRect pixelRect(const Control& control) {
  return pixelRect(control.windowLeft(), control.windowTop(), control.width(), control.height());
}

QRect pixelRect(const Window& window) {
  return pixelRect(window.left(), window.top(), window.width(), window.height());
}

namespace {

QRect qRect(const RectPx& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Rows of runs, top to bottom, each row's runs left to right, apart and of one height: the form
// the shaping rule gives and the one Qt keeps a region in.
bool inRows(const std::vector<RectPx>& rects) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const RectPx& r = rects[i];
    if (r.right <= r.left || r.bottom <= r.top) return false;
    if (i == 0) continue;
    const RectPx& before = rects[i - 1];
    const bool sameRow = r.top == before.top && r.bottom == before.bottom && r.left > before.right;
    if (!sameRow && r.top < before.bottom) return false;
  }
  return true;
}

}  // namespace

QRegion pixelRegion(const std::vector<RectPx>& outline) {
  QRegion region;
  if (!inRows(outline)) {
    for (const RectPx& r : outline) region += qRect(r);
    return region;
  }
  // Taken as they are, with a row that repeats the one right above it joined to it, as Qt
  // would join it: one pass, where adding them one by one costs a pass each.
  std::vector<QRect> rows;
  rows.reserve(outline.size());
  std::size_t previousRow = 0;  // where the row above begins in `rows`
  for (std::size_t i = 0; i < outline.size();) {
    std::size_t end = i + 1;
    while (end < outline.size() && outline[end].top == outline[i].top) ++end;
    const std::size_t count = end - i;
    const std::size_t rowBegin = rows.size();
    bool joins =
        rowBegin - previousRow == count && rowBegin > 0 && rows.back().bottom() + 1 == outline[i].top;
    for (std::size_t k = 0; joins && k < count; ++k)
      joins = rows[previousRow + k].left() == outline[i + k].left &&
              rows[previousRow + k].right() + 1 == outline[i + k].right;
    if (joins) {
      for (std::size_t k = 0; k < count; ++k) rows[previousRow + k].setBottom(outline[i].bottom - 1);
    } else {
      for (std::size_t k = i; k < end; ++k) rows.push_back(qRect(outline[k]));
      previousRow = rowBegin;
    }
    i = end;
  }
  region.setRects(rows.data(), static_cast<int>(rows.size()));
  return region;
}

QPoint twipsAt(QPointF place) { return {twipsAt(place.x()), twipsAt(place.y())}; }

}  // namespace perchly
