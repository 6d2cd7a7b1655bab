// SPDX-License-Identifier: MIT
#include "shell/file_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>

#include "links/file_jobs.h"

namespace perchly {

namespace {

UniqueFd openLockFile(const QString& path, int flags) {
  UniqueFd fd(::open(QFile::encodeName(path).constData(),
                     flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600));
  if (!fd.valid()) return fd;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    fd = UniqueFd();
    errno = EPERM;
  }
  return fd;
}

}  // namespace

std::optional<FileLock> FileLock::take(const QString& path, int waitMs) {
  UniqueFd fd = openLockFile(path, O_RDWR | O_CREAT);
  if (!fd.valid()) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  if (links::files::lockUntil(fd.get(), deadline) != links::files::LockResult::Locked) return std::nullopt;
  return FileLock(std::move(fd));
}

bool FileLock::isHeld(const QString& path) {
  const UniqueFd fd = openLockFile(path, O_RDONLY);
  return fd.valid() && ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace perchly
