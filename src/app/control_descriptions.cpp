#include "app/control_descriptions.h"

#include <algorithm>

#include "links/linklist.h"

namespace perchly {

namespace {

// The digit on a slot's picture, which is also its keypad key: 1 to 9, then 0.
std::string slotDigit(int slot) { return std::to_string((slot + 1) % links::kSlots); }

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

ControlDescription option(const std::string& what, bool on, bool available = true) {
  return {what + (on ? ": on" : ": off"), ControlRole::CheckBox, true, on, available};
}

ControlDescription link(const char* page) { return {page, ControlRole::Link, false, false, true}; }

}  // namespace

ControlDescription describeControl(const Control& c, const Options& options) {
  using enum ControlId;
  const int i = c.index();
  switch (c.id()) {
    case Slot:
    case SlotLabel: {
      const std::string name = trimmed(c.window().control(SlotLabel, i).caption());
      if (name.empty()) return {"Slot " + slotDigit(i) + ": empty", ControlRole::Button, false, false, false};
      return {"Slot " + slotDigit(i) + ": " + name, ControlRole::Link, false, false, true};
    }
    case SlotLamp: {
      const bool filled = !trimmed(c.window().control(SlotLabel, i).caption()).empty();
      return {(filled ? "Edit slot " : "Add a link to slot ") + slotDigit(i), ControlRole::Button, false,
              false, true};
    }
    case ModeButton:
      return {"Page " + std::to_string(i + 1), ControlRole::Button, true, options.value(Option::Mode) == i,
              true};
    case StayOnTopButton:
      return option("Stay on top", options.stayOnTopOn());
    case SoundButton:
      return option("Sound", options.soundOn());
    case MouseoverButton:
      return option("Open on pointing", options.mouseoverOn());
    case AutoRetractButton:
      // As its picture shows it: on only while opening on pointing is on too.
      return option("Auto-retract", options.value(Option::AutoRetract) == 1 && options.mouseoverOn(),
                    options.mouseoverOn());
    case UpdateButton:
      return {"New version", ControlRole::Button, false, false, c.enabled()};
    case ExitButton:
      return {"Exit", ControlRole::Button, false, false, true};
    case QuickLinks:
      return link("Products");
    case Search:
      return link("Search");
    case Help:
      return link("Help");
    case Logo:
      return link("Downloads");
    case Site:
      return link("Home page");
    case UrlBox:
      return {"Web address", ControlRole::TextBox, false, false, c.enabled()};
    case NameBox:
      return {"Link name", ControlRole::TextBox, false, false, c.enabled()};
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
