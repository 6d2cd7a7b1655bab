// SPDX-License-Identifier: MIT
// What a click is, and what a second click does while the first one's action runs.

#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace perchly::test {
namespace {

bool docked(Harness& h) {
  return h.tab().left() == kDockedLeft && h.tab().height() == kClosedHeight && !h.program().slide().isOut();
}

// --- a slot's action holds off other clicks ---

// A second after the click the tab shrinks and slides in; a second after that the address opens.
constexpr double kDockedBeforeTheAddress = 3.0;

// The second click comes during the slot's first pause, or after the tab has docked and before
// the address opens.
enum class When : std::uint8_t { FirstPause, Docked };
struct SecondClick {
  const char* name;
  bool onBar;  // on the base bar, else on the tab
  ControlId target;
  int index;
  When when;
};
class DuringASlotsAction : public ::testing::TestWithParam<SecondClick> {};

TEST_P(DuringASlotsAction, ASecondClickDoesNothing) {
  const SecondClick& c = GetParam();
  Harness h;
  Program& p = h.open();
  const double t0 = h.host().now();
  auto second = [&] {
    Window& w = c.onBar ? h.bar() : h.tab();
    h.click(w, c.target, c.index);
  };
  if (c.when == When::FirstPause) {
    h.host().at(t0 + 0.5, second);
  } else {
    // Docked by then, and the address not yet opened.
    h.host().at(t0 + kDockedBeforeTheAddress, [&] {
      EXPECT_TRUE(docked(h)) << "left " << h.tab().left();
      EXPECT_TRUE(h.host().urls.empty());
      second();
    });
  }
  h.click(h.tab(), ControlId::Slot, 3);
  h.settle(8);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, "https://wikipedia.org/");
  EXPECT_TRUE(docked(h)) << "left " << h.tab().left() << ", height " << h.tab().height();
  EXPECT_FALSE(h.dialog().visible());
  // Once the action has run, clicks count again.
  h.click(h.bar(), ControlId::ClickArea);
  EXPECT_TRUE(h.host().runUntil([&] { return p.slide().panelOpen(); }, 5));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DuringASlotsAction,
    ::testing::Values(SecondClick{"SameSlot", false, ControlId::Slot, 3, When::FirstPause},
                      SecondClick{"OtherSlot", false, ControlId::SlotLabel, 0, When::FirstPause},
                      SecondClick{"Lamp", false, ControlId::SlotLamp, 5, When::FirstPause},
                      SecondClick{"Strip", false, ControlId::Strip, -1, When::FirstPause},
                      SecondClick{"BaseBar", true, ControlId::ClickArea, -1, When::FirstPause},
                      SecondClick{"StripDocked", false, ControlId::Strip, -1, When::Docked},
                      SecondClick{"BaseBarDocked", true, ControlId::ClickArea, -1, When::Docked}),
    CaseName<SecondClick>);

// --- only the left button clicks ---

struct ButtonCase {
  const char* name;
  ControlId target;
  int index;
  MouseButton button;
};
class OtherButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(OtherButton, DoesNotClick) {
  const ButtonCase& c = GetParam();
  Harness h;
  Program& p = h.open();
  h.click(h.tab(), c.target, c.index, c.button);
  h.settle(5);
  EXPECT_TRUE(h.host().urls.empty()) << h.host().urls[0].text;
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_FALSE(h.dialog().visible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, OtherButton,
    ::testing::Values(ButtonCase{"RightOnHelp", ControlId::Help, -1, MouseButton::Right},
                      ButtonCase{"MiddleOnHelp", ControlId::Help, -1, MouseButton::Middle},
                      ButtonCase{"RightOnSlot", ControlId::Slot, 3, MouseButton::Right},
                      ButtonCase{"MiddleOnSlot", ControlId::Slot, 3, MouseButton::Middle},
                      ButtonCase{"RightOnLamp", ControlId::SlotLamp, 2, MouseButton::Right}),
    CaseName<ButtonCase>);

TEST(Clicks, TheLeftButtonClicksOnHelp) {
  Harness h;
  h.open();
  h.click(h.tab(), ControlId::Help);
  h.settle(2);
  ASSERT_EQ(h.host().urls.size(), 1u);
}

TEST(Clicks, ReleasingOneOfTwoHeldButtonsDoesNotClick) {
  Harness h;
  h.open();
  const Place p = Harness::reachable(h.tab(), ControlId::Help);
  h.press(h.tab(), p, MouseButton::Left);
  h.press(h.tab(), p, MouseButton::Right);
  h.release(h.tab(), p, MouseButton::Left);
  h.settle(2);
  EXPECT_TRUE(h.host().urls.empty()) << "the left button's release clicked with the right one held";
  h.release(h.tab(), p, MouseButton::Right);
  h.settle(2);
  EXPECT_TRUE(h.host().urls.empty());
}

TEST(Clicks, AControlEndsAtItsRightEdge) {
  Harness h;
  h.open();
  const Control& help = h.tab().control(ControlId::Help);
  const int y = help.windowTop() + help.height() / 2;
  const int right = help.windowLeft() + help.width();
  h.press(h.tab(), {right, y});
  h.release(h.tab(), {right, y});
  h.settle(2);
  EXPECT_TRUE(h.host().urls.empty()) << "a click one twip right of Help opened " << h.host().urls[0].text;
  h.press(h.tab(), {right - 1, y});
  h.release(h.tab(), {right - 1, y});
  h.settle(2);
  EXPECT_EQ(h.host().urls.size(), 1u) << "Help's last twip takes no click";
}

// --- the end during a click's pause ---

TEST(Clicks, EndingDuringAStripClicksPauseSlidesNothing) {
  Harness h;
  Program& p = h.open();
  const double t0 = h.host().now();
  std::size_t soundsAtTheEnd = 0;
  h.host().at(t0 + 0.5, [&] {
    EXPECT_FALSE(p.requestClose(CloseReason::SessionEnd));
    soundsAtTheEnd = h.host().sounds.size();
  });
  h.click(h.tab(), ControlId::Strip);
  EXPECT_DOUBLE_EQ(h.host().now(), t0 + 0.5);
  // Not a step of the slide in: no sound, no shrinking begun.
  EXPECT_EQ(h.host().sounds.size(), soundsAtTheEnd) << h.host().sounds.back().text;
  EXPECT_FALSE(p.timer(TimerId::Shrink).enabled());
  h.settle(5);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(h.tab().height(), kFullHeight);
}

// --- Escape waits for a click's pause as a strip click does ---

TEST(Clicks, EscapeDuringABaseBarClicksPauseDoesNothing) {
  Harness h;
  h.open();
  const double t0 = h.host().now();
  h.host().at(t0 + 0.5, [&] { Harness::pressKey(h.tab(), Key::Escape); });
  h.click(h.bar(), ControlId::ClickArea);
  h.settle(6);
  EXPECT_TRUE(docked(h)) << "left " << h.tab().left();
}

// --- keypad presses typed elsewhere ---

TEST(Clicks, KeypadDigitsTypedWhileDockedOpenNothingWhenTheTabOpens) {
  Harness h;
  h.writeLinks(kSampleLinks);
  Program& p = h.start();
  for (int digit : {1, 2, 1}) {
    h.host().tapDigit(digit);
    h.settle(0.2);
  }
  h.settle(15);
  h.click(h.bar(), ControlId::ClickArea);
  ASSERT_TRUE(h.host().runUntil([&] { return p.slide().panelOpen(); }, 5));
  h.settle(5);
  EXPECT_TRUE(h.host().urls.empty()) << h.host().urls[0].text;
  EXPECT_TRUE(p.slide().panelOpen());
  // A key pressed with the tab open still opens its slot.
  h.host().tapDigit(4);
  h.settle(5);
  EXPECT_EQ(h.host().urls.size(), 1u);
}

}  // namespace
}  // namespace perchly::test
