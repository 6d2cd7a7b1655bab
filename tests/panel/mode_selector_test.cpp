// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace perchly::test {
namespace {

Control& modeButton(Harness& h, int k) { return h.tab().control(ControlId::ModeButton, k); }
Control& label(Harness& h, int i) { return h.tab().control(ControlId::SlotLabel, i); }

// Mode k's raised picture is picture 2k + 1 of the mode list, its pressed one 2k + 2.
Picture raised(int k) { return {ImageList::Mode, 2 * k + 1}; }
Picture pressed(int k) { return {ImageList::Mode, 2 * k + 2}; }

// Every page filled but its last slot: slot i of page m is "p<m>s<i>" and opens
// http://p<m>s<i>.example/.
std::string nameOf(int m, int i) { return "p" + std::to_string(m) + "s" + std::to_string(i); }
std::string allPages() {
  std::string text;
  for (int m = 0; m < 9; ++m) {
    text += "[" + std::to_string(m) + "]\r\n";
    for (int i = 0; i < 9; ++i)
      text += "name" + std::to_string(i) + "=" + nameOf(m, i) + "\r\nurl" + std::to_string(i) + "=http://" +
              nameOf(m, i) + ".example/\r\n";
  }
  return text;
}

int writesOf(const Harness& h, const std::string& name) {
  int n = 0;
  for (const SettingsCall& c : h.host().settingsCalls)
    if (c.op == SettingsOp::Write)
      for (const SettingText& v : c.values) n += v.name == name;
  return n;
}

struct PressCase {
  const char* name;
  int from;  // the mode at start
  int mode;
  MouseButton button;
};
class ModePress : public ::testing::TestWithParam<PressCase> {};

TEST_P(ModePress, ShowsThePageFromMemoryStoresTheModeAndTheReleaseRaisesTheButton) {
  const PressCase& c = GetParam();
  Harness h;
  h.setting("mdt", std::to_string(c.from));
  h.writeLinks(allPages());
  h.start();
  h.openTab();
  // The file changes under the running program: the page shown is the one read at start.
  h.writeLinks("[0]\r\n");
  const int writes = writesOf(h, "mdt");
  const Place at = Harness::centreOf(h.tab(), ControlId::ModeButton, c.mode);

  h.press(h.tab(), at, c.button);
  EXPECT_EQ(modeButton(h, c.mode).picture(), pressed(c.mode));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(label(h, i).caption(), nameOf(c.mode, i)) << "slot " << i;
  EXPECT_EQ(label(h, 9).caption(), "");
  EXPECT_EQ(h.stored("mdt"), std::to_string(c.mode));
  EXPECT_EQ(writesOf(h, "mdt"), writes + 1);

  h.release(h.tab(), at, c.button);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(modeButton(h, k).picture(), raised(k)) << "button " << k;

  // A slot now opens the new page's address; the page's empty slot does nothing.
  h.click(h.tab(), ControlId::Slot, 9);
  h.click(h.tab(), ControlId::Slot, 4);
  h.settle(5);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, "http://" + nameOf(c.mode, 4) + ".example/");
}

INSTANTIATE_TEST_SUITE_P(Table, ModePress,
                         ::testing::Values(PressCase{"ThreeByTheLeftButton", 0, 3, MouseButton::Left},
                                           PressCase{"EightByTheRightButton", 0, 8, MouseButton::Right},
                                           PressCase{"BackToZero", 6, 0, MouseButton::Left},
                                           PressCase{"TheCurrentOneAgain", 5, 5, MouseButton::Right}),
                         CaseName<PressCase>);

TEST(ModeSelector, ARestartShowsThePageLastPressed) {
  Harness h;
  h.writeLinks(allPages());
  h.start();
  h.openTab();
  h.click(h.tab(), ControlId::ModeButton, 6);
  h.click(h.tab(), ControlId::ModeButton, 4, MouseButton::Right);
  h.start();
  EXPECT_EQ(h.program().options().value(Option::Mode), 4);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(label(h, i).caption(), nameOf(4, i)) << "slot " << i;
}

TEST(ModeSelector, NothingWhileTheDialogShows) {
  Harness h;
  h.writeLinks(allPages());
  h.start();
  h.openTab();
  h.click(h.tab(), ControlId::SlotLamp, 2);
  ASSERT_TRUE(h.dialog().visible());
  const std::size_t calls = h.host().settingsCalls.size();
  for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
    const Place at = Harness::centreOf(h.tab(), ControlId::ModeButton, 3);
    h.press(h.tab(), at, button);
    EXPECT_EQ(modeButton(h, 3).picture(), raised(3));
    h.release(h.tab(), at, button);
    EXPECT_EQ(modeButton(h, 3).picture(), raised(3));
  }
  EXPECT_EQ(h.host().settingsCalls.size(), calls);
  EXPECT_EQ(h.stored("mdt"), "0");
  EXPECT_EQ(h.program().options().value(Option::Mode), 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(label(h, i).caption(), nameOf(0, i)) << "slot " << i;
  // The dialog writes into the page it was opened on.
  Harness::type(h.dialog().control(ControlId::NameBox), "Two");
  Harness::type(h.dialog().control(ControlId::UrlBox), "http://two.example/");
  h.click(h.dialog(), ControlId::OkButton);
  EXPECT_EQ(h.program().links().names[0][2], "Two");
  EXPECT_EQ(h.program().links().names[3][2], nameOf(3, 2));
}

}  // namespace
}  // namespace perchly::test
