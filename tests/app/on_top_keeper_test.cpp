// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "harness.h"

namespace perchly::test {
namespace {

int readsOf(const Harness& h, const std::string& name, std::size_t from) {
  int n = 0;
  for (std::size_t i = from; i < h.host().settingsCalls.size(); ++i) {
    const SettingsCall& c = h.host().settingsCalls[i];
    if (c.op == SettingsOp::Read)
      for (const SettingText& v : c.values) n += v.name == name;
  }
  return n;
}

struct KeeperCase {
  const char* name;
  const char* stayOnTop;
  int screenWidth;           // the screen's width after the start
  int height;                // what something outside made of the tab's height
  std::optional<int> poy;    // stored meanwhile by another run; nothing: removed
  int left, top, newHeight;  // the tab after the next second
};
class Keeper : public ::testing::TestWithParam<KeeperCase> {};

TEST_P(Keeper, DocksATabPastTheRightEdgeAgainAndKeepsItsClosedHeight) {
  const KeeperCase& c = GetParam();
  Harness h;
  h.setting("ont", c.stayOnTop);
  h.setting("poy", "500");
  h.start();
  ASSERT_EQ(h.tab().top(), 500);
  h.host().screenInfo.widthTwips = c.screenWidth;
  h.tab().setHeight(c.height);
  if (c.poy)
    h.setting("poy", std::to_string(*c.poy));
  else
    h.host().settingsStore.erase("poy");
  const std::size_t calls = h.host().settingsCalls.size();
  h.settle(1.0);
  EXPECT_EQ(h.tab().left(), c.left);
  EXPECT_EQ(h.tab().top(), c.top);
  EXPECT_EQ(h.tab().height(), c.newHeight);
  EXPECT_EQ(h.bar().left(), kDockedLeft);  // the base bar stays where it was
  const bool redocked = c.left != kDockedLeft;
  EXPECT_EQ(readsOf(h, "poy", calls), redocked ? 1 : 0);
  EXPECT_EQ(h.tab().onTop(), std::string(c.stayOnTop) == "1");
  EXPECT_EQ(h.bar().onTop(), std::string(c.stayOnTop) == "1");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Keeper,
    ::testing::Values(
        KeeperCase{"NarrowerScreen", "1", 15360, 1200, 700, 15360 - 90, 700, 1200},
        KeeperCase{"NarrowerScreenNothingStored", "1", 15360, 1200, std::nullopt, 15360 - 90, 500, 1200},
        // Left 19109 is not past an edge at 19109.
        KeeperCase{"LeftAtTheEdge", "1", kDockedLeft, 1200, 700, kDockedLeft, 500, 1200},
        KeeperCase{"OnePastTheEdge", "1", kDockedLeft - 1, 1200, 700, kDockedLeft - 1 - 90, 700, 1200},
        KeeperCase{"Squeezed", "1", 19200, 600, 700, kDockedLeft, 500, 1200},
        KeeperCase{"OneShort", "1", 19200, 1199, 700, kDockedLeft, 500, 1200},
        KeeperCase{"Taller", "1", 19200, 3000, 700, kDockedLeft, 500, 3000},
        KeeperCase{"OffLeavesItAll", "0", 15360, 600, 700, kDockedLeft, 500, 600}),
    CaseName<KeeperCase>);

TEST(OnTopKeeper, TicksEverySecondOnlyWhileOn) {
  for (const char* stayOnTop : {"0", "1"}) {
    SCOPED_TRACE(stayOnTop);
    Harness h;
    h.setting("ont", stayOnTop);
    Program& p = h.start();
    const double t0 = h.host().now();
    h.changes().clear();
    h.settle(3.5);
    int tabOnTop = 0, barOnTop = 0;
    for (const SeenChange& s : h.changes().seen()) {
      if (s.what != Change::OnTop) continue;
      tabOnTop += s.window == &h.tab();
      barOnTop += s.window == &h.bar();
    }
    const bool on = std::string(stayOnTop) == "1";
    EXPECT_EQ(tabOnTop, on ? 3 : 0);
    EXPECT_EQ(barOnTop, on ? 3 : 0);
    EXPECT_EQ(p.timer(TimerId::OnTop).running(), on);
    EXPECT_EQ(h.tab().onTop(), on);
    if (on) {
      ASSERT_TRUE(h.host().dueTime(p.timer(TimerId::OnTop)));
      EXPECT_NEAR(*h.host().dueTime(p.timer(TimerId::OnTop)), t0 + 4, 1e-9);
    }
  }
}

// Another window stays above: the keeper puts the tab back within a second.
TEST(OnTopKeeper, TheWindowsComeBackOnTopAtTheNextTick) {
  Harness h;
  h.setting("ont", "1");
  h.start();
  h.settle(0.2);
  h.tab().setOnTop(false);  // what the window manager reports when a rival covers it
  h.bar().setOnTop(false);
  auto back = firstTime(h.host(), h.host().now(), h.host().now() + 2,
                        [&] { return h.tab().onTop() && h.bar().onTop(); });
  h.settle(2);
  EXPECT_NEAR(*back, 1.0, 0.0015);
}

}  // namespace
}  // namespace perchly::test
