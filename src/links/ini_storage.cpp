// SPDX-License-Identifier: MIT
#include "links/ini_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "links/file_jobs.h"
#include "links/temp_files.h"
#include "platform/texts.h"

namespace perchly::links::ini {
namespace {

using files::folderOf;
using files::LockResult;
using files::lockUntil;

// The file a save replaces: the path itself, or the end of its chain of symbolic links.
std::optional<std::string> saveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return path;
    return std::nullopt;
  }
  if (!S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;  // a dangling link: leave it alone
  std::string target(real);
  std::free(real);
  return target;
}

bool inGroup(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// On a file system without such locks the save goes ahead without one, as saves did before
// there was a lock.
bool mayGoAhead(LockResult r) { return r == LockResult::Locked || r == LockResult::Unsupported; }

ReadStatus statusOf(LockResult r) { return r == LockResult::Busy ? ReadStatus::Busy : ReadStatus::Failed; }

ReadStatus readBounded(int fd, std::string& bytes) {
  switch (files::readBounded(fd, kMaxFileBytes, bytes)) {
    case files::BoundedRead::Ok:
      return ReadStatus::Ok;
    case files::BoundedRead::TooBig:
      return ReadStatus::TooBig;
    case files::BoundedRead::Failed:
      break;
  }
  return ReadStatus::Failed;
}

}  // namespace

// Read from the mode and owner as a read-only attribute would be, not from access(): that says
// yes to root for every file, and a rename over the file would replace it whatever its mode, as
// long as the folder is writable. Root too leaves a file without any write bit alone.
bool mayWrite(const struct stat& st) {
  const uid_t me = ::geteuid();
  if (me == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (st.st_uid == me) return (st.st_mode & S_IWUSR) != 0;
  if (inGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

FileBytes readFile(const std::string& path) {
  FileBytes out;
  out.status = ReadStatus::Failed;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) out.status = ReadStatus::Missing;
    return out;
  }
  if (!S_ISREG(st.st_mode)) return out;  // not even opened: opening a device can act on it
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    out.status = ReadStatus::TooBig;
    return out;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return out;
  out.status = readBounded(fd, out.bytes);
  ::close(fd);
  return out;
}

std::string problemText(ReadStatus status, const std::string& path) {
  if (status == ReadStatus::TooBig) {
    return localized(
        PERCHLY_TEXT("LinkFile", "%1: larger than %2 MiB, so it is read as empty and never written"),
        {path, std::to_string(kMaxFileBytes >> 20)});
  }
  if (status == ReadStatus::Busy) {
    return localized(
        PERCHLY_TEXT("LinkFile",
                     "%1: another save of it did not finish within %2 s, so this one was not made"),
        {path, std::to_string(kLockWait.count())});
  }
  if (status == ReadStatus::Failed) {
    // "Never written": FileEdit::save refuses a file its read did not find Ok or Missing.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      return localized(
          PERCHLY_TEXT("LinkFile", "%1: not a regular file, so it is read as empty and never written"),
          {path});
    return localized(PERCHLY_TEXT("LinkFile", "%1: cannot be read, so it is read as empty and never written"),
                     {path});
  }
  return {};
}

std::string whyNotWritable(const std::string& path) {
  std::optional<std::string> target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    target = saveTarget(path);
    if (!target) return localized(PERCHLY_TEXT("Files", "%1 is a symbolic link to nothing"), {path});
  }
  const std::string folder = folderOf(*target);
  struct stat where {};
  if (::stat(folder.c_str(), &where) != 0 || !S_ISDIR(where.st_mode))
    return localized(PERCHLY_TEXT("Files", "its folder %1 does not exist"), {folder});
  struct stat st {};
  if (::stat(target->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return localized(PERCHLY_TEXT("Files", "%1 is not a regular file"), {path});
    if (!mayWrite(st)) return localized(PERCHLY_TEXT("Files", "%1 is read-only"), {path});
  }
  // The new file is made beside the old one and renamed over it: that needs the folder.
  if (!mayWrite(where)) return localized(PERCHLY_TEXT("Files", "its folder %1 is not writable"), {folder});
  return {};
}

std::string whyNotSaved(ReadStatus status, const std::string& path) {
  // A file the read could not take is said more exactly from here on (read-only, say).
  if (status == ReadStatus::TooBig || status == ReadStatus::Busy) return problemText(status, path);
  if (std::string why = whyNotWritable(path); !why.empty()) return why;
  if (status == ReadStatus::Failed) return localized(PERCHLY_TEXT("Files", "%1 cannot be read"), {path});
  const auto target = saveTarget(path);
  struct statvfs fs {};
  if (target && ::statvfs(folderOf(*target).c_str(), &fs) == 0 && fs.f_bavail == 0)
    return localized(PERCHLY_TEXT("Files", "the disk that holds %1 is full"), {path});
  return localized(PERCHLY_TEXT("Files", "%1: the disk did not take the write"), {path});
}

bool folderExists(const std::string& path) {
  struct stat st {};
  return ::stat(folderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileEdit::FileEdit(std::string path) : path_(std::move(path)) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  while (!lockAndRead(deadline)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      file_ = FileBytes{ReadStatus::Busy, {}};
      break;
    }
  }
}

FileEdit::~FileEdit() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

// One try; false when the path turned out to name another file by the time it was locked (a
// save replaced it meanwhile): then the caller tries again.
bool FileEdit::lockAndRead(std::chrono::steady_clock::time_point deadline) {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  lockedFile_ = false;
  file_ = FileBytes{ReadStatus::Failed, {}};
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) return true;
    file_.status = ReadStatus::Missing;
    // Nothing to lock yet: the folder is, so that two first saves come one after the other.
    lockFd_ = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ < 0) return true;  // no folder: the save will fail
    const LockResult r = lockUntil(lockFd_, deadline);
    if (!mayGoAhead(r)) {
      file_.status = statusOf(r);
      return true;
    }
    // Created while we waited: that file is the one to lock.
    return ::stat(path_.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
  }
  if (!S_ISREG(st.st_mode)) return true;  // never opened, never replaced
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    file_.status = ReadStatus::TooBig;
    return true;
  }
  lockFd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (lockFd_ < 0) return errno != ENOENT;
  struct stat held {};
  if (::fstat(lockFd_, &held) != 0) return true;
  if (!sameFile(held, st)) return false;
  const LockResult r = lockUntil(lockFd_, deadline);
  if (!mayGoAhead(r)) {
    file_.status = statusOf(r);
    return true;
  }
  if (::stat(path_.c_str(), &st) != 0 || !sameFile(st, held)) return false;
  locked_ = held;
  lockedFile_ = true;
  file_.status = readBounded(lockFd_, file_.bytes);
  return true;
}

bool FileEdit::save(std::string_view bytes) {
  const bool readable = file_.status == ReadStatus::Ok || file_.status == ReadStatus::Missing;
  if (!readable || lockFd_ < 0 || bytes.size() > kMaxFileBytes) return false;
  const auto target = saveTarget(path_);
  if (!target) return false;
  struct stat old {};
  const bool exists = ::stat(target->c_str(), &old) == 0;
  // The file must still be the one that was read (or still be missing): a program that does
  // not take our lock may have replaced it meanwhile, and this edit was made on the old bytes.
  if (exists != lockedFile_ || (exists && !sameFile(old, locked_))) return false;
  if (exists && (!S_ISREG(old.st_mode) || !mayWrite(old))) return false;
  removeStaleTempFiles(*target);  // what killed saves of this file left behind

  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = tempFileFor(*target, seed ^ counter.fetch_add(1));
    // 0666 through the umask: a new file gets the permissions any new file of the user gets.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  bool ok = true;
  if (exists) {
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the owner's group may be kept without privileges; the permissions were set.
      (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
      ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
  }
  ok = ok && files::writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temp.c_str(), target->c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  files::syncFolder(folderOf(*target));  // the rename itself made durable
  return true;
}

}  // namespace perchly::links::ini
