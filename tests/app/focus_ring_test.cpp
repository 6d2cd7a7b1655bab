// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace perchly::test {
namespace {

// "Tab Down Right" as keys.
std::vector<Key> keysOf(const std::string& text) {
  static const std::map<std::string, Key> names = {
      {"Enter", Key::Enter}, {"Escape", Key::Escape},   {"Space", Key::Space},
      {"Tab", Key::Tab},     {"BackTab", Key::BackTab}, {"Up", Key::Up},
      {"Down", Key::Down},   {"Left", Key::Left},       {"Right", Key::Right}};
  std::vector<Key> keys;
  std::istringstream in(text);
  for (std::string word; in >> word;) keys.push_back(names.at(word));
  return keys;
}

void pressKeys(Window& w, const std::string& text) {
  for (Key k : keysOf(text)) Harness::pressKey(w, k);
}

std::string nameOf(const Control* c) {
  if (!c) return "nothing";
  return std::string(c->name()) + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
}

struct MoveCase {
  const char* name;
  const char* keys;
  ControlId focused;
  int index;
};
class FocusMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FocusMove, KeysMoveTheFrame) {
  const MoveCase& c = GetParam();
  Harness h;
  h.open();
  pressKeys(h.tab(), c.keys);
  EXPECT_EQ(nameOf(h.tab().keyFocus()), nameOf(&h.tab().control(c.focused, c.index))) << c.keys;
}

using enum ControlId;
INSTANTIATE_TEST_SUITE_P(
    Keys, FocusMove,
    ::testing::Values(MoveCase{"FirstTabShowsTheFirstSlot", "Tab", Slot, 0},
                      MoveCase{"FirstShiftTabOnlyShowsToo", "BackTab", Slot, 0},
                      MoveCase{"FirstArrowOnlyShows", "Down", Slot, 0},
                      MoveCase{"TabGoesToTheModes", "Tab Tab", ModeButton, 0},
                      MoveCase{"ThenTheOptions", "Tab Tab Tab", StayOnTopButton, -1},
                      MoveCase{"ThenTheShortcuts", "Tab Tab Tab Tab", QuickLinks, -1},
                      MoveCase{"TabComesRound", "Tab Tab Tab Tab Tab", Slot, 0},
                      MoveCase{"ShiftTabGoesBack", "Tab BackTab", QuickLinks, -1},
                      MoveCase{"DownGoesToTheNextSlot", "Tab Down Down Down", Slot, 3},
                      MoveCase{"UpFromTheFirstSlotGoesToTheLast", "Tab Up", Slot, 9},
                      MoveCase{"DownFromTheLastSlotGoesToTheFirst", "Tab Up Down", Slot, 0},
                      MoveCase{"RightGoesToTheSlotsLamp", "Tab Right", SlotLamp, 0},
                      MoveCase{"DownFromALampGoesToTheNextLamp", "Tab Down Right Down", SlotLamp, 2},
                      MoveCase{"RightFromALampGoesToTheNextSlot", "Tab Right Right", Slot, 1},
                      MoveCase{"LeftFromTheFirstModeGoesToTheLast", "Tab Tab Left", ModeButton, 8},
                      MoveCase{"UpAndDownStepThroughTheModes", "Tab Tab Down Down Up", ModeButton, 1},
                      MoveCase{"AGroupKeepsItsPlace", "Tab Down Down Tab Tab Tab Tab", Slot, 2},
                      MoveCase{"ShiftTabKeepsItsPlaceToo", "Tab Tab Right Right Tab BackTab", ModeButton, 2},
                      // The update button is disabled until a new version is known: stepped over.
                      MoveCase{"RightStepsOverTheDisabledUpdate", "Tab Tab Tab Right", AutoRetractButton, -1},
                      MoveCase{"DownGoesAnOptionRow", "Tab Tab Tab Down Down", MouseoverButton, -1},
                      MoveCase{"UpFromTheTopOptionRowComesRound", "Tab Tab Tab Up", MouseoverButton, -1},
                      MoveCase{"LeftFromTheFirstOptionGoesToExit", "Tab Tab Tab Left", ExitButton, -1},
                      MoveCase{"RightThroughTheShortcuts", "Tab BackTab Right Right Right", Logo, -1},
                      MoveCase{"LeftFromTheFirstShortcutGoesToTheSite", "Tab BackTab Left", Site, -1}),
    CaseName<MoveCase>);

TEST(FocusRing, AnEnabledUpdateButtonCanBeReached) {
  Harness h;
  h.open();
  h.tab().control(UpdateButton).setEnabled(true);
  pressKeys(h.tab(), "Tab Tab Tab Right");
  EXPECT_EQ(nameOf(h.tab().keyFocus()), "update button");
}

// A control disabled under the frame is not worked: a click on it would reach nothing either.
TEST(FocusRing, EnterOnAControlDisabledMeanwhileDoesNothing) {
  Harness h;
  h.open();
  Control& update = h.tab().control(UpdateButton);
  update.setEnabled(true);
  pressKeys(h.tab(), "Tab Tab Tab Right");
  ASSERT_EQ(h.tab().keyFocus(), &update);
  update.setEnabled(false);
  const std::size_t sounds = h.host().sounds.size();
  Harness::pressKey(h.tab(), Key::Enter);
  h.settle(3);
  EXPECT_TRUE(h.host().boxes.empty()) << "no download offer";
  EXPECT_EQ(h.host().sounds.size(), sounds);
}

// What a user can see or hear of an action, from the moment it starts.
struct Outcome {
  std::vector<std::pair<std::string, double>> urls, sounds;
  std::vector<std::string> boxes;
  std::map<std::string, std::string> stored;
  std::vector<Picture> pictures;
  std::vector<std::string> captions;
  bool out = false, dialogShown = false;
  int left = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome outcomeSince(Harness& h, double start) {
  Outcome o;
  for (const TimedText& u : h.host().urls) o.urls.emplace_back(u.text, u.time - start);
  for (const TimedText& s : h.host().sounds)
    // The two runs have folders of their own: the sound's file name is what counts.
    if (s.time >= start) o.sounds.emplace_back(s.text.substr(s.text.rfind('/') + 1), s.time - start);
  for (const MessageBoxCall& b : h.host().boxes) o.boxes.push_back(b.text);
  for (const char* name : {"ont", "sdo", "mso", "atr", "mdt"}) o.stored[name] = h.stored(name).value_or("-");
  for (const auto& c : h.tab().controls()) {
    o.pictures.push_back(c->picture());
    o.captions.push_back(c->caption());
  }
  o.out = h.program().slide().isOut();
  o.dialogShown = h.dialog().visible();
  o.left = h.tab().left();
  return o;
}

// Tab from group to group; in each, right round the group until the frame is on the target.
void focusOn(Harness& h, const Control& target) {
  Window& tab = h.tab();
  const std::size_t most = h.program().keyboardControls().size();
  for (int group = 0; group < 5 && tab.keyFocus() != &target; ++group) {
    Harness::pressKey(tab, Key::Tab);
    const Control* first = tab.keyFocus();
    for (std::size_t j = 0; j < most && tab.keyFocus() != &target; ++j) {
      Harness::pressKey(tab, Key::Right);
      if (tab.keyFocus() == first) break;
    }
  }
  ASSERT_EQ(nameOf(tab.keyFocus()), nameOf(&target));
}

struct ActCase {
  const char* name;
  ControlId id;
  int index;
  Key key;
};
class KeyActivation : public ::testing::TestWithParam<ActCase> {};

// Enter or Space on a control does what a click on it does, at the same times.
TEST_P(KeyActivation, DoesWhatAClickDoes) {
  const ActCase& c = GetParam();
  Harness byMouse;
  byMouse.open();
  double start = byMouse.host().now();
  byMouse.click(byMouse.tab(), c.id, c.index);
  byMouse.settle(8);
  const Outcome clicked = outcomeSince(byMouse, start);

  Harness byKeys;
  byKeys.open();
  focusOn(byKeys, byKeys.tab().control(c.id, c.index));
  start = byKeys.host().now();
  Harness::pressKey(byKeys.tab(), c.key);
  byKeys.settle(8);
  const Outcome keyed = outcomeSince(byKeys, start);

  EXPECT_EQ(keyed.urls, clicked.urls);
  EXPECT_EQ(keyed.sounds, clicked.sounds);
  EXPECT_EQ(keyed.boxes, clicked.boxes);
  EXPECT_EQ(keyed.stored, clicked.stored);
  EXPECT_EQ(keyed.pictures, clicked.pictures);
  EXPECT_EQ(keyed.captions, clicked.captions);
  EXPECT_EQ(keyed.out, clicked.out);
  EXPECT_EQ(keyed.dialogShown, clicked.dialogShown);
  EXPECT_EQ(keyed.left, clicked.left);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, KeyActivation,
    ::testing::Values(
        ActCase{"FilledSlot", Slot, 0, Key::Enter}, ActCase{"FilledSlotBySpace", Slot, 3, Key::Space},
        ActCase{"EmptySlot", Slot, 4, Key::Enter}, ActCase{"LampOfAFilledSlot", SlotLamp, 1, Key::Enter},
        ActCase{"LampOfAnEmptySlot", SlotLamp, 7, Key::Space},
        ActCase{"ModeButton", ModeButton, 2, Key::Enter},
        ActCase{"StayOnTop", StayOnTopButton, -1, Key::Enter}, ActCase{"Sound", SoundButton, -1, Key::Space},
        ActCase{"Mouseover", MouseoverButton, -1, Key::Enter},
        ActCase{"AutoRetractWhileMouseoverIsOff", AutoRetractButton, -1, Key::Enter},
        ActCase{"Exit", ExitButton, -1, Key::Enter}, ActCase{"Products", QuickLinks, -1, Key::Enter},
        ActCase{"Search", Search, -1, Key::Enter}, ActCase{"Help", Help, -1, Key::Enter},
        ActCase{"Logo", Logo, -1, Key::Enter}, ActCase{"Site", Site, -1, Key::Enter}),
    CaseName<ActCase>);

TEST(FocusRing, EnterOnAFilledSlotOpensItsAddressAfterTheSlideIn) {
  Harness h;
  h.open();
  pressKeys(h.tab(), "Tab Down Down");
  Harness::pressKey(h.tab(), Key::Enter);
  h.settle(8);
  ASSERT_EQ(h.host().urls.size(), 1U);
  EXPECT_EQ(h.host().urls[0].text, "https://kernel.org/");
  EXPECT_FALSE(h.program().slide().isOut());
  EXPECT_EQ(h.tab().keyFocus(), nullptr) << "the closed tab shows no frame";
}

TEST(FocusRing, EnterWithoutAFrameWorksNothing) {
  Harness h;
  h.open();
  const std::size_t sounds = h.host().sounds.size();
  for (Key k : {Key::Enter, Key::Space}) Harness::pressKey(h.tab(), k);
  h.settle(8);
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_EQ(h.host().sounds.size(), sounds);
  EXPECT_TRUE(h.program().slide().isOut());
}

TEST(FocusRing, EscapeSlidesTheOpenTabIn) {
  Harness h;
  h.open();
  pressKeys(h.tab(), "Tab Down");
  Harness::pressKey(h.tab(), Key::Escape);
  EXPECT_EQ(h.tab().keyFocus(), nullptr);
  h.settle(8);
  EXPECT_FALSE(h.program().slide().isOut());
  EXPECT_EQ(h.tab().left(), kDockedLeft);
  EXPECT_TRUE(h.host().urls.empty());
}

TEST(FocusRing, TheTabGivesTheKeyboardBackOnceItIsIn) {
  Harness h;
  h.open();
  h.changes().clear();
  Harness::pressKey(h.tab(), Key::Escape);
  auto givenBack = [&h] {
    for (const SeenChange& s : h.changes().seen())
      if (s.window == &h.tab() && s.control == nullptr && s.what == Change::FocusBack) return s.left;
    return 0;
  };
  h.settle(8);
  EXPECT_EQ(givenBack(), kDockedLeft) << "given back by the docked tab";
}

// The keyboard comes back to the open tab as the dialog closes (while the dialog still has it,
// so no other program gets it between), and goes back to the other program only with the slide
// in.
struct ReturnCase {
  const char* name;
  std::function<void(Harness&)> close;
};
class KeyboardReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(KeyboardReturn, TheDialogsCloseGivesTheOpenTabTheKeyboardAgain) {
  Harness h;
  h.open();
  pressKeys(h.tab(), "Tab Right Enter");
  ASSERT_TRUE(h.dialog().visible());
  h.changes().clear();
  GetParam().close(h);
  ASSERT_FALSE(h.dialog().visible());
  int returned = -1, hidden = -1, givenBack = -1;
  const std::vector<SeenChange>& seen = h.changes().seen();
  for (int i = 0; i < static_cast<int>(seen.size()); ++i) {
    const SeenChange& s = seen[static_cast<std::size_t>(i)];
    if (s.control != nullptr) continue;
    if (s.window == &h.tab() && s.what == Change::FocusReturn && returned < 0) returned = i;
    if (s.window == &h.tab() && s.what == Change::FocusBack) givenBack = i;
    if (s.window == &h.dialog() && s.what == Change::Visible && hidden < 0) hidden = i;
  }
  ASSERT_GE(returned, 0) << "the tab takes the keyboard back";
  EXPECT_LT(returned, hidden) << "while the dialog still shows";
  EXPECT_LT(givenBack, 0) << "the open tab keeps it";
  h.settle(3);
  EXPECT_TRUE(h.program().slide().isOut()) << "the tab stays open";
  Harness::pressKey(h.tab(), Key::Escape);
  h.settle(8);
  ASSERT_FALSE(h.program().slide().isOut());
  for (const SeenChange& s : h.changes().seen())
    if (s.window == &h.tab() && s.control == nullptr && s.what == Change::FocusBack) givenBack = 1;
  EXPECT_GE(givenBack, 0) << "given back once the tab is in";
}

INSTANTIATE_TEST_SUITE_P(
    Closes, KeyboardReturn,
    ::testing::Values(ReturnCase{"Escape", [](Harness& h) { Harness::pressKey(h.dialog(), Key::Escape); }},
                      ReturnCase{"Cancel", [](Harness& h) { h.click(h.dialog(), ControlId::CancelButton); }},
                      ReturnCase{"Ok",
                                 [](Harness& h) {
                                   Harness::type(h.dialog().control(ControlId::NameBox), "Two");
                                   Harness::type(h.dialog().control(ControlId::UrlBox),
                                                 "http://two.example/");
                                   Harness::pressKey(h.dialog(), Key::Enter);
                                 }}),
    CaseName<ReturnCase>);

TEST(FocusRing, EscapeIsRefusedWhileTheAddLinkDialogIsShown) {
  Harness h;
  h.open();
  h.click(h.tab(), SlotLamp, 4);
  ASSERT_TRUE(h.dialog().visible());
  Harness::pressKey(h.tab(), Key::Escape);
  h.settle(8);
  EXPECT_TRUE(h.program().slide().isOut());
}

TEST(FocusRing, TheChordBringsTheTabOutWithTheFrameOnTheFirstSlot) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  h.program().summonKeyboard();
  ASSERT_TRUE(h.host().runUntil([&h] { return h.program().slide().isOut(); }, 5)) << "the tab slid out";
  EXPECT_EQ(nameOf(h.tab().keyFocus()), "slot(0)");
  h.settle(3);
  Harness::pressKey(h.tab(), Key::Enter);
  h.settle(8);
  ASSERT_EQ(h.host().urls.size(), 1U);
  EXPECT_EQ(h.host().urls[0].text, "https://www.debian.org/");
}

TEST(FocusRing, TheChordOnTheOpenTabShowsTheFrameWhereItWas) {
  Harness h;
  h.open();
  pressKeys(h.tab(), "Tab Tab Right");
  h.tab().deactivated();
  h.program().summonKeyboard();
  EXPECT_EQ(nameOf(h.tab().keyFocus()), "mode button(1)");
  h.settle(3);
  EXPECT_TRUE(h.program().slide().isOut()) << "the open tab stays open";
}

TEST(FocusRing, TheChordIsRefusedWhileTheAddLinkDialogIsShown) {
  Harness h;
  h.open();
  h.click(h.tab(), SlotLamp, 4);
  ASSERT_TRUE(h.dialog().visible());
  h.program().summonKeyboard();
  EXPECT_EQ(h.tab().keyFocus(), nullptr);
}

TEST(FocusRing, APointedSlideOutShowsNoFrame) {
  Harness h;
  h.setting("mso", "1");
  h.writeLinks(kSampleLinks);
  h.start();
  h.pointAt(h.tab(), Strip);
  ASSERT_TRUE(h.host().runUntil([&h] { return h.program().slide().isOut(); }, 5));
  EXPECT_EQ(h.tab().keyFocus(), nullptr);
}

TEST(FocusRing, TheDockedTabTakesNoKeys) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  for (Key k : keysOf("Tab Down Enter Escape")) Harness::pressKey(h.tab(), k);
  h.settle(8);
  EXPECT_EQ(h.tab().keyFocus(), nullptr);
  EXPECT_FALSE(h.program().slide().isOut());
  EXPECT_EQ(h.tab().left(), kDockedLeft);
  EXPECT_TRUE(h.host().urls.empty());
}

struct HideCase {
  const char* name;
  std::function<void(Harness&)> hide;
};
class FrameHides : public ::testing::TestWithParam<HideCase> {};

// The frame goes when the keyboard is not in use; the next key brings it back where it was.
TEST_P(FrameHides, AndTheNextKeyShowsItWhereItWas) {
  Harness h;
  h.open();
  pressKeys(h.tab(), "Tab Down Down");
  GetParam().hide(h);
  EXPECT_EQ(h.tab().keyFocus(), nullptr);
  Harness::pressKey(h.tab(), Key::Down);
  EXPECT_EQ(nameOf(h.tab().keyFocus()), "slot(2)");
}

INSTANTIATE_TEST_SUITE_P(Frame, FrameHides,
                         ::testing::Values(HideCase{"PointerPress",
                                                    [](Harness& h) {
                                                      // Left of the slots and below the strip, where no
                                                      // control is.
                                                      const Place bare{90, 4400};
                                                      ASSERT_EQ(h.tab().inputTargetAt(bare.x, bare.y),
                                                                nullptr);
                                                      h.press(h.tab(), bare);
                                                      h.release(h.tab(), bare);
                                                    }},
                                           HideCase{"AnotherWindowTakesTheKeyboard",
                                                    [](Harness& h) { h.tab().deactivated(); }}),
                         CaseName<HideCase>);

TEST(FocusRing, TheShellHearsOfTheFramesOldAndNewPlace) {
  Harness h;
  h.open();
  pressKeys(h.tab(), "Tab");
  h.changes().clear();
  pressKeys(h.tab(), "Down");
  std::vector<std::string> told;
  for (const SeenChange& s : h.changes().seen())
    if (s.what == Change::KeyFocus) told.push_back(nameOf(s.control));
  EXPECT_EQ(told, (std::vector<std::string>{"slot(0)", "slot(1)"}));
}

TEST(FocusRing, ReachesEveryWorkingControlOfTheTabOnce) {
  Harness h;
  h.open();
  std::vector<const Control*> expected;
  for (const auto& c : h.tab().controls()) {
    // The strip, the grip and the skin belong to the pointer; the labels are their slots'.
    const ControlId id = c->id();
    if (c->takesInput() && id != Strip && id != Grip && id != Skin && id != SlotLabel)
      expected.push_back(c.get());
  }
  std::vector<const Control*> reached(h.program().keyboardControls().begin(),
                                      h.program().keyboardControls().end());
  std::sort(expected.begin(), expected.end());
  std::sort(reached.begin(), reached.end());
  EXPECT_EQ(reached, expected);
}

}  // namespace
}  // namespace perchly::test
