#include "app/screen_follower.h"

#include "app/docking.h"

namespace perchly {

namespace {
bool sameArea(const ScreenInfo& a, const ScreenInfo& b) {
  return a.leftTwips == b.leftTwips && a.topTwips == b.topTwips && a.widthTwips == b.widthTwips &&
         a.heightTwips == b.heightTwips;
}
}  // namespace

ScreenFollower::ScreenFollower(Window& tab, Window& bar, const Options& options, Screen& screen)
    : tab_(tab), bar_(bar), options_(options), screen_(screen) {}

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
  dockedOn_ = now;
  int barBelow = bar_.top() - tab_.top();
  tab_.setTop(dockedTop(options_.value(Option::DockedTop), now));
  tab_.setLeft(tab_.left() + shift);
  bar_.setTop(tab_.top() + barBelow);
  bar_.setLeft(tab_.left());
}

}  // namespace perchly
