// SPDX-License-Identifier: MIT
#include "panel/link_slots.h"

namespace perchly {

LinkSlots::LinkSlots(Window& tab, const EditInProgress& editing, SlotHighlight& highlight, Slide& slide,
                     PausedToggle& toggle, EventPump& events, const SoundEffects& sounds, const WebPages& web,
                     const links::LinkTable& links)
    : tab_(tab),
      editing_(editing),
      highlight_(highlight),
      slide_(slide),
      toggle_(toggle),
      events_(events),
      sounds_(sounds),
      web_(web),
      links_(links) {
  for (int i = 0; i < links::kSlots; ++i) {
    for (ControlId id : {ControlId::Slot, ControlId::SlotLabel}) {
      Control& c = tab.control(id, i);
      c.on(MouseEvent::Click, [this, i](const MouseArgs&) { activate(i); });
      c.on(MouseEvent::Move, [this, i](const MouseArgs&) { highlight_.hover(i); });
    }
    Control& lamp = tab.control(ControlId::SlotLamp, i);
    lamp.on(MouseEvent::Move, [this, i](const MouseArgs&) { highlight_.hover(i); });
    lamp.on(MouseEvent::Down, [this, i](const MouseArgs&) { lampDown(i); });
    lamp.on(MouseEvent::Up, [this, i](const MouseArgs&) { lampUp(i); });
    lamp.on(MouseEvent::Click, [this, i](const MouseArgs&) { lampClick(i); });
  }
}

void LinkSlots::showPage(int mode) {
  page_ = mode;
  if (!links_.loaded || mode < 0 || mode >= links::kModes) return;
  for (int i = 0; i < links::kSlots; ++i)
    tab_.control(ControlId::SlotLabel, i).setCaption(links_.names[static_cast<std::size_t>(mode)][i]);
}

void LinkSlots::activate(int i) {
  if (editing_.underWay() || toggle_.busy() || !highlight_.filled(i)) return;
  sounds_.play(SoundEffect::Button);
  toggle_.runLink([this, i] {
    if (!events_.waitFor(1)) return;
    slide_.toggle();
    if (!events_.waitFor(1)) return;
    openAddress(i);
  });
}

void LinkSlots::openAddress(int i) const {
  if (links_.loaded && page_ >= 0 && page_ < links::kModes)
    web_.open(links_.urls[static_cast<std::size_t>(page_)][i]);
}

void LinkSlots::lampDown(int i) {
  if (editing_.underWay() || toggle_.busy()) return;
  sounds_.play(SoundEffect::Button);
  tab_.control(ControlId::SlotLamp, i)
      .setPicture(highlight_.filled(i) ? LampPicture::UnlitOnHighlight : LampPicture::Lit);
  highlight_.lookChanged();
}

void LinkSlots::lampUp(int i) {
  if (editing_.underWay() || toggle_.busy()) return;
  tab_.control(ControlId::SlotLamp, i)
      .setPicture(highlight_.filled(i) ? LampPicture::LitOnHighlight : LampPicture::Unlit);
  highlight_.lookChanged();
}

void LinkSlots::lampClick(int i) {
  if (editing_.underWay() || toggle_.busy()) return;
  if (editRequest_) editRequest_(i);
}

}  // namespace perchly
