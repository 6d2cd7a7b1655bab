// Vertical dragging of the docked tab by its handle; the base bar keeps its distance.

#include "app/numbers.h"
#include "app/perchly.h"
#include "app/settings.h"

namespace perchly {

namespace {
constexpr float kGrabAddend = 35;
constexpr int kPixelToTwips = 15;  // the pointer's pixels, whatever the screen's factor
}  // namespace

void Perchly::dragDown(const MouseArgs& args) {
  if (inputShown()) return;
  TimerRetract.setEnabled(false);
  MouseDownForm = 1;
  MouseDownFormY = args.y + kGrabAddend;
}

void Perchly::dragMove() {
  if (inputShown()) return;
  restoreSlotPicture();
  if (heightAnimating()) return;
  if (MouseDownForm != 1) return;
  PointPx pointer = p_.pointer.cursorPos();
  std::optional<std::int16_t> offset = toInt16(frmBase.top() - frmMain.top());
  frmMain.setTop(roundToInt(static_cast<double>(pointer.y) * kPixelToTwips - MouseDownFormY));
  if (offset) frmBase.setTop(*offset + frmMain.top());
}

void Perchly::dragUp() {
  if (inputShown()) return;
  dragRelease();
}

void Perchly::dragRelease() {
  MouseDownForm = 0;
  // A Top beyond 16 bits cannot be kept: the previous place is written again.
  if (std::optional<std::int16_t> top = toInt16(frmMain.top())) poY = *top;
  if (auto r = writeSetting(p_.settings, kHkeyCurrentUser, kSettingsKey, "poy", poY)) lastRegistryResult = *r;
  TimerRetract.setEnabled(true);
}

}  // namespace perchly
