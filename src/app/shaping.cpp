// SPDX-License-Identifier: MIT
#include "app/shaping.h"

#include <algorithm>

#include "core/numbers.h"

namespace perchly {

std::vector<RectPx> regionFromPixels(const PixelGrid& grid, int w, int h, std::optional<Rgb>& transparent) {
  std::vector<RectPx> rects;
  if (grid.width <= 0 || grid.height <= 0) return rects;
  if (!transparent) transparent = grid.at(0, 0);
  const Rgb cut = *transparent;
  // Outside the picture nothing belongs to the window.
  w = std::min(w, grid.width);
  h = std::min(h, grid.height);
  for (int y = 0; y < h; ++y) {
    int x = 0;
    while (x < w) {
      while (x < w && grid.at(x, y) == cut) ++x;
      if (x >= w) break;
      int x0 = x;
      while (x < w && grid.at(x, y) != cut) ++x;
      rects.push_back({x0, y, x, y + 1});
    }
  }
  return rects;
}

void shapeFromPicture(Window& window, Control& box, PictureSource& pictures, const ScreenInfo& s) {
  Picture picture = box.picture();
  if (!picture.empty()) {
    // The box sizes itself to its picture.
    ImageListSpec spec = imageListSpec(picture.list);
    box.setBounds(box.left(), box.top(), spec.widthPx * s.twipsPerPixelX, spec.heightPx * s.twipsPerPixelY);
  }
  window.setVisible(false);
  window.setBackground(picture);
  window.setGeometry(window.left(), window.top(), box.width(), box.height());
  int h = roundToInt(static_cast<double>(box.height()) / s.twipsPerPixelY);
  int w = roundToInt(static_cast<double>(box.width()) / s.twipsPerPixelX);
  std::optional<std::span<const RectPx>> prepared;
  // A prepared outline covers the whole picture, cut by its corner's colour: the same as the
  // rule gives when the box shows all of the picture and no colour is given.
  if (!picture.empty() && w == imageListSpec(picture.list).widthPx &&
      h == imageListSpec(picture.list).heightPx)
    prepared = pictures.preparedOutline(picture);
  if (prepared) {
    window.setRegion({prepared->begin(), prepared->end()});
  } else {
    PixelGrid grid = picture.empty() ? PixelGrid{} : pictures.pixels(picture);
    std::optional<Rgb> transparent;
    window.setRegion(regionFromPixels(grid, w, h, transparent));
  }
  box.setPicture({});
  window.setVisible(true);
}

}  // namespace perchly
