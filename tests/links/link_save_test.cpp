// SPDX-License-Identifier: MIT
// The one save rule of the link file: one save for the whole change, never over a file that
// lost links or a slot that changed since it was seen, unless the writer's questions say so.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "links/file_jobs.h"
#include "links/ini_storage.h"
#include "links/link_save.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::TempFolder;

constexpr uid_t kNobody = 65534;
constexpr std::string_view kThreeLinks =
    "[0]\nname0=Zero\nurl0=http://zero/\nname1=One\nurl1=http://one/\n[4]\nname2=Four\nurl2=http://four/\n";

LinkTable tableIn(std::string_view text) { return linkTableOf(text); }

SavePlan slotPlan(const SlotEdit& edit) {
  return [edit](const LinkTable&) { return LinkChange{{edit}, {}}; };
}

// Questions that count what they were asked and answer as told.
struct Answers : SaveQuestions {
  bool smaller = false, replace = false;
  std::vector<std::string> asked;
  bool writeIntoSmaller(int had, int has) override {
    asked.push_back("smaller " + std::to_string(had) + ">" + std::to_string(has));
    return smaller;
  }
  bool replaceChanged(const SlotEdit&, const Link& onDisk) override {
    asked.push_back("changed " + onDisk.name);
    return replace;
  }
};

// A wait that runs `step` before its n-th call (from 1) returns, and counts the time waited.
struct ScriptedWait {
  std::vector<std::pair<int, std::function<void()>>> steps;
  int calls = 0, waitedMs = 0;
  SettleWait fn() {
    return [this](int ms) {
      ++calls;
      waitedMs += ms;
      for (auto& [n, step] : steps)
        if (n == calls) step();
      return true;
    };
  }
};

const SlotEdit kNewInSlot5{0, 5, {}, {"Five", "http://five/"}};

TEST(LinkSave, BothKeysOfTheSlotLandInOneSaveOverAnUnchangedFile) {
  TempFolder dir;
  dir.write("plink.dat", kThreeLinks);
  const LinkTable loaded = tableIn(kThreeLinks);
  Answers ask;
  ScriptedWait wait;
  const SaveResult r = saveLinks(dir.file("plink.dat"), &loaded, slotPlan(kNewInSlot5), ask, wait.fn());
  EXPECT_EQ(r.outcome, SaveOutcome::Saved);
  EXPECT_EQ(dir.read("plink.dat"),
            "[0]\nname0=Zero\nurl0=http://zero/\nname1=One\nurl1=http://one/\nname5=Five\nurl5=http://five/\n"
            "[4]\nname2=Four\nurl2=http://four/\n");
  EXPECT_TRUE(ask.asked.empty());
  EXPECT_EQ(wait.calls, 0);  // a file as it was loaded is saved at once
}

// A tool truncates the file and pauses; it writes the rest while the save waits.
TEST(LinkSave, AFileThatLostLinksIsWaitedForAndTheLinksThatComeBackStay) {
  TempFolder dir;
  dir.write("plink.dat", "");
  const LinkTable loaded = tableIn(kThreeLinks);
  Answers ask;
  ScriptedWait wait;
  wait.steps.push_back({2, [&] { dir.write("plink.dat", kThreeLinks); }});
  const SaveResult r = saveLinks(dir.file("plink.dat"), &loaded, slotPlan(kNewInSlot5), ask, wait.fn());
  EXPECT_EQ(r.outcome, SaveOutcome::Saved);
  const LinkTable after = tableIn(dir.read("plink.dat"));
  EXPECT_EQ(linkCount(after), 4);
  EXPECT_EQ(after.names[4][2], "Four");
  EXPECT_EQ(after.urls[0][5], "http://five/");
  EXPECT_TRUE(ask.asked.empty());
}

struct SmallerCase {
  const char* rule;
  bool answer;
  const char* after;  // the file after the save
};
void PrintTo(const SmallerCase& c, std::ostream* os) { *os << c.rule; }
class SmallerFile : public ::testing::TestWithParam<SmallerCase> {};

TEST_P(SmallerFile, IsWrittenOnlyWhenTheQuestionSaysSoAfterItSettled) {
  const SmallerCase& c = GetParam();
  TempFolder dir;
  const std::string half = "[0]\nname0=Zero\nurl0=http://zero/\nname1=O";
  dir.write("plink.dat", half);
  const LinkTable loaded = tableIn(kThreeLinks);
  Answers ask;
  ask.smaller = c.answer;
  ScriptedWait wait;
  const SaveResult r = saveLinks(dir.file("plink.dat"), &loaded, slotPlan(kNewInSlot5), ask, wait.fn());
  EXPECT_EQ(r.outcome, c.answer ? SaveOutcome::Saved : SaveOutcome::Refused);
  ASSERT_EQ(ask.asked, std::vector<std::string>{"smaller 3>2"});
  // Asked only once the same bytes were read as often as the follower wants for a loss.
  EXPECT_GE(wait.waitedMs, kShrinkReads * kSettleMs);
  EXPECT_EQ(dir.read("plink.dat"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SmallerFile,
    ::testing::Values(SmallerCase{"no leaves the file", false, "[0]\nname0=Zero\nurl0=http://zero/\nname1=O"},
                      SmallerCase{
                          "yes writes into it as it is", true,
                          "[0]\nname0=Zero\nurl0=http://zero/\nname1=O\nname5=Five\nurl5=http://five/\n"}),
    perchly::test::CaseName<SmallerCase>);

struct ChangedCase {
  const char* rule;
  const char* onDisk;  // slot 1 of page 0 on disk
  bool answer;
  bool asked;
  const char* storedName;
};
void PrintTo(const ChangedCase& c, std::ostream* os) { *os << c.rule; }
class ChangedSlot : public ::testing::TestWithParam<ChangedCase> {};

TEST_P(ChangedSlot, IsReplacedOnlyWhenTheQuestionSaysSo) {
  const ChangedCase& c = GetParam();
  TempFolder dir;
  const std::string text =
      std::string("[0]\nname0=Zero\nurl0=http://zero/\n") + c.onDisk + "[4]\nname2=Four\nurl2=http://four/\n";
  dir.write("plink.dat", text);
  const LinkTable loaded = tableIn(kThreeLinks);
  Answers ask;
  ask.replace = c.answer;
  ScriptedWait wait;
  const SlotEdit mine{0, 1, {"One", "http://one/"}, {"Mine", "http://mine/"}};
  const SaveResult r = saveLinks(dir.file("plink.dat"), &loaded, slotPlan(mine), ask, wait.fn());
  EXPECT_EQ(ask.asked.size(), c.asked ? 1u : 0u);
  EXPECT_EQ(r.outcome, c.asked && !c.answer ? SaveOutcome::Refused : SaveOutcome::Saved);
  EXPECT_EQ(tableIn(dir.read("plink.dat")).names[0][1], c.storedName);
  if (r.outcome == SaveOutcome::Refused) {
    EXPECT_EQ(dir.read("plink.dat"), text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChangedSlot,
    ::testing::Values(
        ChangedCase{"unchanged is written", "name1=One\nurl1=http://one/\n", false, false, "Mine"},
        ChangedCase{"another link kept on no", "name1=Other\nurl1=http://other/\n", false, true, "Other"},
        ChangedCase{"another link replaced on yes", "name1=Other\nurl1=http://other/\n", true, true, "Mine"},
        ChangedCase{"another address alone counts", "name1=One\nurl1=http://moved/\n", false, true, "One"},
        ChangedCase{"what we write already there", "name1=Mine\nurl1=http://mine/\n", false, false, "Mine"}),
    perchly::test::CaseName<ChangedCase>);

// A command has loaded nothing: its own first reading is what the file held.
TEST(LinkSave, ACommandRefusesAFileThatLostLinksWhileItWaited) {
  TempFolder dir;
  dir.write("plink.dat", kThreeLinks);
  RefusingQuestions nobody;
  ScriptedWait wait;
  wait.steps.push_back({1, [&] { dir.write("plink.dat", ""); }});
  const SaveResult r = saveLinks(dir.file("plink.dat"), nullptr, slotPlan(kNewInSlot5), nobody, wait.fn());
  EXPECT_EQ(r.outcome, SaveOutcome::Refused);
  EXPECT_EQ(dir.read("plink.dat"), "");
  EXPECT_NE(nobody.why().find("now holds 0 links where it held 3"), std::string::npos) << nobody.why();
}

TEST(LinkSave, ACommandSavesWhenTheFileKeepsItsLinks) {
  TempFolder dir;
  dir.write("plink.dat", kThreeLinks);
  RefusingQuestions nobody;
  ScriptedWait wait;
  const SaveResult r = saveLinks(dir.file("plink.dat"), nullptr, slotPlan(kNewInSlot5), nobody, wait.fn());
  EXPECT_EQ(r.outcome, SaveOutcome::Saved);
  EXPECT_EQ(linkCount(tableIn(dir.read("plink.dat"))), 4);
  EXPECT_EQ(wait.calls, 1);
}

// A command waits one settle interval only for a file that may be in the middle of a rewrite.
struct QuietCase {
  const char* name;
  int ageMs;  // since the file was last written; below 0: stamped ahead of the clock
  int waits;
};
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class CommandSave : public ::testing::TestWithParam<QuietCase> {};

TEST_P(CommandSave, WaitsOnlyForAFileWrittenWithinTheSettleInterval) {
  const QuietCase& c = GetParam();
  TempFolder dir;
  dir.write("plink.dat", kThreeLinks);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const long long stamp = now.tv_sec * 1000LL + now.tv_nsec / 1000000 - c.ageMs;
  const timespec times[2] = {{stamp / 1000, (stamp % 1000) * 1000000},
                             {stamp / 1000, (stamp % 1000) * 1000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.file("plink.dat").c_str(), times, 0), 0);
  RefusingQuestions nobody;
  ScriptedWait wait;
  const SaveResult r = saveLinks(dir.file("plink.dat"), nullptr, slotPlan(kNewInSlot5), nobody, wait.fn());
  EXPECT_EQ(r.outcome, SaveOutcome::Saved);
  EXPECT_EQ(linkCount(tableIn(dir.read("plink.dat"))), 4);
  EXPECT_EQ(wait.calls, c.waits);
  EXPECT_EQ(wait.waitedMs, c.waits * kSettleMs);
}

INSTANTIATE_TEST_SUITE_P(Quiet, CommandSave,
                         ::testing::Values(QuietCase{"WrittenJustNow", 0, 1},
                                           QuietCase{"WrittenWithinTheInterval", kSettleMs / 3, 1},
                                           QuietCase{"QuietForTwoIntervals", 2 * kSettleMs, 0},
                                           QuietCase{"QuietForAnHour", 3600 * 1000, 0},
                                           QuietCase{"StampedAheadOfTheClock", -60 * 1000, 1}),
                         perchly::test::CaseName<QuietCase>);

// Into a missing file there is nothing to settle.
TEST(LinkSave, ACommandSavesIntoAMissingFileAtOnce) {
  TempFolder dir;
  RefusingQuestions nobody;
  ScriptedWait wait;
  const SaveResult r = saveLinks(dir.file("plink.dat"), nullptr, slotPlan(kNewInSlot5), nobody, wait.fn());
  EXPECT_EQ(r.outcome, SaveOutcome::Saved);
  EXPECT_EQ(linkCount(tableIn(dir.read("plink.dat"))), 1);
  EXPECT_EQ(wait.calls, 0);
}

TEST(LinkSave, AnEndingProgramWritesNothing) {
  TempFolder dir;
  dir.write("plink.dat", "");
  const LinkTable loaded = tableIn(kThreeLinks);
  Answers ask;
  const SaveResult r =
      saveLinks(dir.file("plink.dat"), &loaded, slotPlan(kNewInSlot5), ask, [](int) { return false; });
  EXPECT_EQ(r.outcome, SaveOutcome::Ended);
  EXPECT_EQ(dir.read("plink.dat"), "");
  EXPECT_TRUE(ask.asked.empty());
}

TEST(LinkSave, AFileThatNeverSettlesIsNotWritten) {
  TempFolder dir;
  dir.write("plink.dat", "");
  const LinkTable loaded = tableIn(kThreeLinks);
  Answers ask;
  int n = 0;
  const auto restless = [&](int) {
    dir.write("plink.dat", "[0]\nname0=" + std::to_string(++n) + "\n");
    return true;
  };
  const SaveResult r = saveLinks(dir.file("plink.dat"), &loaded, slotPlan(kNewInSlot5), ask, restless);
  EXPECT_EQ(r.outcome, SaveOutcome::Failed);
  EXPECT_NE(r.why.find("kept changing"), std::string::npos) << r.why;
  EXPECT_EQ(dir.read("plink.dat"), "[0]\nname0=" + std::to_string(n) + "\n");
  EXPECT_TRUE(ask.asked.empty());
}

// While the save waits, the file grows past what the store reads: the save says so, not that
// the file kept changing, and writes nothing.
TEST(LinkSave, AFileThatSettlesTooBigGivesTheStoresReason) {
  TempFolder dir;
  dir.write("plink.dat", "");
  const LinkTable loaded = tableIn(kThreeLinks);
  Answers ask;
  ScriptedWait wait;
  const std::string big(ini::kMaxFileBytes + 1, ';');
  wait.steps.push_back({1, [&] { dir.write("plink.dat", big); }});
  const SaveResult r = saveLinks(dir.file("plink.dat"), &loaded, slotPlan(kNewInSlot5), ask, wait.fn());
  EXPECT_EQ(r.outcome, SaveOutcome::Failed);
  EXPECT_EQ(r.why, ini::problemText(ini::ReadStatus::TooBig, dir.file("plink.dat")));
  EXPECT_EQ(dir.read("plink.dat").size(), big.size());
  EXPECT_TRUE(ask.asked.empty());
}

// A program that takes no lock renames another file over the path after the read: the edit was
// made on the old bytes and must not replace the new file.
TEST(FileEdit, AFileRenamedOverThePathAfterTheReadIsNotReplaced) {
  TempFolder dir;
  dir.write("plink.dat", "[0]\nname0=Old\n");
  ini::FileEdit edit(dir.file("plink.dat"));
  ASSERT_EQ(edit.file().status, ini::ReadStatus::Ok);
  dir.write("other", "[0]\nname0=Theirs\n");
  ASSERT_EQ(std::rename(dir.file("other").c_str(), dir.file("plink.dat").c_str()), 0);
  EXPECT_FALSE(edit.save("[0]\nname0=Mine\n"));
  EXPECT_EQ(dir.read("plink.dat"), "[0]\nname0=Theirs\n");
}

// --- why a save cannot be made, by the store's one rule ---

// Runs why() as the user nobody (we are root in the tests) and hands back its text.
std::string asNobody(const std::function<std::string()>& why) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    const std::string text = why();
    ::_exit(files::writeAll(fds[1], text) ? 0 : 4);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return out;
}

struct WhyCase {
  const char* rule;
  bool asNobody;
  mode_t fileMode;  // 0: no file
  uid_t fileOwner;
  mode_t folderMode;
  const char* why;  // what the reason says
};
void PrintTo(const WhyCase& c, std::ostream* os) { *os << c.rule; }
class WhyNotSaved : public ::testing::TestWithParam<WhyCase> {};

TEST_P(WhyNotSaved, GivesTheReasonTheStoreJudgesBy) {
  const WhyCase& c = GetParam();
  if (c.asNobody && ::geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  if (c.fileMode != 0) {
    dir.write("plink.dat", "[0]\n");
    ASSERT_EQ(::chown(path.c_str(), c.fileOwner, c.fileOwner), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
  }
  ASSERT_EQ(::chmod(dir.path().c_str(), c.folderMode), 0);
  const auto why = [&] { return ini::whyNotSaved(ini::ReadStatus::Ok, path); };
  const std::string text = c.asNobody ? asNobody(why) : why();
  EXPECT_NE(text.find(c.why), std::string::npos) << text;
  ::chmod(dir.path().c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, WhyNotSaved,
    ::testing::Values(WhyCase{"no write bit even for root", false, 0444, 0, 0755, "plink.dat is read-only"},
                      WhyCase{"another owners file writable by mode is not read-only", false, 0644, kNobody,
                              0755, "the disk did not take the write"},
                      WhyCase{"another users file", true, 0644, 0, 0777, "plink.dat is read-only"},
                      WhyCase{"a file all may write", true, 0666, 0, 0777, "the disk did not take the write"},
                      WhyCase{"our own file in a folder we may not write", true, 0644, kNobody, 0755,
                              "is not writable"},
                      WhyCase{"our own writable file in a folder we may write", true, 0644, kNobody, 0777,
                              "the disk did not take the write"}),
    perchly::test::CaseName<WhyCase>);

TEST(WhyNotSaved, NamesAMissingFolderAndAFileThatIsNoFile) {
  TempFolder dir;
  EXPECT_EQ(ini::whyNotSaved(ini::ReadStatus::Missing, dir.file("gone/plink.dat")),
            "its folder " + dir.file("gone") + " does not exist");
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  EXPECT_EQ(ini::whyNotSaved(ini::ReadStatus::Failed, dir.file("fifo")),
            dir.file("fifo") + " is not a regular file");
  EXPECT_NE(ini::whyNotSaved(ini::ReadStatus::TooBig, dir.file("big")).find("larger than 4 MiB"),
            std::string::npos);
}

// --- the shared file helpers ---

struct FolderCase {
  const char* rule;
  const char* path;
  const char* folder;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.rule; }
class FolderOf : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOf, IsWhatDirnameSays) { EXPECT_EQ(files::folderOf(GetParam().path), GetParam().folder); }

INSTANTIATE_TEST_SUITE_P(Paths, FolderOf,
                         ::testing::Values(FolderCase{"a bare name is here", "plink.dat", "."},
                                           FolderCase{"a file at the root", "/x", "/"},
                                           FolderCase{"a relative path", "data/links/plink.dat",
                                                      "data/links"},
                                           FolderCase{"an absolute path", "/home/u/plink.dat", "/home/u"}),
                         perchly::test::CaseName<FolderCase>);

struct ReadCase {
  const char* rule;
  std::size_t size;
  std::size_t limit;
  files::BoundedRead result;
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.rule; }
class BoundedReadOf : public ::testing::TestWithParam<ReadCase> {};

// Every byte, or none at all when the file is past the bound.
TEST_P(BoundedReadOf, GivesTheWholeFileOrNothing) {
  const ReadCase& c = GetParam();
  TempFolder dir;
  std::string text(c.size, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
  dir.write("f", text);
  const int fd = ::open(dir.file("f").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string got = "left over";
  EXPECT_EQ(files::readBounded(fd, c.limit, got), c.result);
  ::close(fd);
  EXPECT_EQ(got, c.result == files::BoundedRead::Ok ? text : std::string());
}

constexpr std::size_t kChunk = std::size_t{64} << 10;
INSTANTIATE_TEST_SUITE_P(Sizes, BoundedReadOf,
                         ::testing::Values(ReadCase{"empty", 0, 100, files::BoundedRead::Ok},
                                           ReadCase{"one byte", 1, 100, files::BoundedRead::Ok},
                                           ReadCase{"at the bound", 100, 100, files::BoundedRead::Ok},
                                           ReadCase{"past the bound", 101, 100, files::BoundedRead::TooBig},
                                           ReadCase{"a chunk", kChunk, 4 * kChunk, files::BoundedRead::Ok},
                                           ReadCase{"more than chunks", 3 * kChunk + 7, 4 * kChunk,
                                                    files::BoundedRead::Ok}),
                         perchly::test::CaseName<ReadCase>);

TEST(MakeFolders, MakesEveryMissingFolderWithTheModeAndTakesExistingOnes) {
  TempFolder dir;
  const mode_t old = ::umask(0);
  EXPECT_TRUE(files::makeFolders(dir.file("a/b/c"), 0700));
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("a/b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_TRUE(files::makeFolders(dir.file("a/b/c"), 0700));
  dir.write("file", "x");
  EXPECT_FALSE(files::makeFolders(dir.file("file/sub"), 0700));
}

}  // namespace
}  // namespace perchly::links
