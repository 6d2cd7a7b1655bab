#include "core/pictures.h"

#include <array>
#include <stdexcept>

namespace perchly {

const ImageListSpec& imageListSpec(ImageList list) {
  static const std::array<ImageListSpec, 9> lists{{
      {ImageList::Skin, "imgSkin", 1, 207, 302},
      {ImageList::Link, "imlLink", 10, 166, 21},
      {ImageList::LinkMouseover, "imlLinkMouseover", 10, 166, 21},
      {ImageList::LinkLight, "imlLinkLight", 4, 12, 13},
      {ImageList::Button, "imlButton", 12, 12, 13},
      {ImageList::Update, "imlUpdate", 2, 17, 18},
      {ImageList::Mode, "imlMode", 18, 16, 16},
      {ImageList::BaseSkin, "imlSkin", 1, 207, 34},
      {ImageList::InputBack, "input background", 1, 392, 89},
  }};
  for (const auto& s : lists)
    if (s.list == list) return s;
  throw std::out_of_range("no such image list");
}

}  // namespace perchly
