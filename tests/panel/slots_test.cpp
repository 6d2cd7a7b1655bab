// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "harness.h"

namespace perchly::test {
namespace {

Control& slot(Harness& h, int i) { return h.tab().control(ControlId::Slot, i); }
Control& label(Harness& h, int i) { return h.tab().control(ControlId::SlotLabel, i); }
Control& lamp(Harness& h, int i) { return h.tab().control(ControlId::SlotLamp, i); }

// The time at which the tab was last back at its docked Left, or -1.
double dockedAt(Harness& h) {
  double t = -1;
  for (const SeenChange& s : h.changes().geometry(h.tab()))
    if (s.left == kDockedLeft) t = s.time;
  return t;
}

std::vector<std::string> soundNamesSince(const Harness& h, std::size_t from,
                                         std::vector<double>* times = nullptr) {
  std::vector<std::string> names;
  const auto& all = h.host().sounds;
  for (std::size_t i = from; i < all.size(); ++i) {
    names.push_back(all[i].text.substr(all[i].text.rfind('/') + 1));
    if (times) times->push_back(all[i].time);
  }
  return names;
}

// A click on the slot's picture or on its label.
struct ClickCase {
  const char* name;
  ControlId target;
};
class FilledSlotClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(FilledSlotClick, SoundsAtOnceThenClosesTheTabThenOpensItsAddressOnce) {
  Harness h;
  h.open();
  const double t0 = h.host().now();
  const std::size_t before = h.host().sounds.size();
  const Place p = Harness::centreOf(h.tab(), GetParam().target, 3);
  h.host().at(t0 + 0.1, [&] { h.press(h.tab(), p); });
  h.host().at(t0 + 0.3, [&] { h.release(h.tab(), p); });  // the click
  h.settle(6);
  std::vector<double> times;
  ASSERT_EQ(soundNamesSince(h, before, &times),
            (std::vector<std::string>{"button.wav", "scroll.wav", "min.wav"}));
  EXPECT_DOUBLE_EQ(times[0], t0 + 0.3);   // from the click itself, before the waits
  EXPECT_NEAR(times[1], t0 + 1.3, 1e-9);  // one second later the tab closes
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, "https://wikipedia.org/");
  // One second, the shrink and its second, the slide, one more second.
  const double docked = dockedAt(h);
  EXPECT_GT(docked, t0 + 0.3 + 2.25);
  EXPECT_NEAR(h.host().urls[0].time - docked, 1.0, 1e-9);
  EXPECT_EQ(h.tab().height(), kClosedHeight);
}

INSTANTIATE_TEST_SUITE_P(Table, FilledSlotClick,
                         ::testing::Values(ClickCase{"OnThePicture", ControlId::Slot},
                                           ClickCase{"OnTheLabel", ControlId::SlotLabel}),
                         CaseName<ClickCase>);

TEST(Slots, OpenTheAddressOfTheCurrentModesPage) {
  Harness h;
  h.setting("mdt", "2");
  h.open();
  h.click(h.tab(), ControlId::Slot, 5);
  h.settle(5);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, "http://five.example/");
}

// Without a browser the click still closes the tab, and the user hears why nothing opened.
TEST(Slots, AnAddressNoBrowserOpensIsToldToTheUser) {
  Harness h;
  h.host().browserStarts = false;
  h.open();
  h.click(h.tab(), ControlId::Slot, 3);
  h.settle(6);
  ASSERT_EQ(h.host().urls.size(), 1u);
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_NE(h.host().boxes[0].text.find("No web browser could be started for https://wikipedia.org/"),
            std::string::npos)
      << h.host().boxes[0].text;
  EXPECT_EQ(h.host().boxes[0].title, "Perchly");
  EXPECT_EQ(h.tab().height(), kClosedHeight);
}

TEST(Slots, AnOpenedAddressShowsNoMessage) {
  Harness h;
  h.open();
  h.click(h.tab(), ControlId::Slot, 3);
  h.settle(6);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_TRUE(h.host().boxes.empty());
}

// The address is read when it opens: a mode chosen during the first wait decides the page.
TEST(Slots, TheAddressIsReadWhenItOpens) {
  Harness h;
  h.writeLinks(
      "[0]\r\nname5=Zero\r\nurl5=http://zero.example/\r\n[2]\r\nname5=Five\r\nurl5=http://five.example/\r\n");
  h.start();
  h.openTab();
  h.host().after(0.5, [&] { h.click(h.tab(), ControlId::ModeButton, 2); });
  h.click(h.tab(), ControlId::Slot, 5);
  h.settle(5);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, "http://five.example/");
}

TEST(Slots, APressReleasedOutsideTheSlotOpensNothing) {
  Harness h;
  Program& p = h.open();
  const std::size_t sounds = h.host().sounds.size();
  h.press(h.tab(), Harness::centreOf(h.tab(), ControlId::Slot, 3));
  h.release(h.tab(), Harness::centreOf(h.tab(), ControlId::Slot, 2));
  h.press(h.tab(), Harness::centreOf(h.tab(), ControlId::Slot, 3));
  h.release(h.tab(), {-300, 2000});  // off the window
  h.settle(5);
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_EQ(h.host().sounds.size(), sounds);
  EXPECT_TRUE(p.slide().panelOpen());
  // Pressed and released on it, it opens once.
  h.click(h.tab(), ControlId::Slot, 3);
  h.settle(5);
  ASSERT_EQ(h.host().urls.size(), 1u);
  EXPECT_EQ(h.host().urls[0].text, "https://wikipedia.org/");
}

TEST(Slots, EmptySlotDoesNothing) {
  Harness h;
  // Slot 8 has a name of blanks only, which counts as empty.
  h.writeLinks(
      "[0]\r\nname1=Qt\r\nurl1=https://doc.qt.io/\r\nname8=\"   \"\r\nurl8=https://blank.example/\r\n");
  Program& p = h.start();
  ASSERT_EQ(label(h, 8).caption(), "   ");
  h.openTab();
  const std::size_t sounds = h.host().sounds.size();
  h.click(h.tab(), ControlId::Slot, 7);
  h.click(h.tab(), ControlId::SlotLabel, 8);
  h.settle(5);
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_EQ(h.host().sounds.size(), sounds);
  EXPECT_EQ(h.tab().height(), kFullHeight);
  EXPECT_TRUE(p.slide().panelOpen());
}

struct AddressCase {
  const char* name;
  const char* line;  // slot 6's address line, if any
};
class NamedSlot : public ::testing::TestWithParam<AddressCase> {};

TEST_P(NamedSlot, WithoutAWebAddressSlidesButOpensNothing) {
  Harness h;
  h.writeLinks(std::string("[0]\r\nname6=Named\r\n") + GetParam().line);
  h.start();
  h.openTab();
  h.click(h.tab(), ControlId::Slot, 6);
  h.settle(5);
  EXPECT_EQ(h.tab().left(), kDockedLeft);
  EXPECT_TRUE(h.host().urls.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, NamedSlot,
                         ::testing::Values(AddressCase{"NoAddress", ""},
                                           AddressCase{"LocalFile", "url6=file:///etc/passwd\r\n"},
                                           AddressCase{"CommandLine", "url6=xterm -e sh\r\n"}),
                         CaseName<AddressCase>);

TEST(Slots, HoverHighlightsOneSlotAtATime) {
  Harness h;
  h.open();
  h.pointAt(h.tab(), ControlId::SlotLamp, 1);
  EXPECT_EQ(slot(h, 1).picture(), slotImage(1, true));
  EXPECT_TRUE(label(h, 1).underline());
  EXPECT_EQ(label(h, 1).textColor(), kSlotTextColorLit);
  EXPECT_EQ(lamp(h, 1).picture(), Picture(LampPicture::LitOnHighlight));
  EXPECT_EQ(slot(h, 1).cursor(), CursorShape::Hand);

  h.pointAt(h.tab(), ControlId::SlotLabel, 2);
  EXPECT_EQ(slot(h, 2).picture(), slotImage(2, true));
  EXPECT_EQ(slot(h, 1).picture(), slotImage(1, false));
  EXPECT_FALSE(label(h, 1).underline());
  EXPECT_EQ(label(h, 1).textColor(), kSlotTextColor);
  EXPECT_EQ(lamp(h, 1).picture(), Picture(LampPicture::Unlit));
  int lit = 0;
  for (int i = 0; i < 10; ++i) lit += slot(h, i).picture() == slotImage(i, true);
  EXPECT_EQ(lit, 1);

  // Onto an empty slot: the filled one goes back to normal and the arrow shows.
  h.pointAt(h.tab(), ControlId::Slot, 9);
  EXPECT_EQ(slot(h, 2).picture(), slotImage(2, false));
  EXPECT_FALSE(label(h, 2).underline());
  EXPECT_EQ(slot(h, 9).cursor(), CursorShape::Arrow);
  EXPECT_EQ(slot(h, 9).picture(), slotImage(9, false));
  // Slot 2 is still the one last highlighted: the watch keeps putting its lamp back, so a
  // press on that lamp shows for one tick only.
  h.press(h.tab(), Harness::centreOf(h.tab(), ControlId::SlotLamp, 2));
  EXPECT_EQ(lamp(h, 2).picture(), Picture(LampPicture::UnlitOnHighlight));
  h.settle(0.001);
  EXPECT_EQ(lamp(h, 2).picture(), Picture(LampPicture::Unlit));
}

TEST(Slots, MovesWithinAHighlightedSlotRedrawNothing) {
  Harness h;
  h.open();
  h.pointAt(h.tab(), ControlId::Slot, 0);
  ASSERT_EQ(slot(h, 0).picture(), slotImage(0, true));
  const std::size_t from = h.changes().seen().size();
  const Control& s = slot(h, 0);
  for (int dx : {10, 300, 1200, 2000})
    h.move(h.tab(), {s.windowLeft() + dx, s.windowTop() + 30});  // over the picture and the label
  h.pointAt(h.tab(), ControlId::SlotLamp, 0);
  int pictures = 0;
  for (std::size_t i = from; i < h.changes().seen().size(); ++i)
    pictures += h.changes().seen()[i].what == Change::Picture;
  EXPECT_EQ(pictures, 0);
}

struct LampCase {
  const char* name;
  int slot;
  LampPicture pressed;
  LampPicture released;
};
class Lamps : public ::testing::TestWithParam<LampCase> {};

TEST_P(Lamps, PressAndReleaseShowTheirPicturesThenTheDialogOpens) {
  const LampCase& c = GetParam();
  Harness h;
  Program& p = h.open();
  const Place at = Harness::centreOf(h.tab(), ControlId::SlotLamp, c.slot);
  const std::size_t sounds = h.host().sounds.size();
  h.press(h.tab(), at, MouseButton::Right);
  EXPECT_EQ(lamp(h, c.slot).picture(), Picture(c.pressed));
  EXPECT_EQ(soundNamesSince(h, sounds), std::vector<std::string>{"button.wav"});
  EXPECT_FALSE(h.dialog().visible());
  h.release(h.tab(), at, MouseButton::Right);
  EXPECT_EQ(lamp(h, c.slot).picture(), Picture(c.released));
  // Any button presses; only the left one clicks, and the click opens the add-link dialog.
  EXPECT_FALSE(h.dialog().visible());
  h.click(h.tab(), ControlId::SlotLamp, c.slot);
  EXPECT_TRUE(h.dialog().visible());
  EXPECT_EQ(h.dialog().control(ControlId::NameBox).caption(), p.links().names[0][c.slot]);
}

INSTANTIATE_TEST_SUITE_P(Table, Lamps,
                         ::testing::Values(LampCase{"EmptySlot", 7, LampPicture::Lit, LampPicture::Unlit},
                                           LampCase{"FilledSlot", 1, LampPicture::UnlitOnHighlight,
                                                    LampPicture::LitOnHighlight}),
                         CaseName<LampCase>);

TEST(Slots, NothingReactsWhileTheDialogShows) {
  Harness h;
  Program& p = h.open();
  h.dialog().setVisible(true);
  const std::size_t sounds = h.host().sounds.size();
  h.pointAt(h.tab(), ControlId::Slot, 1);
  h.click(h.tab(), ControlId::SlotLamp, 1);
  h.click(h.tab(), ControlId::Slot, 1);
  h.click(h.tab(), ControlId::SlotLabel, 1);
  h.settle(5);
  EXPECT_EQ(slot(h, 1).picture(), slotImage(1, false));
  EXPECT_EQ(lamp(h, 1).picture(), Picture(LampPicture::Unlit));
  // The lamp did not open the dialog on slot 1: its boxes were not filled.
  EXPECT_EQ(h.dialog().control(ControlId::NameBox).caption(), "");
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_EQ(h.host().sounds.size(), sounds);
  EXPECT_TRUE(p.slide().panelOpen());
}

// Moving over these gives the last highlighted slot its normal picture back; its label and
// lamp keep their look until the watch's next tick.
struct RestoreCase {
  const char* name;
  bool onBar;
  ControlId control;  // Skin: the window's own surface at `place`
  Place place;
};
class RestoredBy : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoredBy, AMoveGivesTheSlotItsPictureBack) {
  const RestoreCase& c = GetParam();
  Harness h;
  h.open();
  h.pointAt(h.tab(), ControlId::Slot, 2);
  ASSERT_EQ(slot(h, 2).picture(), slotImage(2, true));
  Window& w = c.onBar ? h.bar() : h.tab();
  if (c.control == ControlId::Skin) {
    ASSERT_EQ(w.inputTargetAt(c.place.x, c.place.y), nullptr);
    h.move(w, c.place);
  } else {
    h.pointAt(w, c.control);
  }
  EXPECT_EQ(slot(h, 2).picture(), slotImage(2, false));
  EXPECT_TRUE(label(h, 2).underline());
  EXPECT_EQ(lamp(h, 2).picture(), Picture(LampPicture::LitOnHighlight));
}

INSTANTIATE_TEST_SUITE_P(Table, RestoredBy,
                         ::testing::Values(RestoreCase{"TabSurface", false, ControlId::Skin, {2800, 1300}},
                                           RestoreCase{"Grip", false, ControlId::Grip, {}},
                                           RestoreCase{"TabSite", false, ControlId::Site, {}},
                                           RestoreCase{"BarSurface", true, ControlId::Skin, {100, 100}},
                                           RestoreCase{"BarSite", true, ControlId::Site, {}}),
                         CaseName<RestoreCase>);

TEST(Slots, EndingDuringASlotsWaitDoesNothingMore) {
  Harness h;
  Program& p = h.open();
  const double t0 = h.host().now();
  const std::size_t sounds = h.host().sounds.size();
  h.host().at(t0 + 0.5, [&] { EXPECT_FALSE(p.requestClose(CloseReason::SessionEnd)); });
  h.click(h.tab(), ControlId::Slot, 3);
  // Every wait returned at once: the clock stopped where the program ended.
  EXPECT_DOUBLE_EQ(h.host().now(), t0 + 0.5);
  EXPECT_TRUE(p.ended());
  h.settle(5);
  EXPECT_EQ(h.tab().left(), kOpenLeft);
  EXPECT_EQ(h.tab().height(), kFullHeight);
  EXPECT_TRUE(h.host().urls.empty());
  EXPECT_EQ(soundNamesSince(h, sounds), std::vector<std::string>{"button.wav"});
}

}  // namespace
}  // namespace perchly::test
