// SPDX-License-Identifier: MIT
#pragma once
// What is at a path, without following it: kind, owner, inode, size, change times and a link's
// target. Two snapshots compare equal only when nothing there was replaced, moved or written.

#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <string>

namespace perchly {

struct FileSnapshot {
  bool exists = false;
  mode_t mode = 0;
  uid_t owner = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long mtimeNs = 0;
  long long ctimeNs = 0;
  QString linkTarget;
  bool operator==(const FileSnapshot&) const = default;
};

inline FileSnapshot snapshot(const QString& path) {
  struct stat st {};
  FileSnapshot s;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return s;
  auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
  s = {true,       st.st_mode,     st.st_uid,      st.st_ino,
       st.st_size, ns(st.st_mtim), ns(st.st_ctim), QFile::symLinkTarget(path)};
  return s;
}

inline std::string describe(const FileSnapshot& s) {
  return s.exists ? "mode " + std::to_string(s.mode) + ", size " + std::to_string(s.size) : "nothing";
}

}  // namespace perchly
