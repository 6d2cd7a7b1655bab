// SPDX-License-Identifier: MIT
#pragma once
// Links dragged onto the tab. A link dropped on a slot of the open tab opens the add-link
// dialog for that slot, filled with the link; the user's OK stores it. Dragged onto the docked
// strip, the link opens the tab at once, as pointing at the strip does with mouse-over opening;
// dropped there, it goes to the first empty slot once the tab is open. Such a drag is taken
// wherever it is let go over the tab that opened under it: on a slot of the open tab, by that
// slot; elsewhere, by the first empty slot, and when the page has none the user is told so.

#include <optional>

#include "app/add_link_dialog.h"
#include "core/dragged_link.h"
#include "core/edit_in_progress.h"
#include "core/window.h"
#include "motion/paused_toggle.h"
#include "motion/slide.h"
#include "panel/slot_highlight.h"

namespace perchly {

class LinkDrop final : public DropSite, public SlideObserver {
 public:
  LinkDrop(Window& tab, const EditInProgress& editing, Slide& slide, const PausedToggle& toggle,
           SlotHighlight& highlight, AddLinkDialog& addLink, Dialogs& dialogs);

  bool takesDrop(int x, int y) const override;
  void dragOver(int x, int y) override;
  void dropped(int x, int y, const DraggedLink& link) override;

  void panelChanged(bool open) override;
  void slidIn() override {
    waiting_.reset();
    fromStrip_ = false;
  }

 private:
  // The slot under (x, y) of the open tab, or -1.
  int slotAt(int x, int y) const;
  bool onStrip(int x, int y) const;
  bool openAndStill() const { return slide_.panelOpen() && !slide_.heightMoving(); }
  bool closing() const;
  void openIfDocked();

  Window& tab_;
  const EditInProgress& editing_;
  Slide& slide_;
  const PausedToggle& toggle_;
  SlotHighlight& highlight_;
  AddLinkDialog& addLink_;
  Dialogs& dialogs_;
  bool fromStrip_ = false;              // the drag under way came over the docked strip
  std::optional<DraggedLink> waiting_;  // dropped on the strip, for when the tab is open
};

}  // namespace perchly
