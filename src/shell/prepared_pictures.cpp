// SPDX-License-Identifier: MIT
#include "shell/prepared_pictures.h"

namespace perchly {

const PreparedPicture* preparedPicture(const Picture& picture, int scale) {
  for (const PreparedPicture& s : preparedPictures())
    if (s.list == picture.list && s.index == picture.index && s.scale == scale) return &s;
  return nullptr;
}

}  // namespace perchly
