#include "shell/prepared_skins.h"

namespace perchly {

const PreparedSkin* preparedSkin(const Picture& picture) {
  for (const PreparedSkin& s : preparedSkins())
    if (s.list == picture.list && s.index == picture.index) return &s;
  return nullptr;
}

}  // namespace perchly
