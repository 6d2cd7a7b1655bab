// SPDX-License-Identifier: MIT
// What the tab's opens brought into memory let go of while the tab is docked and at rest: when,
// and that the prepared pixels, the largest of it, leave and read the same afterwards.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QObject>

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "harness.h"
#include "shell/clean_file_pages.h"
#include "shell/docked_rest.h"
#include "shell/prepared_pictures.h"
#include "support/page_presence.h"
#include "support/qt_event_loop.h"

namespace perchly::test {
namespace {

// Real time passes: the rest's timer is Qt's.
constexpr int kLongerThanTheRestMs = 1500;

std::uint64_t sumOfPixels() {
  std::uint64_t sum = 0;
  for (const PreparedPicture& p : preparedPictures())
    sum = std::accumulate(p.pixelValues().begin(), p.pixelValues().end(), sum,
                          [](std::uint64_t a, std::uint32_t b) { return a * 31 + b; });
  return sum;
}

TEST(PreparedPixels, LetGoTheyLeaveTheProcessAndReadTheSameAgain) {
  const std::uint64_t before = sumOfPixels();
  const PreparedPicture& largest = *std::max_element(preparedPictures().begin(), preparedPictures().end(),
                                                     [](const PreparedPicture& a, const PreparedPicture& b) {
                                                       return a.pixelValues().size() < b.pixelValues().size();
                                                     });
  const std::uint32_t* middle = &largest.pixelValues()[largest.pixelValues().size() / 2];
  ASSERT_TRUE(pagePresent(middle)) << "read just now";
  letGoOfCleanFilePages();
  EXPECT_FALSE(pagePresent(middle)) << "let go";
  EXPECT_EQ(sumOfPixels(), before);
  EXPECT_TRUE(pagePresent(middle)) << "read back";
}

class Resting : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.writeLinks(kSampleLinks);
    h_.start();
  }
  DockedRest rest(int& lettings) {
    return DockedRest(owner_, h_.program().slide(), [&lettings] { ++lettings; });
  }
  Harness h_;
  QObject owner_;
};

TEST_F(Resting, TheDockedTabLetsGoOnceItHasRested) {
  int lettings = 0;
  DockedRest r = rest(lettings);
  r.tabMoved();
  spinFor(kLongerThanTheRestMs / 3);
  r.tabMoved();
  EXPECT_EQ(lettings, 0) << "a move starts the rest anew";
  spinFor(kLongerThanTheRestMs);
  EXPECT_EQ(lettings, 1);
}

TEST_F(Resting, TheOpenTabKeepsItsPicturesAndLetsGoOnceDockedAgain) {
  int lettings = 0;
  DockedRest r = rest(lettings);
  h_.openTab();
  r.tabMoved();
  spinFor(kLongerThanTheRestMs);
  EXPECT_EQ(lettings, 0) << "open";
  h_.click(h_.bar(), ControlId::ClickArea);
  ASSERT_TRUE(h_.host().runUntil([this] { return !h_.program().slide().isOut(); }, 5))
      << "the tab did not dock";
  r.tabMoved();
  spinFor(kLongerThanTheRestMs);
  EXPECT_EQ(lettings, 1) << "docked";
}

}  // namespace
}  // namespace perchly::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
