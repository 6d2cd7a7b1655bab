// SPDX-License-Identifier: MIT
// Links that follow the file on disk: a change from outside reaches the table and the slot
// labels once the file has settled, never half written, never under an open dialog, and never
// at the cost of a save of our own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "panel/link_follower.h"

namespace perchly::test {
namespace {

constexpr double kSettle = LinkFollower::kSettleMs / 1000.0;
// Two agreeing reads after the last notice, and a little more.
constexpr double kFollows = 3 * kSettle;

// The sample links with slot 0 of page 0 renamed and slot 4 added.
constexpr std::string_view kChanged =
    "[0]\r\nname0=Debian GNU\r\nurl0=https://www.debian.org/\r\nname1=Qt\r\nurl1=https://doc.qt.io/\r\n"
    "name2=Kernel\r\nurl2=https://kernel.org/\r\nname3=Wiki\r\nurl3=https://wikipedia.org/\r\n"
    "name4=Four\r\nurl4=http://four.example/\r\n"
    "[2]\r\nname5=Five\r\nurl5=http://five.example/\r\n";

std::vector<std::string> labels(Harness& h) {
  std::vector<std::string> out;
  for (int i = 0; i < links::kSlots; ++i) out.push_back(h.tab().control(ControlId::SlotLabel, i).caption());
  return out;
}

const std::vector<std::string> kSampleLabels{"Debian", "Qt", "Kernel", "Wiki", "", "", "", "", "", ""};
const std::vector<std::string> kChangedLabels{"Debian GNU", "Qt", "Kernel", "Wiki", "Four",
                                              "",           "",   "",       "",     ""};

// What an outside program does: new bytes in the file, and the notice the watch then gives.
void changeOnDisk(Harness& h, std::string_view bytes) {
  h.writeLinks(bytes);
  h.host().fileChanged();
}

// Every caption the labels showed from now until `seconds` later, probed each millisecond.
std::vector<std::string> captionsSeen(Harness& h, double seconds) {
  auto seen = std::make_shared<std::vector<std::string>>();
  const double from = h.host().now();
  for (double t = from; t < from + seconds; t += 0.001)
    h.host().at(t, [&h, seen] {
      for (const std::string& c : labels(h))
        if (std::find(seen->begin(), seen->end(), c) == seen->end()) seen->push_back(c);
    });
  h.settle(seconds);
  return *seen;
}

TEST(LinkFollower, WatchesTheLinkFileFromTheStart) {
  Harness h;
  h.start();
  EXPECT_EQ(h.host().watchedPaths, std::vector<std::string>{h.folder().file(kLinkFile)});
}

struct ShownCase {
  const char* name;
  bool open;
};
class FollowsTheFile : public ::testing::TestWithParam<ShownCase> {};

TEST_P(FollowsTheFile, OpenOrDockedTheLabelsFollowOnceTheFileSettles) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  if (GetParam().open) h.openTab();
  changeOnDisk(h, kChanged);
  h.settle(kSettle * 0.9);
  EXPECT_EQ(labels(h), kSampleLabels) << "read before the file settled";
  h.settle(kFollows);
  EXPECT_EQ(labels(h), kChangedLabels);
  EXPECT_EQ(h.program().links().names[0][4], "Four");
  EXPECT_EQ(h.program().slide().panelOpen(), GetParam().open) << "a reload moved the tab";
}

INSTANTIATE_TEST_SUITE_P(Tab, FollowsTheFile,
                         ::testing::Values(ShownCase{"Open", true}, ShownCase{"Docked", false}),
                         CaseName<ShownCase>);

TEST(LinkFollower, ShowsThePageOfTheCurrentMode) {
  Harness h;
  h.setting("mdt", "2");
  h.writeLinks(kSampleLinks);
  h.start();
  changeOnDisk(
      h,
      "[2]\r\nname5=Five again\r\nurl5=http://five.example/\r\nname6=Six\r\nurl6=http://six.example/\r\n"
      "[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\nname1=Qt\r\nurl1=https://doc.qt.io/\r\n"
      "name2=Kernel\r\nurl2=https://kernel.org/\r\nname3=Wiki\r\nurl3=https://wikipedia.org/\r\n");
  h.settle(kFollows);
  EXPECT_EQ(labels(h), (std::vector<std::string>{"", "", "", "", "", "Five again", "Six", "", "", ""}));
}

TEST(LinkFollower, AFileWrittenInPiecesIsNeverShownHalfWay) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  const std::string whole(kChanged);
  // A careless tool writes in place, a piece at a time, pausing longer than the settle time
  // between pieces but notifying each one; the first piece ends in the middle of a new name,
  // with no link lost.
  const std::size_t cut = whole.find("name4=Four") + 8;
  changeOnDisk(h, whole.substr(0, cut));
  h.host().after(kSettle * 1.5, [&h, whole] { changeOnDisk(h, whole); });
  const std::vector<std::string> seen = captionsSeen(h, 3);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "Fo"), seen.end()) << "a half-written name was shown";
  EXPECT_EQ(labels(h), kChangedLabels);
}

TEST(LinkFollower, ATruncatedFileNeverEmptiesTheSlots) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  // Truncated to nothing, then cut mid-line, then finished: pauses of over a second between.
  changeOnDisk(h, "");
  h.host().after(1.0, [&h] { changeOnDisk(h, "[0]\r\nname0=Deb"); });
  h.host().after(2.0, [&h] { changeOnDisk(h, kChanged); });
  const std::vector<std::string> seen = captionsSeen(h, 2.0);
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "Deb"), seen.end());
  EXPECT_EQ(labels(h), kSampleLabels) << "the slots lost links to a file still being written";
  h.settle(kFollows);
  EXPECT_EQ(labels(h), kChangedLabels);
}

TEST(LinkFollower, ALinkRemovedForGoodIsGoneAMomentLater) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  changeOnDisk(h, "[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n");
  h.settle(kFollows);
  EXPECT_EQ(labels(h), kSampleLabels) << "a loss of links is shown only once the file stays put";
  h.settle((LinkFollower::kShrinkReads + 1) * kSettle);
  EXPECT_EQ(labels(h), (std::vector<std::string>{"Debian", "", "", "", "", "", "", "", "", ""}));
}

// How many reads one interval apart a change needs before the labels show it: the first read,
// then the agreeing ones (one for a file that keeps its links, kShrinkReads for one that lost
// some). The labels must not change half an interval before, and must half an interval after.
struct ReadsCase {
  const char* name;
  std::string_view bytes;
  int reads;
  std::vector<std::string> shown;
};
class ShownAfterReads : public ::testing::TestWithParam<ReadsCase> {};

TEST_P(ShownAfterReads, NotOneReadSoonerOrLater) {
  Harness h;
  h.writeLinks(kSampleLinks);
  h.start();
  changeOnDisk(h, GetParam().bytes);
  const double due = GetParam().reads * kSettle;
  h.settle(due - kSettle / 2);
  EXPECT_EQ(labels(h), kSampleLabels) << "shown a read too soon";
  h.settle(kSettle);
  EXPECT_EQ(labels(h), GetParam().shown) << "not shown after " << GetParam().reads << " reads";
}

INSTANTIATE_TEST_SUITE_P(Change, ShownAfterReads,
                         ::testing::Values(ReadsCase{"Gained", kChanged, 2, kChangedLabels},
                                           ReadsCase{
                                               "Lost",
                                               "[0]\r\nname0=Debian\r\nurl0=https://www.debian.org/\r\n",
                                               1 + LinkFollower::kShrinkReads,
                                               {"Debian", "", "", "", "", "", "", "", "", ""}}),
                         CaseName<ReadsCase>);

TEST(LinkFollower, WaitsForTheDialogToClose) {
  Harness h;
  h.open();
  h.click(h.tab(), ControlId::SlotLamp, 0);
  ASSERT_TRUE(h.dialog().visible());
  Harness::type(h.dialog().control(ControlId::NameBox), "Typed");
  changeOnDisk(h, kChanged);
  h.settle(3);
  EXPECT_EQ(labels(h), kSampleLabels);
  EXPECT_EQ(h.program().links().names[0][0], "Debian") << "the table changed under the open dialog";
  EXPECT_EQ(h.dialog().control(ControlId::NameBox).caption(), "Typed");
  h.click(h.dialog(), ControlId::CancelButton);
  h.settle(kFollows);
  EXPECT_EQ(labels(h), kChangedLabels);
}

TEST(LinkFollower, KeepsOurOwnSaveAndAnOutsideChangeMadeMeanwhile) {
  Harness h;
  h.open();
  h.click(h.tab(), ControlId::SlotLamp, 7);
  ASSERT_TRUE(h.dialog().visible());
  changeOnDisk(h, kChanged);  // while the dialog is open
  Harness::type(h.dialog().control(ControlId::NameBox), "Seven");
  Harness::type(h.dialog().control(ControlId::UrlBox), "http://seven.example/");
  h.click(h.dialog(), ControlId::OkButton);
  ASSERT_FALSE(h.dialog().visible());
  h.host().fileChanged();  // the notice of our own save
  h.settle(kFollows);
  std::vector<std::string> expected = kChangedLabels;
  expected[7] = "Seven";
  EXPECT_EQ(labels(h), expected);
  EXPECT_NE(h.linksOnDisk().find("name7=Seven"), std::string::npos);
  EXPECT_NE(h.linksOnDisk().find("name4=Four"), std::string::npos);
}

TEST(LinkFollower, StopsWhenTheProgramEnds) {
  Harness h;
  h.open();
  changeOnDisk(h, kChanged);
  h.host().answers.push_back(MessageAnswer::Yes);
  h.program().requestClose(CloseReason::User);
  ASSERT_TRUE(h.program().ended());
  h.settle(3);
  EXPECT_EQ(labels(h), kSampleLabels);
}

}  // namespace
}  // namespace perchly::test
