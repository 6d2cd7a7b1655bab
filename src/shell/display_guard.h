// SPDX-License-Identifier: MIT
// The first connection to the X display. Without one Qt aborts with a page of advice; this
// program says in one line what it needs and ends with exit code 1 instead.
#pragma once

namespace perchly {

// Lives while the application object is made. Qt's messages in that time are held back: when
// it cannot open the display, one line replaces them and the program ends; otherwise they are
// handed on as they came when the guard goes.
class DisplayGuard {
 public:
  DisplayGuard();
  ~DisplayGuard();
  DisplayGuard(const DisplayGuard&) = delete;
  DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace perchly
