// The slide out and in of the tab, the growth and shrinking of its panel, and the waits.

#include "app/numbers.h"
#include "app/perchly.h"

namespace perchly {

namespace {
constexpr int kSlideStep = 37;
constexpr int kLastSlideStep = 20;
constexpr int kFirstRetractStep = 4;
constexpr int kClosedHeight = 1200;
constexpr int kFirstGrownHeight = 1515;
constexpr int kGrowthStep = 300;
constexpr int kFullHeight = 4515;
// Each slide step is held this long so the slide is seen: 82 steps take about a third of a second.
constexpr double kSlideStepSeconds = 0.0035;
}  // namespace

void Perchly::waitSeconds(std::int16_t seconds) { p_.events.waitFor(seconds); }

void Perchly::slideStep() {
  frmBase.setLeft(frmMain.left());
  p_.events.processEvents();
  p_.events.waitFor(kSlideStepSeconds);
}

void Perchly::animation() {
  ++once;
  if (once > 1) return;
  if (extended != kFalse)
    slideIn();
  else
    slideOut();
}

void Perchly::slideOut() {
  imgDrag().setEnabled(false);
  playSound(kSoundSlide);
  int onScreen = p_.screen.screen().widthTwips - frmMain.left();
  int n = roundToInt(static_cast<double>(frmMain.width() - onScreen) / kSlideStep);
  for (int i = 0; i < n; ++i) {
    frmMain.setLeft(frmMain.left() - kSlideStep);
    slideStep();
  }
  frmMain.setLeft(frmMain.left() - kLastSlideStep);
  frmBase.setLeft(frmMain.left());
  p_.events.processEvents();
  imgDrag().setEnabled(true);
  waitSeconds(1);
  playSound(kSoundPanel);
  tmrGrow.setEnabled(true);
  extended = kTrue;
  TimerRetract.setEnabled(true);
  once = 0;
  frmMain.setFocus();
}

void Perchly::slideIn() {
  playSound(kSoundPanel);
  tmrShrink.setEnabled(true);
  imgDrag().setEnabled(false);
  waitSeconds(1);
  playSound(kSoundSlide);
  int m = roundToInt(static_cast<double>(frmMain.width()) / kSlideStep);
  for (int k = kFirstRetractStep; k <= m; ++k) {
    p_.events.processEvents();
    frmMain.setLeft(frmMain.left() + kSlideStep);
    slideStep();
  }
  frmMain.setLeft(frmMain.left() + kLastSlideStep);
  frmBase.setLeft(frmMain.left());
  p_.events.processEvents();
  extended = kFalse;
  TimerRetract.setEnabled(false);
  imgDrag().setEnabled(true);
  once = 0;
}

void Perchly::growTick() {
  imgDrag().setEnabled(false);
  int h = frmMain.height();
  if (h == kFullHeight) {
    tmrGrow.setEnabled(false);
    imgDrag().setEnabled(true);
    panelOpen = 1;
    return;
  }
  if (h >= kFirstGrownHeight) {
    frmMain.setHeight(h + kGrowthStep);
    frmBase.setTop(frmMain.top() + frmMain.height() - 15);
  }
  if (h == kClosedHeight) {
    frmMain.setHeight(h + (kFirstGrownHeight - kClosedHeight));
    frmBase.setTop(frmMain.top() + frmMain.height() - 10);
  }
}

void Perchly::shrinkTick() {
  imgDrag().setEnabled(false);
  if (frmMain.height() == kClosedHeight) {
    tmrShrink.setEnabled(false);
    imgDrag().setEnabled(true);
    panelOpen = 0;
    return;
  }
  if (frmMain.height() > kClosedHeight) {
    frmMain.setHeight(frmMain.height() - kGrowthStep);
    frmBase.setTop(frmMain.top() + frmMain.height() - 15);
  }
  if (frmMain.height() == kFirstGrownHeight) {
    frmMain.setHeight(kClosedHeight);
    frmBase.setTop(frmMain.top() + 1180);
  }
}

}  // namespace perchly
