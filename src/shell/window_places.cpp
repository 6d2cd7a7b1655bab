// SPDX-License-Identifier: MIT
#include "shell/window_places.h"

#include <cmath>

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

QRegion pixelRegion(const std::vector<RectPx>& outline) {
  QRegion region;
  for (const RectPx& r : outline) region += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  return region;
}

QPoint twipsAt(QPointF place) { return {twipsAt(place.x()), twipsAt(place.y())}; }

}  // namespace perchly
