// SPDX-License-Identifier: MIT
#pragma once
// A picture's pixels as the outline rule reads them, from a Qt image.

#include <QImage>

#include "app/shaping.h"

namespace perchly {

// Every pixel's colour, row-major; an empty grid for a null image.
PixelGrid pixelGridOf(const QImage& image);

}  // namespace perchly
