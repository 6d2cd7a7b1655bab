// SPDX-License-Identifier: MIT
#include "motion/tab_strip.h"

namespace perchly {

TabStrip::TabStrip(Window& tab, const EditInProgress& editing, Slide& slide, PausedToggle& toggle,
                   Timer& retractTimer, const Options& options, const SoundEffects& sounds)
    : editing_(editing),
      slide_(slide),
      toggle_(toggle),
      retractTimer_(retractTimer),
      options_(options),
      sounds_(sounds) {
  Control& strip = tab.control(ControlId::Strip);
  strip.on(MouseEvent::Click, [this](const MouseArgs&) { click(); });
  strip.on(MouseEvent::Down, [this](const MouseArgs&) { press(); });
  strip.on(MouseEvent::Move, [this](const MouseArgs&) { pointedAt(); });
  retractTimer_.setTick([this] { retract(); });
}

void TabStrip::click() {
  if (editing_.underWay() || toggle_.busy()) return;
  // With mouse-over opening on, pointing has already done what the click would.
  toggle_.run(options_.mouseoverOn());
}

void TabStrip::press() {
  if (!editing_.underWay() && !toggle_.busy()) sounds_.play(SoundEffect::Button);
}

void TabStrip::pointedAt() {
  if (editing_.underWay() || slide_.heightMoving() || !options_.mouseoverOn()) return;
  slide_.toggle();
}

void TabStrip::retract() {
  slide_.allowNextToggle();
  if (options_.autoRetractOn()) pointedAt();
  retractTimer_.setEnabled(false);
}

}  // namespace perchly
