// SPDX-License-Identifier: MIT
#include "shell/file_watch_qt.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "shell/file_status.h"

namespace perchly {

namespace {

long long nanoseconds(const struct timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// Where the symbolic link at `path` points, made absolute against its folder; empty when
// `path` is no link.
QString linkTarget(const QString& path) {
  std::array<char, 4096> buffer{};
  const QByteArray name = QFile::encodeName(path);
  const ssize_t n = ::readlink(name.constData(), buffer.data(), buffer.size() - 1);
  if (n <= 0) return {};
  const QString target = QFile::decodeName(QByteArray(buffer.data(), static_cast<int>(n)));
  return QDir::cleanPath(QDir(QFileInfo(path).absolutePath()).absoluteFilePath(target));
}

// The folder of `path`, or the nearest one above it that exists.
QString nearestFolder(const QString& path) {
  QString folder = QFileInfo(path).absolutePath();
  for (;;) {
    if (const auto st = statOf(folder, true); st && S_ISDIR(st->st_mode)) break;
    const QString up = QFileInfo(folder).absolutePath();
    if (up == folder) break;
    folder = up;
  }
  return folder;
}

// Each place the path leads through: the path, then each link's target in turn.
QStringList hops(const QString& path) {
  QStringList out{path};
  for (int i = 0; i < QtFileWatch::kMaxLinks; ++i) {
    const QString next = linkTarget(out.last());
    if (next.isEmpty() || out.contains(next)) break;
    out << next;
  }
  return out;
}

}  // namespace

QtFileWatch::QtFileWatch() {
  gather_.setSingleShot(true);
  gather_.setInterval(kGatherMs);
  QObject::connect(&gather_, &QTimer::timeout, [this] { lookAgain(); });
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this](const QString&) { noticed(true); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged,
                   [this](const QString&) { noticed(false); });
}

void QtFileWatch::watch(const std::string& path, std::function<void()> changed) {
  path_ = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  changed_ = std::move(changed);
  gather_.stop();
  fileTouched_ = false;
  const QStringList old = watcher_.files() + watcher_.directories();
  if (!old.isEmpty()) watcher_.removePaths(old);
  watched_.clear();
  rewatch();
  last_ = look();
}

QtFileWatch::Look QtFileWatch::look() const {
  Look l;
  for (const QString& hop : hops(path_)) {
    const auto link = statOf(hop, false);
    if (!link || !S_ISLNK(link->st_mode)) continue;
    l.links += QString::number(link->st_ino) + '>' + linkTarget(hop) + '\n';
  }
  const auto st = statOf(path_, true);
  if (!st) return l;
  l.exists = true;
  l.device = st->st_dev;
  l.inode = st->st_ino;
  l.size = st->st_size;
  l.modifiedNs = nanoseconds(st->st_mtim);
  l.changedNs = nanoseconds(st->st_ctim);
  return l;
}

// Watches what the path leads to now: the file at the end, and each hop's folder (or the
// nearest folder above it that exists) and the folder above that, which alone hears of the
// folder being renamed away or replaced. A watched path that is now another file or folder is
// watched anew. What changed while the watches were set is caught by looking once more.
void QtFileWatch::rewatch() {
  if (path_.isEmpty()) return;
  for (int round = 0; round < 4; ++round) {
    QHash<QString, Stamp> wanted;
    const QStringList chain = hops(path_);
    for (const QString& hop : chain) {
      const QString folder = nearestFolder(hop);
      for (const QString& f : {folder, nearestFolder(folder)})
        if (const auto st = statOf(f, true)) wanted.insert(f, {st->st_dev, st->st_ino});
    }
    if (const auto st = statOf(chain.last(), false); st && S_ISREG(st->st_mode))
      wanted.insert(chain.last(), {st->st_dev, st->st_ino});
    if (wanted == watched_ && round > 0) return;
    const QStringList listed = watcher_.files() + watcher_.directories();
    QStringList gone, added;
    for (const QString& p : listed)
      if (!wanted.contains(p) || watched_.value(p) != wanted.value(p)) gone << p;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
      if (!listed.contains(it.key()) || gone.contains(it.key())) added << it.key();
    if (!gone.isEmpty()) watcher_.removePaths(gone);
    const QStringList failed = added.isEmpty() ? QStringList() : watcher_.addPaths(added);
    for (const QString& p : failed) wanted.remove(p);
    watched_ = std::move(wanted);
    if (gone.isEmpty() && added.isEmpty()) return;
  }
}

// The first notice opens the window and the watches are let go until it closes: a flood of
// changes then costs nothing but the look at its end.
void QtFileWatch::noticed(bool fileItself) {
  fileTouched_ = fileTouched_ || fileItself;
  if (gather_.isActive()) return;
  gather_.start();
  const QStringList all = watcher_.files() + watcher_.directories();
  if (!all.isEmpty()) watcher_.removePaths(all);
  watched_.clear();
}

// A folder hears of every file in it: only a change of what the path shows counts; the file
// itself told of a write, which may leave its times as they were.
void QtFileWatch::lookAgain() {
  rewatch();
  const Look now = look();
  const bool touched = std::exchange(fileTouched_, false);
  if (!touched && now == last_) return;
  last_ = now;
  if (changed_) changed_();
}

}  // namespace perchly
