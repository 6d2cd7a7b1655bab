// SPDX-License-Identifier: MIT
#pragma once
// Dragging the docked tab up and down the screen edge by its grip; the base bar keeps its
// distance below, and the height reached is remembered for the next start.

#include <functional>

#include "core/edit_in_progress.h"
#include "core/options.h"
#include "core/window.h"
#include "motion/slide.h"
#include "motion/tab_strip.h"
#include "platform/ports.h"

namespace perchly {

class Drag {
 public:
  // `pointerMoved` runs at every move over the grip (it takes a slot's highlight off);
  // `keptOnScreen` turns the Top the pointer asks for into one that leaves the tab in reach.
  Drag(Window& tab, Window& bar, const EditInProgress& editing, Pointer& pointer, const Slide& slide,
       TabStrip& strip, Options& options, std::function<int(int top)> keptOnScreen,
       std::function<void()> pointerMoved);

 private:
  void press(const MouseArgs& args);
  void move();
  void release();
  // Shared by the grip's release and the window's own.
  void drop();

  Window& tab_;
  Window& bar_;
  const EditInProgress& editing_;
  Pointer& pointer_;
  const Slide& slide_;
  TabStrip& strip_;
  Options& options_;
  std::function<int(int top)> keptOnScreen_;
  std::function<void()> pointerMoved_;
  bool held_ = false;
  float grabY_ = 0;  // twips from the grip's press to the tab's Top
};

}  // namespace perchly
