// SPDX-License-Identifier: MIT
#include "app/base_bar.h"

namespace perchly {

BaseBar::BaseBar(Window& bar, const EditInProgress& editing, PausedToggle& toggle, SlotHighlight& highlight,
                 const SoundEffects& sounds, const WebPages& web)
    : editing_(editing), toggle_(toggle), sounds_(sounds) {
  Control& clickArea = bar.control(ControlId::ClickArea);
  clickArea.on(MouseEvent::Click, [this](const MouseArgs&) { click(); });
  clickArea.on(MouseEvent::Down, [this](const MouseArgs&) { press(); });
  Control& site = bar.control(ControlId::Site);
  site.on(MouseEvent::Click, [&web](const MouseArgs&) { web.open(WebPage::SiteRoot); });
  auto restore = [&highlight](const MouseArgs&) { highlight.restoreSlotPicture(); };
  site.on(MouseEvent::Move, restore);
  bar.onSurface(MouseEvent::Move, restore);
}

void BaseBar::click() {
  if (editing_.underWay() || toggle_.linkBusy()) return;
  // Unlike the tab strip's click, this one does not wait for a click-started slide to end.
  toggle_.run(false);
}

void BaseBar::press() {
  if (!editing_.underWay() && !toggle_.linkBusy()) sounds_.play(SoundEffect::Button);
}

}  // namespace perchly
