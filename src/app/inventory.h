// SPDX-License-Identifier: MIT
#pragma once
// The program's three windows as they are designed: every control with its place, size,
// picture, pointer and font. Controls are listed bottom to top.

#include <string>

#include "core/window.h"

namespace perchly {

inline const std::string kAppTitle = "Perchly-Blue";
inline const std::string kBaseCaption = "Perchly Base";
inline const std::string kAddLinkDialogCaption = "Perchly";

// The three windows at their design state.
class ProgramWindows {
 public:
  ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;
  Window& tab() { return tab_; }
  Window& bar() { return bar_; }
  Window& dialog() { return dialog_; }

 private:
  Window tab_{"tab", kAppTitle};
  Window bar_{"base bar", kBaseCaption};
  Window dialog_{"add-link dialog", kAddLinkDialogCaption};
};

}  // namespace perchly
