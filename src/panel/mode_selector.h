// SPDX-License-Identifier: MIT
#pragma once
// The nine mode buttons: a press shows that page of links in the slots and remembers it.

#include "core/edit_in_progress.h"
#include "core/options.h"
#include "core/window.h"
#include "panel/link_slots.h"

namespace perchly {

class ModeSelector {
 public:
  ModeSelector(Window& tab, const EditInProgress& editing, Options& options, LinkSlots& slots);
  // Shows page `mode` (0..8) and remembers it, as a press on its button does.
  void select(int mode);

 private:
  void press(int mode);
  void release(int mode);

  Window& tab_;
  const EditInProgress& editing_;
  Options& options_;
  LinkSlots& slots_;
};

}  // namespace perchly
