// SPDX-License-Identifier: MIT
#include "app/option_buttons.h"

#include <array>
#include <optional>

namespace perchly {

// Each switch is 0 or 1 (the options read any other stored value as the default); a click
// turns the one shown off on and the one shown on off.
struct OptionSwitch {
  Option option;
  ControlId button;
  ButtonPicture on;
  ButtonPicture off;
  std::optional<Option> onlyWith;  // usable, and shown on, only while this option is on too
  bool tellsKeeper;                // the on-top keeper follows the change
  bool restartsRetraction;         // turned on, the tab's retraction starts again
};

namespace {

// Auto-retract is usable only while mouse-over opening is on; switched off, the running
// retraction is left to stop itself at its tick.
const std::array<OptionSwitch, 4> kSwitches{{
    {Option::StayOnTop, ControlId::StayOnTopButton, ButtonPicture::StayOnTopOn, ButtonPicture::StayOnTopOff,
     std::nullopt, true, false},
    {Option::Sound, ControlId::SoundButton, ButtonPicture::SoundOn, ButtonPicture::SoundOff, std::nullopt,
     false, false},
    {Option::Mouseover, ControlId::MouseoverButton, ButtonPicture::MouseoverOn, ButtonPicture::MouseoverOff,
     std::nullopt, false, true},
    {Option::AutoRetract, ControlId::AutoRetractButton, ButtonPicture::AutoRetractOn,
     ButtonPicture::AutoRetractOff, Option::Mouseover, false, true},
}};

}  // namespace

OptionButtons::OptionButtons(Window& tab, const EditInProgress& editing, Options& options,
                             OnTopKeeper& keeper, TabStrip& strip, const SoundEffects& sounds,
                             std::function<void()> exitRequest)
    : tab_(tab),
      editing_(editing),
      options_(options),
      keeper_(keeper),
      strip_(strip),
      sounds_(sounds),
      exitRequest_(std::move(exitRequest)) {
  auto always = [] { return true; };
  for (const OptionSwitch& row : kSwitches) {
    bind(
        row.button, [this, &row] { return usable(row); }, [this, &row] { flip(row); });
  }
  bind(ControlId::ExitButton, always, [this] {
    if (exitRequest_) exitRequest_();
  });
  button(ControlId::ExitButton).on(MouseEvent::Down, [this](const MouseArgs&) {
    if (editing_.underWay()) return;
    sounds_.play(SoundEffect::Button);
    button(ControlId::ExitButton).setPicture(ButtonPicture::ExitPressed);
  });
}

void OptionButtons::bind(ControlId id, const std::function<bool()>& pressSounds,
                         const std::function<void()>& click) {
  Control& c = button(id);
  c.on(MouseEvent::Down, [this, pressSounds](const MouseArgs&) {
    if (!editing_.underWay() && pressSounds()) sounds_.play(SoundEffect::Button);
  });
  c.on(MouseEvent::Click, [this, click](const MouseArgs&) {
    if (!editing_.underWay()) click();
  });
}

void OptionButtons::showStates() {
  for (const OptionSwitch& row : kSwitches) show(row);
  button(ControlId::ExitButton).setPicture(ButtonPicture::ExitNormal);
}

bool OptionButtons::usable(const OptionSwitch& row) const {
  return !row.onlyWith || options_.value(*row.onlyWith) == 1;
}

void OptionButtons::show(const OptionSwitch& row) {
  const bool on = options_.value(row.option) == 1 && usable(row);
  button(row.button).setPicture(on ? row.on : row.off);
}

void OptionButtons::flip(const OptionSwitch& row) {
  if (!usable(row)) return;
  const bool turnedOn = options_.value(row.option) != 1;
  options_.set(row.option, turnedOn ? 1 : 0);
  // The switch and every one usable only with it show the change.
  for (const OptionSwitch& other : kSwitches)
    if (&other == &row || other.onlyWith == row.option) show(other);
  if (row.tellsKeeper) keeper_.optionChanged();
  if (turnedOn && row.restartsRetraction) strip_.restartRetraction();
}

}  // namespace perchly
