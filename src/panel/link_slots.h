// SPDX-License-Identifier: MIT
#pragma once
// The ten link slots of the current page: their names, a click that slides the tab in and
// opens the slot's address, and the lamps that ask to edit a slot.

#include <functional>

#include "core/edit_in_progress.h"
#include "core/sound_effects.h"
#include "core/web_pages.h"
#include "core/window.h"
#include "links/link_list.h"
#include "motion/paused_toggle.h"
#include "motion/slide.h"
#include "panel/slot_highlight.h"
#include "platform/ports.h"

namespace perchly {

class LinkSlots {
 public:
  LinkSlots(Window& tab, const EditInProgress& editing, SlotHighlight& highlight, Slide& slide,
            PausedToggle& toggle, EventPump& events, const SoundEffects& sounds, const WebPages& web,
            const links::LinkTable& links);

  // The names of the page go into the slots; a page outside the table changes nothing.
  void showPage(int mode);
  // The slot's label shows a name just stored.
  void showName(int slot, const std::string& name) {
    tab_.control(ControlId::SlotLabel, slot).setCaption(name);
  }
  // Opens slot i as a click does: the tab slides in, then the address opens. Until then the
  // slots, the lamps, the strip and the base bar refuse clicks.
  void activate(int slot);
  // Hands slot i's address to the browser, the tab staying where it is.
  void openAddress(int slot) const;
  // Asked when a lamp is clicked.
  void setEditRequest(std::function<void(int slot)> request) { editRequest_ = std::move(request); }

 private:
  void lampDown(int slot);
  void lampUp(int slot);
  void lampClick(int slot);

  Window& tab_;
  const EditInProgress& editing_;
  SlotHighlight& highlight_;
  Slide& slide_;
  PausedToggle& toggle_;
  EventPump& events_;
  const SoundEffects& sounds_;
  const WebPages& web_;
  const links::LinkTable& links_;
  std::function<void(int)> editRequest_;
  int page_ = 0;
};

}  // namespace perchly
