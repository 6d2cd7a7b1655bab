// SPDX-License-Identifier: MIT
#pragma once
// What a control of the tab is, in words, for a screen reader: its name, what kind of thing it
// is and its state, as the user sees them on the skin.

#include <cstdint>
#include <string>

#include "core/options.h"
#include "core/window.h"
#include "platform/ports.h"

namespace perchly {

enum class ControlRole : std::uint8_t { Button, CheckBox, Link, TextBox };

struct ControlDescription {
  std::string name;
  ControlRole role = ControlRole::Button;
  bool checkable = false;
  bool checked = false;
  bool available = true;  // false: the control is there but does nothing now
  friend bool operator==(const ControlDescription&, const ControlDescription&) = default;
};

ControlDescription describeControl(const Control& control, const Options& options);

// Whether some of the control lies on the screen: shown, inside its shown window, and that part
// inside the screen. Of the docked tab only the strip is.
bool onScreen(const Control& control, const ScreenInfo& screen);

}  // namespace perchly
