// SPDX-License-Identifier: MIT
#pragma once
// The outline of a skinned window: every pixel whose colour differs from the transparent one.

#include <optional>
#include <span>
#include <vector>

#include "core/rgb.h"
#include "core/window.h"
#include "platform/ports.h"

namespace perchly {

struct PixelGrid {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row-major
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// One rectangle per maximal horizontal run of non-transparent pixels in the first w x h pixels
// of the grid. Without a colour given, pixel (0, 0)'s colour is used and written back into
// `transparent`.
std::vector<RectPx> regionFromPixels(const PixelGrid& grid, int w, int h, std::optional<Rgb>& transparent);

// Pixels of the embedded pictures.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual PixelGrid pixels(const Picture& picture) = 0;
  // The rule's outline of the whole picture, its top-left pixel's colour cut away, when it was
  // worked out in advance (when the program was built); none to have it worked out from pixels().
  virtual std::optional<std::span<const RectPx>> preparedOutline(const Picture&) { return std::nullopt; }
};

// The window takes the box's picture as its background, the box's size and the picture's
// outline (the colour of its top-left pixel is cut away; the prepared outline where there is
// one); the box is left without a picture and the window is shown.
void shapeFromPicture(Window& window, Control& box, PictureSource& pictures, const ScreenInfo& screen);

}  // namespace perchly
