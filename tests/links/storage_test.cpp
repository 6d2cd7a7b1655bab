// SPDX-License-Identifier: MIT
// Saves are atomic, keep the file's permissions and report every failure as return code 0.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "links/ini_file.h"
#include "links/ini_storage.h"
#include "sparse_file.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::PrintTo;  // cases print as their names
using test::TempFolder;
using testing::writeSparse;

constexpr uid_t kNobody = 65534;

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

void setLink(IniFile& ini, const std::string& path, const char* value) {
  ini.setPath(path);
  ini.setSection("2");
  ini.setKey("url5");
  ini.setValue(value);
}

TEST(Save, KeepsThePermissionsOfTheOldFile) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0620}, mode_t{0755}}) {
    TempFolder dir;
    const std::string path = dir.file("plink.dat");
    dir.write("plink.dat", "[2]\r\nurl5=http://a\r\n");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    IniFile ini;
    setLink(ini, path, "http://b");
    EXPECT_TRUE(ini.lastWriteDone());
    EXPECT_EQ(modeOf(path), mode);
    EXPECT_EQ(dir.read("plink.dat"), "[2]\r\nurl5=http://b\r\n");
  }
}

// Runs save in a child process as the user nobody, when we are root and so may become nobody;
// its exit status is save's result.
template <typename Save>
int exitStatusAsNobody(Save save) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
    ::_exit(save());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A file we may not write is left as it was, and the save says it failed. Whether we may is
// read from the file's mode and owner, as a read-only attribute would be: root, whom access()
// answers yes, still leaves a file without any write bit alone. A rename over the file would
// replace it all the same, as long as the folder is writable.
struct ReadOnlyCase {
  const char* rule;
  mode_t mode;
  bool asNobody;  // save as nobody (else as ourselves, who own the file)
  uid_t owner;
  bool writable;
};
class ReadOnlyFile : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyFile, IsWrittenOnlyWhenItsModeAndOwnerAllow) {
  const ReadOnlyCase& c = GetParam();
  if (c.asNobody && ::geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  const std::string old = "[2]\nurl5=http://a\n";
  dir.write("plink.dat", old);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);  // the folder lets anyone rename
  if (c.asNobody) {
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.owner), 0);
  }
  ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  // Three writes: on a writable file all of them are done, on a read-only one none.
  const auto save = [&] {
    IniFile ini;
    int done = 0;
    setLink(ini, path, "http://b");
    done += ini.lastWriteDone();
    ini.deleteKey();
    done += ini.lastWriteDone();
    setLink(ini, path, "http://c");
    done += ini.lastWriteDone();
    return done == 3 ? 0 : done == 0 ? 1 : 2;
  };
  const int result = c.asNobody ? exitStatusAsNobody(save) : save();
  EXPECT_EQ(result, c.writable ? 0 : 1) << c.rule;
  if (c.writable) return;
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << c.rule;
  EXPECT_EQ(after.st_mode, before.st_mode) << c.rule;
  EXPECT_EQ(after.st_uid, before.st_uid) << c.rule;
  EXPECT_EQ(dir.read("plink.dat"), old) << c.rule;
}

INSTANTIATE_TEST_SUITE_P(
    ModeAndOwner, ReadOnlyFile,
    ::testing::Values(ReadOnlyCase{"no write bit, not even for root", 0444, false, 0, false},
                      ReadOnlyCase{"owner may only read", 0400, false, 0, false},
                      ReadOnlyCase{"read and run only", 0555, false, 0, false},
                      ReadOnlyCase{"another user's file", 0644, true, 0, false},
                      ReadOnlyCase{"our own file without a write bit", 0444, true, kNobody, false},
                      ReadOnlyCase{"the owner's bits count for the owner", 0466, true, kNobody, false},
                      ReadOnlyCase{"our own writable file", 0644, true, kNobody, true},
                      ReadOnlyCase{"another user's file writable by all", 0666, true, 0, true}),
    test::CaseName<ReadOnlyCase>);

TEST(Save, NewFileGetsTheUsualPermissions) {
  TempFolder dir;
  const mode_t old = ::umask(022);
  IniFile ini;
  setLink(ini, dir.file("plink.dat"), "http://a");
  ::umask(old);
  EXPECT_TRUE(ini.lastWriteDone());
  EXPECT_EQ(modeOf(dir.file("plink.dat")), 0644u);
}

TEST(Save, LeavesNoTemporaryFileBehind) {
  TempFolder dir;
  IniFile ini;
  for (int i = 0; i < 5; ++i) setLink(ini, dir.file("plink.dat"), i % 2 ? "http://a" : "http://b");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// A pid that no process has: a child that has ended and been reaped.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A save killed on the way leaves its hidden temporary file (57 files, 32 MB after 276 kills).
// The next save removes those of processes that are gone, and nothing else.
TEST(Save, RemovesTheTemporaryFilesOfKilledSaves) {
  TempFolder dir;
  dir.write("plink.dat", "[2]\nurl5=http://a\n");
  const std::string dead = std::to_string(endedProcess());
  const std::string alive = std::to_string(::getppid());
  const std::vector<std::string> gone = {".plink.dat." + dead + "-17.tmp", ".plink.dat." + dead + "-0.tmp"};
  const std::vector<std::string> kept = {
      ".plink.dat." + alive + "-17.tmp",  // a save under way
      ".other.dat." + dead + "-17.tmp",   // another file's
      ".plink.dat." + dead + ".tmp",     ".plink.dat." + dead + "-x.tmp",   ".plink.dat.x-17.tmp",
      "plink.dat." + dead + "-17.tmp",   ".plink.dat." + dead + "-17.tmp~", "notes.txt"};
  for (const auto& name : gone) dir.write(name, "[2]\nurl5=half");
  for (const auto& name : kept) dir.write(name, "mine");
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / (".plink.dat." + dead + "-18.tmp"));
  IniFile ini;
  setLink(ini, dir.file("plink.dat"), "http://b");
  ASSERT_TRUE(ini.lastWriteDone());
  for (const auto& name : gone)
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()) / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(dir.read(name), "mine") << name;
  EXPECT_TRUE(
      std::filesystem::is_directory(std::filesystem::path(dir.path()) / (".plink.dat." + dead + "-18.tmp")));
}

TEST(Save, ReplacesTheFileBehindASymbolicLink) {
  TempFolder dir;
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "real");
  const std::string real = dir.file("real/plink.dat");
  dir.write("real/plink.dat", "[2]\nurl5=http://a\n");
  std::filesystem::create_symlink(real, std::filesystem::path(dir.path()) / "plink.dat");
  IniFile ini;
  setLink(ini, dir.file("plink.dat"), "http://b");
  EXPECT_TRUE(ini.lastWriteDone());
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::path(dir.path()) / "plink.dat"));
  EXPECT_EQ(dir.read("real/plink.dat"), "[2]\nurl5=http://b\n");
}

TEST(Save, FollowsAChainOfSymbolicLinks) {
  TempFolder dir;
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "real");
  dir.write("real/plink.dat", "[2]\nurl5=http://a\n");
  std::filesystem::create_symlink("real/plink.dat", std::filesystem::path(dir.path()) / "middle");
  std::filesystem::create_symlink("middle", std::filesystem::path(dir.path()) / "plink.dat");
  IniFile ini;
  setLink(ini, dir.file("plink.dat"), "http://b");
  EXPECT_TRUE(ini.lastWriteDone());
  EXPECT_EQ(std::filesystem::read_symlink(std::filesystem::path(dir.path()) / "plink.dat"), "middle");
  EXPECT_EQ(std::filesystem::read_symlink(std::filesystem::path(dir.path()) / "middle"), "real/plink.dat");
  EXPECT_EQ(dir.read("real/plink.dat"), "[2]\nurl5=http://b\n");
}

// What a save must never replace or truncate: anything but a regular file, whether named
// directly or through a symbolic link. The save fails, and the link and its target stay.
enum class Target { Fifo, CharDevice, Folder, Nothing };
struct NonRegularCase {
  const char* rule;
  Target target;
  bool throughLink;
};
class NonRegularTarget : public ::testing::TestWithParam<NonRegularCase> {};

TEST_P(NonRegularTarget, IsNeitherReadNorReplaced) {
  const NonRegularCase& c = GetParam();
  TempFolder dir;
  const std::string target = dir.file("target");
  switch (c.target) {
    case Target::Fifo:
      ASSERT_EQ(::mkfifo(target.c_str(), 0666), 0);
      break;
    case Target::CharDevice:  // a copy of /dev/null's node: writing it would lose the bytes
      if (::mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "cannot make a device";
      break;
    case Target::Folder:
      ASSERT_EQ(::mkdir(target.c_str(), 0777), 0);
      break;
    case Target::Nothing:
      break;
  }
  const std::string path = c.throughLink ? dir.file("plink.dat") : target;
  if (c.throughLink) std::filesystem::create_symlink("target", path);
  struct stat before {};
  const bool existed = ::stat(target.c_str(), &before) == 0;
  IniFile ini;
  ini.setPath(path);
  ini.setSection("2");
  ini.setKey("url5");
  EXPECT_EQ(ini.value(), "") << c.rule;  // and does not hang on the FIFO
  ini.setValue("http://b");
  EXPECT_FALSE(ini.lastWriteDone()) << c.rule;
  ini.deleteSection();
  if (c.target != Target::Nothing) {
    EXPECT_FALSE(ini.lastWriteDone()) << c.rule;
  }
  if (c.throughLink) {
    EXPECT_TRUE(std::filesystem::is_symlink(path)) << c.rule;
  }
  struct stat after {};
  EXPECT_EQ(::stat(target.c_str(), &after) == 0, existed) << c.rule;
  if (existed) {
    EXPECT_EQ(after.st_ino, before.st_ino) << c.rule;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.rule;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, NonRegularTarget,
                         ::testing::Values(NonRegularCase{"a FIFO", Target::Fifo, false},
                                           NonRegularCase{"a link to a FIFO", Target::Fifo, true},
                                           NonRegularCase{"a device", Target::CharDevice, false},
                                           NonRegularCase{"a link to a device", Target::CharDevice, true},
                                           NonRegularCase{"a folder", Target::Folder, false},
                                           NonRegularCase{"a link to a folder", Target::Folder, true},
                                           NonRegularCase{"a dangling link", Target::Nothing, true}),
                         test::CaseName<NonRegularCase>);

TEST(Save, ReplacesByRenameSoAReaderHoldingTheOldFileSeesItWhole) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  dir.write("plink.dat", "[2]\nurl5=http://a\n");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  IniFile ini;
  setLink(ini, path, "http://b");
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
}

// A failure in the middle of writing (the file size limit) leaves the old file as it was.
TEST(Save, FailureWhileWritingLeavesTheOldFileAndReportsZero) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  const std::string old = "[2]\nurl5=http://a\n";
  dir.write("plink.dat", old);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    IniFile ini;
    setLink(ini, path, ("http://" + std::string(200, 'b')).c_str());
    ::_exit(ini.lastWriteDone() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save reported success";
  EXPECT_EQ(dir.read("plink.dat"), old);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Save, AnUnreadableFileIsNotOverwritten) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  const std::string old = "[2]\nurl5=http://a\nname5=A\n";
  dir.write("plink.dat", old);
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  const bool root = ::geteuid() == 0;
  if (root) {  // as root every file is readable: run the save as nobody, who owns the file
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    IniFile ini;
    setLink(ini, path, "http://b");
    ::_exit(ini.lastWriteDone() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(dir.read("plink.dat"), old);
}

TEST(Save, UnchangedValueDoesNotRewriteTheFile) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  dir.write("plink.dat", "[2]\nurl5=http://a\n");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  IniFile ini;
  setLink(ini, path, "http://a");
  EXPECT_TRUE(ini.lastWriteDone());
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
}

struct FileStamp {
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
};

FileStamp stampOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return {st.st_ino, st.st_size, st.st_mtim};
}

void expectSameStamp(const FileStamp& a, const FileStamp& b) {
  EXPECT_EQ(a.inode, b.inode);
  EXPECT_EQ(a.size, b.size);
  EXPECT_EQ(a.modified.tv_sec, b.modified.tv_sec);
  EXPECT_EQ(a.modified.tv_nsec, b.modified.tv_nsec);
}

TEST(Save, AFileOverTheSizeBoundIsNeverWritten) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  writeSparse(path, ini::kMaxFileBytes + 1, "[2]\nurl5=http://a\n", "\n");
  const FileStamp before = stampOf(path);
  IniFile ini;
  setLink(ini, path, "http://b");
  EXPECT_FALSE(ini.lastWriteDone());
  EXPECT_EQ(ini.fileStatus(), ini::ReadStatus::TooBig);
  ini.deleteKey();
  EXPECT_FALSE(ini.lastWriteDone());
  ini.deleteSection();
  EXPECT_FALSE(ini.lastWriteDone());
  expectSameStamp(stampOf(path), before);
}

TEST(Save, NoSaveMakesAFileThatWouldNotBeRead) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  writeSparse(path, ini::kMaxFileBytes - 2, "[2]\nurl5=http://a\n", "\n");
  IniFile ini;
  setLink(ini, path, "http://b");  // same length: fits
  EXPECT_TRUE(ini.lastWriteDone());
  const FileStamp before = stampOf(path);
  setLink(ini, path, "http://longer");
  EXPECT_FALSE(ini.lastWriteDone());
  expectSameStamp(stampOf(path), before);
  EXPECT_EQ(ini.value(), "http://b");
}

// A file that grows while it is read (a log appended to, a file in /proc) is read up to the
// bound and no further; it once took 7 GB. /proc/self/pagemap says it is empty and reads on for
// hundreds of gigabytes. The read runs in a child with little memory, so a read without bound
// ends there and not in the machine's memory.
TEST(Read, AFileThatKeepsGrowingIsReadOnlyUpToTheBound) {
#if defined(__SANITIZE_ADDRESS__)
  // The memory limit below leaves AddressSanitizer no room for its shadow memory.
  GTEST_SKIP() << "needs a memory limit that AddressSanitizer cannot run under";
#endif
  const char* const endless = "/proc/self/pagemap";
  struct stat st {};
  if (::stat(endless, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) {
    GTEST_SKIP() << endless << " is not an empty-looking regular file here";
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit memory{std::size_t{1} << 30, std::size_t{1} << 30};
    ::setrlimit(RLIMIT_AS, &memory);
    const ini::FileBytes file = ini::readFile(endless);
    ::_exit(file.status == ini::ReadStatus::TooBig && file.bytes.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the read died: signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace perchly::links
