// SPDX-License-Identifier: MIT
#include "motion/drag.h"

#include "core/numbers.h"

namespace perchly {

Drag::Drag(Window& tab, Window& bar, const EditInProgress& editing, Pointer& pointer, const Slide& slide,
           TabStrip& strip, Options& options, std::function<int(int top)> keptOnScreen,
           std::function<void()> pointerMoved)
    : tab_(tab),
      bar_(bar),
      editing_(editing),
      pointer_(pointer),
      slide_(slide),
      strip_(strip),
      options_(options),
      keptOnScreen_(std::move(keptOnScreen)),
      pointerMoved_(std::move(pointerMoved)) {
  Control& grip = tab.control(ControlId::Grip);
  grip.on(MouseEvent::Down, [this](const MouseArgs& a) { press(a); });
  grip.on(MouseEvent::Move, [this](const MouseArgs&) { move(); });
  grip.on(MouseEvent::Up, [this](const MouseArgs&) { release(); });
  tab.onSurface(MouseEvent::Up, [this](const MouseArgs&) { drop(); });
}

void Drag::press(const MouseArgs& args) {
  if (editing_.underWay()) return;
  strip_.pauseRetraction();
  held_ = true;
  grabY_ = args.y + tab::kGrabAddend;
}

void Drag::move() {
  if (editing_.underWay()) return;
  if (pointerMoved_) pointerMoved_();
  if (slide_.heightMoving() || !held_) return;
  PointPx pointer = pointer_.cursorPos();
  std::optional<std::int16_t> barOffset = toInt16(bar_.top() - tab_.top());
  tab_.setTop(keptOnScreen_(roundToInt(static_cast<double>(pointer.y) * kTwipsPerPixel - grabY_)));
  if (barOffset) bar_.setTop(*barOffset + tab_.top());
}

void Drag::release() {
  if (editing_.underWay()) return;
  drop();
}

void Drag::drop() {
  held_ = false;
  // A Top beyond 16 bits cannot be kept: the previous place is written again.
  std::int16_t top = toInt16(tab_.top()).value_or(options_.value(Option::DockedTop));
  options_.set(Option::DockedTop, top);
  strip_.restartRetraction();
}

}  // namespace perchly
