// SPDX-License-Identifier: MIT
#include "links/link_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>
#include <string_view>

#include "links/file_jobs.h"
#include "links/ini_storage.h"
#include "links/link_list.h"
#include "links/temp_files.h"
#include "platform/texts.h"

namespace perchly::links {
namespace {

constexpr std::string_view kUserFolder = "/Perchly-Blue/links";
constexpr std::string_view kLinkFileName = "/plink.dat";
constexpr std::string_view kDefaultDataHome = "/.local/share";
constexpr std::string_view kDefaultConfigHome = "/.config";
// The user's folders are the user's alone.
constexpr mode_t kUserFolderMode = 0700;
constexpr unsigned kCopyAttempts = 8;

using files::folderOf;

bool isFolderWeMayWrite(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ini::mayWrite(st);
}

// Anything at all, even a link to nowhere; a path through something that is no folder holds
// nothing (and its folders cannot be made).
bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// A new file at path holding bytes, or nothing at all; an existing path is never replaced.
SeedResult placeNewFile(const std::string& path, std::string_view bytes) {
  ini::removeStaleTempFiles(path);
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < kCopyAttempts && fd < 0; ++attempt) {
    temp = ini::tempFileFor(path, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return SeedResult::Failed;
  }
  if (fd < 0) return SeedResult::Failed;
  bool ok = files::writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  // link() rather than rename(): it fails when the name is taken.
  const int linked = ok ? ::link(temp.c_str(), path.c_str()) : -1;
  const bool taken = linked != 0 && errno == EEXIST;
  ::unlink(temp.c_str());
  if (linked != 0) return taken ? SeedResult::Kept : SeedResult::Failed;
  files::syncFolder(folderOf(path));
  return SeedResult::Seeded;
}

// The old file as a symbolic link at to, aimed at the same file whatever folder it is read from.
SeedResult moveSymlink(const std::string& from, const std::string& to) {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink(from.c_str(), buf, sizeof buf);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return SeedResult::Failed;
  std::string target(buf, static_cast<std::size_t>(n));
  if (target[0] != '/') target = folderOf(from) + "/" + target;
  if (::symlink(target.c_str(), to.c_str()) != 0)
    return errno == EEXIST ? SeedResult::Kept : SeedResult::Failed;
  ::unlink(from.c_str());
  return SeedResult::Moved;
}

// A regular file moved whole, never over a file at to: renamed where it can be, else copied
// and then removed.
SeedResult moveRegularFile(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return SeedResult::Moved;
  if (errno == EEXIST) return SeedResult::Kept;
  const ini::FileBytes old = ini::readFile(from);
  if (old.status != ini::ReadStatus::Ok) return SeedResult::Failed;
  const SeedResult placed = placeNewFile(to, old.bytes);
  if (placed != SeedResult::Seeded) return placed;
  ::unlink(from.c_str());
  return SeedResult::Moved;
}

// The old file, if there is one to move; Failed leaves it where it is.
std::optional<SeedResult> moveOldFile(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0 || !isFolderWeMayWrite(folderOf(from))) return std::nullopt;
  if (S_ISLNK(st.st_mode)) return moveSymlink(from, to);
  if (S_ISREG(st.st_mode)) return moveRegularFile(from, to);
  return std::nullopt;
}

}  // namespace

namespace {
// The XDG base folder rule: the variable when it holds an absolute path, else HOME's default.
std::string xdgBaseFolder(const char* variable, const char* home, std::string_view belowHome) {
  if (variable != nullptr && variable[0] == '/') return variable;
  if (home != nullptr && home[0] == '/') return std::string(home) + std::string(belowHome);
  return {};
}
}  // namespace

std::string userDataHome(const char* xdgDataHome, const char* home) {
  return xdgBaseFolder(xdgDataHome, home, kDefaultDataHome);
}

std::string userConfigHome(const char* xdgConfigHome, const char* home) {
  return xdgBaseFolder(xdgConfigHome, home, kDefaultConfigHome);
}

LinkLocation::LinkLocation(const std::string& programFolder, const std::string& dataHome)
    : starter_(linkFilePath(programFolder)), path_(starter_) {
  const std::string ownFolder = folderOf(starter_);
  const std::string installedStarter = ownFolder + "/" + kStarterFileName;
  if (exists(installedStarter)) {
    oldInstalled_ = starter_;
    starter_ = installedStarter;
    path_ =
        dataHome.empty() ? std::string() : dataHome + std::string(kUserFolder) + std::string(kLinkFileName);
    perUser_ = true;
    return;
  }
  struct stat st {};
  const bool hasOwnFolder = ::stat(ownFolder.c_str(), &st) == 0;
  // Without data/links the program folder decides: a folder the user may change keeps the file
  // there, as it always was.
  const bool ownIsWritable = hasOwnFolder ? isFolderWeMayWrite(ownFolder) : isFolderWeMayWrite(programFolder);
  if (ownIsWritable || dataHome.empty()) return;
  path_ = dataHome + std::string(kUserFolder) + std::string(kLinkFileName);
  perUser_ = true;
}

std::string LinkLocation::whyNotPrepared() const {
  if (path_.empty())
    return localized(PERCHLY_TEXT("LinkLocation",
                                  "there is no folder for them: neither XDG_DATA_HOME nor HOME names one"));
  const std::string folder = folderOf(path_);
  // The deepest part of the folder that is there decides.
  std::string there = folder;
  struct stat st {};
  while (!there.empty() && ::stat(there.c_str(), &st) != 0) there = folderOf(there);
  if (there.empty()) return localized(PERCHLY_TEXT("LinkLocation", "%1 cannot be made"), {folder});
  if (!S_ISDIR(st.st_mode))
    return localized(PERCHLY_TEXT("LinkLocation", "%1 cannot be made: %2 is not a folder"), {folder, there});
  if (!isFolderWeMayWrite(there))
    return localized(PERCHLY_TEXT("LinkLocation", "%1 cannot be made: %2 may not be written"),
                     {folder, there});
  return localized(PERCHLY_TEXT("LinkLocation", "the first copy of them cannot be written in %1"), {folder});
}

SeedResult LinkLocation::prepare() const {
  if (!perUser_) return SeedResult::NotNeeded;
  if (path_.empty()) return SeedResult::Failed;
  if (exists(path_)) return SeedResult::Kept;
  if (!files::makeFolders(folderOf(path_), kUserFolderMode)) return SeedResult::Failed;
  if (!oldInstalled_.empty()) {
    const std::optional<SeedResult> moved = moveOldFile(oldInstalled_, path_);
    if (moved && *moved != SeedResult::Failed) return *moved;
  }
  const ini::FileBytes starter = ini::readFile(starter_);
  if (starter.status != ini::ReadStatus::Ok) return SeedResult::NoStarter;
  return placeNewFile(path_, starter.bytes);
}

}  // namespace perchly::links
