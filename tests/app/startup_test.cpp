#include <gtest/gtest.h>

#include "app/numbers.h"
#include "harness.h"

namespace perchly::test {
namespace {

TEST(Startup, FirstStartWritesDefaultsAndDocksTheClosedTab) {
  Harness h;
  Perchly& app = h.start();
  for (auto [name, value] : {std::pair{"skn", "1"},
                             {"poy", "80"},
                             {"ont", "1"},
                             {"mso", "0"},
                             {"mdt", "0"},
                             {"sdo", "1"},
                             {"atr", "0"},
                             {"upd", "1"}})
    EXPECT_EQ(h.stored(name), value) << name;
  EXPECT_EQ(app.frmMain.left(), 19200 - 91);
  EXPECT_EQ(app.frmMain.top(), 80);
  EXPECT_EQ(app.frmMain.width(), 3105);
  EXPECT_EQ(app.frmMain.height(), 1200);
  EXPECT_EQ(app.frmBase.left(), app.frmMain.left());
  EXPECT_EQ(app.frmBase.top(), 80 + 1180);
  EXPECT_EQ(app.frmBase.width(), 207 * 15);
  EXPECT_EQ(app.frmBase.height(), 34 * 15);
  EXPECT_TRUE(app.frmMain.visible());
  EXPECT_TRUE(app.frmBase.visible());
  EXPECT_TRUE(app.frmMain.onTop());
  EXPECT_TRUE(app.frmBase.onTop());
  EXPECT_EQ(app.tmrOnTop.interval(), 1000);
  EXPECT_EQ(app.extended, kFalse);
  EXPECT_EQ(app.once, 0);
  EXPECT_FALSE(app.startup);
  EXPECT_EQ(app.firedKeySlot, 10);
  EXPECT_EQ(app.pressedKeySlot, 10);
  EXPECT_EQ(app.frmMain.background(), (Picture{ImageList::Skin, 1}));
  EXPECT_TRUE(app.frmMain.control("picBack").picture.empty());
  EXPECT_FALSE(app.frmMain.control("picBack").visible);
  EXPECT_EQ(app.frmMain.control("picUpdate").picture, (Picture{ImageList::Update, 1}));
  EXPECT_FALSE(app.frmMain.control("picUpdate").enabled);
  EXPECT_EQ(app.frmMain.control("picExit").picture, (Picture{ImageList::Button, 6}));
  EXPECT_FALSE(app.tmrGrow.enabled());
  EXPECT_FALSE(app.TimerRetract.enabled());
  ASSERT_TRUE(app.clsMouser);
  EXPECT_EQ(app.clsMouser->borderStyle(), 0);
  EXPECT_FALSE(app.ended());
}

TEST(Startup, ReadsSettingsInItsFixedOrder) {
  Harness h;
  h.start();
  std::vector<std::string> order;
  for (const SettingsCall& c : h.host.settingsCalls)
    order.push_back((c.op == SettingsOp::Read ? "r:" : "w:") + c.name);
  std::vector<std::string> expected{"r:skn", "w:skn", "r:poy", "w:poy", "w:upd", "r:ont", "w:ont", "r:mso",
                                    "w:mso", "r:mdt", "w:mdt", "r:sdo", "w:sdo", "r:atr", "w:atr"};
  EXPECT_EQ(order, expected);
}

struct OptionCase {
  const char* ont;
  const char* mso;
  const char* atr;
  const char* sdo;
  int stayOnTopPicture;
  bool onTop;
  int mouseoverPicture;
  int autoRetractPicture;
  bool autoRetractEnabled;
  int soundPicture;
};

class StoredOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(StoredOptions, ShowTheirPicturesAndStates) {
  const OptionCase& c = GetParam();
  Harness h;
  h.setting("ont", c.ont);
  h.setting("mso", c.mso);
  h.setting("atr", c.atr);
  h.setting("sdo", c.sdo);
  Perchly& app = h.start();
  EXPECT_EQ(app.frmMain.control("picStayOnTop").picture.index, c.stayOnTopPicture);
  EXPECT_EQ(app.frmMain.onTop(), c.onTop);
  EXPECT_EQ(app.frmBase.onTop(), c.onTop);
  EXPECT_EQ(app.tmrOnTop.interval(), c.onTop ? 1000 : 0);
  EXPECT_EQ(app.frmMain.control("picMouseover").picture.index, c.mouseoverPicture);
  EXPECT_EQ(app.frmMain.control("picAutoRetract").picture.index, c.autoRetractPicture);
  EXPECT_EQ(app.autoRetractEnabled, c.autoRetractEnabled);
  EXPECT_EQ(app.frmMain.control("picSound").picture.index, c.soundPicture);
  // Found values are used as they are and never rewritten.
  EXPECT_EQ(h.stored("ont"), c.ont);
  EXPECT_EQ(h.stored("atr"), c.atr);
}

INSTANTIATE_TEST_SUITE_P(Table, StoredOptions,
                         ::testing::Values(OptionCase{"1", "0", "0", "1", 4, true, 1, 7, false, 10},
                                           OptionCase{"0", "0", "0", "1", 3, false, 1, 7, false, 10},
                                           OptionCase{"2", "0", "0", "1", 3, false, 1, 7, false, 10},
                                           OptionCase{"1", "1", "1", "1", 4, true, 2, 8, true, 10},
                                           OptionCase{"1", "0", "1", "1", 4, true, 1, 7, false, 10},
                                           OptionCase{"1", "1", "0", "0", 4, true, 2, 7, true, 9},
                                           OptionCase{"1", "0", "0", "2", 4, true, 1, 7, false, 9}));

TEST(Startup, UpdateCheckIsDueAtEveryStart) {
  Harness h;
  h.setting("upd", "0");
  Perchly& app = h.start();
  EXPECT_EQ(h.stored("upd"), "1");
  EXPECT_EQ(app.upD, 1);
}

TEST(Startup, StoredValuesThatAreNoNumberCountAsMissing) {
  Harness h;
  h.setting("poy", "lots");
  h.setting("mdt", "70000");
  Perchly& app = h.start();
  EXPECT_EQ(app.poY, 80);
  EXPECT_EQ(h.stored("poy"), "80");
  EXPECT_EQ(app.linkMode, 0);
  EXPECT_EQ(h.stored("mdt"), "0");
}

TEST(Startup, UnreachableStoreStartsWithDefaults) {
  Harness h;
  h.host.settingsFail = true;
  Perchly& app = h.start();
  EXPECT_EQ(app.poY, 80);
  EXPECT_EQ(app.onTopToggle, 1);
  EXPECT_EQ(app.soundOn, 1);
  EXPECT_EQ(app.frmMain.top(), 80);
  EXPECT_TRUE(h.host.settingsStore.empty());
}

struct DockCase {
  const char* poy;
  int top;
};
class DockedTop : public ::testing::TestWithParam<DockCase> {};

TEST_P(DockedTop, AnUnreachableTabIsPulledBackOnScreen) {
  Harness h;  // a screen 15360 twips high
  h.setting("poy", GetParam().poy);
  Perchly& app = h.start();
  EXPECT_EQ(app.frmMain.top(), GetParam().top);
  EXPECT_EQ(app.frmBase.top(), GetParam().top + 1180);
  EXPECT_EQ(h.stored("poy"), GetParam().poy);  // the stored place is kept
  EXPECT_EQ(std::to_string(app.poY), GetParam().poy);
}

INSTANTIATE_TEST_SUITE_P(Table, DockedTop,
                         ::testing::Values(DockCase{"-300", -300}, DockCase{"-1199", -1199},
                                           DockCase{"-1200", 0}, DockCase{"-30000", 0},
                                           DockCase{"15359", 15359}, DockCase{"15360", 15360 - 1200},
                                           DockCase{"32000", 15360 - 1200}));

TEST(Startup, WiderScreenDocksAtItsEdge) {
  Harness h;
  h.host.screenInfo.widthTwips = 19200 * 2;
  Perchly& app = h.start();
  EXPECT_EQ(app.frmMain.left(), 38400 - 91);
  EXPECT_EQ(app.frmBase.left(), 38400 - 91);
}

TEST(Startup, SecondInstanceHandsOverAndTouchesNothing) {
  Harness h;
  h.host.otherInstanceRunning = true;
  h.app = std::make_unique<Perchly>(h.platform, h.pictures, h.folder.path());
  bool ended = false;
  h.app->onEnd = [&] { ended = true; };
  EXPECT_FALSE(h.app->load());
  EXPECT_TRUE(ended);
  EXPECT_EQ(h.host.handOverCalls.size(), 1u);
  EXPECT_TRUE(h.host.settingsCalls.empty());
  EXPECT_FALSE(h.app->frmMain.visible());
  EXPECT_FALSE(h.app->frmBase.visible());
  EXPECT_TRUE(h.host.boxes.empty());
}

TEST(Startup, SlotLabelsShowTheStoredModesNames) {
  Harness h;
  h.folder.writeLinks(kSampleLinks);
  h.setting("mdt", "2");
  Perchly& app = h.start();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(app.lblLink(i).caption, i == 5 ? "Five" : "") << i;
}

TEST(Startup, ModeOutOfRangeKeepsTheLabels) {
  Harness h;
  h.folder.writeLinks(kSampleLinks);
  h.setting("mdt", "9");
  Perchly& app = h.start();
  EXPECT_EQ(app.linkMode, 9);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(app.lblLink(i).caption, "");
  EXPECT_EQ(app.linkPages.names[0][0], "Debian");
}

TEST(ShutDown, AsksAndNoKeepsRunning) {
  Harness h;
  Perchly& app = h.start();
  app.frmMain.control("picExit").setPicture({ImageList::Button, 5});
  h.host.answers = {mb::kNo};
  EXPECT_TRUE(app.queryUnload(kCloseByUser));
  ASSERT_EQ(h.host.boxes.size(), 1u);
  EXPECT_EQ(h.host.boxes[0].text, "Are you sure you want to exit Perchly?");
  EXPECT_EQ(h.host.boxes[0].title, "Perchly");
  EXPECT_EQ(h.host.boxes[0].style, 36);
  EXPECT_FALSE(app.ended());
  EXPECT_EQ(app.frmMain.control("picExit").picture.index, 6);
}

TEST(ShutDown, YesEndsAndStopsEveryTimer) {
  Harness h;
  Perchly& app = h.start();
  bool ended = false;
  app.onEnd = [&] { ended = true; };
  h.host.answers = {mb::kYes};
  EXPECT_FALSE(app.queryUnload(kCloseByUser));
  EXPECT_TRUE(ended);
  EXPECT_TRUE(app.ended());
  auto writes = h.host.settingsCalls.size();
  h.host.advance(120);
  EXPECT_EQ(h.host.settingsCalls.size(), writes);  // nothing is saved at the end
  EXPECT_FALSE(app.tmrOnTop.enabled());
}

TEST(ShutDown, SessionEndAsksNothing) {
  Harness h;
  Perchly& app = h.start();
  EXPECT_FALSE(app.queryUnload(kCloseBySession));
  EXPECT_TRUE(h.host.boxes.empty());
  EXPECT_TRUE(app.ended());
}

TEST(OnTopKeeper, RedocksATabPastTheEdgeAndKeepsTheClosedHeight) {
  Harness h;
  h.setting("poy", "500");
  Perchly& app = h.start();
  h.host.screenInfo.widthTwips = 15360;  // the screen became narrower
  app.frmMain.setHeight(600);
  h.host.advance(1.0);
  EXPECT_EQ(app.frmMain.left(), 15360 - 90);
  EXPECT_EQ(app.frmMain.top(), 500);
  EXPECT_EQ(app.frmBase.left(), 19200 - 91);  // the base bar is not moved
  EXPECT_EQ(app.frmMain.height(), 1200);
}

}  // namespace
}  // namespace perchly::test
