// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "harness.h"

namespace perchly::test {
namespace {

constexpr int kGrabAddend = 35;  // the grip holds the pointer this far above its press

std::size_t writesOf(const VirtualHost& host) {
  std::size_t n = 0;
  for (const SettingsCall& c : host.settingsCalls) n += c.op == SettingsOp::Write;
  return n;
}

// A place on the grip right of the option buttons, `down` twips below its top.
Place gripAt(Harness& h, int down = 0) {
  const Control& grip = h.tab().control(ControlId::Grip);
  return {grip.windowLeft() + grip.width() - 20, grip.windowTop() + down};
}

TEST(Drag, TabFollowsThePointerAndTheBarKeepsItsDistance) {
  Harness h;
  Program& p = h.open();  // the grip shows only while the tab is out; the bar is 4500 below
  h.press(h.tab(), gripAt(h, 100));
  EXPECT_FALSE(p.timer(TimerId::Retract).enabled());  // no retraction while the tab is held
  h.moveToScreen(h.tab(), {1100, 500});
  EXPECT_EQ(h.tab().top(), 500 * 15 - (100 + kGrabAddend));
  EXPECT_EQ(h.bar().top(), 7365 + 4500);
  EXPECT_EQ(h.tab().left(), kOpenLeft);  // never sideways
  EXPECT_EQ(h.bar().left(), kOpenLeft);
  h.release(h.tab(), h.atScreen(h.tab(), {1100, 500}));
  EXPECT_EQ(p.options().value(Option::DockedTop), 7365);
  EXPECT_EQ(h.stored("poy"), "7365");
  EXPECT_TRUE(p.timer(TimerId::Retract).enabled());
}

TEST(Drag, AnyButtonDragsAndMovesWithoutAPressDoNothing) {
  Harness h;
  Program& p = h.open();
  h.pointAt(h.tab(), ControlId::Grip);
  EXPECT_EQ(h.tab().top(), kDefaultTop);
  h.press(h.tab(), gripAt(h), MouseButton::Right);
  EXPECT_FALSE(p.timer(TimerId::Retract).enabled());
  h.moveToScreen(h.tab(), {1100, 300});
  EXPECT_EQ(h.tab().top(), 300 * 15 - kGrabAddend);
  h.release(h.tab(), h.atScreen(h.tab(), {1100, 300}), MouseButton::Right);
  EXPECT_EQ(h.stored("poy"), std::to_string(300 * 15 - kGrabAddend));
}

TEST(Drag, NoLimitAtTheScreenEdgesAndTheNextStartDocksThere) {
  Harness h;
  h.open();
  h.press(h.tab(), gripAt(h));
  h.moveToScreen(h.tab(), {1100, -20});
  h.release(h.tab(), h.atScreen(h.tab(), {1100, -20}));
  EXPECT_EQ(h.stored("poy"), std::to_string(-20 * 15 - kGrabAddend));
  h.start();  // the next run
  EXPECT_EQ(h.tab().top(), -335);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

// However far the pointer goes, the drag keeps eight of the strip's pixel rows (rows 1 to 78 of
// the tab) on the docking screen: here the right one, 1024 x 768 px beside a 1280 x 1024 px one,
// so the pointer may go 256 px further down over the left screen.
struct EdgeCase {
  const char* name;
  int pointerY;  // px
  int top;       // twips
};
class DragLimit : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DragLimit, KeepsTheStripWithinReach) {
  const EdgeCase& c = GetParam();
  Harness h;
  h.host().setScreens({{0, 0, 1280 * 15, 1024 * 15, false}, {1280 * 15, 0, 1024 * 15, 768 * 15, true}});
  Program& p = h.open();
  h.press(h.tab(), gripAt(h));
  h.moveToScreen(h.tab(), {1100, c.pointerY});
  EXPECT_EQ(h.tab().top(), c.top);
  EXPECT_EQ(h.bar().top(), c.top + 4500);
  h.release(h.tab(), h.atScreen(h.tab(), {1100, c.pointerY}));
  EXPECT_EQ(p.options().value(Option::DockedTop), c.top);
  h.start();  // the next run docks there too
  EXPECT_EQ(h.tab().top(), c.top);
}

// The pointer's row less the grab's 35 twips; the lowest Top puts the strip's first row on row
// 760, the highest its last on row 7.
INSTANTIATE_TEST_SUITE_P(Table, DragLimit,
                         ::testing::Values(EdgeCase{"Within", 500, 500 * 15 - kGrabAddend},
                                           EdgeCase{"AtTheLowestRow", 761, 761 * 15 - kGrabAddend},
                                           EdgeCase{"BottomEdge", 767, 759 * 15},
                                           EdgeCase{"OverTheTallerScreen", 1000, 759 * 15},
                                           EdgeCase{"FarAbove", -500, -71 * 15}),
                         CaseName<EdgeCase>);

TEST(Drag, TopBeyondSixteenBitsKeepsTheOldPlace) {
  Harness h;
  h.host().screenInfo.heightTwips = 4000 * 15;  // tall enough to take the tab there
  Program& p = h.open();
  h.press(h.tab(), gripAt(h));
  h.moveToScreen(h.tab(), {1100, 3000});  // 45000 twips
  EXPECT_EQ(h.tab().top(), 3000 * 15 - kGrabAddend);
  h.release(h.tab(), h.atScreen(h.tab(), {1100, 3000}));
  EXPECT_EQ(p.options().value(Option::DockedTop), kDefaultTop);
  // The previous place is written again.
  const SettingsCall& last = h.host().settingsCalls.back();
  ASSERT_EQ(last.op, SettingsOp::Write);
  ASSERT_EQ(last.values.size(), 1u);
  EXPECT_EQ(last.values[0].name, "poy");
  EXPECT_EQ(last.values[0].text, "80");
}

TEST(Drag, MovesDuringGrowthAreIgnoredButTheDragGoesOn) {
  Harness h;
  Program& p = h.start();
  // Taken in the pause after the slide, while the grip is enabled, and held into the growth.
  auto taken = onFirst(
      h.host(), 0, 3, [&] { return h.tab().left() == kOpenLeft; }, [&] { h.press(h.tab(), gripAt(h)); });
  auto moved = onFirst(
      h.host(), 0, 3, [&] { return p.slide().heightMoving(); },
      [&] {
        h.moveToScreen(h.tab(), {1100, 100});
        EXPECT_EQ(h.tab().top(), kDefaultTop);
      });
  h.click(h.tab(), ControlId::Strip);
  h.settle(1);  // the growth ends
  ASSERT_GE(*taken, 0);
  ASSERT_GE(*moved, 0);
  EXPECT_EQ(h.tab().top(), kDefaultTop);
  h.moveToScreen(h.tab(), {1100, 100});
  EXPECT_EQ(h.tab().top(), 100 * 15 - kGrabAddend);
  h.release(h.tab(), h.atScreen(h.tab(), {1100, 100}));
}

TEST(Drag, WhileTheDialogShowsOnlyTheWindowReleaseWorks) {
  Harness h;
  Program& p = h.open();
  const std::size_t writes = writesOf(h.host());
  Window& dialog = h.dialog();

  dialog.setVisible(true);
  h.press(h.tab(), gripAt(h));
  EXPECT_TRUE(p.timer(TimerId::Retract).enabled());  // the press did not take the tab
  h.release(h.tab(), gripAt(h));
  EXPECT_EQ(writesOf(h.host()), writes);

  // Held before the dialog showed: moves and the grip's release do nothing while it shows.
  dialog.setVisible(false);
  h.press(h.tab(), gripAt(h));
  dialog.setVisible(true);
  h.moveToScreen(h.tab(), {1100, 200});
  EXPECT_EQ(h.tab().top(), kDefaultTop);
  h.release(h.tab(), h.atScreen(h.tab(), {1100, 200}));
  EXPECT_EQ(writesOf(h.host()), writes);
  EXPECT_FALSE(p.timer(TimerId::Retract).enabled());

  // So the tab is still held: once the dialog is gone, pointing at the grip moves it.
  dialog.setVisible(false);
  h.pointAt(h.tab(), ControlId::Grip);
  const int row = (kDefaultTop + Harness::centreOf(h.tab(), ControlId::Grip).y) / 15;
  const int top = row * 15 - kGrabAddend;
  EXPECT_EQ(h.tab().top(), top);

  // A release over the window's own surface ends the drag, dialog or not.
  dialog.setVisible(true);
  const Place surface{2800, 1300};
  ASSERT_EQ(h.tab().inputTargetAt(surface.x, surface.y), nullptr);
  h.press(h.tab(), surface);
  h.release(h.tab(), surface);
  EXPECT_EQ(writesOf(h.host()), writes + 1);
  EXPECT_EQ(h.stored("poy"), std::to_string(top));
  EXPECT_TRUE(p.timer(TimerId::Retract).enabled());
}

}  // namespace
}  // namespace perchly::test
