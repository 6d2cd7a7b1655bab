#include "shell/prepared_skins.h"

namespace perchly {

const PreparedSkin* preparedSkin(const Picture& picture, int scale) {
  for (const PreparedSkin& s : preparedSkins())
    if (s.list == picture.list && s.index == picture.index && s.scale == scale) return &s;
  return nullptr;
}

}  // namespace perchly
