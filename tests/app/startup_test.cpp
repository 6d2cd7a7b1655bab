// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>

#include "harness.h"

namespace perchly::test {
namespace {

using Settings = std::map<std::string, std::string>;

const std::vector<std::string> kReadOrder{"skn", "poy", "ont", "mso", "mdt", "sdo", "atr"};

std::vector<const SettingsCall*> writes(const VirtualHost& host) {
  std::vector<const SettingsCall*> out;
  for (const SettingsCall& c : host.settingsCalls)
    if (c.op == SettingsOp::Write) out.push_back(&c);
  return out;
}

Settings asMap(const SettingsCall& call) {
  Settings m;
  for (const SettingText& v : call.values)
    EXPECT_TRUE(m.emplace(v.name, v.text).second) << "twice: " << v.name;
  return m;
}

TEST(Startup, FirstStartDocksTheClosedTabWithTheBarBeneath) {
  Harness h;
  Program& p = h.start();
  const Window& tab = h.tab();
  const Window& bar = h.bar();
  EXPECT_EQ(tab.left(), kDockedLeft);
  EXPECT_EQ(tab.top(), kDefaultTop);
  EXPECT_EQ(tab.width(), 207 * 15);
  EXPECT_EQ(tab.height(), kClosedHeight);
  EXPECT_EQ(bar.left(), tab.left());
  EXPECT_EQ(bar.top(), kDefaultTop + 1180);
  EXPECT_EQ(bar.width(), 207 * 15);
  EXPECT_EQ(bar.height(), 34 * 15);
  EXPECT_TRUE(tab.visible());
  EXPECT_TRUE(bar.visible());
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_TRUE(tab.onTop());
  EXPECT_TRUE(bar.onTop());
  EXPECT_FALSE(p.slide().isOut());
  EXPECT_FALSE(p.slide().panelOpen());
  EXPECT_FALSE(p.ended());

  EXPECT_EQ(tab.background(), (Picture{ImageList::Skin, 1}));
  EXPECT_EQ(bar.background(), (Picture{ImageList::BaseSkin, 1}));
  const Control& skin = tab.control(ControlId::Skin);
  EXPECT_TRUE(skin.picture().empty());
  EXPECT_FALSE(skin.visible());
  const Control& update = tab.control(ControlId::UpdateButton);
  EXPECT_EQ(update.picture(), Picture(UpdatePicture::Unlit));
  EXPECT_FALSE(update.enabled());
  EXPECT_EQ(tab.control(ControlId::ExitButton).picture(), Picture(ButtonPicture::ExitNormal));

  // Running: key poll, key reset, mouse-out watch, update check and the keeper at one second.
  for (TimerId id :
       {TimerId::KeyPoll, TimerId::KeyReset, TimerId::MouseoutWatch, TimerId::UpdateCheck, TimerId::OnTop})
    EXPECT_TRUE(p.timer(id).enabled()) << p.timer(id).name();
  EXPECT_EQ(p.timer(TimerId::OnTop).interval(), 1000);
  for (TimerId id : {TimerId::Retract, TimerId::Grow, TimerId::Shrink, TimerId::UpdateBlink})
    EXPECT_FALSE(p.timer(id).enabled()) << p.timer(id).name();
  // No keypad key is remembered yet, so the key reset has nothing to do.
  EXPECT_TRUE(p.timer(TimerId::KeyReset).idle());
}

// Which settings the start-up writes, and that it writes them all in one go.
struct WriteCase {
  const char* name;
  Settings stored;
  Settings written;
};
class StartWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(StartWrites, ReadsEachSettingInOrderThenWritesOnce) {
  const WriteCase& c = GetParam();
  Harness h;
  for (const auto& [name, value] : c.stored) h.setting(name, value);
  h.start();
  std::vector<std::string> reads;
  for (const SettingsCall& call : h.host().settingsCalls)
    if (call.op == SettingsOp::Read)
      for (const SettingText& v : call.values) reads.push_back(v.name);
  EXPECT_EQ(reads, kReadOrder);
  auto w = writes(h.host());
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0], &h.host().settingsCalls.back());  // after every read
  EXPECT_EQ(asMap(*w[0]), c.written);
  // What was stored is kept as it was.
  for (const auto& [name, value] : c.stored) {
    if (name != "upd") {
      EXPECT_EQ(h.stored(name), value) << name;
    }
  }
  EXPECT_EQ(h.stored("upd"), "1");
}

TEST(StartWrites, AFirstStartWritesItsDefaultsOnceTheTabIsOnScreen) {
  Harness h;
  Program& p = h.create();
  ASSERT_TRUE(p.start());
  EXPECT_TRUE(writes(h.host()).empty());
  EXPECT_TRUE(p.tab().visible());
  p.windowsShown();
  auto w = writes(h.host());
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0]->values.size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartWrites,
    ::testing::Values(
        WriteCase{"FirstStart",
                  {},
                  {{"skn", "1"},
                   {"poy", "80"},
                   {"upd", "1"},
                   {"ont", "1"},
                   {"mso", "0"},
                   {"mdt", "0"},
                   {"sdo", "1"},
                   {"atr", "0"}}},
        WriteCase{"ReturningStart",
                  {{"skn", "1"},
                   {"poy", "700"},
                   {"upd", "0"},
                   {"ont", "0"},
                   {"mso", "1"},
                   {"mdt", "3"},
                   {"sdo", "0"},
                   {"atr", "1"}},
                  {{"upd", "1"}}},
        WriteCase{"SomeMissing",
                  {{"poy", "700"}, {"sdo", "0"}},
                  {{"skn", "1"}, {"upd", "1"}, {"ont", "1"}, {"mso", "0"}, {"mdt", "0"}, {"atr", "0"}}}),
    CaseName<WriteCase>);

struct OptionCase {
  const char* name;
  const char* ont;
  const char* mso;
  const char* atr;
  const char* sdo;
  ButtonPicture stayOnTop;
  bool onTop;
  ButtonPicture mouseover;
  ButtonPicture autoRetract;
  ButtonPicture sound;
};
class StoredOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(StoredOptions, ShowTheirPicturesAndStates) {
  const OptionCase& c = GetParam();
  Harness h;
  h.setting("ont", c.ont);
  h.setting("mso", c.mso);
  h.setting("atr", c.atr);
  h.setting("sdo", c.sdo);
  Program& p = h.start();
  const Window& tab = h.tab();
  EXPECT_EQ(tab.control(ControlId::StayOnTopButton).picture(), Picture(c.stayOnTop));
  EXPECT_EQ(tab.onTop(), c.onTop);
  EXPECT_EQ(h.bar().onTop(), c.onTop);
  EXPECT_EQ(p.timer(TimerId::OnTop).interval(), c.onTop ? 1000 : 0);
  EXPECT_EQ(tab.control(ControlId::MouseoverButton).picture(), Picture(c.mouseover));
  EXPECT_EQ(tab.control(ControlId::AutoRetractButton).picture(), Picture(c.autoRetract));
  EXPECT_EQ(tab.control(ControlId::SoundButton).picture(), Picture(c.sound));
  // The chosen auto-retract stays chosen even where mouse-over opening is off.
  EXPECT_EQ(std::to_string(p.options().value(Option::AutoRetract)), c.atr);
  // Found values are used as they are and never rewritten; a switch stored as neither 0 nor 1
  // is read as its default, which the start writes.
  const std::pair<const char*, const char*> stored[] = {
      {"ont", c.ont}, {"mso", c.mso}, {"atr", c.atr}, {"sdo", c.sdo}};
  for (const auto& [name, value] : stored) {
    const bool found = std::string(value) == "0" || std::string(value) == "1";
    int written = 0;
    for (const SettingsCall* w : writes(h.host()))
      for (const SettingText& v : w->values) written += v.name == name;
    EXPECT_EQ(written, found ? 0 : 1) << name;
    if (found) {
      EXPECT_EQ(h.stored(name), value) << name;
    }
  }
}

using enum ButtonPicture;
INSTANTIATE_TEST_SUITE_P(
    Table, StoredOptions,
    ::testing::Values(OptionCase{"Defaults", "1", "0", "0", "1", StayOnTopOn, true, MouseoverOff,
                                 AutoRetractOff, SoundOn},
                      OptionCase{"OnTopOff", "0", "0", "0", "1", StayOnTopOff, false, MouseoverOff,
                                 AutoRetractOff, SoundOn},
                      OptionCase{"OnTopTwoIsTheDefault", "2", "0", "0", "1", StayOnTopOn, true, MouseoverOff,
                                 AutoRetractOff, SoundOn},
                      OptionCase{"MouseoverAndRetract", "1", "1", "1", "1", StayOnTopOn, true, MouseoverOn,
                                 AutoRetractOn, SoundOn},
                      OptionCase{"RetractWithoutMouseover", "1", "0", "1", "1", StayOnTopOn, true,
                                 MouseoverOff, AutoRetractOff, SoundOn},
                      OptionCase{"MouseoverSoundOff", "1", "1", "0", "0", StayOnTopOn, true, MouseoverOn,
                                 AutoRetractOff, SoundOff},
                      OptionCase{"SoundTwoIsTheDefault", "1", "0", "0", "2", StayOnTopOn, true, MouseoverOff,
                                 AutoRetractOff, SoundOn},
                      OptionCase{"MouseoverTwoIsTheDefault", "1", "2", "1", "1", StayOnTopOn, true,
                                 MouseoverOff, AutoRetractOff, SoundOn}),
    CaseName<OptionCase>);

TEST(Startup, UpdateCheckIsDueAtEveryStart) {
  Harness h;
  h.setting("upd", "0");
  Program& p = h.start();
  EXPECT_EQ(h.stored("upd"), "1");
  EXPECT_EQ(p.options().value(Option::UpdateDue), 1);
}

TEST(Startup, StoredValuesThatAreNoNumberCountAsMissing) {
  Harness h;
  h.setting("poy", "lots");
  h.setting("mdt", "70000");
  Program& p = h.start();
  EXPECT_EQ(p.options().value(Option::DockedTop), kDefaultTop);
  EXPECT_EQ(h.tab().top(), kDefaultTop);
  EXPECT_EQ(h.stored("poy"), "80");
  EXPECT_EQ(p.options().value(Option::Mode), 0);
  EXPECT_EQ(h.stored("mdt"), "0");
}

TEST(Startup, UnreachableStoreStartsWithDefaults) {
  Harness h;
  h.host().settingsFail = true;
  Program& p = h.start();
  EXPECT_EQ(p.options().value(Option::DockedTop), kDefaultTop);
  EXPECT_TRUE(p.options().stayOnTopOn());
  EXPECT_TRUE(p.options().soundOn());
  EXPECT_EQ(h.tab().top(), kDefaultTop);
  EXPECT_TRUE(h.tab().onTop());
  EXPECT_TRUE(h.host().settingsStore.empty());
  EXPECT_TRUE(h.tab().visible());
}

// A remembered Top is kept when at least eight of the strip's 78 pixel rows (rows 1 to 78 of the
// closed tab, placed at the nearest pixel row) lie on the 1024-px screen; otherwise it is pulled
// to 0 or to the screen's height less the closed tab's.
struct DockCase {
  const char* name;
  int poy;
  int top;
};
class DockedTop : public ::testing::TestWithParam<DockCase> {};

TEST_P(DockedTop, IsDecidedOnThePixelsShown) {
  const DockCase& c = GetParam();
  Harness h;
  h.setting("poy", std::to_string(c.poy));
  Program& p = h.start();
  EXPECT_EQ(h.tab().top(), c.top);
  EXPECT_EQ(h.bar().top(), c.top + 1180);
  EXPECT_EQ(h.stored("poy"), std::to_string(c.poy));  // the stored place is kept
  EXPECT_EQ(p.options().value(Option::DockedTop), c.poy);
}

constexpr int kPulledUp = kScreenHeight - kClosedHeight;
INSTANTIATE_TEST_SUITE_P(
    Table, DockedTop,
    ::testing::Values(
        DockCase{"PartlyAboveIsKept", -300, -300}, DockCase{"EightStripRowsAboveAreKept", -1072, -1072},
        DockCase{"SevenStripRowsAboveArePulledDown", -1073, 0},
        DockCase{"LastRowShowingAboveIsPulledDown", -1192, 0},
        DockCase{"NoRowAtMinus1199IsPulledDown", -1199, 0}, DockCase{"WhollyAboveIsPulledDown", -1200, 0},
        DockCase{"FarAboveIsPulledDown", -30000, 0}, DockCase{"EightStripRowsBelowAreKept", 15232, 15232},
        DockCase{"SevenStripRowsBelowArePulledUp", 15233, kPulledUp},
        DockCase{"OnlyTheCutRowIsPulledUp", 15345, kPulledUp},
        DockCase{"FirstRowShowingBelowIsPulledUp", kScreenHeight - 8, kPulledUp},
        DockCase{"NoRowAtScreenLess1IsPulledUp", kScreenHeight - 1, kPulledUp},
        DockCase{"WhollyBelowIsPulledUp", kScreenHeight, kPulledUp},
        DockCase{"FarBelowIsPulledUp", 32000, kPulledUp}),
    CaseName<DockCase>);

TEST(Startup, WiderScreenDocksAtItsEdge) {
  Harness h;
  h.host().screenInfo.widthTwips = kScreenWidth * 2;
  h.start();
  EXPECT_EQ(h.tab().left(), 2 * kScreenWidth - 91);
  EXPECT_EQ(h.bar().left(), 2 * kScreenWidth - 91);
}

TEST(Startup, SecondInstanceHandsOverAndTouchesNothing) {
  Harness h;
  h.host().otherInstanceRunning = true;
  Program& p = h.create();
  int ended = 0;
  p.setEndHandler([&] { ++ended; });
  EXPECT_FALSE(p.start());
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(p.ended());
  EXPECT_EQ(h.host().handOverCalls.size(), 1u);
  EXPECT_TRUE(h.host().settingsCalls.empty());
  EXPECT_FALSE(h.tab().visible());
  EXPECT_FALSE(h.bar().visible());
  EXPECT_TRUE(h.host().boxes.empty());
}

TEST(Startup, SlotLabelsShowTheStoredModesNames) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.setting("mdt", "2");
  h.start();
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(h.tab().control(ControlId::SlotLabel, i).caption(), i == 5 ? "Five" : "") << i;
}

// A page number no page has is read as the first page, and the first page is shown.
TEST(Startup, ModeOutOfRangeShowsTheFirstPage) {
  for (const char* stored : {"9", "-1", "32767"}) {
    SCOPED_TRACE(stored);
    Harness h;
    h.writeLinks(kSampleLinks);
    h.setting("mdt", stored);
    Program& p = h.start();
    EXPECT_EQ(p.options().value(Option::Mode), 0);
    EXPECT_EQ(h.tab().control(ControlId::SlotLabel, 0).caption(), "Debian");
    EXPECT_EQ(h.stored("mdt"), "0");
  }
}

TEST(ShutDown, AsksAndNoKeepsRunning) {
  Harness h;
  Program& p = h.start();
  // As the exit button's press leaves it.
  h.tab().control(ControlId::ExitButton).setPicture(ButtonPicture::ExitPressed);
  h.host().answers = {MessageAnswer::No};
  EXPECT_TRUE(p.requestClose(CloseReason::User));
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_EQ(h.host().boxes[0].text, "Are you sure you want to exit Perchly?");
  EXPECT_EQ(h.host().boxes[0].title, "Perchly");
  EXPECT_EQ(h.host().boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(h.host().boxes[0].icon, MessageIcon::Question);
  EXPECT_FALSE(p.ended());
  EXPECT_EQ(h.tab().control(ControlId::ExitButton).picture(), Picture(ButtonPicture::ExitNormal));
  // Still running: the strip still opens the tab.
  h.click(h.tab(), ControlId::Strip);
  EXPECT_TRUE(p.slide().isOut());
}

constexpr TimerId kEveryTimer[] = {TimerId::KeyPoll,       TimerId::KeyReset,    TimerId::OnTop,
                                   TimerId::MouseoutWatch, TimerId::Retract,     TimerId::Grow,
                                   TimerId::Shrink,        TimerId::UpdateCheck, TimerId::UpdateBlink};

// When the user answers Yes: while docked, while the tab grows, or while it shrinks.
struct EndCase {
  const char* name;
  bool open;          // opened first
  bool clickStrip;    // then the strip is clicked
  TimerId closeWhen;  // the close comes the moment this timer runs
};
class YesAnswer : public ::testing::TestWithParam<EndCase> {};

TEST_P(YesAnswer, EndsStopsEveryTimerAndNoInputReachesAHandler) {
  const EndCase& c = GetParam();
  Harness h;
  Program& p = c.open ? h.open() : h.start();
  int ended = 0;
  p.setEndHandler([&] { ++ended; });
  h.host().answers = {MessageAnswer::Yes};
  const double t0 = h.host().now();
  auto closed = onFirst(
      h.host(), t0, t0 + 5, [&] { return p.timer(c.closeWhen).enabled(); },
      [&] { EXPECT_FALSE(p.requestClose(CloseReason::User)); });
  if (c.clickStrip) h.click(h.tab(), ControlId::Strip);
  h.settle(1);
  ASSERT_GE(*closed, 0) << "never closed";
  EXPECT_TRUE(p.ended());
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(h.host().boxes.size(), 1u);
  for (TimerId id : kEveryTimer) EXPECT_FALSE(p.timer(id).enabled()) << p.timer(id).name();

  const std::size_t changes = h.changes().seen().size();
  const std::size_t sounds = h.host().sounds.size();
  const std::size_t calls = h.host().settingsCalls.size();
  h.click(h.tab(), ControlId::Strip);
  h.click(h.bar(), ControlId::ClickArea);
  h.click(h.bar(), ControlId::Site);
  h.click(h.tab(), ControlId::Help);
  h.pointAt(h.tab(), ControlId::Slot, 0);
  h.press(h.tab(), h.centreOf(h.tab(), ControlId::Grip));
  h.moveToScreen(h.tab(), {0, 300});
  h.release(h.tab(), h.centreOf(h.tab(), ControlId::Grip));
  h.settle(120);
  EXPECT_EQ(h.changes().seen().size(), changes);
  EXPECT_EQ(h.host().sounds.size(), sounds);
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_EQ(h.host().settingsCalls.size(), calls);  // nothing is saved at the end, nor after it
  EXPECT_EQ(ended, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, YesAnswer,
                         ::testing::Values(EndCase{"Docked", false, false, TimerId::OnTop},
                                           EndCase{"WhileGrowing", false, true, TimerId::Grow},
                                           EndCase{"WhileShrinking", true, true, TimerId::Shrink}),
                         CaseName<EndCase>);

TEST(ShutDown, SessionEndAsksNothing) {
  Harness h;
  Program& p = h.start();
  int ended = 0;
  p.setEndHandler([&] { ++ended; });
  EXPECT_FALSE(p.requestClose(CloseReason::SessionEnd));
  EXPECT_TRUE(h.host().boxes.empty());
  EXPECT_TRUE(p.ended());
  EXPECT_EQ(ended, 1);
}

TEST(OnTopKeeper, RedocksATabPastTheEdgeAtTheStoredTopAndKeepsTheClosedHeight) {
  Harness h;
  h.setting("poy", "500");
  h.start();
  h.host().screenInfo.widthTwips = 15360;  // the screen became narrower
  h.tab().setHeight(600);                  // and something outside squeezed the tab
  h.setting("poy", "700");                 // another run stored a new place meanwhile
  h.settle(1.0);
  EXPECT_EQ(h.tab().left(), 15360 - 90);
  EXPECT_EQ(h.tab().top(), 700);
  EXPECT_EQ(h.bar().left(), kDockedLeft);  // the base bar is not moved
  EXPECT_EQ(h.tab().height(), kClosedHeight);
}

}  // namespace
}  // namespace perchly::test
