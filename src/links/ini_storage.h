// SPDX-License-Identifier: MIT
// Reading and saving the INI file's bytes.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace perchly::links::ini {

// The most we read of a file. A full link file is a few KiB; anything bigger than this is no
// link file, and reading it whole would cost its size in memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

// How long a save waits for another save of the same file to finish before it gives up.
inline constexpr std::chrono::seconds kLockWait{5};

// TooBig: larger than kMaxFileBytes; such a file reads as empty and is never written.
// Busy: another save of the file held it for longer than kLockWait.
enum class ReadStatus { Ok, Missing, Failed, TooBig, Busy };

struct FileBytes {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
};

// Whole file, read once, up to kMaxFileBytes. Only regular files are opened (a FIFO or a device
// would hang or never end); anything else is Failed, a file that is not there is Missing.
FileBytes readFile(const std::string& path);

// One line for the user about a file that cannot be used as it is: too big, busy, not a regular
// file or unreadable (no line ending); empty when there is nothing to say.
std::string problemText(ReadStatus status, const std::string& path);

bool folderExists(const std::string& path);

// Why a save to path would be refused, judged as FileEdit::save judges it: mayWrite on the file
// (a symbolic link's target) and on its folder, where the new file is made; the file's kind. In
// a few words for the user; empty when it may be written.
std::string whyNotWritable(const std::string& path);

// Why a save to path that found status at its read did not land: the first of problemText for
// a file too big or busy, whyNotWritable, a file that could not be read, a full disk, or else
// the disk.
std::string whyNotSaved(ReadStatus status, const std::string& path);

// Whether we may change what st describes (a file, or a folder's entries), judged by its mode
// and owner.
bool mayWrite(const struct stat& st);

// One read-modify-write of a file. Saves of the same file, from this process or any other,
// run one at a time: an advisory lock (flock) is taken before the read and let go after the
// rename, so no save is made from an older reading than the last save's. The lock is on the
// file itself and no lock file is made; since a save replaces the file by another, a lock is
// good only while the path still names the locked file, which is checked after it is taken. A
// file that is not there yet is created under a lock on its folder. On a file system without
// such locks a save goes ahead unlocked, as before.
class FileEdit {
 public:
  explicit FileEdit(std::string path);  // locks, then reads (waits at most kLockWait)
  ~FileEdit();
  FileEdit(const FileEdit&) = delete;
  FileEdit& operator=(const FileEdit&) = delete;

  // What the read found.
  const FileBytes& file() const { return file_; }

  // Replaces the file's contents atomically: the new bytes go to a file beside it, are flushed,
  // and renamed over it, keeping the old file's permissions (and owner, where allowed); a
  // symbolic link is followed so that the link stays. Refused: a file that is not regular, that
  // we may not write (judged by its mode and owner), that the read did not find Ok or Missing,
  // or more than kMaxFileBytes, which would not be read back. On any failure the old file is as
  // it was. Removes what killed saves of this file left behind.
  bool save(std::string_view bytes);

 private:
  bool lockAndRead(std::chrono::steady_clock::time_point deadline);

  std::string path_;
  int lockFd_ = -1;
  struct stat locked_ {};  // the file the lock is on, when it is a file
  bool lockedFile_ = false;
  FileBytes file_;
};

}  // namespace perchly::links::ini
