// SPDX-License-Identifier: MIT
#include "panel/slot_highlight.h"

#include "links/link_list.h"

namespace perchly {

namespace {
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
}  // namespace

SlotHighlight::SlotHighlight(Window& tab, const EditInProgress& editing, Timer& watchTimer,
                             const PointerProbe& probe)
    : tab_(tab), editing_(editing), watchTimer_(watchTimer), probe_(probe) {
  watchTimer_.setTick([this] { watch(); });
  tab_.onPointerNews([this](bool inWindow) { pointerNews(inWindow); });
  updateWatch();
}

bool SlotHighlight::filled(int i) const { return !blank(tab_.control(ControlId::SlotLabel, i).caption()); }

int SlotHighlight::firstEmpty() const {
  for (int i = 0; i < links::kSlots; ++i)
    if (!filled(i)) return i;
  return -1;
}

void SlotHighlight::setLook(int i, bool lit) {
  slot(i).setPicture(slotImage(i, lit));
  label(i).setUnderline(lit);
  label(i).setTextColor(lit ? kSlotTextColorLit : kSlotTextColor);
  lamp(i).setPicture(lit ? LampPicture::LitOnHighlight : LampPicture::Unlit);
}

void SlotHighlight::hover(int i) {
  if (editing_.underWay()) return;
  if (!filled(i)) {
    clear();
    slot(i).setCursor(CursorShape::Arrow);
    return;
  }
  slot(i).setCursor(CursorShape::Hand);
  if (slot(i).picture() == slotImage(i, true)) return;
  clear();
  setLook(i, true);
  last_ = i;
  updateWatch();
}

void SlotHighlight::clear() {
  setLook(last_, false);
  updateWatch();
}

void SlotHighlight::restoreSlotPicture() {
  slot(last_).setPicture(slotImage(last_, false));
  updateWatch();
}

void SlotHighlight::watch() {
  const int h = last_;
  if (slot(h).picture() == slotImage(h, false)) {
    label(h).setUnderline(false);
    label(h).setTextColor(kSlotTextColor);
    lamp(h).setPicture(LampPicture::Unlit);
  } else if (!probe_.isOver(tab_, tab_.control(ControlId::SlotArea))) {
    clear();
  } else {
    probed_ = true;
  }
  updateWatch();
}

void SlotHighlight::pointerNews(bool inWindow) {
  pointerInTab_ = inWindow;
  probed_ = false;
  updateWatch();
}

void SlotHighlight::updateWatch() {
  const int h = last_;
  if (slot(h).picture() == slotImage(h, false)) {
    // The watch has work only while the last highlighted slot does not fully look normal.
    bool normal = !label(h).underline() && label(h).textColor() == kSlotTextColor &&
                  lamp(h).picture() == Picture(LampPicture::Unlit);
    watchTimer_.setIdle(normal);
    return;
  }
  // Highlighted: found over the slots since the pointer was last heard of in the tab, the next
  // move or leave will tell when that ends, and the watch sleeps until then.
  watchTimer_.setIdle(pointerInTab_ && probed_);
}

}  // namespace perchly
