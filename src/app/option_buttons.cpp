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
      ControlId::AutoRetractButton, [this] { return options_.value(Option::Mouseover) != 0; },
      [this] { flipAutoRetract(); });
  bind(ControlId::ExitButton, always, [this] {
    if (exitRequest_) exitRequest_();
  });
  button(ControlId::ExitButton).on(MouseEvent::Down, [this](const MouseArgs&) {
    if (dialog_.visible()) return;
    sounds_.play(SoundEffect::Button);
    button(ControlId::ExitButton).setPicture(ButtonPicture::ExitPressed);
  });
}

void OptionButtons::bind(ControlId id, const std::function<bool()>& pressSounds,
                         const std::function<void()>& click) {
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
  bool on = options_.value(Option::AutoRetract) == 1 && options_.mouseoverOn();
  button(ControlId::AutoRetractButton)
      .setPicture(on ? ButtonPicture::AutoRetractOn : ButtonPicture::AutoRetractOff);
}

// A stored value other than 0 or 1 is neither switched on nor off by a click.

void OptionButtons::flipStayOnTop() {
  std::int16_t v = options_.value(Option::StayOnTop);
  if (v != 0 && v != 1) return;
  options_.set(Option::StayOnTop, v == 1 ? 0 : 1);
  button(ControlId::StayOnTopButton)
      .setPicture(v == 1 ? ButtonPicture::StayOnTopOff : ButtonPicture::StayOnTopOn);
  keeper_.optionChanged();
}

void OptionButtons::flipSound() {
  std::int16_t v = options_.value(Option::Sound);
  if (v != 0 && v != 1) return;
  options_.set(Option::Sound, v == 1 ? 0 : 1);
  button(ControlId::SoundButton).setPicture(v == 1 ? ButtonPicture::SoundOff : ButtonPicture::SoundOn);
}

void OptionButtons::flipMouseover() {
  std::int16_t v = options_.value(Option::Mouseover);
  if (v != 0 && v != 1) return;
  options_.set(Option::Mouseover, v == 1 ? 0 : 1);
  button(ControlId::MouseoverButton)
      .setPicture(v == 1 ? ButtonPicture::MouseoverOff : ButtonPicture::MouseoverOn);
  showAutoRetract();
  if (v == 0) strip_.restartRetraction();
}

void OptionButtons::flipAutoRetract() {
  if (!options_.mouseoverOn()) return;
  std::int16_t v = options_.value(Option::AutoRetract);
  if (v != 0 && v != 1) return;
  options_.set(Option::AutoRetract, v == 1 ? 0 : 1);
  showAutoRetract();
  // Switched off, the running retraction is left to stop itself at its tick.
  if (v == 0) strip_.restartRetraction();
}

}  // namespace perchly
