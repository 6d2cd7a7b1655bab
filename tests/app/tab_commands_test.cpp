// SPDX-License-Identifier: MIT
// Commands from outside to the running tab: each is done as a click would do it, once, or
// refused with its reason wherever a click would be refused.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/tab_command.h"
#include "harness.h"

namespace perchly::test {
namespace {

using Kind = TabCommand::Kind;

// --- the line ---------------------------------------------------------------------------

struct LineCase {
  const char* name;
  std::string line;
  bool valid;
  TabCommand command;  // when valid
  const char* why;     // part of the reason, when not
};

class CommandLineText : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineText, IsReadExactly) {
  const LineCase& c = GetParam();
  const auto parsed = parseCommandLine(c.line);
  if (c.valid) {
    ASSERT_TRUE(std::holds_alternative<TabCommand>(parsed)) << std::get<std::string>(parsed);
    EXPECT_EQ(std::get<TabCommand>(parsed), c.command);
    // Written again, it is the same line: both ends agree.
    EXPECT_EQ(commandLine(std::get<TabCommand>(parsed)), c.line);
  } else {
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    const std::string& why = std::get<std::string>(parsed);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos);
  }
}

const LineCase kLines[] = {
    {"Toggle", "toggle", true, {Kind::Toggle, 0, {}, {}}, ""},
    {"Quit", "quit", true, {Kind::Quit, 0, {}, {}}, ""},
    {"SlotOne", "open-slot 1", true, {Kind::OpenSlot, 1, {}, {}}, ""},
    {"SlotTen", "open-slot 10", true, {Kind::OpenSlot, 10, {}, {}}, ""},
    {"PageNine", "page 9", true, {Kind::Page, 9, {}, {}}, ""},
    {"AddLink", "add-link http://a.example/", true, {Kind::AddLink, 0, "http://a.example/", {}}, ""},
    {"AddLinkTitled",
     "add-link http://a.example/\tAn A",
     true,
     {Kind::AddLink, 0, "http://a.example/", "An A"},
     ""},
    {"SlotZero", "open-slot 0", false, {}, "slot takes a number from 1 to 10"},
    {"SlotEleven", "open-slot 11", false, {}, "there is no slot 11"},
    {"PageZero", "page 0", false, {}, "page takes a number from 1 to 9"},
    {"PageTen", "page 10", false, {}, "there is no page 10"},
    {"LeadingZero", "open-slot 03", false, {}, "from 1 to 10"},
    {"Negative", "page -1", false, {}, "from 1 to 9"},
    {"Plus", "page +1", false, {}, "from 1 to 9"},
    {"Huge", "open-slot 99999999999999999999", false, {}, "from 1 to 10"},
    {"JunkAfterNumber", "open-slot 3 x", false, {}, "from 1 to 10"},
    {"JunkAfterToggle", "toggle now", false, {}, "unknown command"},
    {"SpaceBefore", " toggle", false, {}, "unknown command"},
    {"TwoSpaces", "page  3", false, {}, "from 1 to 9"},
    {"NoValue", "open-slot", false, {}, "from 1 to 10"},
    {"Capitals", "TOGGLE", false, {}, "unknown command"},
    {"Empty", "", false, {}, "unknown command"},
    {"NulInside", std::string("toggle\0", 7), false, {}, "unknown command"},
    {"AddLinkNothing", "add-link ", false, {}, "takes an address"},
    {"AddLinkControl", "add-link http://a\x01.example/", false, {}, "control character"},
    {"AddLinkEmptyTitle", "add-link http://a.example/\t", false, {}, "title"},
    {"AddLinkTitleControl", "add-link http://a.example/\tA\x1b[2J", false, {}, "title"},
    {"Megabyte", std::string(1 << 20, 'x'), false, {}, "too long"},
    {"LongAddress", "add-link http://" + std::string(kMaxCommandBytes, 'a'), false, {}, "too long"},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineText, ::testing::ValuesIn(kLines), CaseName<LineCase>);

// --- the tab ------------------------------------------------------------------------------

std::vector<std::string> opened(const Harness& h) {
  std::vector<std::string> out;
  for (const TimedText& u : h.host().urls) out.push_back(u.text);
  return out;
}

// The command as the socket hands it over: from the event loop, at virtual time t. Its answer
// lands in the string returned.
std::shared_ptr<std::string> sendAt(Harness& h, double t, std::string line) {
  auto answer = std::make_shared<std::string>("(not run)");
  h.host().at(t, [&h, answer, line = std::move(line)] { *answer = h.program().commands().run(line); });
  return answer;
}

// The toggle works as a click on the strip, whichever way the tab opens to the pointer.
struct ToggleCase {
  const char* name;
  const char* mouseover;  // the setting
};

class ToggleCommand : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ToggleCommand, SlidesOutAndBackInAsAClickOnTheStrip) {
  Harness h;
  h.setting("Mouseover", GetParam().mouseover);
  h.writeLinks(kSampleLinks);
  Program& p = h.start();
  EXPECT_EQ(p.commands().run("toggle"), kCommandDone);
  ASSERT_TRUE(h.host().runUntil([&] { return p.slide().panelOpen(); }, 10));
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(p.commands().run("toggle"), kCommandDone);
  h.settle(5);
  EXPECT_FALSE(p.slide().isOut());
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

INSTANTIATE_TEST_SUITE_P(Toggle, ToggleCommand,
                         ::testing::Values(ToggleCase{"MouseoverOff", "0"}, ToggleCase{"MouseoverOn", "1"}),
                         CaseName<ToggleCase>);

// Open or docked, the slot's address opens once and the tab ends docked.
struct OpenSlotCase {
  const char* name;
  bool open;  // the tab is open when the command comes
  const char* line;
  const char* address;
};

class OpenSlotCommand : public ::testing::TestWithParam<OpenSlotCase> {};

TEST_P(OpenSlotCommand, OpensTheAddressOnceAndTheTabEndsDocked) {
  const OpenSlotCase& c = GetParam();
  Harness h;
  if (!c.open) h.writeLinks(kSampleLinks);
  Program& p = c.open ? h.open() : h.start();
  EXPECT_EQ(p.commands().run(c.line), kCommandDone);
  h.settle(5);
  EXPECT_EQ(opened(h), std::vector<std::string>{c.address});
  EXPECT_FALSE(p.slide().isOut());
  EXPECT_EQ(h.tab().left(), kDockedLeft);
}

INSTANTIATE_TEST_SUITE_P(
    OpenSlot, OpenSlotCommand,
    ::testing::Values(OpenSlotCase{"OpenTabSlidesInFirst", true, "open-slot 2", "https://doc.qt.io/"},
                      OpenSlotCase{"DockedTabStaysDocked", false, "open-slot 4", "https://wikipedia.org/"}),
    CaseName<OpenSlotCase>);

TEST(TabCommands, EmptySlotIsRefusedWithItsNumber) {
  Harness h;
  Program& p = h.open();
  EXPECT_EQ(p.commands().run("open-slot 5"), "slot 5 is empty");
  EXPECT_EQ(p.commands().run("open-slot 10"), "slot 10 is empty");
  h.settle(5);
  EXPECT_TRUE(opened(h).empty());
  EXPECT_TRUE(p.slide().panelOpen());
}

TEST(TabCommands, PageShowsThatPageAndRemembersIt) {
  Harness h;
  Program& p = h.open();
  EXPECT_EQ(p.commands().run("page 3"), kCommandDone);
  EXPECT_EQ(p.options().value(Option::Mode), 2);
  EXPECT_EQ(h.tab().control(ControlId::SlotLabel, 5).caption(), "Five");
  EXPECT_EQ(p.commands().run("open-slot 6"), kCommandDone);
  h.settle(5);
  EXPECT_EQ(opened(h), std::vector<std::string>{"http://five.example/"});
}

TEST(TabCommands, AddLinkOpensTheDialogForTheFirstEmptySlotFilledAndOkStoresIt) {
  Harness h;
  Program& p = h.open();
  EXPECT_EQ(p.commands().run("add-link http://new.example/\tNew one"), kCommandDone);
  ASSERT_TRUE(h.dialog().visible());
  EXPECT_EQ(h.dialog().control(ControlId::UrlBox).caption(), "http://new.example/");
  EXPECT_EQ(h.dialog().control(ControlId::NameBox).caption(), "New one");
  // Nothing is stored before the user's OK.
  EXPECT_EQ(h.linksOnDisk().find("new.example"), std::string::npos);
  h.click(h.dialog(), ControlId::OkButton);
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(p.links().urls[0][4], "http://new.example/");
  EXPECT_EQ(h.tab().control(ControlId::SlotLabel, 4).caption(), "New one");
}

// The user's OK saves at once: the file is as the tab loaded it, so nothing is waited for.
TEST(TabCommands, AddLinksSaveLandsAtOkWithoutAWait) {
  Harness h;
  Program& p = h.open();
  ASSERT_EQ(p.commands().run("add-link http://new.example/\tNew one"), kCommandDone);
  const double pressed = h.host().now();
  h.click(h.dialog(), ControlId::OkButton);
  EXPECT_EQ(h.host().now(), pressed);
  EXPECT_NE(h.linksOnDisk().find("url4=http://new.example/"), std::string::npos) << h.linksOnDisk();
  EXPECT_FALSE(h.dialog().visible());
}

TEST(TabCommands, AddLinkKeepsTheDialogsRules) {
  Harness h;
  Program& p = h.open();
  EXPECT_EQ(p.commands().run("add-link ftp://files.example/"), kCommandDone);
  ASSERT_TRUE(h.dialog().visible());
  EXPECT_FALSE(h.dialog().control(ControlId::OkButton).enabled()) << "no name yet";
  Harness::type(h.dialog().control(ControlId::NameBox), "S");
  h.click(h.dialog(), ControlId::OkButton);
  // Neither http:// nor https://: the dialog says so and stays.
  ASSERT_EQ(h.host().boxes.size(), 1U);
  EXPECT_TRUE(h.dialog().visible());
  EXPECT_TRUE(p.links().urls[0][4].empty());
}

TEST(TabCommands, AddLinkWithNoEmptySlotIsRefused) {
  Harness h;
  std::string full = "[0]\r\n";
  for (int i = 0; i < 10; ++i)
    full += "name" + std::to_string(i) + "=N\r\nurl" + std::to_string(i) + "=http://n.example/\r\n";
  h.writeLinks(full);
  Program& p = h.start();
  EXPECT_EQ(p.commands().run("add-link http://x.example/"), "the page shown has no empty slot");
  EXPECT_FALSE(h.dialog().visible());
}

TEST(TabCommands, DuringTheDialogEveryCommandIsRefusedAndWhatWasTypedStays) {
  Harness h;
  Program& p = h.open();
  h.click(h.tab(), ControlId::SlotLamp, 6);
  ASSERT_TRUE(h.dialog().visible());
  Harness::type(h.dialog().control(ControlId::NameBox), "typed");
  for (const char* line : {"toggle", "open-slot 1", "page 2", "add-link http://x.example/", "quit"})
    EXPECT_EQ(p.commands().run(line), "the add-link dialog is open") << line;
  h.settle(5);
  EXPECT_FALSE(p.ended());
  EXPECT_TRUE(opened(h).empty());
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_EQ(p.options().value(Option::Mode), 0);
  EXPECT_EQ(h.dialog().control(ControlId::NameBox).caption(), "typed");
}

TEST(TabCommands, DuringASlideTheNextCommandIsRefusedAndTheFirstIsDoneOnce) {
  Harness h;
  h.writeLinks(kSampleLinks);
  Program& p = h.start();
  const double t0 = h.host().now();
  auto first = sendAt(h, t0 + 0.1, "toggle");
  // In the click's pause, in the slide, in the growth.
  auto second = sendAt(h, t0 + 0.6, "toggle");
  auto third = sendAt(h, t0 + 1.5, "open-slot 1");
  auto fourth = sendAt(h, t0 + 1.7, "add-link http://x.example/");
  h.settle(10);
  EXPECT_EQ(*first, kCommandDone);
  EXPECT_EQ(*second, "the tab is busy sliding");
  EXPECT_EQ(*third, "the tab is busy sliding");
  EXPECT_EQ(*fourth, "the tab is busy sliding");
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_TRUE(opened(h).empty());
  EXPECT_FALSE(h.dialog().visible());
  // The tab keeps working.
  EXPECT_EQ(p.commands().run("open-slot 1"), kCommandDone);
  h.settle(5);
  EXPECT_EQ(opened(h), std::vector<std::string>{"https://www.debian.org/"});
}

TEST(TabCommands, ManyAtOnceOpenTheSlotOnce) {
  Harness h;
  Program& p = h.open();
  std::vector<std::shared_ptr<std::string>> answers;
  const double t0 = h.host().now();
  for (int i = 0; i < 50; ++i) answers.push_back(sendAt(h, t0 + 0.01, "open-slot 3"));
  h.settle(10);
  int done = 0;
  for (const auto& a : answers) {
    if (*a == kCommandDone) {
      ++done;
    } else {
      EXPECT_EQ(*a, "the tab is busy sliding");
    }
  }
  EXPECT_EQ(done, 1);
  EXPECT_EQ(opened(h), std::vector<std::string>{"https://kernel.org/"});
  EXPECT_FALSE(p.slide().isOut());
}

TEST(TabCommands, DuringTheExitQuestionCommandsAreRefused) {
  Harness h;
  Program& p = h.open();
  std::vector<std::string> answers;
  h.host().whileBoxOpen = [&](const MessageBoxCall&) {
    for (const char* line : {"toggle", "open-slot 1", "page 2", "quit"})
      answers.push_back(p.commands().run(line));
  };
  h.host().answers = {MessageAnswer::No};
  h.click(h.tab(), ControlId::ExitButton);
  ASSERT_EQ(h.host().boxes.size(), 1U);
  EXPECT_EQ(answers, std::vector<std::string>(4, "the tab is waiting for the answer to its question"));
  h.settle(5);
  EXPECT_FALSE(p.ended());
  EXPECT_TRUE(opened(h).empty());
  EXPECT_TRUE(p.slide().panelOpen());
}

TEST(TabCommands, QuitEndsWithoutTheQuestion) {
  Harness h;
  Program& p = h.open();
  EXPECT_EQ(p.commands().run("quit"), kCommandDone);
  EXPECT_TRUE(p.ended());
  EXPECT_TRUE(h.host().boxes.empty());
  EXPECT_EQ(p.commands().run("toggle"), "the tab is ending");
}

TEST(TabCommands, QuitDuringASlideEndsIt) {
  Harness h;
  h.writeLinks(kSampleLinks);
  Program& p = h.start();
  const double t0 = h.host().now();
  auto slide = sendAt(h, t0 + 0.1, "toggle");
  auto quit = sendAt(h, t0 + 1.3, "quit");
  h.settle(10);
  EXPECT_EQ(*quit, kCommandDone);
  EXPECT_TRUE(p.ended());
  EXPECT_TRUE(h.host().boxes.empty());
}

}  // namespace
}  // namespace perchly::test
