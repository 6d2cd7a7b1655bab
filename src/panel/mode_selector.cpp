// SPDX-License-Identifier: MIT
#include "panel/mode_selector.h"

namespace perchly {

ModeSelector::ModeSelector(Window& tab, const EditInProgress& editing, Options& options, LinkSlots& slots)
    : tab_(tab), editing_(editing), options_(options), slots_(slots) {
  for (int k = 0; k < links::kModes; ++k) {
    Control& button = tab.control(ControlId::ModeButton, k);
    // Any mouse button selects.
    button.on(MouseEvent::Down, [this, k](const MouseArgs&) { press(k); });
    button.on(MouseEvent::Up, [this, k](const MouseArgs&) { release(k); });
  }
}

void ModeSelector::press(int mode) {
  if (editing_.underWay()) return;
  tab_.control(ControlId::ModeButton, mode).setPicture(modeImage(mode, true));
  select(mode);
}

void ModeSelector::select(int mode) {
  // Pressing the current mode again stores it again: the press is what is remembered.
  options_.set(Option::Mode, static_cast<std::int16_t>(mode));
  slots_.showPage(mode);
}

void ModeSelector::release(int mode) {
  if (editing_.underWay()) return;
  tab_.control(ControlId::ModeButton, mode).setPicture(modeImage(mode, false));
}

}  // namespace perchly
