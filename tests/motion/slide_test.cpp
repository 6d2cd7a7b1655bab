#include <gtest/gtest.h>

#include "harness.h"

namespace perchly::test {
namespace {

constexpr int kDockedLeft = 19200 - 91;
constexpr int kOpenLeft = kDockedLeft - 81 * 37 - 20;

// Records every height of the tab and checks the base bar after each step of the motion.
class MotionProbe final : public WindowSink {
 public:
  explicit MotionProbe(Perchly& app) : app_(app) {
    app.frmMain.setSink(this);
    app.frmBase.setSink(this);
  }
  void windowChanged(Window& w, Change what) override {
    if (what != Change::Geometry || &w != &app_.frmMain) return;
    if (heights.empty() || heights.back() != w.height()) heights.push_back(w.height());
    lefts.push_back(w.left());
  }
  void controlChanged(Control&, Change) override {}
  std::vector<int> heights;
  std::vector<int> lefts;

 private:
  Perchly& app_;
};

// Every millisecond of virtual time, the base bar must sit under the tab.
void watchBaseBar(Harness& h, double from, double to, int& mismatches) {
  for (double t = from; t < to; t += 0.001)
    h.host.at(t, [&h, &mismatches] {
      Perchly& a = *h.app;
      if (a.frmBase.left() != a.frmMain.left()) ++mismatches;
      int offset = a.frmBase.top() - a.frmMain.top();
      int height = a.frmMain.height();
      int expected = height == 1200 ? 1180 : height == 1515 ? 1505 : height - 15;
      if (offset != expected) ++mismatches;
    });
}

TEST(Slide, OutAndGrowThenShrinkAndBackCancelExactly) {
  Harness h;
  Perchly& app = h.start();
  MotionProbe probe(app);
  int mismatches = 0;
  watchBaseBar(h, 0, 6, mismatches);

  app.animation();
  EXPECT_EQ(app.frmMain.left(), kOpenLeft);
  EXPECT_LE(app.frmMain.left() + app.frmMain.width(), 19200);  // wholly on screen
  EXPECT_EQ(app.extended, kTrue);
  EXPECT_TRUE(app.tmrGrow.enabled());
  EXPECT_TRUE(app.TimerRetract.enabled());
  EXPECT_EQ(app.panelOpen, 0);
  h.host.runUntil([&] { return !app.tmrGrow.enabled(); }, 1);
  EXPECT_EQ(app.frmMain.height(), 4515);
  EXPECT_EQ(app.frmBase.top(), app.frmMain.top() + 4500);
  EXPECT_EQ(app.panelOpen, 1);
  EXPECT_TRUE(app.imgDrag().enabled);

  app.animation();
  EXPECT_EQ(app.frmMain.left(), kDockedLeft);
  EXPECT_EQ(app.frmMain.height(), 1200);
  EXPECT_EQ(app.frmBase.top(), app.frmMain.top() + 1180);
  EXPECT_EQ(app.extended, kFalse);
  EXPECT_EQ(app.panelOpen, 0);
  EXPECT_FALSE(app.TimerRetract.enabled());
  EXPECT_EQ(app.once, 0);
  h.settle();
  EXPECT_EQ(mismatches, 0);

  std::vector<int> expected{1200, 1515};
  for (int v = 1815; v <= 4515; v += 300) expected.push_back(v);
  for (int v = 4215; v >= 1515; v -= 300) expected.push_back(v);
  expected.push_back(1200);
  EXPECT_EQ(probe.heights, expected);
}

TEST(Slide, StepsAre37TwipsAndTheSlideIsSeen) {
  Harness h;
  Perchly& app = h.start();
  MotionProbe probe(app);
  double t0 = h.host.now();
  double slideEnd = 0;
  // The slide ends when the tab reaches its open Left; the pause follows.
  for (double t = t0; t < t0 + 1; t += 0.001)
    h.host.at(t, [&] {
      if (slideEnd == 0 && app.frmMain.left() == kOpenLeft) slideEnd = h.host.now();
    });
  app.animation();
  ASSERT_EQ(probe.lefts.size(), 82u);
  for (std::size_t i = 0; i + 1 < 81; ++i) EXPECT_EQ(probe.lefts[i] - probe.lefts[i + 1], 37) << i;
  EXPECT_EQ(probe.lefts[80] - probe.lefts[81], 20);
  EXPECT_GE(slideEnd - t0, 0.25);
  EXPECT_LE(slideEnd - t0, 0.45);
}

TEST(Slide, SecondCallWhileSlidingIsRefused) {
  Harness h;
  Perchly& app = h.start();
  int calls = 0;
  h.host.at(0.05, [&] {
    app.animation();
    ++calls;
  });
  h.host.at(0.8, [&] {
    app.animation();
    ++calls;
  });  // in the pause before growth
  app.animation();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(app.frmMain.left(), kOpenLeft);  // slid once
  EXPECT_EQ(app.once, 0);
  h.settle(1);
  EXPECT_EQ(app.frmMain.height(), 4515);
  int slides = 0;
  for (const auto& s : h.host.sounds) slides += s.text.ends_with("/data/sounds/min.wav");
  EXPECT_EQ(slides, 1);
}

TEST(Slide, ExtendedTurnsTrueOnlyWhenTheGrowthStarts) {
  Harness h;
  Perchly& app = h.start();
  std::int16_t extendedDuringPause = 99;
  h.host.at(0.9, [&] { extendedDuringPause = app.extended; });
  app.animation();
  EXPECT_EQ(extendedDuringPause, kFalse);
}

TEST(Slide, SoundsComeInTheirOrderAndOnlyWithSoundOn) {
  for (const char* sdo : {"1", "0"}) {
    Harness h;
    h.setting("sdo", sdo);
    Perchly& app = h.start();
    app.animation();
    h.settle(1);
    app.animation();
    std::vector<std::string> names;
    for (const auto& s : h.host.sounds) names.push_back(s.text.substr(s.text.rfind('/') + 1));
    if (std::string(sdo) == "1") {
      ASSERT_EQ(names, (std::vector<std::string>{"min.wav", "scroll.wav", "scroll.wav", "min.wav"}));
      EXPECT_EQ(h.host.sounds[0].text, h.folder.path() + "/data/sounds/min.wav");
      EXPECT_GE(h.host.sounds[1].time - h.host.sounds[0].time, 1.25);  // slide, then one second
      EXPECT_NEAR(h.host.sounds[3].time - h.host.sounds[2].time, 1.0, 1e-9);
    } else {
      EXPECT_TRUE(names.empty());
    }
  }
}

TEST(Slide, DragHandleIsOffWhileMoving) {
  Harness h;
  Perchly& app = h.start();
  bool offDuringSlide = false, offDuringGrowth = false;
  h.host.at(0.1, [&] { offDuringSlide = !app.imgDrag().enabled; });
  app.animation();
  h.host.advance(0.05);
  offDuringGrowth = !app.imgDrag().enabled;
  h.settle(1);
  EXPECT_TRUE(offDuringSlide);
  EXPECT_TRUE(offDuringGrowth);
  EXPECT_TRUE(app.imgDrag().enabled);
}

TEST(Wait, WaitSecondsKeepsEventsFlowing) {
  Harness h;
  Perchly& app = h.start();
  bool ran = false;
  h.host.at(0.5, [&] { ran = true; });
  double t0 = h.host.now();
  app.waitSeconds(1);
  EXPECT_TRUE(ran);
  EXPECT_NEAR(h.host.now() - t0, 1.0, 1e-9);
}

}  // namespace
}  // namespace perchly::test
