// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "harness.h"
#include "motion/pointer_probe.h"

namespace perchly::test {
namespace {

// Slot 2 of the open tab, under the resting pointer.
constexpr Place kOnSlotTwo{300, 1500 + 2 * 300 + 100};
// The watch looks once a tick; the virtual host ticks it every millisecond, the screen once a
// display frame. One tick and the probe's own millisecond is all the lateness allowed.
constexpr double kWithinATick = 0.002;

bool slotLooksNormal(Harness& h, int i) {
  return h.tab().control(ControlId::Slot, i).picture() == slotImage(i, false) &&
         !h.tab().control(ControlId::SlotLabel, i).underline() &&
         h.tab().control(ControlId::SlotLabel, i).textColor() == kSlotTextColor &&
         h.tab().control(ControlId::SlotLamp, i).picture() == Picture(LampPicture::Unlit);
}

bool noSlotLit(Harness& h) {
  for (int i = 0; i < 10; ++i)
    if (!slotLooksNormal(h, i)) return false;
  return true;
}

PointPx screenPixel(Harness& h, Place p) {
  return {(h.tab().left() + p.x) / kTwipsPerPixel, (h.tab().top() + p.y) / kTwipsPerPixel};
}

TEST(RestingPointer, OnAHighlightedSlotNothingWakesTheProgram) {
  Harness h;
  Program& p = h.open();
  h.move(h.tab(), kOnSlotTwo);
  ASSERT_EQ(h.tab().control(ControlId::Slot, 2).picture(), slotImage(2, true));
  h.settle(0.1);
  const Timer& watch = p.timer(TimerId::MouseoutWatch);
  const Timer& keys = p.timer(TimerId::KeyPoll);
  const std::uint64_t watchFirings = h.host().firings(watch);
  const std::uint64_t keyFirings = h.host().firings(keys);
  const std::uint64_t items = h.host().itemsRun();
  constexpr double kResting = 10;
  h.host().advance(kResting);
  EXPECT_EQ(h.host().firings(watch), watchFirings);
  EXPECT_EQ(h.host().firings(keys), keyFirings);
  // What is left (the keeper's tick) stays within two wake-ups a second.
  EXPECT_LE(h.host().itemsRun() - items, static_cast<std::uint64_t>(2 * kResting));
  EXPECT_EQ(h.tab().control(ControlId::Slot, 2).picture(), slotImage(2, true));
  EXPECT_TRUE(h.tab().control(ControlId::SlotLabel, 2).underline());
  // A move within the slot looks once more, then the watch sleeps again.
  h.move(h.tab(), {kOnSlotTwo.x + 600, kOnSlotTwo.y});
  h.settle(0.1);
  EXPECT_LE(h.host().firings(watch), watchFirings + 1);
  EXPECT_TRUE(watch.idle());
  EXPECT_EQ(h.tab().control(ControlId::Slot, 2).picture(), slotImage(2, true));
}

// Every way the pointer leaves the slots of the open tab while slot 2 is highlighted under it;
// `leave` runs at `t` and the highlight must be off within a tick of the moment the probe first
// finds the pointer off the slots.
struct LeaveCase {
  const char* name;
  std::function<void(Harness&, Program&)> leave;
};
class LeavingTheSlots : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheSlots, TakesTheHighlightOffWithinATick) {
  Harness h;
  Program& p = h.open();
  h.move(h.tab(), kOnSlotTwo);
  h.settle(0.5);
  ASSERT_EQ(h.tab().control(ControlId::Slot, 2).picture(), slotImage(2, true));
  ASSERT_TRUE(p.timer(TimerId::MouseoutWatch).idle()) << "the watch looks while the pointer rests";
  const double t = h.host().now() + 0.1;
  PointerProbe probe(h.host(), h.host());
  auto off = firstTime(h.host(), t, t + 4,
                       [&] { return !probe.isOver(h.tab(), h.tab().control(ControlId::SlotArea)); });
  auto normal = firstTime(h.host(), t, t + 4, [&] { return noSlotLit(h); });
  h.host().at(t, [&] { GetParam().leave(h, p); });
  h.settle(5);
  ASSERT_GE(*off, 0) << "the pointer never left the slots";
  ASSERT_GE(*normal, 0) << "the highlight stayed";
  EXPECT_LE(*normal - *off, kWithinATick);
  EXPECT_TRUE(noSlotLit(h));
  EXPECT_TRUE(p.timer(TimerId::MouseoutWatch).idle());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeavingTheSlots,
    ::testing::Values(
        LeaveCase{"OffTheTabToItsLeft",
                  [](Harness& h, Program&) {
                    h.moveOff(screenPixel(h, {-300, kOnSlotTwo.y}));
                  }},
        LeaveCase{"OffTheScreensEdgeAtTheRight",
                  [](Harness& h, Program&) {
                    h.moveOff(screenPixel(h, {3300, kOnSlotTwo.y}));
                  }},
        LeaveCase{"OntoTheBaseBar",
                  [](Harness& h, Program&) {
                    h.moveToScreen(h.bar(), screenPixel(h, {kOnSlotTwo.x, kFullHeight + 60}));
                  }},
        LeaveCase{"WithinTheTabOntoTheTopBar",
                  [](Harness& h, Program&) {
                    h.move(h.tab(), {1500, 1200});
                  }},
        // Keypad 1 opens slot 0: the tab closes under the resting pointer, the slots slide away.
        LeaveCase{"TheTabSlidesAwayUnderIt", [](Harness& h, Program&) { h.host().tapDigit(1); }},
        // A press on the slot holds the pointer; it is dragged off the tab and let go there.
        LeaveCase{"DraggedOffAndReleased",
                  [](Harness& h, Program&) {
                    h.press(h.tab(), kOnSlotTwo);
                    h.move(h.tab(), {-600, kOnSlotTwo.y});
                    h.release(h.tab(), {-600, kOnSlotTwo.y});
                  }},
        // A move onto slot 3 comes late, when the pointer is already off the tab: it lights
        // the slot all the same.
        LeaveCase{"AMoveThatCameLate",
                  [](Harness& h, Program&) {
                    h.moveOff(screenPixel(h, {-300, kOnSlotTwo.y}));
                    PointerInput late(h.tab());
                    late.move(kOnSlotTwo.x, kOnSlotTwo.y + 300, {}, {});
                  }}),
    CaseName<LeaveCase>);

}  // namespace
}  // namespace perchly::test
