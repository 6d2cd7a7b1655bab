// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "harness.h"

namespace perchly::test {
namespace {

constexpr const char* kVersionFile = "https://perchly-blue.org/download/Perchly/version";
constexpr const char* kDownloadPage = "https://perchly-blue.org/download/Perchly/index.htm";
const Picture kUnlit{ImageList::Update, 1};
const Picture kLit{ImageList::Update, 2};

Control& updateButton(Harness& h) { return h.tab().control(ControlId::UpdateButton); }

// Runs until the n-th fetch has gone out; false when none came within the time.
bool fetchGoesOut(Harness& h, std::size_t n, double within = 61) {
  return h.host().runUntil([&] { return h.host().fetches.size() >= n; }, within);
}

// Started, with the tab open, the version file fetched and answered at t = 60 s.
void answered(Harness& h, std::optional<std::string> body) {
  h.open();
  ASSERT_TRUE(fetchGoesOut(h, 1));
  ASSERT_TRUE(h.host().answerFetch(std::move(body)));
}

// The button's picture every quarter second from now, over `steps` steps.
std::vector<Picture> picturesEveryQuarter(Harness& h, int steps) {
  std::vector<Picture> seen;
  for (int i = 0; i < steps; ++i) {
    h.settle(0.25);
    seen.push_back(updateButton(h).picture());
  }
  return seen;
}

TEST(UpdateCheck, OneFetchOfTheVersionFileAMinuteAfterTheStart) {
  Harness h;
  h.start();
  h.settle(59.9);
  EXPECT_TRUE(h.host().fetches.empty());
  ASSERT_TRUE(fetchGoesOut(h, 1, 1));
  ASSERT_EQ(h.host().fetches.size(), 1u);
  EXPECT_EQ(h.host().fetches[0].text, kVersionFile);
  EXPECT_DOUBLE_EQ(h.host().fetches[0].time, 60.0);
  EXPECT_FALSE(updateButton(h).enabled());
  EXPECT_EQ(updateButton(h).picture(), kUnlit);
}

// A program set up for another site asks that site.
TEST(UpdateCheck, AsksTheAddressItWasSetUpWith) {
  VirtualHost other;
  FakePictures pictures;
  TempFolder folder;
  Platform platform = other.platform();
  Program p(platform, pictures, ProgramSetup{folder.path(), "http://mirror.example/v", 0});
  p.start();
  other.advance(60);
  ASSERT_EQ(other.fetches.size(), 1u);
  EXPECT_EQ(other.fetches[0].text, "http://mirror.example/v");
}

struct AnswerCase {
  const char* name;
  std::optional<std::string> body;
  bool blinks;
  bool final;  // an answer: no more fetches
};
class Answer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Answer, DecidesTheBlinkingAndWhetherToAskAgain) {
  const AnswerCase& c = GetParam();
  Harness h;
  answered(h, c.body);
  const std::vector<Picture> seen = picturesEveryQuarter(h, 6);
  if (c.blinks) {
    EXPECT_EQ(seen, (std::vector<Picture>{kUnlit, kLit, kUnlit, kLit, kUnlit, kLit}));
    EXPECT_TRUE(updateButton(h).enabled());
  } else {
    EXPECT_EQ(seen, std::vector<Picture>(6, kUnlit));
    EXPECT_FALSE(updateButton(h).enabled());
  }
  EXPECT_EQ(h.stored("upd"), c.final ? "0" : "1");
  h.settle(60);  // past the next minute
  if (c.final) {
    h.settle(120);
    EXPECT_EQ(h.host().fetches.size(), 1u);
    EXPECT_FALSE(h.program().timer(TimerId::UpdateCheck).enabled());
  } else {
    ASSERT_EQ(h.host().fetches.size(), 2u);
    EXPECT_DOUBLE_EQ(h.host().fetches[1].time, 120.0);
    EXPECT_EQ(h.host().fetches[1].text, kVersionFile);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Answer,
    ::testing::Values(AnswerCase{"ThisVersion", "1.5", false, true},
                      AnswerCase{"ThisVersionAndMore", "1.5.2\n", false, true},
                      AnswerCase{"Higher", "1.6", true, true}, AnswerCase{"Lower", "1.4", true, true},
                      AnswerCase{"LeadingBlank", " 1.5", true, true}, AnswerCase{"Shorter", "1.", true, true},
                      AnswerCase{"ErrorPage", "<html><body>404</body></html>", true, true},
                      AnswerCase{"NoAnswer", std::nullopt, false, false},
                      AnswerCase{"EmptyFile", "", false, false}),
    CaseName<AnswerCase>);

TEST(UpdateCheck, NoSecondFetchWhileOneIsOut) {
  Harness h;
  h.start();
  ASSERT_TRUE(fetchGoesOut(h, 1));
  h.settle(130);  // the ticks at 120 and 180 s
  EXPECT_EQ(h.host().fetches.size(), 1u);
  EXPECT_EQ(h.host().fetchesOut(), 1u);
  ASSERT_TRUE(h.host().answerFetch(std::nullopt));
  ASSERT_TRUE(fetchGoesOut(h, 2, 60));
  EXPECT_DOUBLE_EQ(h.host().fetches[1].time, 240.0);
}

TEST(UpdateCheck, ACheckStoredAsDoneByAnotherRunIsNotMade) {
  Harness h;
  h.start();
  ASSERT_EQ(h.stored("upd"), "1");
  h.settle(30);
  h.setting("upd", "0");
  h.settle(300);
  EXPECT_TRUE(h.host().fetches.empty());
  EXPECT_FALSE(h.program().timer(TimerId::UpdateCheck).enabled());
}

struct OfferCase {
  const char* name;
  MessageAnswer answer;
};
class Offer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(Offer, AClickOnTheBlinkingButtonOffersTheDownloadPage) {
  const bool yes = GetParam().answer == MessageAnswer::Yes;
  Harness h;
  answered(h, "1.6");
  h.settle(0.3);
  ASSERT_TRUE(updateButton(h).enabled());
  const int sounds = h.soundsNamed("button.wav");
  h.host().answers.push_back(GetParam().answer);
  const Place at = Harness::reachable(h.tab(), ControlId::UpdateButton);
  h.press(h.tab(), at);
  EXPECT_EQ(h.soundsNamed("button.wav"), sounds + 1);
  EXPECT_TRUE(h.host().boxes.empty());
  h.release(h.tab(), at);
  ASSERT_EQ(h.host().boxes.size(), 1u);
  EXPECT_EQ(h.host().boxes[0].text, "Would you like to download the updated version of Perchly?");
  EXPECT_EQ(h.host().boxes[0].title, "Perchly");
  EXPECT_EQ(h.host().boxes[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(h.host().boxes[0].icon, MessageIcon::Question);
  EXPECT_EQ(h.stored("upd"), "0");
  if (yes) {
    ASSERT_EQ(h.host().urls.size(), 1u);
    EXPECT_EQ(h.host().urls[0].text, kDownloadPage);
    EXPECT_EQ(picturesEveryQuarter(h, 4), std::vector<Picture>(4, kUnlit));
    EXPECT_FALSE(updateButton(h).enabled());
    // Disabled, it takes no more presses: no sound, no question.
    h.press(h.tab(), Harness::centre(updateButton(h)));
    h.release(h.tab(), Harness::centre(updateButton(h)));
    EXPECT_EQ(h.soundsNamed("button.wav"), sounds + 1);
    EXPECT_EQ(h.host().boxes.size(), 1u);
  } else {
    EXPECT_TRUE(h.host().urls.empty());
    const std::vector<Picture> seen = picturesEveryQuarter(h, 2);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_TRUE(updateButton(h).enabled());
    // Asked again at the next click.
    h.click(h.tab(), ControlId::UpdateButton);
    EXPECT_EQ(h.host().boxes.size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Offer,
                         ::testing::Values(OfferCase{"Yes", MessageAnswer::Yes},
                                           OfferCase{"No", MessageAnswer::No}),
                         CaseName<OfferCase>);

TEST(UpdateCheck, BeforeItBlinksTheButtonTakesNoPress) {
  Harness h;
  answered(h, std::nullopt);
  const int sounds = h.soundsNamed("button.wav");
  const Place mid = Harness::centre(updateButton(h));
  h.press(h.tab(), mid);
  h.release(h.tab(), mid);
  EXPECT_EQ(h.soundsNamed("button.wav"), sounds);
  EXPECT_TRUE(h.host().boxes.empty());
}

TEST(UpdateCheck, NothingWhileTheDialogShowsButTheBlinkingGoesOn) {
  Harness h;
  answered(h, "2.0");
  h.settle(0.3);
  h.click(h.tab(), ControlId::SlotLamp, 1);
  ASSERT_TRUE(h.dialog().visible());
  const int sounds = h.soundsNamed("button.wav");
  h.click(h.tab(), ControlId::UpdateButton);
  EXPECT_EQ(h.soundsNamed("button.wav"), sounds);
  EXPECT_TRUE(h.host().boxes.empty());
  const std::vector<Picture> seen = picturesEveryQuarter(h, 2);
  EXPECT_NE(seen[0], seen[1]);
}

TEST(UpdateCheck, TheProgramsEndDropsTheFetchUnderWay) {
  Harness h;
  Program& p = h.open();
  ASSERT_TRUE(fetchGoesOut(h, 1));
  ASSERT_EQ(h.host().fetchesOut(), 1u);
  h.host().answers.push_back(MessageAnswer::Yes);
  h.click(h.tab(), ControlId::ExitButton);
  ASSERT_TRUE(p.ended());
  EXPECT_EQ(h.host().fetchesOut(), 0u);
  EXPECT_FALSE(h.host().answerFetch("1.6"));
  h.settle(300);
  EXPECT_EQ(h.host().fetches.size(), 1u);
}

}  // namespace
}  // namespace perchly::test
