// SPDX-License-Identifier: MIT
#pragma once
// An advisory lock on a lock file: it dies with its process, so a killed holder leaves nothing
// to clean up, and taking it writes nothing to disk. Only a regular file of this user's counts
// as a lock file; a link is never followed, and opening one never blocks.

#include <QString>

#include <optional>
#include <utility>

#include "shell/unique_fd.h"

namespace perchly {

class FileLock {
 public:
  // Makes the file (mode 0600) when it is not there. Waits up to waitMs while another holds the
  // lock; nothing (errno says why) when the lock or the file cannot be had.
  static std::optional<FileLock> take(const QString& path, int waitMs);
  // Somebody holds the lock at path.
  static bool isHeld(const QString& path);

 private:
  explicit FileLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

}  // namespace perchly
