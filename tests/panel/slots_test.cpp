#include <gtest/gtest.h>

#include "harness.h"

namespace perchly::test {
namespace {

constexpr int kDockedLeft = 19200 - 91;

struct SlotHarness : Harness {
  void click(int i) { app->mouse(app->frmMain, &app->picLink(i), MouseEvent::Click, {}); }
};

TEST(Slots, ClickOnAFilledSlotClosesTheTabThenOpensItsAddressOnce) {
  SlotHarness h;
  Perchly& app = h.open();
  double t0 = h.host.now();
  double docked = -1;
  for (double t = t0; t < t0 + 5; t += 0.001)
    h.host.at(t, [&] {
      if (docked < 0 && app.frmMain.left() == kDockedLeft) docked = h.host.now();
    });
  app.mouse(app.frmMain, &app.lblLink(3), MouseEvent::Click, {});
  h.settle(2);
  ASSERT_EQ(h.host.urls.size(), 1u);
  EXPECT_EQ(h.host.urls[0].text, "https://wikipedia.org/");
  // One second, the shrink and its second, the slide, one more second.
  EXPECT_GT(docked, t0 + 2.25);
  EXPECT_NEAR(h.host.urls[0].time - docked, 1.0, 0.001);
  EXPECT_EQ(app.frmMain.height(), 1200);
  EXPECT_EQ(h.host.sounds.front().text.substr(h.host.sounds.front().text.rfind('/')), "/min.wav");
}

TEST(Slots, TheAddressIsReadWhenItOpens) {
  SlotHarness h;
  Perchly& app = h.open();
  h.host.at(h.host.now() + 1.5, [&] { app.linkMode = 2; });
  app.lblLink(5).setCaption("Zero");  // filled by its caption, on the page it was clicked on
  h.click(5);
  ASSERT_EQ(h.host.urls.size(), 1u);
  EXPECT_EQ(h.host.urls[0].text, "http://five.example/");
}

TEST(Slots, EmptySlotDoesNothing) {
  SlotHarness h;
  Perchly& app = h.open();
  std::size_t sounds = h.host.sounds.size();
  h.click(7);
  app.lblLink(8).setCaption("   ");  // blanks only count as empty
  h.click(8);
  h.settle(5);
  EXPECT_TRUE(h.host.urls.empty());
  EXPECT_EQ(h.host.sounds.size(), sounds);
  EXPECT_EQ(app.frmMain.height(), 4515);
}

TEST(Slots, NamedSlotWithoutAnAddressSlidesButOpensNothing) {
  SlotHarness h;
  Perchly& app = h.open();
  app.lblLink(6).setCaption("No address");
  h.click(6);
  EXPECT_EQ(app.frmMain.left(), kDockedLeft);
  EXPECT_TRUE(h.host.urls.empty());
}

TEST(Slots, HoverHighlightsOneSlotAtATime) {
  SlotHarness h;
  Perchly& app = h.open();
  app.mouse(app.frmMain, &app.picLinkLight(1), MouseEvent::Move, {});
  EXPECT_EQ(app.hoverLink, 1);
  EXPECT_EQ(app.picLink(1).picture, (Picture{ImageList::LinkMouseover, 2}));
  EXPECT_TRUE(app.lblLink(1).underline);
  EXPECT_EQ(app.lblLink(1).textColor, kSlotTextColorLit);
  EXPECT_EQ(app.picLinkLight(1).picture.index, 4);
  EXPECT_EQ(app.picLink(1).cursor, CursorShape::Hand);

  app.mouse(app.frmMain, &app.lblLink(2), MouseEvent::Move, {});
  EXPECT_EQ(app.hoverLink, 2);
  EXPECT_EQ(app.picLink(1).picture, (Picture{ImageList::Link, 2}));
  EXPECT_FALSE(app.lblLink(1).underline);
  EXPECT_EQ(app.picLinkLight(1).picture.index, 1);
  int lit = 0;
  for (int i = 0; i < 10; ++i) lit += app.picLink(i).picture.list == ImageList::LinkMouseover;
  EXPECT_EQ(lit, 1);

  // Onto an empty slot: the filled one goes back to normal, the arrow shows, hoverLink stays.
  app.mouse(app.frmMain, &app.picLink(9), MouseEvent::Move, {});
  EXPECT_EQ(app.hoverLink, 2);
  EXPECT_EQ(app.picLink(2).picture, (Picture{ImageList::Link, 3}));
  EXPECT_EQ(app.picLink(9).cursor, CursorShape::Arrow);
  EXPECT_EQ(app.picLink(9).picture, (Picture{ImageList::Link, 10}));
}

TEST(Slots, MovesWithinAHighlightedSlotRedrawNothing) {
  SlotHarness h;
  Perchly& app = h.open();
  struct Counter final : WindowSink {
    int pictures = 0;
    void windowChanged(Window&, Change) override {}
    void controlChanged(Control&, Change what) override { pictures += what == Change::Picture; }
  } counter;
  app.frmMain.setSink(&counter);
  app.hoverSlot(0);
  int afterFirst = counter.pictures;
  for (int k = 0; k < 5; ++k) app.hoverSlot(0);
  EXPECT_EQ(counter.pictures, afterFirst);
}

struct LightCase {
  int slot;
  int pressed;
  int released;
};
class Lights : public ::testing::TestWithParam<LightCase> {};

TEST_P(Lights, PressAndReleaseShowTheirPicturesThenTheEditIsAsked) {
  SlotHarness h;
  Perchly& app = h.open();
  int asked = -1;
  app.onEditRequest = [&](int slot) { asked = slot; };
  const LightCase& c = GetParam();
  Control& light = app.picLinkLight(c.slot);
  app.mouse(app.frmMain, &light, MouseEvent::Down, {2, 0, 0, 0});
  EXPECT_EQ(light.picture.index, c.pressed);
  EXPECT_TRUE(h.host.sounds.back().text.ends_with("button.wav"));
  app.mouse(app.frmMain, &light, MouseEvent::Up, {});
  EXPECT_EQ(light.picture.index, c.released);
  app.mouse(app.frmMain, &light, MouseEvent::Click, {});
  EXPECT_EQ(app.editSlot, c.slot);
  EXPECT_EQ(asked, c.slot);
}

INSTANTIATE_TEST_SUITE_P(Table, Lights, ::testing::Values(LightCase{7, 2, 1}, LightCase{1, 3, 4}));

TEST(Slots, NothingReactsWhileTheDialogShows) {
  SlotHarness h;
  Perchly& app = h.open();
  app.frmInput.setVisible(true);
  std::size_t sounds = h.host.sounds.size();
  app.hoverSlot(1);
  app.mouse(app.frmMain, &app.picLinkLight(1), MouseEvent::Down, {});
  app.mouse(app.frmMain, &app.picLinkLight(1), MouseEvent::Click, {});
  h.click(1);
  h.settle(5);
  EXPECT_EQ(app.picLink(1).picture, (Picture{ImageList::Link, 2}));
  EXPECT_EQ(app.picLinkLight(1).picture.index, 1);
  EXPECT_EQ(app.editSlot, 0);
  EXPECT_TRUE(h.host.urls.empty());
  EXPECT_EQ(h.host.sounds.size(), sounds);
}

class WebAddress : public ::testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(WebAddress, OnlyAbsoluteWebAddressesAreHandedOn) {
  Harness h;
  Perchly& app = h.start();
  app.openWebPage(app.frmMain, GetParam().first);
  EXPECT_EQ(h.host.urls.size(), GetParam().second ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebAddress,
    ::testing::Values(std::pair{"http://example.org/", true}, std::pair{"https://example.org/a?b=c", true},
                      std::pair{"HTTPS://EXAMPLE.ORG", true}, std::pair{"", false},
                      std::pair{"http://", false}, std::pair{"http:///etc/passwd", false},
                      std::pair{"file:///etc/passwd", false}, std::pair{"javascript:alert(1)", false},
                      std::pair{"/usr/bin/xterm", false}, std::pair{"xterm -e sh", false},
                      std::pair{"www.example.org", false}, std::pair{" http://example.org", false}));

TEST(BaseBar, ClickSlidesOneSecondLaterAndNotWhileMoving) {
  SlotHarness h;
  h.folder.writeLinks(kSampleLinks);
  Perchly& app = h.start();
  Control& area = app.frmBase.control("imgMouseClick");
  app.mouse(app.frmBase, &area, MouseEvent::Down, {});
  EXPECT_TRUE(h.host.sounds.back().text.ends_with("button.wav"));
  h.host.at(0.0, [&] { app.mouse(app.frmBase, &area, MouseEvent::Click, {}); });
  h.host.runUntil([&] { return app.tmrGrow.enabled(); }, 3);
  h.host.advance(0.03);
  app.mouse(app.frmBase, &area, MouseEvent::Click, {});  // while growing
  EXPECT_FALSE(app.toggleBusy);
  h.settle(2);
  EXPECT_EQ(app.frmMain.height(), 4515);
  app.hoverSlot(0);
  app.mouse(app.frmBase, nullptr, MouseEvent::Move, {});
  EXPECT_EQ(app.picLink(0).picture, (Picture{ImageList::Link, 1}));
}

TEST(BaseBar, SilentPressWithSoundOff) {
  Harness h;
  h.setting("sdo", "0");
  Perchly& app = h.start();
  app.mouse(app.frmBase, &app.frmBase.control("imgMouseClick"), MouseEvent::Down, {});
  EXPECT_TRUE(h.host.sounds.empty());
}

}  // namespace
}  // namespace perchly::test
