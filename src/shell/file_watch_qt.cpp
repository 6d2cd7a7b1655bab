#include "shell/file_watch_qt.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>

namespace perchly {

namespace {

long long nanoseconds(const struct timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

QtFileWatch::QtFileWatch() {
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this](const QString&) { fileNoticed(); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged,
                   [this](const QString&) { folderNoticed(); });
}

void QtFileWatch::watch(const std::string& path, std::function<void()> changed) {
  path_ = QString::fromStdString(path);
  changed_ = std::move(changed);
  const QStringList old = watcher_.files() + watcher_.directories();
  if (!old.isEmpty()) watcher_.removePaths(old);
  rewatch();
  last_ = look();
}

QtFileWatch::Look QtFileWatch::look() const {
  Look l;
  const QByteArray name = path_.toLocal8Bit();
  struct stat st {};
  if (::lstat(name.constData(), &st) == 0) l.linkInode = st.st_ino;
  if (::stat(name.constData(), &st) != 0) return l;
  l.exists = true;
  l.device = st.st_dev;
  l.inode = st.st_ino;
  l.size = st.st_size;
  l.modifiedNs = nanoseconds(st.st_mtim);
  l.changedNs = nanoseconds(st.st_ctim);
  return l;
}

// Watches what is there now of the file, its folder, and a link's target and its folder.
void QtFileWatch::rewatch() {
  if (path_.isEmpty()) return;
  QSet<QString> wanted;
  const QFileInfo file(path_);
  wanted.insert(file.absolutePath());
  if (file.exists()) wanted.insert(file.absoluteFilePath());
  if (file.isSymLink()) {
    const QFileInfo target(file.canonicalFilePath());
    if (!target.filePath().isEmpty()) {
      wanted.insert(target.absoluteFilePath());
      wanted.insert(target.absolutePath());
    }
  }
  const QStringList watched = watcher_.files() + watcher_.directories();
  QStringList gone, added;
  for (const QString& p : watched)
    if (!wanted.contains(p)) gone << p;
  for (const QString& p : wanted)
    if (!watched.contains(p) && QFileInfo::exists(p)) added << p;
  if (!gone.isEmpty()) watcher_.removePaths(gone);
  if (!added.isEmpty()) watcher_.addPaths(added);
}

void QtFileWatch::fileNoticed() {
  rewatch();
  last_ = look();
  if (changed_) changed_();
}

// The folder hears of every file in it: only a change of ours counts.
void QtFileWatch::folderNoticed() {
  rewatch();
  const Look now = look();
  if (now == last_) return;
  last_ = now;
  if (changed_) changed_();
}

}  // namespace perchly
