// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "harness.h"
#include "motion/pointer_probe.h"

namespace perchly::test {
namespace {

TEST(StripClick, OpensOneSecondLaterAndAClickDuringGrowthDoesNothing) {
  Harness h;
  Program& p = h.start();
  auto growthStart = firstTime(h.host(), 0, 3, [&] { return p.timer(TimerId::Grow).enabled(); });
  h.host().at(0.0, [&] { h.click(h.tab(), ControlId::Strip); });
  h.host().at(2.35, [&] { h.click(h.tab(), ControlId::Strip); });  // while it grows
  h.settle(5);
  EXPECT_NEAR(h.changes().firstLeftChange(h.tab(), kDockedLeft), 1.0, 1e-9);
  ASSERT_LT(*growthStart, 2.35);
  EXPECT_GT(*growthStart, 2.25);
  EXPECT_EQ(h.tab().height(), kFullHeight);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(h.soundsNamed("button.wav"), 2);  // the press sounds even while it grows
  EXPECT_EQ(h.soundsNamed("min.wav"), 1);
  // The strip is still usable: the next click closes.
  h.click(h.tab(), ControlId::Strip);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

// A click is refused, and its press is silent, while an earlier click's pause and slide run:
// before the slide, during it and in the pause before the growth.
struct BusyCase {
  const char* name;
  double second;
};
class BusyStrip : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyStrip, RefusesTheSecondClickAndItsPressSound) {
  Harness h;
  Program& p = h.start();
  h.host().at(0.0, [&] { h.click(h.tab(), ControlId::Strip); });
  h.host().at(GetParam().second, [&] { h.click(h.tab(), ControlId::Strip); });
  h.settle(6);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_EQ(h.soundsNamed("button.wav"), 1);
  EXPECT_EQ(h.soundsNamed("min.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BusyStrip,
                         ::testing::Values(BusyCase{"BeforeTheSlide", 0.5}, BusyCase{"DuringTheSlide", 1.1},
                                           BusyCase{"InThePauseBeforeGrowth", 2.0}),
                         CaseName<BusyCase>);

TEST(MouseOver, PointingOpensAtOnceAndAClickOnlySounds) {
  Harness h;
  h.setting("mso", "1");
  Program& p = h.start();
  h.click(h.tab(), ControlId::Strip);
  h.settle(3);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
  EXPECT_EQ(h.soundsNamed("button.wav"), 1);

  const double t0 = h.host().now();
  h.host().at(t0, [&] { h.pointAt(h.tab(), ControlId::Strip); });
  // Refused during the slide, the pause and the growth.
  for (double t = t0 + 0.01; t < t0 + 1.45; t += 0.05)
    h.host().at(t, [&] { h.pointAt(h.tab(), ControlId::Strip); });
  h.settle(3);
  EXPECT_NEAR(h.changes().firstLeftChange(h.tab(), kDockedLeft) - t0, 0, 1e-9);
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(h.soundsNamed("min.wav"), 1);
  // Once it has grown, pointing closes it.
  h.pointAt(h.tab(), ControlId::Strip);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

TEST(AutoRetract, ClosesFifteenSecondsAfterTheGrowthStarts) {
  Harness h;
  h.setting("mso", "1");
  h.setting("atr", "1");
  Program& p = h.start();
  h.pointAt(h.tab(), ControlId::Strip);
  const double growthStart = h.host().now();
  ASSERT_TRUE(p.timer(TimerId::Grow).enabled());
  auto shrinkStart =
      firstTime(h.host(), growthStart, growthStart + 20, [&] { return p.timer(TimerId::Shrink).enabled(); });
  h.settle(20);
  EXPECT_NEAR(*shrinkStart - growthStart, 15.0, 0.0011);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
  EXPECT_FALSE(p.timer(TimerId::Retract).enabled());
}

struct RetractCase {
  const char* name;
  const char* mso;
  const char* atr;
  bool dialog;
  bool closes;
};
class Retract : public ::testing::TestWithParam<RetractCase> {};

TEST_P(Retract, TickTogglesOnlyUnderItsConditionsAndAlwaysStops) {
  const RetractCase& c = GetParam();
  Harness h;
  h.setting("mso", c.mso);
  h.setting("atr", c.atr);
  Program& p = h.start();
  h.openTab();
  ASSERT_TRUE(p.timer(TimerId::Retract).enabled());
  h.dialog().setVisible(c.dialog);
  h.settle(16);
  EXPECT_EQ(h.tab().left() == kDockedLeft, c.closes);
  EXPECT_FALSE(p.timer(TimerId::Retract).enabled());
}

INSTANTIATE_TEST_SUITE_P(Table, Retract,
                         ::testing::Values(RetractCase{"MouseoverAndRetract", "1", "1", false, true},
                                           RetractCase{"RetractNotChosen", "1", "0", false, false},
                                           RetractCase{"MouseoverOff", "0", "1", false, false},
                                           RetractCase{"DialogShows", "1", "1", true, false}),
                         CaseName<RetractCase>);

TEST(AutoRetract, AfterADragTheFifteenSecondsCountFromTheRelease) {
  Harness h;
  h.setting("mso", "1");
  h.setting("atr", "1");
  h.start();
  h.pointAt(h.tab(), ControlId::Strip);
  h.settle(5);
  const Place grip = Harness::centreOf(h.tab(), ControlId::Grip);
  h.press(h.tab(), grip);
  h.settle(20);  // a long press holds it open
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  const double release = h.host().now();
  auto shrinkStart = firstTime(h.host(), release, release + 20,
                               [&] { return h.program().timer(TimerId::Shrink).enabled(); });
  h.release(h.tab(), grip);
  h.settle(20);
  EXPECT_NEAR(*shrinkStart - release, 15.0, 0.0011);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

TEST(AutoRetract, AFiringWhileDockedOpensTheTab) {
  Harness h;
  h.setting("mso", "1");
  h.setting("atr", "1");
  h.start();
  // A release over the window's own surface starts the retraction, here above the strip.
  const Place surface{45, 0};
  ASSERT_EQ(h.tab().inputTargetAt(surface.x, surface.y), nullptr);
  h.press(h.tab(), surface);
  h.release(h.tab(), surface);
  h.settle(14.9);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
  h.settle(2);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
}

// --- the mouse-out watch ---

PointPx screenPixel(Harness& h, Place p) {
  return {(h.tab().left() + p.x) / kTwipsPerPixel, (h.tab().top() + p.y) / kTwipsPerPixel};
}

TEST(MouseoutWatch, HighlightStaysOverThePanelAndGoesWithinATick) {
  Harness h;
  Program& p = h.open();
  h.move(h.tab(), {300, 1500 + 2 * 300 + 100});  // over slot 2
  const Control& slot = h.tab().control(ControlId::Slot, 2);
  const Control& label = h.tab().control(ControlId::SlotLabel, 2);
  const Control& lamp = h.tab().control(ControlId::SlotLamp, 2);
  ASSERT_EQ(slot.picture(), slotImage(2, true));
  EXPECT_FALSE(p.timer(TimerId::MouseoutWatch).idle());
  h.settle(0.5);
  EXPECT_EQ(slot.picture(), slotImage(2, true));
  // The panel's edges count as inside: (180, 1485) to (2670, 4500) from the window's corner.
  // The pointer has left the tab's windows (where the outline is cut away, say), so no move
  // reaches a control and only the watch's probe can tell.
  h.moveOff(screenPixel(h, {2670, 4500}));
  h.settle(0.1);
  EXPECT_EQ(slot.picture(), slotImage(2, true));
  h.moveOff(screenPixel(h, {2700, 4500}));
  h.settle(0.001);
  EXPECT_EQ(slot.picture(), slotImage(2, false));
  EXPECT_FALSE(label.underline());
  EXPECT_EQ(label.textColor(), kSlotTextColor);
  EXPECT_EQ(lamp.picture(), Picture(LampPicture::Unlit));
  // Nothing left to watch: it does not wake the program.
  EXPECT_TRUE(p.timer(TimerId::MouseoutWatch).idle());
  EXPECT_TRUE(p.timer(TimerId::MouseoutWatch).enabled());
}

TEST(MouseoutWatch, RestoredPictureGetsItsLabelAndLampBackOnTheNextTick) {
  Harness h;
  h.open();
  h.pointAt(h.tab(), ControlId::Slot, 0);
  h.pointAt(h.tab(), ControlId::Grip);  // gives the slot its picture back
  const Control& label = h.tab().control(ControlId::SlotLabel, 0);
  EXPECT_EQ(h.tab().control(ControlId::Slot, 0).picture(), slotImage(0, false));
  EXPECT_TRUE(label.underline());
  h.settle(0.001);
  EXPECT_FALSE(label.underline());
  EXPECT_EQ(h.tab().control(ControlId::SlotLamp, 0).picture(), Picture(LampPicture::Unlit));
}

TEST(MouseoutWatch, DockedIdleProgramHasNoFastTimerRunning) {
  Harness h;
  Program& p = h.start();
  const std::uint64_t before = h.host().itemsRun();
  h.settle(30);
  // Only the keeper may tick, once a second (the update check's first attempt comes after a
  // minute).
  EXPECT_LE(h.host().itemsRun() - before, 30u);
  for (TimerId id : {TimerId::MouseoutWatch, TimerId::KeyPoll, TimerId::KeyReset}) {
    EXPECT_TRUE(p.timer(id).idle()) << p.timer(id).name();
    EXPECT_TRUE(p.timer(id).enabled()) << p.timer(id).name();
  }
}

TEST(PointerProbe, EdgesCountAsInsideAndFractionsAreKept) {
  VirtualHost host;
  Window w("w", "w");
  w.setGeometry(1500, 1500, 3000, 3000);
  ControlDesign design;
  design.left = 150;
  design.top = 150;
  design.width = 300;
  design.height = 300;
  const Control& c = w.add(design);
  PointerProbe probe(host, host);
  host.setPointer(110, 110);  // the near corner
  EXPECT_TRUE(probe.isOver(w, c));
  host.setPointer(109, 115);
  EXPECT_FALSE(probe.isOver(w, c));
  host.setPointer(130, 130);  // the far corner
  EXPECT_TRUE(probe.isOver(w, c));
  host.setPointer(131, 130);
  EXPECT_FALSE(probe.isOver(w, c));
  host.setPointer(130, 131);
  EXPECT_FALSE(probe.isOver(w, c));
  // A place that is no whole pixel: the left edge lies between pixels 110 and 111.
  w.setGeometry(1507, 1500, 3000, 3000);
  host.setPointer(110, 110);
  EXPECT_FALSE(probe.isOver(w, c));
  host.setPointer(111, 110);
  EXPECT_TRUE(probe.isOver(w, c));
  host.setPointer(130, 110);
  EXPECT_TRUE(probe.isOver(w, c));
  host.setPointer(131, 110);
  EXPECT_FALSE(probe.isOver(w, c));
}

}  // namespace
}  // namespace perchly::test
