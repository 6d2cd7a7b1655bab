// SPDX-License-Identifier: MIT
#pragma once
// The pictures as the build prepared them (prepare_pictures.cpp): every picture at 1x and the
// window skins at 2x too, as pixels in the form the shell draws, and for the skins the outline
// the shaping rule gives, so that the start decodes and scans nothing. Of the program's icon only
// the sizes a window carries are prepared (the larger ones are the desktop's, installed); the
// other pictures' 2x drawings are decoded when they are first shown. Plain C++; the table is
// written at build time from the PNGs.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/pictures.h"
#include "core/window.h"

namespace perchly {

// A window manager shows a window's icon small: the window carries the icon up to this size.
inline constexpr int kLargestWindowIcon = 64;

// The icon's sizes a window carries.
constexpr bool isWindowIcon(const PictureFile& p) {
  return p.list == ImageList::Icon && p.width <= kLargestWindowIcon;
}

struct PreparedPicture {
  ImageList list;
  int index;
  int scale;  // 1, or 2 for the drawing at twice the size
  int width;  // device pixels
  int height;
  bool opaque;                  // every pixel is opaque: the pixels read as RGB32 as well
  const std::uint32_t* pixels;  // premultiplied ARGB32 (0xAARRGGBB), row-major, width x height
  // The rule's runs, the top-left pixel's colour cut away. A window takes its outline from the
  // skin at scale 1 (in logical pixels), so at 2 there is none.
  const RectPx* outline;
  std::size_t outlineSize;

  std::span<const std::uint32_t> pixelValues() const {
    return {pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
  }
  std::span<const RectPx> outlineRects() const { return {outline, outlineSize}; }
};

// Every picture prepared.
std::span<const PreparedPicture> preparedPictures();
// The prepared picture at a scale, nullptr when it was not prepared.
const PreparedPicture* preparedPicture(const Picture& picture, int scale = 1);

}  // namespace perchly
