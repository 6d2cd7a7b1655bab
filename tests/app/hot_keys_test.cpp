// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace perchly::test {
namespace {

// The reset re-arms the keys every five seconds, counted from the start.
constexpr double kResetPeriod = 5.0;
// Keys are looked at every 50 ms.
constexpr double kPollPeriod = 0.05;

// Slot i of page 0 opens http://s<i>.example/; `empty` lists the slots left empty.
std::string pageZero(const std::vector<int>& empty = {}) {
  std::string text = "[0]\r\n";
  for (int i = 0; i < 10; ++i) {
    bool skip = false;
    for (int e : empty) skip = skip || e == i;
    if (skip) continue;
    const std::string n = std::to_string(i);
    text += "name" + n + "=S" + n + "\r\nurl" + n + "=http://s" + n + ".example/\r\n";
  }
  return text;
}
std::string addressOf(int slot) { return "http://s" + std::to_string(slot) + ".example/"; }

std::vector<std::string> opened(const Harness& h) {
  std::vector<std::string> out;
  for (const TimedText& u : h.host().urls) out.push_back(u.text);
  return out;
}

// The times of the click sounds from `from` on: each slot opened by a key starts with one.
std::vector<double> clicksSince(const Harness& h, double from) {
  std::vector<double> out;
  for (const TimedText& s : h.host().sounds)
    if (s.time >= from && s.text.ends_with("/button.wav")) out.push_back(s.time);
  return out;
}

TEST(HotKeys, NothingWhileTheTabIsClosedOrMoving) {
  Harness h;
  h.writeLinks(pageZero());
  Program& p = h.start();
  h.host().holdDigit(3, true);
  h.settle(12);
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_TRUE(h.host().keypadQueries.empty());
  EXPECT_TRUE(p.timer(TimerId::KeyPoll).idle());
  EXPECT_FALSE(p.timer(TimerId::KeyPoll).running());

  // While the tab slides out and grows nothing is asked; once it is open the held key counts.
  auto open = firstTime(h.host(), h.host().now(), h.host().now() + 15, [&] { return p.slide().panelOpen(); });
  auto asked = firstTime(h.host(), h.host().now(), h.host().now() + 15,
                         [&] { return !h.host().keypadQueries.empty(); });
  h.click(h.bar(), ControlId::ClickArea);
  h.settle(10);
  ASSERT_GE(*open, 0);
  EXPECT_GE(*asked, *open);
  EXPECT_LE(*asked, *open + kPollPeriod + 0.001);
  EXPECT_EQ(opened(h), std::vector<std::string>{addressOf(2)});
  // The slot closed the tab: the poll sleeps again.
  EXPECT_FALSE(p.slide().panelOpen());
  EXPECT_TRUE(p.timer(TimerId::KeyPoll).idle());
  const std::size_t queries = h.host().keypadQueries.size();
  h.settle(10);
  EXPECT_EQ(h.host().keypadQueries.size(), queries);
  EXPECT_EQ(h.host().urls.size(), 1u);
}

// Keypad 3 held from t = 3 s: slot 2 opens, and the tab closes. Opened again, the still-held key
// waits for the reset at 10 s. With `armedBefore` an empty slot's key already woke the reset,
// which then ticks at 5 s, inside the slot's action: the key fired is noted only after the
// action, so that tick does not re-arm it.
struct HeldCase {
  const char* name;
  bool armedBefore;
};
class HeldKey : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldKey, OpensItsSlotOnceAndAgainOnlyAfterTheReset) {
  Harness h;
  h.writeLinks(pageZero({7}));
  Program& p = h.start();
  h.openTab();
  ASSERT_LT(h.host().now(), 2.6);
  if (GetParam().armedBefore) h.host().at(2.6, [&] { h.host().tapDigit(8); });
  h.host().at(3.0, [&] { h.host().holdDigit(3, true); });
  ASSERT_TRUE(h.host().runUntil([&] { return !h.host().urls.empty(); }, 6));
  EXPECT_EQ(opened(h), std::vector<std::string>{addressOf(2)});
  ASSERT_EQ(clicksSince(h, 3.0).size(), 1u);
  EXPECT_NEAR(clicksSince(h, 3.0)[0], 3.0, kPollPeriod);

  h.openTab();
  const double reopened = h.host().now();
  ASSERT_LT(reopened, 2 * kResetPeriod - 0.5);
  h.host().advance(2 * kResetPeriod - h.host().now() - 0.001);
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_EQ(h.host().urls.size(), 1u);
  h.settle(6);
  EXPECT_EQ(opened(h), (std::vector<std::string>{addressOf(2), addressOf(2)}));
  const std::vector<double> clicks = clicksSince(h, reopened);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_GE(clicks[0], 2 * kResetPeriod);
  EXPECT_LE(clicks[0], 2 * kResetPeriod + kPollPeriod);
}

INSTANTIATE_TEST_SUITE_P(Table, HeldKey,
                         ::testing::Values(HeldCase{"ResetAsleep", false},
                                           HeldCase{"ResetTicksInTheAction", true}),
                         CaseName<HeldCase>);

// Keypad 3 is held at `keyAt` while slot 2 of the page shown is empty: it counts as fired all
// the same. Half a second later page 1, where slot 2 is filled, is chosen; the held key opens it
// at the reset's next tick, which keeps the five-second phase it has had since the start.
struct PhaseCase {
  const char* name;
  double keyAt;
  double resetAt;
};
class ResetPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(ResetPhase, AnEmptySlotsKeyCountsAsFiredUntilTheResetWhichKeepsItsPhase) {
  const PhaseCase& c = GetParam();
  Harness h;
  h.writeLinks(
      "[0]\r\nname0=Zero\r\nurl0=http://zero.example/\r\n[1]\r\nname2=Two\r\nurl2=http://two.example/\r\n");
  Program& p = h.start();
  h.openTab();
  h.host().at(c.keyAt, [&] { h.host().holdDigit(3, true); });
  h.host().at(c.keyAt + 0.5, [&] { h.click(h.tab(), ControlId::ModeButton, 1); });
  h.host().advance(c.resetAt - h.host().now() - 0.001);
  ASSERT_EQ(h.tab().control(ControlId::SlotLabel, 2).caption(), "Two");
  ASSERT_TRUE(p.slide().panelOpen());
  EXPECT_TRUE(clicksSince(h, c.keyAt + 0.6).empty());
  h.settle(5);
  EXPECT_EQ(opened(h), std::vector<std::string>{"http://two.example/"});
  const std::vector<double> clicks = clicksSince(h, c.keyAt + 0.6);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_GE(clicks[0], c.resetAt);
  EXPECT_LE(clicks[0], c.resetAt + kPollPeriod);
}

INSTANTIATE_TEST_SUITE_P(Table, ResetPhase,
                         ::testing::Values(PhaseCase{"KeyAt3s2", 3.2, 5.0}, PhaseCase{"KeyAt7s", 7.0, 10.0},
                                           PhaseCase{"KeyAt9s", 9.0, 10.0},
                                           PhaseCase{"KeyAt12s4", 12.4, 15.0}),
                         CaseName<PhaseCase>);

struct KeysCase {
  const char* name;
  std::vector<int> digits;
  int slot;
};
class KeysTogether : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeysTogether, TheLastInTheOrderOneToNineThenZeroWins) {
  const KeysCase& c = GetParam();
  Harness h;
  h.writeLinks(pageZero());
  h.start();
  h.openTab();
  h.host().at(3.0, [&] {
    for (int d : c.digits) h.host().holdDigit(d, true);
  });
  h.settle(5);
  EXPECT_EQ(opened(h), std::vector<std::string>{addressOf(c.slot)});
}

INSTANTIATE_TEST_SUITE_P(Table, KeysTogether,
                         ::testing::Values(KeysCase{"FourAlone", {4}, 3}, KeysCase{"OneAndZero", {1, 0}, 9},
                                           KeysCase{"ZeroAndOne", {0, 1}, 9},
                                           KeysCase{"ThreeAndSeven", {3, 7}, 6},
                                           KeysCase{"NineAndTwo", {9, 2}, 8},
                                           KeysCase{"AllTen", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9},
                                           KeysCase{"OneToNine", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 8}),
                         CaseName<KeysCase>);

// The slot's action waits about two seconds; no poll runs inside it. A key pressed meanwhile
// counts at the first poll after it, once the tab is open again.
TEST(HotKeys, PollsDoNotNestDuringTheSlotsAction) {
  Harness h;
  h.writeLinks(pageZero());
  h.start();
  h.openTab();
  h.host().at(3.0, [&] { h.host().holdDigit(3, true); });
  std::size_t queries = 0;
  h.host().at(3.2, [&] {
    h.host().holdDigit(3, false);
    h.host().holdDigit(5, true);
    queries = h.host().keypadQueries.size();
  });
  ASSERT_TRUE(h.host().runUntil([&] { return !h.host().urls.empty(); }, 6));
  EXPECT_EQ(h.host().keypadQueries.size(), queries);
  EXPECT_EQ(opened(h), std::vector<std::string>{addressOf(2)});
  h.settle(0.5);
  EXPECT_EQ(h.host().keypadQueries.size(), queries);
  h.openTab();
  const double open = h.host().now();
  h.settle(5);
  h.host().holdDigit(5, false);
  EXPECT_EQ(opened(h), (std::vector<std::string>{addressOf(2), addressOf(4)}));
  const std::vector<double> clicks = clicksSince(h, open);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_LE(clicks[0], open + kPollPeriod);
}

// The poll runs every 50 ms from the start; while no key is touched it sleeps, and a key
// pressed wakes it for the tick it would have had all along.
struct TapCase {
  const char* name;
  double tapAt;
  double polledAt;
};
class TapBetweenPolls : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapBetweenPolls, CountsAtTheNextPollOfTheFreeRunningPeriod) {
  const TapCase& c = GetParam();
  Harness h;
  h.writeLinks(pageZero());
  Program& p = h.start();
  h.openTab();
  h.host().advance(3.0 - h.host().now());
  EXPECT_TRUE(p.timer(TimerId::KeyPoll).idle());
  // Pressed and let go between two polls: never down when asked.
  h.host().at(c.tapAt, [&] { h.host().tapDigit(5); });
  h.settle(5);
  EXPECT_EQ(opened(h), std::vector<std::string>{addressOf(4)});
  const std::vector<double> clicks = clicksSince(h, 3.0);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_NEAR(clicks[0], c.polledAt, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, TapBetweenPolls,
                         ::testing::Values(TapCase{"EarlyInThePeriod", 3.002, 3.05},
                                           TapCase{"LateInThePeriod", 3.049, 3.05},
                                           TapCase{"Mid", 3.125, 3.15}),
                         CaseName<TapCase>);

// Open and untouched, the keys cost no wake-up; a key held keeps the poll going until it is
// let go, and the poll then sleeps again.
TEST(HotKeys, ThePollSleepsUntilAKeyIsTouchedAndWhileNoneIsHeld) {
  Harness h;
  h.writeLinks(pageZero({1}));
  Program& p = h.start();
  h.openTab();
  const Timer& pollTimer = p.timer(TimerId::KeyPoll);
  h.host().advance(0.2);
  const std::uint64_t asleep = h.host().firings(pollTimer);
  h.host().advance(3.0);
  EXPECT_EQ(h.host().firings(pollTimer), asleep);
  EXPECT_LE(h.host().keypadQueries.size(), 10u);  // the one poll as the panel opened

  // Keypad 2's slot is empty: it fires and nothing opens, and the tab stays open.
  const double from = h.host().now();
  h.host().atNow([&] { h.host().holdDigit(2, true); });
  h.host().advance(1.0);
  EXPECT_GE(h.host().firings(pollTimer), asleep + 18);
  h.host().atNow([&] { h.host().holdDigit(2, false); });
  h.host().advance(0.2);
  const std::uint64_t released = h.host().firings(pollTimer);
  h.host().advance(3.0);
  EXPECT_EQ(h.host().firings(pollTimer), released);
  EXPECT_TRUE(pollTimer.idle());
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_EQ(clicksSince(h, from).size(), 0u);
}

TEST(HotKeys, ADifferentKeyOpensItsSlotAtOnce) {
  Harness h;
  h.writeLinks(pageZero({1}));
  Program& p = h.start();
  h.openTab();
  // Keypad 2 has an empty slot: it fires, and nothing opens.
  h.host().at(3.0, [&] { h.host().holdDigit(2, true); });
  h.host().at(3.3, [&] { h.host().holdDigit(2, false); });
  h.host().at(3.5, [&] { h.host().holdDigit(7, true); });
  h.settle(5);
  EXPECT_EQ(opened(h), std::vector<std::string>{addressOf(6)});
  const std::vector<double> clicks = clicksSince(h, 3.0);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_NEAR(clicks[0], 3.5, kPollPeriod);
  EXPECT_FALSE(p.slide().panelOpen());
}

// The keypad outlives the program: once the program has gone, no key press may reach it.
TEST(HotKeys, TheProgramGoneTheKeypadTellsNobody) {
  VirtualHost host;
  FakePictures pictures;
  TempFolder folder;
  Platform platform = host.platform();
  {
    Program program(platform, pictures, ProgramSetup{folder.path()});
    program.start();
    EXPECT_TRUE(host.digitListened());
  }
  EXPECT_FALSE(host.digitListened());
}

}  // namespace
}  // namespace perchly::test
