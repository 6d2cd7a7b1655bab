// SPDX-License-Identifier: MIT
#include "app/link_drop.h"

#include <string>

#include "links/link_list.h"
#include "platform/texts.h"

namespace perchly {

namespace {
constexpr Text kNoEmptySlot = PERCHLY_TEXT(
    "LinkDrop",
    "This page has no empty slot for the link. Drop it on a slot to put it in that slot's place.");
}  // namespace

LinkDrop::LinkDrop(Window& tab, const EditInProgress& editing, Slide& slide, const PausedToggle& toggle,
                   SlotHighlight& highlight, AddLinkDialog& addLink, Dialogs& dialogs)
    : tab_(tab),
      editing_(editing),
      slide_(slide),
      toggle_(toggle),
      highlight_(highlight),
      addLink_(addLink),
      dialogs_(dialogs) {
  tab.setDropSite(this);
}

int LinkDrop::slotAt(int x, int y) const {
  const Control* c = tab_.inputTargetAt(x, y);
  if (!c) return -1;
  ControlId id = c->id();
  bool slot = id == ControlId::Slot || id == ControlId::SlotLabel || id == ControlId::SlotLamp;
  return slot ? c->index() : -1;
}

bool LinkDrop::onStrip(int x, int y) const {
  const Control* c = tab_.inputTargetAt(x, y);
  return c && c->id() == ControlId::Strip;
}

// The panel shrinks, or the tab slides in after it: a drop now would wait for nothing.
bool LinkDrop::closing() const {
  if (slide_.heightMoving()) return slide_.panelOpen();
  return slide_.isOut() && !slide_.panelOpen();
}

bool LinkDrop::takesDrop(int x, int y) const {
  if (tab_.inputClosed() || editing_.underWay() || waiting_) return false;
  if (openAndStill() && slotAt(x, y) >= 0) return true;
  // The strip's drag is taken anywhere on the tab it opened: with no free slot to go to, the
  // drop tells so. Begun elsewhere, only the strip takes it, for a free slot.
  if (closing()) return false;
  return fromStrip_ || (onStrip(x, y) && highlight_.firstEmpty() >= 0);
}

void LinkDrop::openIfDocked() {
  // A click's pause under way, or a slide, opens the tab without us.
  if (slide_.isOut() || slide_.heightMoving() || toggle_.busy()) return;
  slide_.toggle();
}

void LinkDrop::dragOver(int x, int y) {
  if (tab_.inputClosed() || editing_.underWay()) return;
  if (onStrip(x, y)) {
    if (!slide_.panelOpen()) fromStrip_ = true;
    openIfDocked();
    return;
  }
  if (!openAndStill()) return;
  // The slot that would take the link lights up, as under the pointer.
  if (int slot = slotAt(x, y); slot >= 0) highlight_.hover(slot);
}

void LinkDrop::dropped(int x, int y, const DraggedLink& link) {
  if (!takesDrop(x, y)) return;
  fromStrip_ = false;
  if (int slot = slotAt(x, y); openAndStill() && slot >= 0) {
    addLink_.openWith(slot, link);
    return;
  }
  if (highlight_.firstEmpty() < 0) {
    dialogs_.messageBox(localized(kNoEmptySlot), kMessageTitle, MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  waiting_ = link;
  if (openAndStill()) {
    panelChanged(true);
    return;
  }
  openIfDocked();
}

void LinkDrop::panelChanged(bool open) {
  if (!waiting_) return;
  DraggedLink link = std::move(*waiting_);
  waiting_.reset();
  int slot = highlight_.firstEmpty();
  if (open && slot >= 0 && !editing_.underWay() && !tab_.inputClosed()) addLink_.openWith(slot, link);
}

}  // namespace perchly
