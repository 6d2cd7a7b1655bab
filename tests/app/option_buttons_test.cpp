// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace perchly::test {
namespace {

// Picture n of the option buttons' list.
Picture button(int n) { return {ImageList::Button, n}; }

int writesOf(const Harness& h, const std::string& name) {
  int n = 0;
  for (const SettingsCall& c : h.host().settingsCalls)
    if (c.op == SettingsOp::Write)
      for (const SettingText& v : c.values) n += v.name == name;
  return n;
}

using Settings = std::vector<std::pair<const char*, const char*>>;

struct FlipCase {
  const char* name;
  ControlId button;
  Settings atStart;
  const char* setting;
  const char* after;  // the stored value after one click
  int picture;        // the button's picture after one click
  bool pressSounds;
};
class Flip : public ::testing::TestWithParam<FlipCase> {};

TEST_P(Flip, AClickFlipsThePictureAndTheStoredValueAndAPressSounds) {
  const FlipCase& c = GetParam();
  Harness h;
  for (const auto& [name, value] : c.atStart) h.setting(name, value);
  h.open();
  const std::string before = *h.stored(c.setting);
  Control& b = h.tab().control(c.button);
  const Picture first = b.picture();
  const int sounds = h.soundsNamed("button.wav");
  const int writes = writesOf(h, c.setting);
  const Place at = Harness::reachable(h.tab(), c.button);

  h.press(h.tab(), at);
  EXPECT_EQ(h.soundsNamed("button.wav"), sounds + (c.pressSounds ? 1 : 0));
  EXPECT_EQ(b.picture(), first);
  h.release(h.tab(), at);
  EXPECT_EQ(b.picture(), button(c.picture));
  EXPECT_EQ(h.stored(c.setting), c.after);
  // Clicked again, it is back where it was.
  h.click(h.tab(), c.button);
  EXPECT_EQ(b.picture(), first);
  EXPECT_EQ(h.stored(c.setting), before);
  EXPECT_EQ(writesOf(h, c.setting), writes + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Flip,
    ::testing::Values(
        FlipCase{"StayOnTopOff", ControlId::StayOnTopButton, {{"ont", "1"}}, "ont", "0", 3, true},
        FlipCase{"StayOnTopOn", ControlId::StayOnTopButton, {{"ont", "0"}}, "ont", "1", 4, true},
        // The press comes first: switching the sound off still sounds, on does not.
        FlipCase{"SoundOff", ControlId::SoundButton, {{"sdo", "1"}}, "sdo", "0", 9, true},
        FlipCase{"SoundOn", ControlId::SoundButton, {{"sdo", "0"}}, "sdo", "1", 10, false},
        FlipCase{"MouseoverOn", ControlId::MouseoverButton, {{"mso", "0"}}, "mso", "1", 2, true},
        FlipCase{"MouseoverOff", ControlId::MouseoverButton, {{"mso", "1"}}, "mso", "0", 1, true},
        FlipCase{
            "AutoRetractOn", ControlId::AutoRetractButton, {{"mso", "1"}, {"atr", "0"}}, "atr", "1", 8, true},
        FlipCase{"AutoRetractOff",
                 ControlId::AutoRetractButton,
                 {{"mso", "1"}, {"atr", "1"}},
                 "atr",
                 "0",
                 7,
                 true}),
    CaseName<FlipCase>);

struct ChoiceCase {
  const char* name;
  const char* autoRetract;
  int withMouseover;  // auto-retract's picture once mouse-over is on
};
class AutoRetractChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(AutoRetractChoice, WorksOnlyWhileMouseoverIsOnAndComesBackWithIt) {
  const ChoiceCase& c = GetParam();
  Harness h;
  h.setting("mso", "0");
  h.setting("atr", c.autoRetract);
  Program& p = h.open();
  Control& autoRetract = h.tab().control(ControlId::AutoRetractButton);
  EXPECT_EQ(autoRetract.picture(), button(7));
  const int sounds = h.soundsNamed("button.wav");
  const int writes = writesOf(h, "atr");
  h.click(h.tab(), ControlId::AutoRetractButton);
  EXPECT_EQ(h.soundsNamed("button.wav"), sounds);
  EXPECT_EQ(autoRetract.picture(), button(7));
  EXPECT_EQ(writesOf(h, "atr"), writes);
  EXPECT_EQ(h.stored("atr"), c.autoRetract);
  EXPECT_EQ(p.options().value(Option::AutoRetract), std::stoi(c.autoRetract));

  h.click(h.tab(), ControlId::MouseoverButton);
  EXPECT_EQ(autoRetract.picture(), button(c.withMouseover));
  h.click(h.tab(), ControlId::MouseoverButton);
  EXPECT_EQ(autoRetract.picture(), button(7));
  EXPECT_EQ(h.stored("atr"), c.autoRetract);
  h.click(h.tab(), ControlId::MouseoverButton);
  EXPECT_EQ(autoRetract.picture(), button(c.withMouseover));
  // Now it works: the press sounds and the click flips it.
  h.click(h.tab(), ControlId::AutoRetractButton);
  EXPECT_EQ(h.soundsNamed("button.wav"), sounds + 4);
  EXPECT_EQ(autoRetract.picture(), button(c.withMouseover == 8 ? 7 : 8));
}

INSTANTIATE_TEST_SUITE_P(Table, AutoRetractChoice,
                         ::testing::Values(ChoiceCase{"Chosen", "1", 8}, ChoiceCase{"NotChosen", "0", 7}),
                         CaseName<ChoiceCase>);

struct OddCase {
  const char* name;
  ControlId button;
  Settings atStart;
  const char* setting;
  int shown;          // the default's picture
  const char* after;  // the stored value after one click
  int picture;        // the button's picture after one click
};
class OddValue : public ::testing::TestWithParam<OddCase> {};

// A stored switch other than 0 and 1 is read as its default: the button shows that, and a
// click turns it over like any other.
TEST_P(OddValue, IsReadAsTheDefaultAndAClickTurnsItOver) {
  const OddCase& c = GetParam();
  Harness h;
  for (const auto& [name, value] : c.atStart) h.setting(name, value);
  h.open();
  Control& b = h.tab().control(c.button);
  EXPECT_EQ(b.picture(), button(c.shown));
  const int writes = writesOf(h, c.setting);
  h.click(h.tab(), c.button);
  EXPECT_EQ(b.picture(), button(c.picture));
  EXPECT_EQ(h.stored(c.setting), c.after);
  EXPECT_EQ(writesOf(h, c.setting), writes + 1);
  h.click(h.tab(), c.button);
  EXPECT_EQ(b.picture(), button(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OddValue,
    ::testing::Values(
        OddCase{"StayOnTopTwo", ControlId::StayOnTopButton, {{"ont", "2"}}, "ont", 4, "0", 3},
        OddCase{"StayOnTopLowest", ControlId::StayOnTopButton, {{"ont", "-32768"}}, "ont", 4, "0", 3},
        OddCase{"SoundMinusOne", ControlId::SoundButton, {{"sdo", "-1"}}, "sdo", 10, "0", 9},
        OddCase{"MouseoverSeven", ControlId::MouseoverButton, {{"mso", "7"}}, "mso", 1, "1", 2},
        OddCase{"MouseoverHighest", ControlId::MouseoverButton, {{"mso", "32767"}}, "mso", 1, "1", 2},
        OddCase{
            "AutoRetractTwo", ControlId::AutoRetractButton, {{"mso", "1"}, {"atr", "2"}}, "atr", 7, "1", 8}),
    CaseName<OddCase>);

TEST(OptionButtons, StayOnTopGoesAtOnceAndComesBackAtTheKeepersNextTick) {
  Harness h;
  h.setting("ont", "1");
  Program& p = h.open();
  const Timer& keeper = p.timer(TimerId::OnTop);
  ASSERT_TRUE(h.tab().onTop());
  ASSERT_TRUE(h.bar().onTop());
  ASSERT_TRUE(keeper.running());
  ASSERT_EQ(keeper.interval(), 1000);

  h.click(h.tab(), ControlId::StayOnTopButton);
  EXPECT_FALSE(h.tab().onTop());
  EXPECT_FALSE(h.bar().onTop());
  EXPECT_FALSE(keeper.running());
  EXPECT_FALSE(h.host().dueTime(keeper));
  h.settle(3);
  EXPECT_FALSE(h.tab().onTop());
  EXPECT_FALSE(h.bar().onTop());

  const double on = h.host().now();
  h.click(h.tab(), ControlId::StayOnTopButton);
  EXPECT_FALSE(h.tab().onTop());  // not yet: the keeper's tick does it
  EXPECT_TRUE(keeper.running());
  EXPECT_EQ(keeper.interval(), 1000);
  auto both = firstTime(h.host(), on, on + 3, [&] { return h.tab().onTop() && h.bar().onTop(); });
  h.changes().clear();
  h.settle(4.5);
  EXPECT_NEAR(*both, on + 1, 0.0015);
  // Every second the keeper puts both on top again.
  std::vector<double> ticks;
  for (const SeenChange& s : h.changes().seen())
    if (s.window == &h.tab() && s.control == nullptr && s.what == Change::OnTop) ticks.push_back(s.time - on);
  ASSERT_EQ(ticks.size(), 4u);
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], 1.0 + static_cast<double>(i), 1e-9);
}

TEST(OptionButtons, MouseoverAndAutoRetractSwitchedOnStartTheRetraction) {
  Harness h;
  h.setting("mso", "0");
  h.setting("atr", "0");
  Program& p = h.open();
  const Timer& retract = p.timer(TimerId::Retract);
  h.settle(16);  // the slide-out's retraction has run out
  ASSERT_FALSE(retract.enabled());
  h.click(h.tab(), ControlId::MouseoverButton);
  EXPECT_TRUE(retract.enabled());
  h.settle(16);  // with auto-retract not chosen its tick only stops it
  ASSERT_FALSE(retract.enabled());
  ASSERT_TRUE(p.slide().panelOpen());
  const double chosen = h.host().now();
  h.click(h.tab(), ControlId::AutoRetractButton);
  EXPECT_TRUE(retract.enabled());
  auto closing = firstTime(h.host(), chosen, chosen + 20, [&] { return !p.slide().panelOpen(); });
  h.settle(20);
  EXPECT_GE(*closing, chosen + 15);
  EXPECT_LT(*closing, chosen + 16);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

TEST(OptionButtons, AutoRetractSwitchedOffLeavesTheRetractionToStopItself) {
  Harness h;
  h.setting("mso", "1");
  h.setting("atr", "1");
  Program& p = h.open();
  h.click(h.tab(), ControlId::AutoRetractButton);
  EXPECT_TRUE(p.timer(TimerId::Retract).enabled());
  h.settle(20);
  EXPECT_FALSE(p.timer(TimerId::Retract).enabled());
  EXPECT_TRUE(p.slide().panelOpen());
}

struct ExitCase {
  const char* name;
  MessageAnswer answer;
  bool ends;
};
class ExitButton : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitButton, PressShowsItPressedAndTheClickAsks) {
  const ExitCase& c = GetParam();
  Harness h;
  Program& p = h.open();
  Control& exit = h.tab().control(ControlId::ExitButton);
  ASSERT_EQ(exit.picture(), button(6));
  const int sounds = h.soundsNamed("button.wav");
  const Place at = Harness::reachable(h.tab(), ControlId::ExitButton);
  h.press(h.tab(), at);
  EXPECT_EQ(exit.picture(), button(5));
  EXPECT_EQ(h.soundsNamed("button.wav"), sounds + 1);
  EXPECT_TRUE(h.host().boxes.empty());
  h.host().answers.push_back(c.answer);
  h.release(h.tab(), at);
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_EQ(h.host().boxes[0].text, "Are you sure you want to exit Perchly?");
  EXPECT_EQ(h.host().boxes[0].title, "Perchly");
  EXPECT_EQ(h.host().boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(h.host().boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(p.ended(), c.ends);
  if (!c.ends) {
    EXPECT_EQ(exit.picture(), button(6));
    EXPECT_TRUE(p.timer(TimerId::KeyReset).enabled());
    // Still working: the sound button flips.
    h.click(h.tab(), ControlId::SoundButton);
    EXPECT_EQ(h.stored("sdo"), "0");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ExitButton,
                         ::testing::Values(ExitCase{"No", MessageAnswer::No, false},
                                           ExitCase{"Yes", MessageAnswer::Yes, true}),
                         CaseName<ExitCase>);

}  // namespace
}  // namespace perchly::test
