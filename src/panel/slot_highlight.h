// SPDX-License-Identifier: MIT
#pragma once
// The highlight of the slot under the pointer, and the watch that takes it off once the
// pointer has left the slots. The watch follows the tab's pointer news: while the tab knows the
// pointer to be in it over the slots, a move or a leave will say when that ends (the windowing
// system reports each leave), so the watch sleeps; whenever the pointer's place is not known so
// (it left the tab, was dragged off it, the tab moved under it), it looks once a tick until the
// highlight is off or the tab knows again.

#include "core/edit_in_progress.h"
#include "core/numbers.h"
#include "core/window.h"
#include "motion/pointer_probe.h"
#include "platform/timer.h"

namespace perchly {

class SlotHighlight {
 public:
  SlotHighlight(Window& tab, const EditInProgress& editing, Timer& watchTimer, const PointerProbe& probe);

  // The pointer is over slot i (or its label or lamp).
  void hover(int slot);
  void clear();
  // The slot last highlighted gets its normal picture back; its label and lamp stay.
  void restoreSlotPicture();
  bool filled(int slot) const;
  // The first slot of the page shown that holds no link, or -1 when all ten do.
  int firstEmpty() const;
  // After a lamp's picture changed, the watch may have work again.
  void lookChanged() { updateWatch(); }

 private:
  void setLook(int slot, bool lit);
  void pointerNews(bool inWindow);
  void watch();
  void updateWatch();
  Control& slot(int i) { return tab_.control(ControlId::Slot, i); }
  Control& label(int i) { return tab_.control(ControlId::SlotLabel, i); }
  Control& lamp(int i) { return tab_.control(ControlId::SlotLamp, i); }

  Window& tab_;
  const EditInProgress& editing_;
  Timer& watchTimer_;
  const PointerProbe& probe_;
  int last_ = 0;
  bool pointerInTab_ = false;  // the tab's last news put the pointer in it
  bool probed_ = false;        // and the watch has found it over the slots since
};

}  // namespace perchly
