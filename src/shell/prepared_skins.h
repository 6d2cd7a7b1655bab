#pragma once
// The window skins as the build prepared them (prepare_skins.cpp): pixels in the form the
// shell draws, and the outline the shaping rule gives, so that the start decodes and scans
// nothing. Plain C++; the table is written at build time from the skins' PNGs.

#include <cstdint>
#include <span>

#include "core/pictures.h"
#include "core/window.h"

namespace perchly {

struct PreparedSkin {
  ImageList list;
  int index;
  int width;  // pixels
  int height;
  bool opaque;                  // every pixel is opaque: the pixels read as RGB32 as well
  const std::uint32_t* pixels;  // premultiplied ARGB32 (0xAARRGGBB), row-major, width x height
  const RectPx* outline;        // the rule's runs, the top-left pixel's colour cut away
  std::size_t outlineSize;

  std::span<const RectPx> outlineRects() const { return {outline, outlineSize}; }
};

// Every skin prepared, nothing else.
std::span<const PreparedSkin> preparedSkins();
// The prepared skin of a picture, nullptr when it was not prepared.
const PreparedSkin* preparedSkin(const Picture& picture);

}  // namespace perchly
