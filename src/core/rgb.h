// SPDX-License-Identifier: MIT
#pragma once
// A colour as red, green and blue, the pictures' and the captions' alike. The shell turns it
// into its toolkit's colour in one place.

#include <cstdint>

namespace perchly {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

}  // namespace perchly
