// SPDX-License-Identifier: MIT
#include "shell/heap_trim.h"

#include <malloc.h>

namespace perchly {

bool giveBackFreeHeap() {
  // No padding kept at the top: the tab at rest grows its heap again only when it is used.
  return ::malloc_trim(0) == 1;
}

}  // namespace perchly
