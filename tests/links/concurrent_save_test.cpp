// SPDX-License-Identifier: MIT
// Saves from several processes at once: each save reads the file, changes one line and renames
// a new file over it. Without a lock around that, a save made from an older reading wiped out
// the saves in between, and all of them reported success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "links/ini_file.h"
#include "links/ini_storage.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::PrintTo;  // cases print as their names
using test::TempFolder;

constexpr int kWriters = 8;
constexpr int kSavesEach = 20;

std::string keyOf(int writer, int save) { return "w" + std::to_string(writer) + "k" + std::to_string(save); }
std::string valueOf(int writer, int save) {
  return "http://" + std::to_string(writer) + "/" + std::to_string(save);
}

// Writer w saves its keys one after the other through path; it exits with the number of saves
// that reported failure.
[[noreturn]] void writeKeys(const std::string& path, int writer) {
  IniFile ini;
  ini.setPath(path);
  ini.setSection(std::to_string(writer % 3));
  int failed = 0;
  for (int i = 0; i < kSavesEach; ++i) {
    ini.setKey(keyOf(writer, i));
    ini.setValue(valueOf(writer, i));
    failed += !ini.lastWriteDone();
  }
  ::_exit(failed);
}

struct ConcurrentCase {
  const char* name;
  bool fileExists;       // else the writers race to create it
  bool halfThroughLink;  // half the writers save through a symbolic link to the file
};
class ConcurrentSaves : public ::testing::TestWithParam<ConcurrentCase> {};

TEST_P(ConcurrentSaves, EverySaveThatReportsSuccessIsInTheFile) {
  const ConcurrentCase& c = GetParam();
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  if (c.fileExists) dir.write("plink.dat", "; links\r\n[0]\r\nname0=Home\r\n");
  if (c.halfThroughLink)
    std::filesystem::create_symlink("plink.dat", std::filesystem::path(dir.path()) / "link.dat");
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeKeys(c.halfThroughLink && w % 2 ? dir.file("link.dat") : path, w);
    children.push_back(child);
  }
  int failedSaves = 0;
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    failedSaves += WEXITSTATUS(status);
  }
  // A save may give up waiting for the lock on a machine loaded enough (it says so); one that
  // reports success must be in the file, and most saves get through.
  EXPECT_LT(failedSaves, kWriters * kSavesEach / 2);
  IniFile ini;
  ini.setPath(path);
  ini.setDefaultText("<lost>");
  int lost = 0;
  for (int w = 0; w < kWriters; ++w) {
    ini.setSection(std::to_string(w % 3));
    for (int i = 0; i < kSavesEach; ++i) {
      ini.setKey(keyOf(w, i));
      lost += ini.value() != valueOf(w, i);
    }
  }
  EXPECT_LE(lost, failedSaves) << "of " << kWriters * kSavesEach;
  if (c.fileExists) {
    ini.setSection("0");
    ini.setKey("name0");
    EXPECT_EQ(ini.value(), "Home");
  }
  if (c.halfThroughLink) {
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::path(dir.path()) / "link.dat"));
  }
  // The lock leaves nothing behind in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, c.halfThroughLink ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, ConcurrentSaves,
                         ::testing::Values(ConcurrentCase{"OneFile", true, false},
                                           ConcurrentCase{"NoFileYet", false, false},
                                           ConcurrentCase{"ThroughALinkAndDirectly", true, true}),
                         test::CaseName<ConcurrentCase>);

// The lock is on the file itself, so any program that flocks it holds our saves off; one that
// holds it too long makes the save fail (in kLockWait, not never), and the file stays as it was.
TEST(SaveLock, ASaveWaitsForTheLockAndGivesUpInTime) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  dir.write("plink.dat", "[0]\nname0=Home\n");
  const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  IniFile ini;
  ini.setPath(path);
  ini.setSection("0");
  ini.setKey("name0");
  ini.setValue("Other");
  EXPECT_FALSE(ini.lastWriteDone());
  EXPECT_EQ(ini.fileStatus(), ini::ReadStatus::Busy);
  EXPECT_NE(ini::problemText(ini.fileStatus(), path), "");
  EXPECT_EQ(dir.read("plink.dat"), "[0]\nname0=Home\n");
  ::close(held);
  ini.setValue("Other");
  EXPECT_TRUE(ini.lastWriteDone());
  EXPECT_EQ(dir.read("plink.dat"), "[0]\nname0=Other\n");
}

}  // namespace
}  // namespace perchly::links
