// SPDX-License-Identifier: MIT
#pragma once
// The pictures a control can show: an image list and an index in it, named by role. The lists
// and roles come from the picture manifest (artwork/manifest.txt) through the build.

#include "art/pictures.h"

namespace perchly {

// A picture taken from an image list; index counts from 1, 0 means no picture.
struct Picture {
  ImageList list = ImageList::None;
  int index = 0;

  constexpr Picture() = default;
  constexpr Picture(ImageList l, int i) : list(l), index(i) {}
  // From a named role, e.g. ButtonPicture::StayOnTopOn.
  template <typename Role>
  requires requires(Role r) { imageListOf(r); }
  constexpr Picture(Role role) : list(imageListOf(role)), index(pictureIndex(role)) {}

  bool empty() const { return list == ImageList::None || index == 0; }
  friend bool operator==(const Picture&, const Picture&) = default;
};

inline constexpr Picture skinPicture(int index = 1) { return {ImageList::Skin, index}; }
// Slot i's picture, normal or highlighted; mode button k's, raised or pressed.
inline constexpr Picture slotImage(int slot, bool highlighted) {
  return {highlighted ? ImageList::LinkMouseover : ImageList::Link, slotPicture(slot)};
}
inline constexpr Picture modeImage(int mode, bool pressed) {
  return {ImageList::Mode, modePicture(mode, pressed)};
}

struct ImageListSpec {
  int count = 0;
  int widthPx = 0;
  int heightPx = 0;
};

inline constexpr ImageListSpec imageListSpec(ImageList list) {
  PictureSize size = listSize(list);
  return {pictureCount(list), size.width, size.height};
}

}  // namespace perchly
