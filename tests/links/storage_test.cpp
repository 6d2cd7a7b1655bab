// Saves are atomic, keep the file's permissions and report every failure as return code 0.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "links/inifile.h"
#include "links/inistorage.h"
#include "sparse_file.h"
#include "support/temp_folder.h"

namespace perchly::links {
namespace {

using test::TempFolder;
using testing::writeSparse;

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

void setLink(CIniFile& ini, const std::string& path, const char* value) {
  ini.setPath(path);
  ini.setSection("2");
  ini.setKey("url5");
  ini.setValue(value);
}

TEST(Save, KeepsThePermissionsOfTheOldFile) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0444}, mode_t{0755}}) {
    TempFolder dir;
    const std::string path = dir.file("plink.dat");
    dir.write("plink.dat", "[2]\r\nurl5=http://a\r\n");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    CIniFile ini;
    setLink(ini, path, "http://b");
    EXPECT_TRUE(ini.success());
    EXPECT_EQ(modeOf(path), mode);
    EXPECT_EQ(dir.read("plink.dat"), "[2]\r\nurl5=http://b\r\n");
  }
}

TEST(Save, NewFileGetsTheUsualPermissions) {
  TempFolder dir;
  const mode_t old = ::umask(022);
  CIniFile ini;
  setLink(ini, dir.file("plink.dat"), "http://a");
  ::umask(old);
  EXPECT_TRUE(ini.success());
  EXPECT_EQ(modeOf(dir.file("plink.dat")), 0644u);
}

TEST(Save, LeavesNoTemporaryFileBehind) {
  TempFolder dir;
  CIniFile ini;
  for (int i = 0; i < 5; ++i) setLink(ini, dir.file("plink.dat"), i % 2 ? "http://a" : "http://b");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Save, ReplacesTheFileBehindASymbolicLink) {
  TempFolder dir;
  std::filesystem::create_directory(dir.path() / "real");
  const std::string real = dir.file("real/plink.dat");
  dir.write("real/plink.dat", "[2]\nurl5=http://a\n");
  std::filesystem::create_symlink(real, dir.path() / "plink.dat");
  CIniFile ini;
  setLink(ini, dir.file("plink.dat"), "http://b");
  EXPECT_TRUE(ini.success());
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "plink.dat"));
  EXPECT_EQ(dir.read("real/plink.dat"), "[2]\nurl5=http://b\n");
}

TEST(Save, ReplacesByRenameSoAReaderHoldingTheOldFileSeesItWhole) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  dir.write("plink.dat", "[2]\nurl5=http://a\n");
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  CIniFile ini;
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
    CIniFile ini;
    setLink(ini, path, ("http://" + std::string(200, 'b')).c_str());
    ::_exit(ini.lastReturnCode() == 0 ? 0 : 1);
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
    CIniFile ini;
    setLink(ini, path, "http://b");
    ::_exit(ini.lastReturnCode() == 0 ? 0 : 1);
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
  CIniFile ini;
  setLink(ini, path, "http://a");
  EXPECT_TRUE(ini.success());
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
  CIniFile ini;
  setLink(ini, path, "http://b");
  EXPECT_EQ(ini.lastReturnCode(), 0);
  EXPECT_EQ(ini.fileStatus(), ini::ReadStatus::TooBig);
  ini.deleteKey();
  EXPECT_EQ(ini.lastReturnCode(), 0);
  ini.deleteSection();
  EXPECT_EQ(ini.lastReturnCode(), 0);
  expectSameStamp(stampOf(path), before);
}

TEST(Save, NoSaveMakesAFileThatWouldNotBeRead) {
  TempFolder dir;
  const std::string path = dir.file("plink.dat");
  writeSparse(path, ini::kMaxFileBytes - 2, "[2]\nurl5=http://a\n", "\n");
  CIniFile ini;
  setLink(ini, path, "http://b");  // same length: fits
  EXPECT_TRUE(ini.success());
  const FileStamp before = stampOf(path);
  setLink(ini, path, "http://longer");
  EXPECT_EQ(ini.lastReturnCode(), 0);
  expectSameStamp(stampOf(path), before);
  EXPECT_EQ(ini.value(), "http://b");
}

// A file that grows while it is read (a log appended to, a file in /proc) is read up to the
// bound and no further; it once took 7 GB. /proc/self/pagemap says it is empty and reads on for
// hundreds of gigabytes. The read runs in a child with little memory, so a read without bound
// ends there and not in the machine's memory.
TEST(Read, AFileThatKeepsGrowingIsReadOnlyUpToTheBound) {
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
