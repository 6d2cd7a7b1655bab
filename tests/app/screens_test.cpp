// SPDX-License-Identifier: MIT
// The tab on a desktop of several screens: it docks on the screen that ends at the desktop's
// right edge, and follows that edge when screens are added, removed or resized while it runs.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "harness.h"
#include "platform/docking_screen.h"

namespace perchly::test {
namespace {

constexpr int kPx = 15;  // twips per pixel

constexpr ScreenArea area(int x, int y, int w, int h, bool primary = false) {
  return {x * kPx, y * kPx, w * kPx, h * kPx, primary};
}

// The desktop of most cases: a primary 1280 x 1024 on the left and, on its right, a screen that
// is narrower, taller and starts 200 px lower.
constexpr ScreenArea kLeft = area(0, 0, 1280, 1024, true);
constexpr ScreenArea kRight = area(1280, 200, 1024, 1280);
const std::vector<ScreenArea> kTwoScreens{kLeft, kRight};

constexpr int kDesktopRight = 2304 * kPx;
constexpr int kSlideLength = 81 * 37 + 20;  // how far the tab moves when it slides out
constexpr int kDockedOnRight = kDesktopRight - 91;
constexpr int kOpenOnRight = kDockedOnRight - kSlideLength;
constexpr int kDockedOnLeft = 1280 * kPx - 91;
constexpr int kOpenOnLeft = kDockedOnLeft - kSlideLength;
constexpr int kRightTop = 200 * kPx;
constexpr int kRightBottom = (200 + 1280) * kPx;
constexpr int kBarBelowOpen = 4500;

// --- which screen ---

struct PickCase {
  const char* name;
  std::vector<ScreenArea> screens;
  ScreenArea chosen;  // its primary flag is not compared
};
class Picking : public ::testing::TestWithParam<PickCase> {};

TEST_P(Picking, ScreenAtTheDesktopsRightEdgeThenThePrimaryThenTheHighest) {
  const PickCase& c = GetParam();
  ScreenInfo s = dockingScreen(c.screens);
  EXPECT_EQ(s.leftTwips, c.chosen.leftTwips);
  EXPECT_EQ(s.topTwips, c.chosen.topTwips);
  EXPECT_EQ(s.widthTwips, c.chosen.widthTwips);
  EXPECT_EQ(s.heightTwips, c.chosen.heightTwips);
  EXPECT_EQ(s.twipsPerPixelX, kPx);
  EXPECT_EQ(s.twipsPerPixelY, kPx);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Picking,
    ::testing::Values(
        PickCase{"OneScreen", {area(0, 0, 1280, 1024, true)}, area(0, 0, 1280, 1024)},
        PickCase{"PrimaryLeft", kTwoScreens, kRight},
        PickCase{"PrimaryRight", {area(0, 0, 1280, 1024), area(1280, 200, 1024, 1280, true)}, kRight},
        PickCase{"RightmostListedFirst", {kRight, kLeft}, kRight},
        PickCase{"PrimaryRightOfANegativeOne",
                 {area(-1024, 0, 1024, 768), area(0, 0, 1280, 1024, true)},
                 area(0, 0, 1280, 1024)},
        PickCase{"WiderScreenBeneathReachesFurther",
                 {area(0, 0, 1280, 1024, true), area(0, 1024, 1920, 1080)},
                 area(0, 1024, 1920, 1080)},
        PickCase{"EqualEdgesThePrimaryBelow",
                 {area(0, 0, 1280, 1024), area(0, 1024, 1280, 800, true)},
                 area(0, 1024, 1280, 800)},
        PickCase{"EqualEdgesThePrimaryAbove",
                 {area(0, 1024, 1280, 800), area(0, 0, 1280, 1024, true)},
                 area(0, 0, 1280, 1024)},
        PickCase{"EqualEdgesNoPrimaryTheHighest",
                 {area(0, 1024, 1280, 800), area(0, 0, 1280, 1024), area(-1280, 0, 1280, 1024, true)},
                 area(0, 0, 1280, 1024)},
        PickCase{"EqualEdgesStaggeredNoPrimary",
                 {area(600, 300, 680, 500), area(0, 800, 1280, 800), area(1000, -200, 280, 400)},
                 area(1000, -200, 280, 400)},
        PickCase{"AnEmptyScreenIsNoScreen",
                 {area(0, 0, 1280, 1024, true), area(1600, 0, 0, 0)},
                 area(0, 0, 1280, 1024)},
        PickCase{"NoScreens", {}, ScreenArea{}}),
    CaseName<PickCase>);

// --- docking at the start ---

struct StartCase {
  const char* name;
  std::vector<ScreenArea> screens;
  const char* poy;
  int left, top;
};
class StartOn : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartOn, DocksAtTheRightEdgeOfTheDockingScreenAtThePulledTop) {
  const StartCase& c = GetParam();
  Harness h;
  h.setting("poy", c.poy);
  h.host().setScreens(c.screens);
  h.start();
  EXPECT_EQ(h.tab().left(), c.left);
  EXPECT_EQ(h.tab().top(), c.top);
  EXPECT_EQ(h.bar().left(), c.left);
  EXPECT_EQ(h.bar().top(), c.top + 1180);
  EXPECT_EQ(h.stored("poy"), c.poy) << "the remembered Top is never rewritten by the pull";
  h.settle(3);  // the keeper's ticks find the tab where it belongs
  EXPECT_EQ(h.tab().left(), c.left);
  EXPECT_EQ(h.tab().top(), c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartOn,
    ::testing::Values(
        // The closed tab is 80 rows tall: at 5..85 it is wholly above the right screen's row 200.
        StartCase{"AboveTheRightScreenIsPulledDown", kTwoScreens, "80", kDockedOnRight, kRightTop},
        StartCase{"LastRowAboveIsPulledDown", kTwoScreens, "1800", kDockedOnRight, kRightTop},
        StartCase{"OneRowOnTheRightScreenIsPulledDown", kTwoScreens, "1815", kDockedOnRight, kRightTop},
        // Eight of the strip's rows (the tab's rows 1 to 78) on the right screen are enough.
        StartCase{"SevenStripRowsArePulledDown", kTwoScreens, "1920", kDockedOnRight, kRightTop},
        StartCase{"EightStripRowsAreKept", kTwoScreens, "1935", kDockedOnRight, 1935},
        StartCase{"WithinIsKept", kTwoScreens, "9000", kDockedOnRight, 9000},
        // Below the left screen's foot, yet on the taller right one.
        StartCase{"BelowTheLeftScreenOnTheRightIsKept", kTwoScreens, "18000", kDockedOnRight, 18000},
        StartCase{"BelowTheRightScreenIsPulledUp", kTwoScreens, "22200", kDockedOnRight, kRightBottom - 1200},
        StartCase{"PrimaryRightDocksTheSame",
                  {area(0, 0, 1280, 1024), area(1280, 200, 1024, 1280, true)},
                  "80",
                  kDockedOnRight,
                  kRightTop},
        StartCase{"EqualEdgesOnThePrimaryBelow",
                  {area(0, 0, 1280, 1024), area(0, 1024, 1280, 800, true)},
                  "80",
                  kDockedOnLeft,
                  1024 * kPx},
        StartCase{"EqualEdgesNoPrimaryOnTheHighest",
                  {area(0, 0, 1280, 1024), area(0, 1024, 1280, 800)},
                  "80",
                  kDockedOnLeft,
                  80}),
    CaseName<StartCase>);

TEST(StartOn, OpensAndClosesOnTheRightScreen) {
  Harness h;
  h.setting("poy", "9000");
  h.host().setScreens(kTwoScreens);
  h.open();
  EXPECT_EQ(h.tab().left(), kOpenOnRight);
  EXPECT_EQ(h.tab().height(), kFullHeight);
  EXPECT_EQ(h.bar().left(), kOpenOnRight);
  EXPECT_EQ(h.bar().top(), 9000 + kBarBelowOpen);
  h.click(h.bar(), ControlId::ClickArea);
  h.settle();
  EXPECT_EQ(h.tab().left(), kDockedOnRight);
  EXPECT_EQ(h.tab().height(), kClosedHeight);
}

TEST(StartOn, TheAddLinkDialogIsCentredOnTheDockingScreen) {
  Harness h;
  h.host().setScreens(kTwoScreens);
  h.open();
  h.click(h.tab(), ControlId::SlotLamp, 2);
  ASSERT_TRUE(h.dialog().visible());
  EXPECT_EQ(h.dialog().left(), kRight.leftTwips + (kRight.widthTwips - h.dialog().width()) / 2);
  EXPECT_EQ(h.dialog().top(), kRight.topTwips + (kRight.heightTwips - h.dialog().height()) / 2);
}

// --- the add-link dialog when the screens change ---

struct DialogCase {
  const char* name;
  std::optional<PointPx> draggedTo;  // where the user took the dialog's grip, if anywhere
  std::vector<ScreenArea> after;
  bool centred;  // on the new docking screen; else it stays where it was
};
class DialogOn : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogOn, ADialogOnTheTabsScreenStaysOnItWithWhatWasTyped) {
  const DialogCase& c = GetParam();
  Harness h;
  h.host().setScreens(kTwoScreens);
  h.open();
  h.click(h.tab(), ControlId::SlotLamp, 2);
  ASSERT_TRUE(h.dialog().visible());
  if (c.draggedTo) {
    Place grip = Harness::centreOf(h.dialog(), ControlId::Grip);
    h.press(h.dialog(), grip);
    h.moveToScreen(h.dialog(), *c.draggedTo);
    h.release(h.dialog(), h.atScreen(h.dialog(), *c.draggedTo));
  }
  Harness::type(h.dialog().control(ControlId::NameBox), "Half typed");
  const int left = h.dialog().left(), top = h.dialog().top();
  h.host().setScreens(c.after);
  h.settle(0.01);
  const ScreenInfo now = dockingScreen(c.after);
  if (c.centred) {
    EXPECT_EQ(h.dialog().left(), now.leftTwips + (now.widthTwips - h.dialog().width()) / 2);
    EXPECT_EQ(h.dialog().top(), now.topTwips + (now.heightTwips - h.dialog().height()) / 2);
  } else {
    EXPECT_EQ(h.dialog().left(), left);
    EXPECT_EQ(h.dialog().top(), top);
  }
  EXPECT_TRUE(h.dialog().visible());
  EXPECT_EQ(h.dialog().control(ControlId::NameBox).caption(), "Half typed");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogOn,
    ::testing::Values(
        DialogCase{"ItsScreenRemoved", std::nullopt, {kLeft}, true},
        DialogCase{"DraggedToTheLeftScreenThenTheRightRemoved", PointPx{300, 300}, {kLeft}, false},
        DialogCase{"DraggedToTheLeftScreenThenTheRightNarrower",
                   PointPx{300, 300},
                   {kLeft, area(1280, 200, 800, 1280)},
                   false},
        DialogCase{"ItsScreenNarrowerStillHoldsIt", std::nullopt, {kLeft, area(1280, 200, 800, 1280)}, false},
        DialogCase{"ItsScreenTooNarrowForIt", std::nullopt, {kLeft, area(1280, 200, 600, 1280)}, true},
        DialogCase{"HangingOffItsScreenAndAnUnrelatedChange",
                   PointPx{2250, 900},
                   {kLeft, kRight, area(-1024, 0, 1024, 768)},
                   false}),
    CaseName<DialogCase>);

TEST(DialogOn, AClosedDialogIsLeftWhereItWas) {
  Harness h;
  h.host().setScreens(kTwoScreens);
  h.open();
  h.click(h.tab(), ControlId::SlotLamp, 2);
  h.click(h.dialog(), ControlId::CancelButton);
  ASSERT_FALSE(h.dialog().visible());
  const int left = h.dialog().left();
  h.host().setScreens({kLeft});
  h.settle(0.01);
  EXPECT_EQ(h.dialog().left(), left);
  // Opened again, it comes up on the screen the tab is on now.
  h.click(h.tab(), ControlId::SlotLamp, 2);
  EXPECT_EQ(h.dialog().left(), (kLeft.widthTwips - h.dialog().width()) / 2);
}

// --- following the screens while running ---

struct ChangeCase {
  const char* name;
  std::vector<ScreenArea> before, after;
  const char* poy;
  int dockedLeft, top;  // the docked tab after the change
  // The open tab's Top, when it is pulled up so that its panel shows on a shorter screen.
  std::optional<int> openTop = std::nullopt;
};
class Following : public ::testing::TestWithParam<ChangeCase> {};

const std::vector<ChangeCase> kChanges{
    {"RightScreenRemoved", kTwoScreens, {kLeft}, "80", kDockedOnLeft, 80},
    // Back on the right screen the remembered Top, pulled there, and not the left screen's.
    {"RightScreenAdded", {kLeft}, kTwoScreens, "80", kDockedOnRight, kRightTop},
    {"RightScreenNarrower", kTwoScreens, {kLeft, area(1280, 200, 800, 1280)}, "9000", 2080 * kPx - 91, 9000},
    {"RightScreenShorter",
     kTwoScreens,
     {kLeft, area(1280, 200, 1024, 400)},
     "9000",
     kDockedOnRight,
     600 * kPx - 1200,
     600 * kPx - kFullHeight},
    {"OneScreenResized", {kLeft}, {area(0, 0, 1920, 1080, true)}, "80", 1920 * kPx - 91, 80},
    {"LeftScreenMovedRight",
     kTwoScreens,
     {area(2304, 0, 1280, 1024, true), area(1280, 200, 1024, 1280)},
     "80",
     3584 * kPx - 91,
     80},
};

TEST_P(Following, TheDockedTabAndItsBarRedockAtTheNewEdge) {
  const ChangeCase& c = GetParam();
  Harness h;
  h.setting("poy", c.poy);
  h.host().setScreens(c.before);
  h.start();
  h.host().setScreens(c.after);
  h.settle(0.01);
  EXPECT_EQ(h.tab().left(), c.dockedLeft);
  EXPECT_EQ(h.tab().top(), c.top);
  EXPECT_EQ(h.tab().height(), kClosedHeight);
  EXPECT_EQ(h.bar().left(), c.dockedLeft);
  EXPECT_EQ(h.bar().top(), c.top + 1180);
  EXPECT_FALSE(h.program().slide().isOut());
  EXPECT_EQ(h.stored("poy"), c.poy);
  // And it still slides the whole way out and back from there.
  h.click(h.bar(), ControlId::ClickArea);
  ASSERT_TRUE(h.host().runUntil([&] { return h.program().slide().panelOpen(); }, 5));
  EXPECT_EQ(h.tab().left(), c.dockedLeft - kSlideLength);
  h.click(h.bar(), ControlId::ClickArea);
  h.settle();
  EXPECT_EQ(h.tab().left(), c.dockedLeft);
  EXPECT_EQ(h.bar().left(), c.dockedLeft);
}

TEST_P(Following, TheOpenTabStaysOpenAtTheNewEdge) {
  const ChangeCase& c = GetParam();
  Harness h;
  h.setting("poy", c.poy);
  h.host().setScreens(c.before);
  h.open();
  h.host().setScreens(c.after);
  h.settle(0.01);
  const int top = c.openTop.value_or(c.top);
  EXPECT_EQ(h.tab().left(), c.dockedLeft - kSlideLength);
  EXPECT_EQ(h.tab().top(), top);
  EXPECT_EQ(h.tab().height(), kFullHeight);
  EXPECT_EQ(h.bar().left(), h.tab().left());
  EXPECT_EQ(h.bar().top(), top + kBarBelowOpen);
  EXPECT_TRUE(h.program().slide().isOut());
  EXPECT_TRUE(h.program().slide().panelOpen());
  h.click(h.bar(), ControlId::ClickArea);
  h.settle();
  EXPECT_EQ(h.tab().left(), c.dockedLeft);
  EXPECT_EQ(h.tab().top(), top) << "it docks where it was pulled to";
  EXPECT_EQ(h.bar().top(), top + 1180);
  EXPECT_EQ(h.stored("poy"), c.poy);
}

INSTANTIATE_TEST_SUITE_P(Table, Following, ::testing::ValuesIn(kChanges), CaseName<ChangeCase>);

// A change that arrives while the tab moves: the slide goes on from where it is and ends at
// the new edge, out or back in.
struct MidwayCase {
  const char* name;
  bool startOpen;    // the change comes during the slide in, else the slide out
  double afterSecs;  // after the click on the bar, which pauses a second before the slide
  int left;          // where the tab ends
};
class Midway : public ::testing::TestWithParam<MidwayCase> {};

TEST_P(Midway, ASlideUnderWayEndsAtTheNewEdge) {
  const MidwayCase& c = GetParam();
  Harness h;
  h.setting("poy", "9000");
  h.host().setScreens(kTwoScreens);
  if (c.startOpen)
    h.open();
  else
    h.start();
  const int from = h.tab().left();
  h.host().after(c.afterSecs, [&] {
    EXPECT_NE(h.tab().left(), from) << "the change must come while the tab moves";
    h.host().setScreens({kLeft});
  });
  h.click(h.bar(), ControlId::ClickArea);
  h.settle();
  EXPECT_EQ(h.tab().left(), c.left);
  EXPECT_EQ(h.bar().left(), c.left);
  EXPECT_EQ(h.tab().top(), 9000);
  EXPECT_EQ(h.program().slide().panelOpen(), !c.startOpen);
}

INSTANTIATE_TEST_SUITE_P(Table, Midway,
                         ::testing::Values(MidwayCase{"SlidingOut", false, 1.1, kOpenOnLeft},
                                           MidwayCase{"Growing", false, 2.4, kOpenOnLeft},
                                           MidwayCase{"SlidingIn", true, 2.1, kDockedOnLeft}),
                         CaseName<MidwayCase>);

// The keeper's tick and the news of a change fall due at one moment: the tab moves once.
TEST(Following, AChangeWhenTheKeepersTickIsDueMovesTheTabOnce) {
  Harness h;
  h.setting("poy", "9000");
  h.host().setScreens(kTwoScreens);
  h.start();
  const std::optional<double> tick = h.host().dueTime(h.program().timer(TimerId::OnTop));
  ASSERT_TRUE(tick);
  // Scheduled now, so it comes before the tick after next, which is scheduled when this one runs.
  h.host().at(*tick + 1, [&] { h.host().setScreens({kLeft}); });
  h.settle(*tick + 2 - h.host().now());
  EXPECT_EQ(h.tab().left(), kDockedOnLeft);
  EXPECT_EQ(h.bar().left(), kDockedOnLeft);
  EXPECT_EQ(h.bar().top(), 9000 + 1180);
}

TEST(Following, TheRememberedTopComesBackWithTheScreen) {
  Harness h;
  h.setting("poy", "80");
  h.host().setScreens(kTwoScreens);
  h.start();
  ASSERT_EQ(h.tab().top(), kRightTop);
  h.host().setScreens({kLeft});
  h.settle(0.01);
  EXPECT_EQ(h.tab().top(), 80);
  h.host().setScreens(kTwoScreens);
  h.settle(0.01);
  EXPECT_EQ(h.tab().left(), kDockedOnRight);
  EXPECT_EQ(h.tab().top(), kRightTop);
}

TEST(Following, ADragEndedOnTheLeftScreenIsTheNewRememberedTop) {
  Harness h;
  h.setting("poy", "9000");
  h.host().setScreens(kTwoScreens);
  h.open();
  const Control& grip = h.tab().control(ControlId::Grip);
  Place at = Harness::centre(grip);
  h.press(h.tab(), at);
  h.moveToScreen(h.tab(), {2200, 150});  // to the right screen's top and beyond
  h.release(h.tab(), h.atScreen(h.tab(), {2200, 150}));
  const int dragged = h.tab().top();
  ASSERT_EQ(h.stored("poy"), std::to_string(dragged));
  // The right screen goes; the tab comes to the left one at the Top the drag left it at.
  h.host().setScreens({kLeft});
  h.settle(0.01);
  EXPECT_EQ(h.tab().top(), dragged);
  EXPECT_EQ(h.tab().left(), kOpenOnLeft);
}

TEST(Following, NoScreenAtAllLeavesTheTabWhereItIsUntilOneComes) {
  Harness h;
  h.host().setScreens(kTwoScreens);
  h.start();
  h.host().setScreens({});
  h.settle(0.01);
  EXPECT_EQ(h.tab().left(), kDockedOnRight);
  EXPECT_EQ(h.tab().top(), kRightTop);
  h.host().setScreens({kLeft});
  h.settle(0.01);
  EXPECT_EQ(h.tab().left(), kDockedOnLeft);
  EXPECT_EQ(h.tab().top(), 80);
}

TEST(Following, AChangeThatKeepsTheDockingScreenMovesNothing) {
  Harness h;
  h.setting("poy", "9000");
  h.host().setScreens(kTwoScreens);
  h.open();
  // The user holds the grip: an unrelated screen comes and goes under way.
  const Control& grip = h.tab().control(ControlId::Grip);
  h.press(h.tab(), Harness::centre(grip));
  h.moveToScreen(h.tab(), {2200, 700});
  const int held = h.tab().top();
  ASSERT_NE(held, 9000);
  h.host().setScreens({kLeft, kRight, area(-1024, 0, 1024, 768)});
  h.settle(0.01);
  EXPECT_EQ(h.tab().top(), held);
  EXPECT_EQ(h.tab().left(), kOpenOnRight);
}

TEST(Following, OnlyAStartedProgramWatchesAndAGoneOneNoLonger) {
  Harness h;
  h.create();
  EXPECT_FALSE(h.host().watchingScreens());
  h.start();
  EXPECT_TRUE(h.host().watchingScreens());
  h.create();  // the next run on the same host, not yet started: the last one is gone
  EXPECT_FALSE(h.host().watchingScreens());
  h.program().start();
  h.host().setScreens(kTwoScreens);
  h.settle(0.01);
  EXPECT_EQ(h.tab().left(), kDockedOnRight);
}

}  // namespace
}  // namespace perchly::test
