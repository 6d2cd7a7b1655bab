#include <gtest/gtest.h>

#include "harness.h"

namespace perchly::test {
namespace {

void press(Perchly& app, float y) { app.mouse(app.frmMain, &app.imgDrag(), MouseEvent::Down, {1, 0, 0, y}); }
void move(Perchly& app) { app.mouse(app.frmMain, &app.imgDrag(), MouseEvent::Move, {}); }
void release(Perchly& app) { app.mouse(app.frmMain, &app.imgDrag(), MouseEvent::Up, {}); }

TEST(Drag, TabFollowsThePointerAndTheBarKeepsItsDistance) {
  Harness h;
  Perchly& app = h.start();
  app.frmBase.setTop(app.frmMain.top() + 2000);  // whatever the distance was
  press(app, 100);
  h.host.setPointer(1000, 500);
  move(app);
  EXPECT_EQ(app.frmMain.top(), 500 * 15 - (100 + 35));
  EXPECT_EQ(app.frmBase.top(), 7365 + 2000);
  EXPECT_EQ(app.frmMain.left(), 19200 - 91);  // never sideways
  release(app);
  EXPECT_EQ(app.poY, 7365);
  EXPECT_EQ(h.stored("poy"), "7365");
  EXPECT_TRUE(app.TimerRetract.enabled());
}

TEST(Drag, AnyButtonDragsAndMovesWithoutAPressDoNothing) {
  Harness h;
  Perchly& app = h.start();
  h.host.setPointer(0, 300);
  move(app);
  EXPECT_EQ(app.frmMain.top(), 80);
  app.mouse(app.frmMain, &app.imgDrag(), MouseEvent::Down, {2, 0, 0, 0});  // right button
  EXPECT_FALSE(app.TimerRetract.enabled());
  move(app);
  EXPECT_EQ(app.frmMain.top(), 300 * 15 - 35);
}

TEST(Drag, NoLimitAtTheScreenEdgesAndTheNextStartDocksThere) {
  Harness h;
  Perchly& app = h.start();
  press(app, 0);
  h.host.setPointer(0, -20);
  move(app);
  release(app);
  EXPECT_EQ(h.stored("poy"), std::to_string(-20 * 15 - 35));
  h.app.reset();
  Perchly& again = h.start();
  EXPECT_EQ(again.frmMain.top(), -335);
}

TEST(Drag, TopBeyondSixteenBitsKeepsTheOldPlace) {
  Harness h;
  Perchly& app = h.start();
  press(app, 0);
  h.host.setPointer(0, 3000);  // 45000 twips
  move(app);
  release(app);
  EXPECT_EQ(app.poY, 80);
  EXPECT_EQ(h.stored("poy"), "80");
}

TEST(Drag, MovesDuringGrowthAreIgnoredButTheDragGoesOn) {
  Harness h;
  Perchly& app = h.start();
  press(app, 0);
  app.tmrGrow.setEnabled(true);
  h.host.setPointer(0, 100);
  move(app);
  EXPECT_EQ(app.frmMain.top(), 80);
  h.settle(1);  // the growth ends
  move(app);
  EXPECT_EQ(app.frmMain.top(), 100 * 15 - 35);
}

TEST(Drag, WhileTheDialogShowsOnlyTheWindowReleaseWorks) {
  Harness h;
  Perchly& app = h.start();
  app.frmInput.setVisible(true);
  press(app, 0);
  EXPECT_NE(app.MouseDownForm, 1);
  app.MouseDownForm = 1;
  h.host.setPointer(0, 200);
  move(app);
  EXPECT_EQ(app.frmMain.top(), 80);
  release(app);
  EXPECT_EQ(app.MouseDownForm, 1);
  app.mouse(app.frmMain, nullptr, MouseEvent::Up, {});
  EXPECT_EQ(app.MouseDownForm, 0);
  EXPECT_EQ(h.stored("poy"), "80");
  EXPECT_TRUE(app.TimerRetract.enabled());
}

TEST(Drag, MovingOverTheHandleRestoresTheHighlightedSlotsPicture) {
  Harness h;
  h.folder.writeLinks(kSampleLinks);
  Perchly& app = h.start();
  app.hoverSlot(2);
  ASSERT_EQ(app.picLink(2).picture.list, ImageList::LinkMouseover);
  move(app);
  EXPECT_EQ(app.picLink(2).picture, (Picture{ImageList::Link, 3}));
  EXPECT_TRUE(app.lblLink(2).underline);  // the watch resets the rest
}

}  // namespace
}  // namespace perchly::test
