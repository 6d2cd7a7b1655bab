#include "app/option_buttons.h"

namespace perchly {

OptionButtons::OptionButtons(Window& tab, const Window& dialog, Options& options, OnTopKeeper& keeper,
                             TabStrip& strip, const SoundEffects& sounds, std::function<void()> exitRequest)
    : tab_(tab),
      dialog_(dialog),
      options_(options),
      keeper_(keeper),
      strip_(strip),
      sounds_(sounds),
      exitRequest_(std::move(exitRequest)) {
  auto always = [] { return true; };
  bind(ControlId::StayOnTopButton, always, [this] { flipStayOnTop(); });
  bind(ControlId::SoundButton, always, [this] { flipSound(); });
  bind(ControlId::MouseoverButton, always, [this] { flipMouseover(); });
  // Auto-retract is usable only while mouse-over opening is on.
  bind(
      ControlId::AutoRetractButton, [this] { return options_.mouseoverOn(); }, [this] { flipAutoRetract(); });
  bind(ControlId::ExitButton, always, [this] {
    if (exitRequest_) exitRequest_();
  });
  button(ControlId::ExitButton).on(MouseEvent::Down, [this](const MouseArgs&) {
    if (dialog_.visible()) return;
    sounds_.play(SoundEffect::Button);
    button(ControlId::ExitButton).setPicture(ButtonPicture::ExitPressed);
  });
}

void OptionButtons::bind(ControlId id, std::function<bool()> pressSounds, std::function<void()> click) {
  Control& c = button(id);
  c.on(MouseEvent::Down, [this, pressSounds](const MouseArgs&) {
    if (!dialog_.visible() && pressSounds()) sounds_.play(SoundEffect::Button);
  });
  c.on(MouseEvent::Click, [this, click](const MouseArgs&) {
    if (!dialog_.visible()) click();
  });
}

void OptionButtons::showStates() {
  button(ControlId::StayOnTopButton)
      .setPicture(options_.stayOnTopOn() ? ButtonPicture::StayOnTopOn : ButtonPicture::StayOnTopOff);
  button(ControlId::MouseoverButton)
      .setPicture(options_.mouseoverOn() ? ButtonPicture::MouseoverOn : ButtonPicture::MouseoverOff);
  button(ControlId::SoundButton)
      .setPicture(options_.soundOn() ? ButtonPicture::SoundOn : ButtonPicture::SoundOff);
  button(ControlId::ExitButton).setPicture(ButtonPicture::ExitNormal);
  showAutoRetract();
}

void OptionButtons::showAutoRetract() {
  // Auto-retract shows as on only while mouse-over opening is on too.
  bool on = options_.autoRetractOn() && options_.mouseoverOn();
  button(ControlId::AutoRetractButton)
      .setPicture(on ? ButtonPicture::AutoRetractOn : ButtonPicture::AutoRetractOff);
}

// Each switch is 0 or 1 (the options read any other stored value as the default); a click
// turns the one shown off on and the one shown on off.

void OptionButtons::flipStayOnTop() {
  const bool wasOn = options_.stayOnTopOn();
  options_.set(Option::StayOnTop, wasOn ? 0 : 1);
  button(ControlId::StayOnTopButton)
      .setPicture(wasOn ? ButtonPicture::StayOnTopOff : ButtonPicture::StayOnTopOn);
  keeper_.optionChanged();
}

void OptionButtons::flipSound() {
  const bool wasOn = options_.soundOn();
  options_.set(Option::Sound, wasOn ? 0 : 1);
  button(ControlId::SoundButton).setPicture(wasOn ? ButtonPicture::SoundOff : ButtonPicture::SoundOn);
}

void OptionButtons::flipMouseover() {
  const bool wasOn = options_.mouseoverOn();
  options_.set(Option::Mouseover, wasOn ? 0 : 1);
  button(ControlId::MouseoverButton)
      .setPicture(wasOn ? ButtonPicture::MouseoverOff : ButtonPicture::MouseoverOn);
  showAutoRetract();
  if (!wasOn) strip_.restartRetraction();
}

void OptionButtons::flipAutoRetract() {
  if (!options_.mouseoverOn()) return;
  const bool wasOn = options_.autoRetractOn();
  options_.set(Option::AutoRetract, wasOn ? 0 : 1);
  showAutoRetract();
  // Switched off, the running retraction is left to stop itself at its tick.
  if (!wasOn) strip_.restartRetraction();
}

}  // namespace perchly
