// SPDX-License-Identifier: MIT
#include "app/control_descriptions.h"

#include <algorithm>

#include "links/link_list.h"
#include "platform/texts.h"

namespace perchly {

namespace {

// The digit on a slot's picture, which is also its keypad key: 1 to 9, then 0.
std::string slotDigit(int slot) { return std::to_string((slot + 1) % links::kSlots); }

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

ControlDescription option(const Text& what, bool on, bool available = true) {
  return {localized(on ? PERCHLY_TEXT("ControlDescriptions", "%1: on")
                       : PERCHLY_TEXT("ControlDescriptions", "%1: off"),
                    {localized(what)}),
          ControlRole::CheckBox, true, on, available};
}

ControlDescription link(const Text& page) { return {localized(page), ControlRole::Link, false, false, true}; }

}  // namespace

ControlDescription describeControl(const Control& c, const Options& options) {
  using enum ControlId;
  const int i = c.index();
  switch (c.id()) {
    case Slot:
    case SlotLabel: {
      const std::string name = trimmed(c.window().control(SlotLabel, i).caption());
      if (name.empty())
        return {localized(PERCHLY_TEXT("ControlDescriptions", "Slot %1: empty"), {slotDigit(i)}),
                ControlRole::Button, false, false, false};
      return {localized(PERCHLY_TEXT("ControlDescriptions", "Slot %1: %2"), {slotDigit(i), name}),
              ControlRole::Link, false, false, true};
    }
    case SlotLamp: {
      const bool filled = !trimmed(c.window().control(SlotLabel, i).caption()).empty();
      return {localized(filled ? PERCHLY_TEXT("ControlDescriptions", "Edit slot %1")
                               : PERCHLY_TEXT("ControlDescriptions", "Add a link to slot %1"),
                        {slotDigit(i)}),
              ControlRole::Button, false, false, true};
    }
    case ModeButton:
      return {localized(PERCHLY_TEXT("ControlDescriptions", "Page %1"), {std::to_string(i + 1)}),
              ControlRole::Button, true, options.value(Option::Mode) == i, true};
    case StayOnTopButton:
      return option(PERCHLY_TEXT("ControlDescriptions", "Stay on top"), options.stayOnTopOn());
    case SoundButton:
      return option(PERCHLY_TEXT("ControlDescriptions", "Sound"), options.soundOn());
    case MouseoverButton:
      return option(PERCHLY_TEXT("ControlDescriptions", "Open on pointing"), options.mouseoverOn());
    case AutoRetractButton:
      // As its picture shows it: on only while opening on pointing is on too.
      return option(PERCHLY_TEXT("ControlDescriptions", "Auto-retract"),
                    options.value(Option::AutoRetract) == 1 && options.mouseoverOn(), options.mouseoverOn());
    case UpdateButton:
      return {localized(PERCHLY_TEXT("ControlDescriptions", "New version")), ControlRole::Button, false,
              false, c.enabled()};
    case ExitButton:
      return {localized(PERCHLY_TEXT("ControlDescriptions", "Exit")), ControlRole::Button, false, false,
              true};
    case QuickLinks:
      return link(PERCHLY_TEXT("ControlDescriptions", "Products"));
    case Search:
      return link(PERCHLY_TEXT("ControlDescriptions", "Search"));
    case Help:
      return link(PERCHLY_TEXT("ControlDescriptions", "Help"));
    case Logo:
      return link(PERCHLY_TEXT("ControlDescriptions", "Downloads"));
    case Site:
      return link(PERCHLY_TEXT("ControlDescriptions", "Home page"));
    case UrlBox:
      return {localized(PERCHLY_TEXT("ControlDescriptions", "Web address")), ControlRole::TextBox, false,
              false, c.enabled()};
    case NameBox:
      return {localized(PERCHLY_TEXT("ControlDescriptions", "Link name")), ControlRole::TextBox, false, false,
              c.enabled()};
    case OkButton:
    case CancelButton:
      return {c.caption(), ControlRole::Button, false, false, c.enabled()};
    default:
      return {c.name(), ControlRole::Button, false, false, c.enabled()};
  }
}

bool onScreen(const Control& c, const ScreenInfo& screen) {
  const Window& w = c.window();
  if (!w.visible() || !c.shown()) return false;
  // The control's part inside its window, in twips of the desktop.
  const int left = w.left() + std::max(c.windowLeft(), 0);
  const int top = w.top() + std::max(c.windowTop(), 0);
  const int right = w.left() + std::min(c.windowLeft() + c.width(), w.width());
  const int bottom = w.top() + std::min(c.windowTop() + c.height(), w.height());
  return std::max(left, screen.leftTwips) < std::min(right, screen.rightTwips()) &&
         std::max(top, screen.topTwips) < std::min(bottom, screen.bottomTwips());
}

}  // namespace perchly
