// SPDX-License-Identifier: MIT
#include "motion/slide.h"

#include "core/numbers.h"

namespace perchly {

Slide::Slide(Window& tab, Window& bar, Timer& growTimer, Timer& shrinkTimer, EventPump& events,
             Screen& screen, const SoundEffects& sounds)
    : tab_(tab),
      bar_(bar),
      grip_(tab.control(ControlId::Grip)),
      growTimer_(growTimer),
      shrinkTimer_(shrinkTimer),
      events_(events),
      screen_(screen),
      sounds_(sounds) {
  growTimer_.setTick([this] { growStep(); });
  shrinkTimer_.setTick([this] { shrinkStep(); });
}

void Slide::close() {
  out_ = false;
  tab_.setHeight(tab::kClosedHeight);
}

bool Slide::step() {
  bar_.setLeft(tab_.left());
  events_.processEvents();
  return events_.waitFor(tab::kSlideStepSeconds);
}

void Slide::toggle() {
  ++reentries_;
  if (reentries_ > 1) return;
  if (out_)
    slideIn();
  else
    slideOut();
}

void Slide::slideOut() {
  grip_.setEnabled(false);
  sounds_.play(SoundEffect::Slide);
  int onScreen = screen_.screen().rightTwips() - tab_.left();
  int n = roundToInt(static_cast<double>(tab_.width() - onScreen) / tab::kSlideStep);
  for (int i = 0; i < n; ++i) {
    tab_.setLeft(tab_.left() - tab::kSlideStep);
    if (!step()) return;
  }
  tab_.setLeft(tab_.left() - tab::kLastSlideStep);
  bar_.setLeft(tab_.left());
  events_.processEvents();
  grip_.setEnabled(true);
  if (!events_.waitFor(1)) return;
  sounds_.play(SoundEffect::Panel);
  // A growth and a shrinking at once would hold the tab between the two for ever.
  shrinkTimer_.setEnabled(false);
  growTimer_.setEnabled(true);
  out_ = true;
  for (SlideObserver* o : observers_) o->slidOut();
  reentries_ = 0;
  tab_.setFocus();
}

void Slide::slideIn() {
  sounds_.play(SoundEffect::Panel);
  growTimer_.setEnabled(false);
  shrinkTimer_.setEnabled(true);
  grip_.setEnabled(false);
  if (!events_.waitFor(1)) return;
  sounds_.play(SoundEffect::Slide);
  int m = roundToInt(static_cast<double>(tab_.width()) / tab::kSlideStep);
  for (int k = tab::kFirstRetractStep; k <= m; ++k) {
    events_.processEvents();
    tab_.setLeft(tab_.left() + tab::kSlideStep);
    if (!step()) return;
  }
  tab_.setLeft(tab_.left() + tab::kLastSlideStep);
  bar_.setLeft(tab_.left());
  events_.processEvents();
  out_ = false;
  for (SlideObserver* o : observers_) o->slidIn();
  grip_.setEnabled(true);
  reentries_ = 0;
}

void Slide::setHeightAndBar(int height, int barBelowTop) {
  tab_.setHeight(height);
  bar_.setTop(tab_.top() + barBelowTop);
}

void Slide::growStep() {
  grip_.setEnabled(false);
  int h = tab_.height();
  if (h == tab::kFullHeight) {
    growTimer_.setEnabled(false);
    grip_.setEnabled(true);
    panelOpen_ = true;
    for (SlideObserver* o : observers_) o->panelChanged(true);
    return;
  }
  if (h >= tab::kFirstGrownHeight) {
    int grown = h + tab::kGrowthStep;
    setHeightAndBar(grown, grown - bar::kOverlapGrown);
  }
  if (h == tab::kClosedHeight)
    setHeightAndBar(tab::kFirstGrownHeight, tab::kFirstGrownHeight - bar::kOverlapFirstGrown);
}

void Slide::shrinkStep() {
  grip_.setEnabled(false);
  if (tab_.height() == tab::kClosedHeight) {
    // The grip stays disabled: the slide in that follows enables it once the tab is docked.
    shrinkTimer_.setEnabled(false);
    panelOpen_ = false;
    for (SlideObserver* o : observers_) o->panelChanged(false);
    return;
  }
  if (tab_.height() > tab::kClosedHeight) {
    int shrunk = tab_.height() - tab::kGrowthStep;
    setHeightAndBar(shrunk, shrunk - bar::kOverlapGrown);
  }
  // At or below the first grown height the next step is the closed tab (a shrinking that
  // starts there, its growth cut short, must not go on below it).
  if (tab_.height() <= tab::kFirstGrownHeight) setHeightAndBar(tab::kClosedHeight, bar::kBelowClosed);
}

}  // namespace perchly
