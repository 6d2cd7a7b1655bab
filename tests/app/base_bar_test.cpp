// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "harness.h"

namespace perchly::test {
namespace {

TEST(BaseBar, PressSoundsAtOnceAndTheTabSlidesOutOneSecondAfterTheClick) {
  Harness h;
  Program& p = h.start();
  const Place area = Harness::reachable(h.bar(), ControlId::ClickArea);
  h.host().at(0.2, [&] { h.press(h.bar(), area); });
  h.host().at(0.5, [&] { h.release(h.bar(), area); });  // the click
  h.settle(4);
  ASSERT_FALSE(h.host().sounds.empty());
  EXPECT_EQ(h.host().sounds[0].text, h.folder().path() + "/data/sounds/button.wav");
  EXPECT_DOUBLE_EQ(h.host().sounds[0].time, 0.2);
  EXPECT_NEAR(h.changes().firstLeftChange(h.tab(), kDockedLeft), 1.5, 1e-9);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(h.bar().left(), kOpenLeft);
  EXPECT_TRUE(p.slide().panelOpen());
}

TEST(BaseBar, AClickWhileTheTabGrowsDoesNothingAndTheNextOneCloses) {
  Harness h;
  Program& p = h.start();
  auto during = onFirst(
      h.host(), 0, 4, [&] { return p.timer(TimerId::Grow).enabled(); },
      [&] { h.click(h.bar(), ControlId::ClickArea); });
  h.click(h.bar(), ControlId::ClickArea);
  h.settle(3);
  ASSERT_GE(*during, 0);
  EXPECT_EQ(h.tab().height(), kFullHeight);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(h.soundsNamed("min.wav"), 1);
  h.click(h.bar(), ControlId::ClickArea);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

// The bar's clicks do not wait for each other: a second one inside the first's pause slides
// the tab back in while it grows. The tab must still end whole, open or closed, with no
// growth or shrinking left running.
TEST(BaseBar, NestedClicksNeverLeaveTheTabBetweenGrowingAndShrinking) {
  for (double second : {0.3, 0.6, 0.9, 1.2, 1.5, 2.0, 2.4}) {
    SCOPED_TRACE(second);
    Harness h;
    Program& p = h.start();
    h.host().at(second, [&] { h.click(h.bar(), ControlId::ClickArea); });
    h.click(h.bar(), ControlId::ClickArea);
    h.settle(10);
    EXPECT_FALSE(p.timer(TimerId::Grow).enabled());
    EXPECT_FALSE(p.timer(TimerId::Shrink).enabled());
    EXPECT_TRUE(h.tab().height() == kFullHeight || h.tab().height() == kClosedHeight) << h.tab().height();
    EXPECT_EQ(h.bar().top() - h.tab().top(), h.tab().height() == kFullHeight ? 4500 : 1180);
  }
}

TEST(BaseBar, SilentPressWithSoundOffAndTheSlideStillFollows) {
  Harness h;
  h.setting("sdo", "0");
  h.start();
  const Place area = Harness::reachable(h.bar(), ControlId::ClickArea);
  h.press(h.bar(), area);
  EXPECT_TRUE(h.host().sounds.empty());
  h.host().at(0.25, [&] { h.release(h.bar(), area); });
  h.settle(3);
  EXPECT_TRUE(h.host().sounds.empty());
  EXPECT_NEAR(h.changes().firstLeftChange(h.tab(), kDockedLeft), 1.25, 1e-9);
}

TEST(BaseBar, NothingWhileTheDialogShows) {
  Harness h;
  h.start();
  h.dialog().setVisible(true);
  h.click(h.bar(), ControlId::ClickArea);
  h.settle(3);
  EXPECT_TRUE(h.host().sounds.empty());
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

}  // namespace
}  // namespace perchly::test
