// SPDX-License-Identifier: MIT
#include "shell/pixel_grid_qt.h"

namespace perchly {

PixelGrid pixelGridOf(const QImage& image) {
  PixelGrid grid;
  if (image.isNull()) return grid;
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  grid.width = img.width();
  grid.height = img.height();
  grid.pixels.resize(static_cast<std::size_t>(grid.width) * grid.height);
  for (int y = 0; y < grid.height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < grid.width; ++x) {
      const QRgb c = row[x];
      grid.pixels[static_cast<std::size_t>(y) * grid.width + x] = {static_cast<std::uint8_t>(qRed(c)),
                                                                   static_cast<std::uint8_t>(qGreen(c)),
                                                                   static_cast<std::uint8_t>(qBlue(c))};
    }
  }
  return grid;
}

}  // namespace perchly
