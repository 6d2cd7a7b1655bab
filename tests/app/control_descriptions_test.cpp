// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness.h"

namespace perchly::test {
namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

struct DescribeCase {
  const char* name;
  Settings atStart;
  ControlId id;
  int index;
  ControlDescription expected;
};
class Describe : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(Describe, SaysWhatTheSkinShows) {
  const DescribeCase& c = GetParam();
  Harness h;
  for (const auto& [name, value] : c.atStart) h.setting(name, value);
  h.open();
  const ControlDescription d = h.program().describe(h.tab().control(c.id, c.index));
  EXPECT_EQ(d.name, c.expected.name);
  EXPECT_EQ(d.role, c.expected.role);
  EXPECT_EQ(d.checkable, c.expected.checkable);
  EXPECT_EQ(d.checked, c.expected.checked);
  EXPECT_EQ(d.available, c.expected.available);
}

using enum ControlId;
using enum ControlRole;
const Settings kAllOn = {{"ont", "1"}, {"sdo", "1"}, {"mso", "1"}, {"atr", "1"}};
const Settings kAllOff = {{"ont", "0"}, {"sdo", "0"}, {"mso", "0"}, {"atr", "1"}};
INSTANTIATE_TEST_SUITE_P(
    Controls, Describe,
    ::testing::Values(
        DescribeCase{
            "FilledSlotIsALinkByItsDigit", {}, Slot, 2, {"Slot 3: Kernel", Link, false, false, true}},
        DescribeCase{"EmptySlot", {}, Slot, 4, {"Slot 5: empty", Button, false, false, false}},
        DescribeCase{"TheTenthSlotShowsZero", {}, Slot, 9, {"Slot 0: empty", Button, false, false, false}},
        DescribeCase{
            "SlotOfTheCurrentPage", {{"mdt", "2"}}, Slot, 5, {"Slot 6: Five", Link, false, false, true}},
        DescribeCase{"LampOfAFilledSlot", {}, SlotLamp, 0, {"Edit slot 1", Button, false, false, true}},
        DescribeCase{
            "LampOfAnEmptySlot", {}, SlotLamp, 6, {"Add a link to slot 7", Button, false, false, true}},
        DescribeCase{
            "CurrentModeIsPressed", {{"mdt", "1"}}, ModeButton, 1, {"Page 2", Button, true, true, true}},
        DescribeCase{"OtherModeIsNot", {{"mdt", "1"}}, ModeButton, 0, {"Page 1", Button, true, false, true}},
        DescribeCase{
            "StayOnTopOn", kAllOn, StayOnTopButton, -1, {"Stay on top: on", CheckBox, true, true, true}},
        DescribeCase{
            "StayOnTopOff", kAllOff, StayOnTopButton, -1, {"Stay on top: off", CheckBox, true, false, true}},
        DescribeCase{"SoundOn", kAllOn, SoundButton, -1, {"Sound: on", CheckBox, true, true, true}},
        DescribeCase{"SoundOff", kAllOff, SoundButton, -1, {"Sound: off", CheckBox, true, false, true}},
        DescribeCase{
            "MouseoverOn", kAllOn, MouseoverButton, -1, {"Open on pointing: on", CheckBox, true, true, true}},
        DescribeCase{
            "AutoRetractOn", kAllOn, AutoRetractButton, -1, {"Auto-retract: on", CheckBox, true, true, true}},
        // Chosen, but off and unusable while opening on pointing is off, as its picture shows.
        DescribeCase{"AutoRetractWithoutMouseover",
                     kAllOff,
                     AutoRetractButton,
                     -1,
                     {"Auto-retract: off", CheckBox, true, false, false}},
        DescribeCase{"UpdateUntilANewVersionIsKnown",
                     {},
                     UpdateButton,
                     -1,
                     {"New version", Button, false, false, false}},
        DescribeCase{"Exit", {}, ExitButton, -1, {"Exit", Button, false, false, true}},
        DescribeCase{"Products", {}, QuickLinks, -1, {"Products", Link, false, false, true}},
        DescribeCase{"Search", {}, Search, -1, {"Search", Link, false, false, true}},
        DescribeCase{"Help", {}, Help, -1, {"Help", Link, false, false, true}},
        DescribeCase{"LogoOpensTheDownloads", {}, Logo, -1, {"Downloads", Link, false, false, true}},
        DescribeCase{"Site", {}, Site, -1, {"Home page", Link, false, false, true}}),
    CaseName<DescribeCase>);

TEST(Describe, FollowsAClickOnAnOption) {
  Harness h;
  h.setting("ont", "1");
  h.open();
  h.click(h.tab(), StayOnTopButton);
  const ControlDescription d = h.program().describe(h.tab().control(StayOnTopButton));
  EXPECT_EQ(d.name, "Stay on top: off");
  EXPECT_FALSE(d.checked);
}

TEST(Describe, FollowsAModeChange) {
  Harness h;
  h.open();
  h.click(h.tab(), ModeButton, 2);
  EXPECT_TRUE(h.program().describe(h.tab().control(ModeButton, 2)).checked);
  EXPECT_FALSE(h.program().describe(h.tab().control(ModeButton, 0)).checked);
  EXPECT_EQ(h.program().describe(h.tab().control(Slot, 0)).name, "Slot 1: empty");
  EXPECT_EQ(h.program().describe(h.tab().control(Slot, 5)).name, "Slot 6: Five");
}

// What a screen reader may reach: the controls the user sees, and only those.
int controlsShowing(Harness& h) {
  int n = 0;
  for (const Control* c : h.program().keyboardControls()) n += h.program().showing(*c);
  return n;
}

TEST(Showing, TheDockedTabShowsNoControlAndTheOpenOneShowsThemAll) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  EXPECT_EQ(controlsShowing(h), 0) << "docked, only the strip is on the screen";
  h.openTab();
  EXPECT_EQ(controlsShowing(h), static_cast<int>(h.program().keyboardControls().size()));
  h.click(h.tab(), ControlId::Strip);
  h.settle(8);
  ASSERT_EQ(h.tab().left(), kDockedLeft);
  EXPECT_EQ(controlsShowing(h), 0) << "docked again";
}

TEST(Showing, TheSlotsShowOnlyOnceTheTabHasGrown) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  h.click(h.bar(), ControlId::ClickArea);
  ASSERT_TRUE(h.host().runUntil([&h] { return h.program().slide().isOut(); }, 5));
  ASSERT_FALSE(h.program().slide().panelOpen());
  EXPECT_FALSE(h.program().showing(h.tab().control(Slot, 9))) << "below the closed height";
  ASSERT_TRUE(h.host().runUntil([&h] { return h.program().slide().panelOpen(); }, 5));
  EXPECT_TRUE(h.program().showing(h.tab().control(Slot, 9)));
}

TEST(Showing, APressOnAControlOffTheScreenDoesNothing) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  h.host().answers.push_back(MessageAnswer::No);
  for (ControlId id : {Slot, ExitButton, StayOnTopButton}) {
    h.program().press(h.tab().control(id, id == Slot ? 0 : -1));
    h.settle(8);
  }
  EXPECT_EQ(h.tab().left(), kDockedLeft) << "the tab stays docked";
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_TRUE(h.host().boxes.empty()) << "no exit question";
  EXPECT_EQ(h.stored("ont"), "1");
}

TEST(Showing, APressOnAShownSlotOpensItsLinkAsAClickDoes) {
  Harness h;
  h.open();
  h.program().press(h.tab().control(Slot, 0));
  h.settle(8);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, "https://www.debian.org/");
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

}  // namespace
}  // namespace perchly::test
