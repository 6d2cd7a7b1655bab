// SPDX-License-Identifier: MIT
#include "app/screen_follower.h"

#include <algorithm>

#include "app/docking.h"

namespace perchly {

namespace {
bool sameArea(const ScreenInfo& a, const ScreenInfo& b) {
  return a.leftTwips == b.leftTwips && a.topTwips == b.topTwips && a.widthTwips == b.widthTwips &&
         a.heightTwips == b.heightTwips;
}

bool overlaps(const Window& w, const ScreenInfo& s) {
  return w.left() < s.rightTwips() && s.leftTwips < w.left() + w.width() && w.top() < s.bottomTwips() &&
         s.topTwips < w.top() + w.height();
}

bool whollyOn(const Window& w, const ScreenInfo& s) {
  return w.left() >= s.leftTwips && w.top() >= s.topTwips && w.left() + w.width() <= s.rightTwips() &&
         w.top() + w.height() <= s.bottomTwips();
}
}  // namespace

ScreenFollower::ScreenFollower(Window& tab, Window& bar, Window& dialog, const Options& options,
                               Screen& screen)
    : tab_(tab), bar_(bar), dialog_(dialog), options_(options), screen_(screen) {}

ScreenFollower::~ScreenFollower() { screen_.watchScreens({}); }

void ScreenFollower::docked() {
  dockedOn_ = screen_.screen();
  screen_.watchScreens([this] { screensChanged(); });
}

void ScreenFollower::screensChanged() {
  ScreenInfo now = screen_.screen();
  // While the display has no screen at all (between a removal and an addition) there is no edge
  // to go to: the tab waits where it is for the next change.
  if (now.widthTwips <= 0 || now.heightTwips <= 0 || sameArea(now, dockedOn_)) return;
  int shift = now.rightTwips() - dockedOn_.rightTwips();
  keepDialogOn(dockedOn_, now);
  dockedOn_ = now;
  int barBelow = bar_.top() - tab_.top();
  int top = dockedTop(options_.value(Option::DockedTop), now);
  // An open tab would hang its panel below a shorter screen: up, so that all of it shows.
  if (tab_.height() > tab::kClosedHeight)
    top = std::min(top, std::max(now.topTwips, now.bottomTwips() - tab_.height()));
  tab_.setTop(top);
  tab_.setLeft(tab_.left() + shift);
  bar_.setTop(tab_.top() + barBelow);
  bar_.setLeft(tab_.left());
}

void ScreenFollower::keepDialogOn(const ScreenInfo& was, const ScreenInfo& now) {
  if (!dialog_.visible() || !overlaps(dialog_, was) || whollyOn(dialog_, now)) return;
  centreOn(dialog_, now);
}

}  // namespace perchly
