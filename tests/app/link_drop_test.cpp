// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace perchly::test {
namespace {

const DraggedLink kDropped{"http://dropped.example.org/page", "Dropped page"};

Control& nameBox(Harness& h) { return h.dialog().control(ControlId::NameBox); }
Control& urlBox(Harness& h) { return h.dialog().control(ControlId::UrlBox); }
Control& okButton(Harness& h) { return h.dialog().control(ControlId::OkButton); }
Control& label(Harness& h, int slot) { return h.tab().control(ControlId::SlotLabel, slot); }

DropSite& site(Harness& h) {
  DropSite* s = h.tab().dropSite();
  EXPECT_TRUE(s) << "the tab takes no drops";
  return *s;
}

// A drop as the shell makes it: asked at the place, and only then handed the link.
bool drop(Harness& h, Place p, const DraggedLink& link = kDropped) {
  bool taken = site(h).takesDrop(p.x, p.y);
  if (taken) site(h).dropped(p.x, p.y, link);
  return taken;
}

// Where the docked tab's strip shows at the screen's edge.
constexpr Place kOnTheStrip{45, 600};

// --- on a slot of the open tab ---

struct SlotCase {
  const char* name;
  ControlId target;  // the slot's picture, its label or its lamp
  int slot;
  const char* before;  // the slot's name until then
};
class DropOnSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(DropOnSlot, FillsTheDialogForThatSlotAndOnlyOkStoresIt) {
  const SlotCase& c = GetParam();
  Harness h;
  h.open();
  const std::string before = h.linksOnDisk();
  ASSERT_TRUE(drop(h, Harness::centreOf(h.tab(), c.target, c.slot)));
  ASSERT_TRUE(h.dialog().visible());
  EXPECT_EQ(nameBox(h).caption(), kDropped.title);
  EXPECT_EQ(urlBox(h).caption(), kDropped.address);
  EXPECT_TRUE(okButton(h).enabled());
  EXPECT_EQ(h.linksOnDisk(), before);
  EXPECT_EQ(label(h, c.slot).caption(), c.before);

  h.click(h.dialog(), ControlId::OkButton);
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(label(h, c.slot).caption(), kDropped.title);
  const std::string keys = "name" + std::to_string(c.slot) + "=Dropped page\r\nurl" + std::to_string(c.slot) +
                           "=http://dropped.example.org/page\r\n";
  EXPECT_NE(h.linksOnDisk().find(keys), std::string::npos) << h.linksOnDisk();
  EXPECT_EQ(h.program().links().urls[0][c.slot], kDropped.address);
}

INSTANTIATE_TEST_SUITE_P(Table, DropOnSlot,
                         ::testing::Values(SlotCase{"EmptySlot", ControlId::Slot, 7, ""},
                                           SlotCase{"OccupiedSlotsLabel", ControlId::SlotLabel, 3, "Wiki"},
                                           SlotCase{"OccupiedSlotsLamp", ControlId::SlotLamp, 1, "Qt"}),
                         CaseName<SlotCase>);

TEST(LinkDrop, CancelAfterADropOnAnOccupiedSlotKeepsItsLink) {
  Harness h;
  Program& p = h.open();
  const std::string before = h.linksOnDisk();
  ASSERT_TRUE(drop(h, Harness::centreOf(h.tab(), ControlId::Slot, 2)));
  EXPECT_EQ(urlBox(h).caption(), kDropped.address);
  h.click(h.dialog(), ControlId::CancelButton);
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(h.linksOnDisk(), before);
  EXPECT_EQ(label(h, 2).caption(), "Kernel");
  EXPECT_EQ(p.links().urls[0][2], "https://kernel.org/");
  // The lamp shows the stored link again, not the dropped one.
  h.click(h.tab(), ControlId::SlotLamp, 2);
  EXPECT_EQ(nameBox(h).caption(), "Kernel");
  EXPECT_EQ(urlBox(h).caption(), "https://kernel.org/");
}

// The dialog's rules hold for a dropped link as for a typed one: only http:// is stored.
// The program's own drop stores https links: the dialog takes them at OK.
TEST(LinkDrop, ADroppedHttpsAddressIsSavedAtOk) {
  Harness h;
  Program& p = h.open();
  ASSERT_TRUE(
      drop(h, Harness::centreOf(h.tab(), ControlId::Slot, 6), {"https://secure.example.org/", "Secure"}));
  EXPECT_EQ(urlBox(h).caption(), "https://secure.example.org/");
  h.click(h.dialog(), ControlId::OkButton);
  EXPECT_TRUE(h.host().boxes.empty());
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(p.links().names[0][6], "Secure");
  EXPECT_EQ(p.links().urls[0][6], "https://secure.example.org/");
  EXPECT_NE(h.linksOnDisk().find("url6=https://secure.example.org/"), std::string::npos);
}

// Without a title the name stays to be typed: OK waits for it.
TEST(LinkDrop, ALinkWithoutATitleLeavesOkOffUntilANameIsTyped) {
  Harness h;
  h.open();
  ASSERT_TRUE(drop(h, Harness::centreOf(h.tab(), ControlId::Slot, 8), {"http://bare.example.org/", ""}));
  EXPECT_EQ(nameBox(h).caption(), "");
  EXPECT_FALSE(okButton(h).enabled());
  Harness::type(nameBox(h), "Bare");
  EXPECT_TRUE(okButton(h).enabled());
}

TEST(LinkDrop, DraggingOverAFilledSlotLightsItUp) {
  Harness h;
  h.open();
  Control& slot = h.tab().control(ControlId::Slot, 1);
  const Place p = Harness::centre(slot);
  h.placePointer(h.tab(), p);
  site(h).dragOver(p.x, p.y);
  EXPECT_EQ(slot.picture(), slotImage(1, true));
  EXPECT_TRUE(label(h, 1).underline());
}

// --- refused ---

enum class State { DialogShown, Docked, Growing, TopBar };
struct RefuseCase {
  const char* name;
  State state;
};
class Refusing : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(Refusing, ADropThatWouldNotLandOnAnOpenSlotIsRefusedAndChangesNothing) {
  const RefuseCase& c = GetParam();
  Harness h;
  Program& p = h.open();
  Place at = Harness::centreOf(h.tab(), ControlId::Slot, 2);
  switch (c.state) {
    case State::DialogShown:
      h.click(h.tab(), ControlId::SlotLamp, 5);
      Harness::type(urlBox(h), "http://typed.example.org/");
      break;
    case State::Docked:
      h.click(h.bar(), ControlId::ClickArea);
      ASSERT_TRUE(h.host().runUntil([&] { return !p.slide().isOut() && !p.slide().heightMoving(); }, 6));
      h.settle(1);
      break;
    case State::Growing:
      h.click(h.bar(), ControlId::ClickArea);
      ASSERT_TRUE(h.host().runUntil([&] { return !p.slide().isOut() && !p.slide().heightMoving(); }, 6));
      h.click(h.bar(), ControlId::ClickArea);
      ASSERT_TRUE(h.host().runUntil([&] { return p.slide().heightMoving(); }, 6));
      break;
    case State::TopBar:
      at = Harness::centreOf(h.tab(), ControlId::SoundButton);
      break;
  }
  const std::string before = h.linksOnDisk();
  const std::string typed = urlBox(h).caption();
  const bool shown = h.dialog().visible();
  EXPECT_FALSE(site(h).takesDrop(at.x, at.y));
  site(h).dropped(at.x, at.y, kDropped);  // a drop that comes anyway does nothing
  h.settle(5);
  EXPECT_EQ(h.dialog().visible(), shown);
  EXPECT_EQ(urlBox(h).caption(), typed);
  EXPECT_EQ(h.linksOnDisk(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, Refusing,
                         ::testing::Values(RefuseCase{"WhileTheDialogShows", State::DialogShown},
                                           RefuseCase{"OnTheDockedTab", State::Docked},
                                           RefuseCase{"WhileThePanelGrows", State::Growing},
                                           RefuseCase{"OnTheTopBar", State::TopBar}),
                         CaseName<RefuseCase>);

// While the tab closes, the strip waits for nothing that would open it again: refused from the
// start of the shrinking to the end of the slide in, taken again once docked.
TEST(LinkDrop, TheStripRefusesWhileTheTabCloses) {
  Harness h;
  Program& p = h.open();
  auto closing = [&] { return p.slide().isOut() && (p.slide().heightMoving() || !p.slide().panelOpen()); };
  auto shrinking = firstTime(h.host(), h.host().now(), h.host().now() + 4,
                             [&] { return closing() && p.slide().panelOpen(); });
  auto slidingIn = firstTime(h.host(), h.host().now(), h.host().now() + 4,
                             [&] { return closing() && !p.slide().panelOpen(); });
  auto taken = firstTime(h.host(), h.host().now(), h.host().now() + 4,
                         [&] { return closing() && site(h).takesDrop(kOnTheStrip.x, kOnTheStrip.y); });
  h.click(h.bar(), ControlId::ClickArea);
  h.settle(4);
  EXPECT_GE(*shrinking, 0);
  EXPECT_GE(*slidingIn, 0);
  EXPECT_LT(*taken, 0) << "taken at " << *taken;
  ASSERT_FALSE(p.slide().isOut());
  EXPECT_TRUE(site(h).takesDrop(kOnTheStrip.x, kOnTheStrip.y));
}

// --- on the docked strip ---

struct StripCase {
  const char* name;
  const char* mode;
  bool draggedOverFirst;  // the drag has opened the tab before the drop
  int slot;               // the first empty slot of the page
};
class DropOnStrip : public ::testing::TestWithParam<StripCase> {};

TEST_P(DropOnStrip, OpensTheTabThenTheDialogForTheFirstEmptySlot) {
  const StripCase& c = GetParam();
  Harness h;
  h.setting("mdt", c.mode);
  h.writeLinks(kSampleLinks);
  Program& p = h.start();
  ASSERT_FALSE(p.slide().isOut());
  ASSERT_TRUE(site(h).takesDrop(kOnTheStrip.x, kOnTheStrip.y));
  if (c.draggedOverFirst) {
    // The drag rests on the strip: the tab opens at once, and the drop follows during the slide.
    h.host().at(h.host().now() + 0.1, [&] { ASSERT_TRUE(drop(h, kOnTheStrip)); });
    site(h).dragOver(kOnTheStrip.x, kOnTheStrip.y);
  } else {
    ASSERT_TRUE(drop(h, kOnTheStrip));
  }
  ASSERT_TRUE(h.host().runUntil([&] { return h.dialog().visible(); }, 5)) << "no dialog";
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(nameBox(h).caption(), kDropped.title);
  EXPECT_EQ(urlBox(h).caption(), kDropped.address);
  h.click(h.dialog(), ControlId::OkButton);
  EXPECT_EQ(label(h, c.slot).caption(), kDropped.title);
  const auto m = static_cast<std::size_t>(std::stoi(c.mode));
  EXPECT_EQ(p.links().urls[m][c.slot], kDropped.address);
  h.settle(3);
  EXPECT_EQ(h.tab().left(), kOpenLeft) << "the tab stays open";
}

INSTANTIATE_TEST_SUITE_P(Table, DropOnStrip,
                         ::testing::Values(StripCase{"Dropped", "0", false, 4},
                                           StripCase{"DraggedOverThenDropped", "0", true, 4},
                                           StripCase{"OtherPage", "2", false, 0}),
                         CaseName<StripCase>);

TEST(LinkDrop, ADropOnTheStripOfTheOpenTabGoesToTheFirstEmptySlotAtOnce) {
  Harness h;
  h.open();
  ASSERT_TRUE(drop(h, kOnTheStrip));
  ASSERT_TRUE(h.dialog().visible());
  h.click(h.dialog(), ControlId::OkButton);
  EXPECT_EQ(label(h, 4).caption(), kDropped.title);
}

TEST(LinkDrop, DraggingOverTheStripOpensTheTabWhateverTheMouseoverOption) {
  Harness h;
  h.setting("mso", "0");
  Program& p = h.start();
  site(h).dragOver(kOnTheStrip.x, kOnTheStrip.y);
  ASSERT_TRUE(h.host().runUntil([&] { return p.slide().panelOpen(); }, 5));
  EXPECT_FALSE(h.dialog().visible());
  // Over the open tab's strip the drag does not close it.
  site(h).dragOver(kOnTheStrip.x, kOnTheStrip.y);
  h.settle(3);
  EXPECT_TRUE(p.slide().panelOpen());
}

// A full page has no slot for a drop on the strip: refused there, but the drag still opens the
// tab, where a slot can take the link in place of its own; let go elsewhere on the tab, the user
// is told that the page is full.
TEST(LinkDrop, AFullPageRefusesTheStripButNotItsSlots) {
  Harness h;
  std::string links = "[0]\r\n";
  for (int i = 0; i < 10; ++i)
    links += "name" + std::to_string(i) + "=N" + std::to_string(i) + "\r\nurl" + std::to_string(i) +
             "=http://n.example/\r\n";
  h.writeLinks(links);
  Program& p = h.start();
  EXPECT_FALSE(site(h).takesDrop(kOnTheStrip.x, kOnTheStrip.y));
  site(h).dragOver(kOnTheStrip.x, kOnTheStrip.y);
  ASSERT_TRUE(h.host().runUntil([&] { return p.slide().panelOpen() && !p.slide().heightMoving(); }, 5));
  const std::string before = h.linksOnDisk();
  ASSERT_TRUE(drop(h, Harness::centreOf(h.tab(), ControlId::SoundButton)));
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_NE(h.host().boxes[0].text.find("no empty slot"), std::string::npos) << h.host().boxes[0].text;
  EXPECT_FALSE(h.dialog().visible());
  EXPECT_EQ(h.linksOnDisk(), before);
  site(h).dragOver(kOnTheStrip.x, kOnTheStrip.y);  // the next drag, from the open tab's strip
  EXPECT_FALSE(site(h).takesDrop(kOnTheStrip.x, kOnTheStrip.y));
  EXPECT_TRUE(drop(h, Harness::centreOf(h.tab(), ControlId::Slot, 9)));
  EXPECT_EQ(urlBox(h).caption(), kDropped.address);
}

// --- a drag that opened the tab, let go later ---

// The pointer rests where the strip was; the tab slides out under it, and the link is let go
// some time later, over whatever of the tab is there then, or moved on to a slot.
struct LateCase {
  const char* name;
  double after;    // seconds from the drag's arrival on the strip
  int toSlot;      // the slot the pointer moves on to, or -1 to stay
  int filledSlot;  // the slot the dialog opens for
};
class LateDrop : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateDrop, IsTakenWhereverItIsLetGoOverTheTab) {
  const LateCase& c = GetParam();
  Harness h;
  h.writeLinks(kSampleLinks);
  Program& p = h.start();
  const int screenX = h.tab().left() + kOnTheStrip.x;
  const int screenY = h.tab().top() + kOnTheStrip.y;
  auto here = [&] {
    if (c.toSlot >= 0) return Harness::centreOf(h.tab(), ControlId::Slot, c.toSlot);
    return Place{screenX - h.tab().left(), screenY - h.tab().top()};
  };
  bool taken = false;
  h.host().at(h.host().now() + c.after, [&] {
    const Place at = here();
    site(h).dragOver(at.x, at.y);
    taken = drop(h, at);
  });
  site(h).dragOver(kOnTheStrip.x, kOnTheStrip.y);
  h.settle(c.after + 0.01);
  EXPECT_TRUE(taken) << "no drop at " << here().x << ", " << here().y;
  ASSERT_TRUE(h.host().runUntil([&] { return h.dialog().visible(); }, 5)) << "no dialog";
  EXPECT_TRUE(p.slide().panelOpen());
  EXPECT_EQ(urlBox(h).caption(), kDropped.address);
  h.click(h.dialog(), ControlId::OkButton);
  EXPECT_EQ(p.links().urls[0][c.filledSlot], kDropped.address);
}

INSTANTIATE_TEST_SUITE_P(Table, LateDrop,
                         ::testing::Values(LateCase{"DuringTheSlide", 0.1, -1, 4},
                                           LateCase{"AfterAThird", 0.3, -1, 4},
                                           LateCase{"AfterASecond", 1.0, -1, 4},
                                           LateCase{"OnAFilledSlot", 3.0, 6, 6}),
                         CaseName<LateCase>);

// The link that waited for the tab to open is gone once it is in the dialog: the open tab's
// slots take the next drop.
TEST(LinkDrop, AfterAStripDropTheOpenTabsSlotsTakeTheNext) {
  Harness h;
  h.writeLinks(kSampleLinks);
  Program& p = h.start();
  ASSERT_TRUE(drop(h, kOnTheStrip));
  ASSERT_TRUE(h.host().runUntil([&] { return h.dialog().visible(); }, 5));
  h.click(h.dialog(), ControlId::OkButton);
  ASSERT_TRUE(p.slide().panelOpen());
  const DraggedLink next{"http://next.example.org/", "Next"};
  EXPECT_TRUE(drop(h, Harness::centreOf(h.tab(), ControlId::Slot, 7), next));
  EXPECT_EQ(urlBox(h).caption(), next.address);
}

TEST(LinkDrop, AfterTheEndTheTabTakesNoDrops) {
  Harness h;
  Program& p = h.open();
  p.requestClose(CloseReason::SessionEnd);
  EXPECT_EQ(h.tab().dropSite(), nullptr);
}

}  // namespace
}  // namespace perchly::test
