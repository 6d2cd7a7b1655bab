#include <gtest/gtest.h>

#include "harness.h"

namespace perchly::test {
namespace {

constexpr int kDockedLeft = 19200 - 91;
constexpr int kOpenLeft = kDockedLeft - 81 * 37 - 20;

Control& strip(Perchly& app) { return app.frmMain.control("imgMousover"); }
void stripEvent(Harness& h, double t, MouseEvent e) {
  h.host.at(t, [&h, e] { h.app->mouse(h.app->frmMain, &strip(*h.app), e, {}); });
}
int soundsNamed(Harness& h, const std::string& name) {
  int n = 0;
  for (const auto& s : h.host.sounds) n += s.text.ends_with(name);
  return n;
}

TEST(StripClick, OpensOneSecondLaterAndAClickDuringGrowthDoesNothing) {
  Harness h;
  Perchly& app = h.start();
  stripEvent(h, 0.0, MouseEvent::Down);
  stripEvent(h, 0.0, MouseEvent::Click);
  auto slideStart = firstTime(h.host, 0, 2, [&] { return app.frmMain.left() != kDockedLeft; });
  auto growthStart = firstTime(h.host, 0, 3, [&] { return app.tmrGrow.enabled(); });
  bool busyInPause = false;
  h.host.at(0.99, [&] { busyInPause = app.toggleBusy; });
  h.host.at(2.35, [&] { h.app->mouse(h.app->frmMain, &strip(*h.app), MouseEvent::Click, {}); });
  h.settle(5);
  EXPECT_NEAR(*slideStart, 1.0, 0.002);
  EXPECT_TRUE(busyInPause);
  ASSERT_LT(*growthStart, 2.35);
  EXPECT_GT(*growthStart, 2.25);
  EXPECT_FALSE(app.toggleBusy);
  EXPECT_EQ(app.frmMain.height(), 4515);
  EXPECT_EQ(app.frmMain.left(), kOpenLeft);
  EXPECT_EQ(soundsNamed(h, "button.wav"), 1);
  // The strip is still usable: the next click closes.
  stripEvent(h, h.host.now(), MouseEvent::Click);
  h.settle(4);
  EXPECT_EQ(app.frmMain.left(), kDockedLeft);
}

TEST(StripClick, SecondClickDuringThePauseIsRefusedByTheBusyGuard) {
  Harness h;
  Perchly& app = h.start();
  stripEvent(h, 0.0, MouseEvent::Click);
  stripEvent(h, 0.5, MouseEvent::Down);
  stripEvent(h, 0.5, MouseEvent::Click);
  h.settle(5);
  EXPECT_EQ(app.frmMain.left(), kOpenLeft);
  EXPECT_EQ(soundsNamed(h, "button.wav"), 0);  // the press sound waits for the guard too
}

TEST(MouseOver, PointingOpensAtOnceAndAClickOnlySounds) {
  Harness h;
  h.setting("mso", "1");
  Perchly& app = h.start();
  stripEvent(h, 0.0, MouseEvent::Down);
  stripEvent(h, 0.0, MouseEvent::Click);
  h.settle(3);
  EXPECT_EQ(app.frmMain.left(), kDockedLeft);
  EXPECT_EQ(soundsNamed(h, "button.wav"), 1);

  double t0 = h.host.now();
  auto slideStart = firstTime(h.host, t0, t0 + 1, [&] { return app.frmMain.left() != kDockedLeft; });
  stripEvent(h, t0, MouseEvent::Move);
  for (double t = t0 + 0.01; t < t0 + 1.5; t += 0.05) stripEvent(h, t, MouseEvent::Move);  // refused
  h.settle(3);
  EXPECT_NEAR(*slideStart - t0, 0, 0.0011);
  EXPECT_EQ(app.panelOpen, 1);
  EXPECT_EQ(app.frmMain.left(), kOpenLeft);
  EXPECT_EQ(soundsNamed(h, "min.wav"), 1);
}

TEST(AutoRetract, ClosesFifteenSecondsAfterTheGrowthStarts) {
  Harness h;
  h.setting("mso", "1");
  h.setting("atr", "1");
  Perchly& app = h.start();
  app.imgMousoverMove();
  double growthStart = h.host.now();
  ASSERT_TRUE(app.tmrGrow.enabled());
  auto shrinkStart =
      firstTime(h.host, growthStart, growthStart + 20, [&] { return app.tmrShrink.enabled(); });
  h.settle(20);
  EXPECT_NEAR(*shrinkStart - growthStart, 15.0, 0.0011);
  EXPECT_EQ(app.frmMain.left(), kDockedLeft);
  EXPECT_FALSE(app.TimerRetract.enabled());
}

struct RetractCase {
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
  Perchly& app = h.start();
  app.animation();
  h.settle(1);
  ASSERT_EQ(app.panelOpen, 1);
  app.frmInput.setVisible(c.dialog);
  h.settle(16);
  EXPECT_EQ(app.frmMain.left() == kDockedLeft, c.closes);
  EXPECT_FALSE(app.TimerRetract.enabled());
}

INSTANTIATE_TEST_SUITE_P(Table, Retract,
                         ::testing::Values(RetractCase{"1", "1", false, true},
                                           RetractCase{"1", "0", false, false},
                                           RetractCase{"0", "1", false, false},
                                           RetractCase{"1", "1", true, false}));

TEST(AutoRetract, AfterADragTheFifteenSecondsCountFromTheRelease) {
  Harness h;
  h.setting("mso", "1");
  h.setting("atr", "1");
  Perchly& app = h.start();
  app.imgMousoverMove();
  h.settle(5);
  app.mouse(app.frmMain, &app.imgDrag(), MouseEvent::Down, {});
  h.settle(20);  // a long press holds it open
  EXPECT_EQ(app.frmMain.left(), kOpenLeft);
  double release = h.host.now();
  auto shrinkStart = firstTime(h.host, release, release + 20, [&] { return app.tmrShrink.enabled(); });
  app.mouse(app.frmMain, &app.imgDrag(), MouseEvent::Up, {});
  h.settle(20);
  EXPECT_NEAR(*shrinkStart - release, 15.0, 0.0011);
}

TEST(AutoRetract, AFiringWhileDockedOpensTheTab) {
  Harness h;
  h.setting("mso", "1");
  h.setting("atr", "1");
  Perchly& app = h.start();
  app.mouse(app.frmMain, nullptr, MouseEvent::Up, {});  // a release over the window starts it
  h.settle(17);
  EXPECT_EQ(app.frmMain.left(), kOpenLeft);
}

// --- the mouse-out watch ---

struct WatchHarness : Harness {
  // Pointer at a place given in twips of the tab window.
  void pointAt(int xTwips, int yTwips) {
    host.setPointer((app->frmMain.left() + xTwips) / 15, (app->frmMain.top() + yTwips) / 15);
  }
};

TEST(MouseoutWatch, HighlightStaysOverThePanelAndGoesWithinATick) {
  WatchHarness h;
  Perchly& app = h.open();
  h.pointAt(300, 1500 + 2 * 300 + 100);
  app.hoverSlot(2);
  EXPECT_FALSE(app.tmrMouseout.idle());
  h.host.advance(0.5);
  EXPECT_EQ(app.picLink(2).picture.list, ImageList::LinkMouseover);
  // The panel's edges count as inside: (180, 1485) to (2670, 4500) from the window's corner.
  h.pointAt(2670, 4500);
  h.host.advance(0.1);
  EXPECT_EQ(app.picLink(2).picture.list, ImageList::LinkMouseover);
  h.pointAt(2700, 4500);
  h.host.advance(0.001);
  EXPECT_EQ(app.picLink(2).picture, (Picture{ImageList::Link, 3}));
  EXPECT_FALSE(app.lblLink(2).underline);
  EXPECT_EQ(app.lblLink(2).textColor, kSlotTextColor);
  EXPECT_EQ(app.picLinkLight(2).picture.index, 1);
  EXPECT_TRUE(app.tmrMouseout.idle());  // nothing left to watch: it does not wake the program
  EXPECT_TRUE(app.tmrMouseout.enabled());
}

TEST(MouseoutWatch, RestoredPictureGetsItsLabelAndLightBackOnTheNextTick) {
  WatchHarness h;
  Perchly& app = h.open();
  h.pointAt(300, 1600);
  app.hoverSlot(0);
  app.restoreSlotPicture();
  EXPECT_TRUE(app.lblLink(0).underline);
  h.host.advance(0.001);
  EXPECT_FALSE(app.lblLink(0).underline);
  EXPECT_EQ(app.picLinkLight(0).picture.index, 1);
}

TEST(MouseoutWatch, DockedIdleProgramHasNoFastTimerRunning) {
  Harness h;
  Perchly& app = h.start();
  std::uint64_t before = h.host.itemsRun();
  h.host.advance(30);
  // Only the keeper may tick, once a second.
  EXPECT_LE(h.host.itemsRun() - before, 30u);
  EXPECT_TRUE(app.tmrMouseout.idle());
  EXPECT_TRUE(app.tmrKey.idle());
  EXPECT_TRUE(app.tmrResetKey.idle());
  EXPECT_TRUE(app.tmrResetKey.enabled());
}

TEST(ClsMouseOver, BorderedHostsShiftTheRectangle) {
  VirtualHost host;
  Window w("w", "w");
  w.setGeometry(1500, 1500, 3000, 3000);
  Control box;
  box.setBounds(150, 150, 300, 300);
  Control& c = w.add(box);
  ClsMouseOver m(host, host);
  host.setPointer(110, 110);
  EXPECT_TRUE(m.IsMouseOver(w, c));
  host.setPointer(130, 130);  // the far edges are inside too
  EXPECT_TRUE(m.IsMouseOver(w, c));
  host.setPointer(131, 130);
  EXPECT_FALSE(m.IsMouseOver(w, c));
  m.SetBorderStyle(2);
  host.setPointer(113, 132);
  EXPECT_TRUE(m.IsMouseOver(w, c));
  host.setPointer(112, 131);
  EXPECT_FALSE(m.IsMouseOver(w, c));
}

}  // namespace
}  // namespace perchly::test
