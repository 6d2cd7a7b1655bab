// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "harness.h"

namespace perchly::test {
namespace {

// Every millisecond of virtual time, the base bar must sit under the tab: same Left, and its
// Top 1180 below the closed tab's, 1505 below the first grown height's, height - 15 otherwise.
std::shared_ptr<int> watchBaseBar(Harness& h, double from, double to) {
  auto mismatches = std::make_shared<int>(0);
  for (double t = from; t < to; t += 0.001)
    h.host().at(t, [&h, mismatches] {
      const Window& tab = h.tab();
      const Window& bar = h.bar();
      if (bar.left() != tab.left()) ++*mismatches;
      int height = tab.height();
      int expected = height == 1200 ? 1180 : height == 1515 ? 1505 : height - 15;
      if (bar.top() - tab.top() != expected) ++*mismatches;
    });
  return mismatches;
}

std::vector<int> heightsOf(Harness& h) {
  std::vector<int> heights;
  for (const SeenChange& s : h.changes().geometry(h.tab()))
    if (heights.empty() || heights.back() != s.height) heights.push_back(s.height);
  return heights;
}

TEST(Slide, OutAndGrowThenShrinkAndBackCancelExactly) {
  Harness h;
  Program& p = h.start();
  h.changes().clear();
  auto mismatches = watchBaseBar(h, 0, 8);

  h.click(h.tab(), ControlId::Strip);  // returns once the growth has started
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_LE(h.tab().left() + h.tab().width(), kScreenWidth);  // wholly on screen
  EXPECT_TRUE(p.slide().isOut());
  EXPECT_TRUE(p.timer(TimerId::Grow).enabled());
  EXPECT_TRUE(p.timer(TimerId::Retract).enabled());
  EXPECT_FALSE(p.slide().panelOpen());
  ASSERT_TRUE(h.host().runUntil([&] { return !p.timer(TimerId::Grow).enabled(); }, 1));
  EXPECT_EQ(h.tab().height(), kFullHeight);
  EXPECT_EQ(h.bar().top(), h.tab().top() + 4500);
  EXPECT_EQ(h.bar().left(), kOpenLeft);
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_TRUE(h.tab().control(ControlId::Grip).enabled());

  h.click(h.tab(), ControlId::Strip);  // returns once the tab is back in
  EXPECT_EQ(h.tab().left(), kDockedLeft);
  EXPECT_EQ(h.tab().height(), kClosedHeight);
  EXPECT_EQ(h.bar().top(), h.tab().top() + 1180);
  EXPECT_EQ(h.bar().left(), kDockedLeft);
  EXPECT_FALSE(p.slide().isOut());
  EXPECT_FALSE(p.slide().panelOpen());
  EXPECT_FALSE(p.timer(TimerId::Retract).enabled());
  EXPECT_FALSE(p.timer(TimerId::Shrink).enabled());
  h.settle();
  EXPECT_EQ(*mismatches, 0);

  std::vector<int> expected{1200, 1515};
  for (int v = 1815; v <= 4515; v += 300) expected.push_back(v);
  for (int v = 4215; v >= 1515; v -= 300) expected.push_back(v);
  expected.push_back(1200);
  EXPECT_EQ(heightsOf(h), expected);

  // The slide has counted itself done: the next click opens again.
  h.click(h.tab(), ControlId::Strip);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
}

TEST(Slide, StepsAre37TwipsAndTheSlideIsSeen) {
  Harness h;
  h.start();
  h.changes().clear();
  h.click(h.tab(), ControlId::Strip);
  std::vector<SeenChange> moves = h.changes().geometry(h.tab());
  ASSERT_EQ(moves.size(), 82u);
  int left = kDockedLeft;
  for (std::size_t i = 0; i < 81; ++i) {
    EXPECT_EQ(left - moves[i].left, 37) << i;
    left = moves[i].left;
  }
  EXPECT_EQ(moves[80].left - moves[81].left, 20);
  EXPECT_EQ(moves[81].left, kOpenLeft);
  const double seen = moves[81].time - moves[0].time;
  EXPECT_GE(seen, 0.25);
  EXPECT_LE(seen, 0.45);
}

// With mouse-over opening on, pointing at the strip slides at once and does not look whether a
// slide runs: the slide's own re-entry count must refuse a second slide inside the first.
TEST(Slide, SecondToggleDuringTheSlideOrItsPauseIsRefused) {
  Harness h;
  h.setting("mso", "1");
  Program& p = h.start();
  h.host().at(0.05, [&] { h.pointAt(h.tab(), ControlId::Strip); });  // during the slide
  h.host().at(0.8, [&] { h.pointAt(h.tab(), ControlId::Strip); });   // in the pause before growth
  h.pointAt(h.tab(), ControlId::Strip);
  EXPECT_EQ(h.tab().left(), kOpenLeft);  // slid once
  h.settle(1);
  EXPECT_EQ(h.tab().height(), kFullHeight);
  EXPECT_EQ(h.soundsNamed("min.wav"), 1);
  EXPECT_TRUE(p.slide().panelOpen());
  // The count is back at rest: pointing again closes.
  h.pointAt(h.tab(), ControlId::Strip);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

TEST(Slide, TheTabCountsAsOutOnlyWhenTheGrowthStarts) {
  Harness h;
  Program& p = h.start();
  auto pause = onFirst(
      h.host(), 0, 3, [&] { return h.tab().left() == kOpenLeft; },
      [&] { EXPECT_FALSE(p.slide().isOut()) << "in the pause before growth"; });
  h.host().at(1.9, [&] { EXPECT_FALSE(p.slide().isOut()); });
  h.click(h.tab(), ControlId::Strip);
  ASSERT_GE(*pause, 0);
  EXPECT_TRUE(p.timer(TimerId::Grow).enabled());
  EXPECT_TRUE(p.slide().isOut());
}

struct SoundCase {
  const char* name;
  const char* sdo;
  std::vector<std::string> sounds;
};
class SlideSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SlideSounds, ComeInTheirOrderAndOnlyWithSoundOn) {
  const SoundCase& c = GetParam();
  Harness h;
  h.setting("sdo", c.sdo);
  h.start();
  h.click(h.tab(), ControlId::Strip);
  h.settle(1);
  h.click(h.tab(), ControlId::Strip);
  std::vector<std::string> names;
  for (const TimedText& s : h.host().sounds) names.push_back(s.text.substr(s.text.rfind('/') + 1));
  ASSERT_EQ(names, c.sounds);
  if (c.sounds.empty()) return;
  const auto& s = h.host().sounds;
  EXPECT_EQ(s[1].text, h.folder().path() + "/data/sounds/min.wav");
  EXPECT_NEAR(s[1].time - s[0].time, 1.0, 1e-9);  // the click's pause, then the slide
  EXPECT_GE(s[2].time - s[1].time, 1.25);         // slide, then one second
  EXPECT_NEAR(s[5].time - s[4].time, 1.0, 1e-9);  // the shrink's second, then the slide in
}

INSTANTIATE_TEST_SUITE_P(Table, SlideSounds,
                         ::testing::Values(SoundCase{"SoundOn",
                                                     "1",
                                                     {"button.wav", "min.wav", "scroll.wav", "button.wav",
                                                      "scroll.wav", "min.wav"}},
                                           SoundCase{"SoundOff", "0", {}}),
                         CaseName<SoundCase>);

TEST(Slide, GripIsOffWhileTheTabSlidesOutGrowsOrShrinks) {
  Harness h;
  Program& p = h.start();
  const Control& grip = h.tab().control(ControlId::Grip);
  auto sliding = onFirst(
      h.host(), 0, 3, [&] { return h.tab().left() != kDockedLeft; },
      [&] { EXPECT_FALSE(grip.enabled()) << "sliding out"; });
  auto pausing = onFirst(
      h.host(), 0, 3, [&] { return h.tab().left() == kOpenLeft; },
      [&] { EXPECT_TRUE(grip.enabled()) << "in the pause"; });
  auto growing = onFirst(
      h.host(), 0, 3, [&] { return h.tab().height() > kClosedHeight; },
      [&] { EXPECT_FALSE(grip.enabled()) << "growing"; });
  h.click(h.tab(), ControlId::Strip);
  h.settle(1);
  EXPECT_GE(*sliding, 0);
  EXPECT_GE(*pausing, 0);
  EXPECT_GE(*growing, 0);
  EXPECT_TRUE(grip.enabled());
  EXPECT_TRUE(p.slide().panelOpen());

  auto shrinking = onFirst(
      h.host(), h.host().now(), h.host().now() + 3, [&] { return h.tab().height() < kFullHeight; },
      [&] { EXPECT_FALSE(grip.enabled()) << "shrinking"; });
  h.click(h.tab(), ControlId::Strip);
  EXPECT_GE(*shrinking, 0);
  EXPECT_TRUE(grip.enabled());
}

// A disabled control hands the press to the window beneath: the grip cannot be taken mid-slide.
TEST(Slide, APressOnTheGripDuringTheSlideDoesNotMoveTheTab) {
  Harness h;
  h.start();
  const Place grip = h.centreOf(h.tab(), ControlId::Grip);
  auto pressed = onFirst(
      h.host(), 0, 3, [&] { return h.tab().left() < kDockedLeft - 20 * 37; },
      [&] {
        ASSERT_FALSE(h.tab().control(ControlId::Grip).enabled());
        h.press(h.tab(), grip);
        h.moveToScreen(h.tab(), {1100, 300});
      });
  h.host().at(1.2, [&] { h.moveToScreen(h.tab(), {1100, 400}); });
  h.click(h.tab(), ControlId::Strip);
  ASSERT_GE(*pressed, 0);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(h.tab().top(), kDefaultTop);
  EXPECT_EQ(h.bar().top(), kDefaultTop + 1180);
  h.moveToScreen(h.tab(), {1100, 500});  // still held, now on an enabled grip
  EXPECT_EQ(h.tab().top(), kDefaultTop);
  h.release(h.tab(), grip);
}

TEST(Slide, InputFlowsDuringTheClicksPause) {
  Harness h;
  h.start();
  h.host().at(0.5, [&] { h.click(h.bar(), ControlId::Site); });
  h.click(h.tab(), ControlId::Strip);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_DOUBLE_EQ(h.host().urls[0].time, 0.5);
}

}  // namespace
}  // namespace perchly::test
