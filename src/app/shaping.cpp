#include "app/shaping.h"

#include <algorithm>

namespace perchly {

std::vector<RectPx> regionFromPixels(const PixelGrid& grid, int w, int h, std::uint32_t& transparent) {
  std::vector<RectPx> rects;
  if (grid.width <= 0 || grid.height <= 0) return rects;
  if (transparent < 1) transparent = grid.at(0, 0);
  // Outside the picture nothing belongs to the window.
  w = std::min(w, grid.width);
  h = std::min(h, grid.height);
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      while (x < w && grid.at(x, y) == transparent) ++x;
      if (x >= w) break;
      int x0 = x;
      while (x < w && grid.at(x, y) != transparent) ++x;
      rects.push_back({x0, y, x, y + 1});
    }
  }
  return rects;
}

}  // namespace perchly
