#pragma once
// The file watch on Qt: the file, its folder and, for a symbolic link, the link's target and
// its folder. A save by rename (an editor, a sync tool, our own store) replaces the file, which
// the system then stops watching; the folder sees the rename, and the new file is watched again.

#include <QFileSystemWatcher>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/ports.h"

namespace perchly {

class QtFileWatch final : public FileWatch {
 public:
  QtFileWatch();
  void watch(const std::string& path, std::function<void()> changed) override;

 private:
  // What the path shows now: a change in any of these is a change of the file.
  struct Look {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0, linkInode = 0;
    off_t size = 0;
    long long modifiedNs = 0, changedNs = 0;
    bool operator==(const Look&) const = default;
  };
  Look look() const;
  void rewatch();
  void fileNoticed();
  void folderNoticed();

  QFileSystemWatcher watcher_;
  QString path_;
  Look last_;
  std::function<void()> changed_;
};

}  // namespace perchly
