// SPDX-License-Identifier: MIT
#pragma once
// The file watch on Qt: the file, its folder and, along a chain of symbolic links, each target
// and its folder. A save by rename (an editor, a sync tool, our own store) replaces the file,
// which the system then stops watching; a folder may be replaced or removed too. After every
// notice what the path leads to now is resolved again and watched, with the folder above each
// folder (which alone hears of the folder's rename) and for whatever is missing the nearest
// folder that exists, so the file is found again when it comes back.
//
// Notices are gathered for a short window (the watches are let go meanwhile) and then looked at
// once, whatever their number; a change to another file in a watched folder, which leaves the
// file as it was, is not told.

#include <QFileSystemWatcher>
#include <QHash>
#include <QString>
#include <QTimer>

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/ports.h"

namespace perchly {

class QtFileWatch final : public FileWatch {
 public:
  // Notices that come within this long of the first are looked at together.
  static constexpr int kGatherMs = 40;
  // Symbolic links followed from the path at most (a loop ends there).
  static constexpr int kMaxLinks = 16;

  QtFileWatch();
  void watch(const std::string& path, std::function<void()> changed) override;

 private:
  // What the path shows now: a change in any of these is a change of the file.
  struct Look {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0, changedNs = 0;
    QString links;  // each link's target along the way, with its inode
    bool operator==(const Look&) const = default;
  };
  using Stamp = std::pair<dev_t, ino_t>;  // what a watched path was when it was added

  Look look() const;
  void rewatch();
  void noticed(bool fileItself);
  void lookAgain();

  QFileSystemWatcher watcher_;
  QTimer gather_;
  QString path_;
  Look last_;
  bool fileTouched_ = false;
  QHash<QString, Stamp> watched_;
  std::function<void()> changed_;
};

}  // namespace perchly
