// SPDX-License-Identifier: MIT
#include "shell/settings_qt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "links/file_jobs.h"
#include "shell/errno_text.h"
#include "shell/file_status.h"

namespace perchly {

namespace {

const QString kGroup = QStringLiteral("Software/Perchly-Blue");

// "poy" -> "Software/Perchly-Blue/poy". A name holding a separator would land in another
// group, so such names are refused.
std::optional<QString> settingPath(const std::string& name) {
  const QString valueName = QString::fromStdString(name);
  if (valueName.isEmpty() || valueName.contains(u'\\') || valueName.contains(u'/')) return std::nullopt;
  return kGroup + u'/' + valueName;
}

// Where QSettings keeps the user's INI file for this organisation and program.
QString userSettingsPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.config");
  return folder + QStringLiteral("/Perchly-Blue/Perchly-Blue.ini");
}

struct FileLook {
  // Writable also when there is no file yet: QSettings makes the folder and the file.
  enum { Writable, ReadOnly, Refused } access;
  // What stderr is told when the file is not used as it is.
  QString complaint;
};

// An unreadable file keeps its name with this and the time it was found.
const QString kAsideSuffix = QStringLiteral(".unreadable-");
constexpr int kAsideAttempts = 16;

// Why a write that Qt reports failed did not get through, as far as the folders tell.
QString writeFailure(const QString& path) {
  const QString target = QFileInfo(path).canonicalFilePath();
  const QString folder = QFileInfo(target.isEmpty() ? path : target).absolutePath();
  if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
    return QCoreApplication::translate("Settings", "cannot be written, its folder %1 refuses (%2)")
        .arg(folder, errnoText());
  return QCoreApplication::translate("Settings", "could not be written to disk");
}

FileLook refused(const QString& why) {
  return {FileLook::Refused,
          why + QCoreApplication::translate("Settings", ": it is left alone, and the defaults are used")};
}

// A write opens and reads a lock file it finds beside the settings file; a FIFO there would
// hang it.
bool lockFileIsUsable(const QString& path) {
  const std::optional<struct stat> st = statOf(path + QStringLiteral(".lock"), false);
  return !st || (S_ISREG(st->st_mode) && st->st_size <= QtSettingsStore::kMaxFileBytes);
}

FileLook lookAt(const QString& path) {
  const QString notSaved = QCoreApplication::translate("Settings", ": changed settings are not saved");
  FileLook badLock = {
      FileLook::ReadOnly,
      QCoreApplication::translate("Settings", "has a lock file that is not a small regular file") + notSaved};
  std::optional<struct stat> st = statOf(path, false);
  if (!st) {
    if (errno != ENOENT)
      return refused(QCoreApplication::translate("Settings", "cannot be reached (%1)").arg(errnoText()));
    if (!lockFileIsUsable(path)) return badLock;
    return {FileLook::Writable, {}};
  }
  if (S_ISLNK(st->st_mode)) {
    // A link (say, from a dotfile manager) is followed: its target is read and written.
    st = statOf(path, true);
    if (!st)
      return refused(
          QCoreApplication::translate("Settings", "is a link to nothing usable (%1)").arg(errnoText()));
  }
  if (!S_ISREG(st->st_mode)) return refused(QCoreApplication::translate("Settings", "is not a regular file"));
  if (st->st_size > QtSettingsStore::kMaxFileBytes)
    return refused(QCoreApplication::translate("Settings", "is larger than %1 bytes")
                       .arg(QtSettingsStore::kMaxFileBytes));
  // Root may write anything; a file that grants no write to anybody is still not written.
  if ((st->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return {FileLook::ReadOnly, QCoreApplication::translate("Settings", "is read-only") + notSaved};
  if (!lockFileIsUsable(path)) return badLock;
  return {FileLook::Writable, {}};
}

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsPath()) {}

QtSettingsStore::QtSettingsStore(QString iniPath) : path_(std::move(iniPath)) {
  const FileLook look = lookAt(path_);
  if (look.access == FileLook::Refused) {
    complain(look.complaint);
    return;
  }
  reopen();
  if (unparsable()) setUnreadableAside();
}

bool QtSettingsStore::unparsable() const {
  // Qt parses a section's lines only when a value is asked for; a broken line shows then.
  settings_->allKeys();
  return settings_->status() == QSettings::FormatError;
}

bool QtSettingsStore::setUnreadableAside() {
  settings_.reset();
  // Only a regular file is moved: a link is someone's arrangement, and its target may be anywhere.
  const std::optional<struct stat> st = statOf(path_, false);
  if (st && S_ISREG(st->st_mode)) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (int n = 0; n < kAsideAttempts; ++n) {
      const QString aside =
          path_ + kAsideSuffix + stamp + (n == 0 ? QString() : QStringLiteral("-%1").arg(n));
      // Never over another file, not even an earlier unreadable one.
      if (::renameat2(AT_FDCWD, QFile::encodeName(path_).constData(), AT_FDCWD,
                      QFile::encodeName(aside).constData(), RENAME_NOREPLACE) == 0) {
        setAside_ = aside;
        syncFolder();
        complain(QCoreApplication::translate(
                     "Settings", "could not be read: it was kept as %1, and the defaults are used")
                     .arg(aside));
        reopen();
        return true;
      }
      if (errno != EEXIST) break;
    }
  }
  unreadableKept_ = true;
  complain(QCoreApplication::translate(
      "Settings", "could not be read: it is left as it is and not written, and the defaults are used"));
  return false;
}

void QtSettingsStore::failed(const QString& why) {
  problem_ = QCoreApplication::translate("Settings", "the settings file %1 %2").arg(path_, why).toStdString();
  complain(why);
}

QtSettingsStore::~QtSettingsStore() = default;

void QtSettingsStore::reopen() {
  // The old one goes first: Qt shares an open file between live QSettings objects, and the new
  // one must not inherit the old one's error.
  settings_.reset();
  settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
  reopenBeforeWrite_ = false;
}

void QtSettingsStore::complain(const QString& what) {
  if (what == lastComplaint_) return;
  lastComplaint_ = what;
  std::fprintf(stderr, "Perchly-Blue: %s.\n",
               QCoreApplication::translate("Settings", "the settings file %1 %2")
                   .arg(path_, what)
                   .toLocal8Bit()
                   .constData());
}

std::optional<std::string> QtSettingsStore::read(const std::string& name) {
  const std::optional<QString> path = settingPath(name);
  if (!path || !settings_) return std::nullopt;
  const QVariant stored = settings_->value(*path);
  if (!stored.isValid()) return std::nullopt;
  // A hand-edited value with commas reads back as a list; give it back as one text.
  const QString text = stored.metaType().id() == QMetaType::QStringList
                           ? stored.toStringList().join(QStringLiteral(", "))
                           : stored.toString();
  return text.toStdString();
}

bool QtSettingsStore::write(const std::vector<SettingText>& values) {
  std::vector<std::pair<QString, QString>> changes;
  for (const SettingText& value : values) {
    const std::optional<QString> path = settingPath(value.name);
    if (!path) return false;
    changes.emplace_back(*path, QString::fromStdString(value.text));
  }
  // Looked at before every write: the file may have been swapped since the last one.
  const FileLook look = lookAt(path_);
  if (look.access == FileLook::Refused) {
    failed(look.complaint);
    return false;
  }
  if (unreadableKept_) {
    failed(QCoreApplication::translate(
        "Settings", "could not be read and is not written over: changed settings are not saved"));
    return false;
  }
  if (!settings_ || reopenBeforeWrite_) reopen();
  // Read afresh first: a file that has become unreadable since would be rewritten with only the
  // lines Qt understood.
  settings_->sync();
  if (unparsable() && !setUnreadableAside()) {
    failed(QCoreApplication::translate(
        "Settings", "could not be read and is not written over: changed settings are not saved"));
    return false;
  }
  auto allStored = [&] {
    for (const auto& [path, text] : changes)
      if (settings_->value(path) != text) return false;
    return true;
  };
  if (allStored() || look.access == FileLook::ReadOnly) {
    // Maybe already stored: look at the file as it is now, and write only if it differs. This
    // saves a locked, flushed rewrite at every start, where "upd" is written as it stands.
    settings_->sync();
    if (settings_->status() == QSettings::NoError && allStored()) return true;
  }
  if (look.access == FileLook::ReadOnly) {
    failed(look.complaint);
    return false;
  }
  std::vector<QVariant> before;
  before.reserve(changes.size());
  for (const auto& [path, text] : changes) before.push_back(settings_->value(path));
  for (const auto& [path, text] : changes) settings_->setValue(path, text);
  settings_->sync();
  if (settings_->status() == QSettings::NoError && syncFolder()) {
    lastComplaint_.clear();
    problem_.clear();
    return true;
  }
  failed(writeFailure(path_) + QCoreApplication::translate("Settings", ": changed settings are not saved"));
  // AccessError: the file could not be written. FormatError: the file changed into one Qt
  // cannot read between the read above and the write; we cannot tell whether the write got
  // through. Either way the write failed: take the values back, or Qt would keep them pending and write
  // them out with some later value.
  for (std::size_t i = changes.size(); i-- > 0;) {
    if (before[i].isValid())
      settings_->setValue(changes[i].first, before[i]);
    else
      settings_->remove(changes[i].first);
  }
  reopenBeforeWrite_ = true;
  return false;
}

bool QtSettingsStore::syncFolder() const {
  // The new file was renamed into place: the rename is on disk once its folder is synced.
  const QString target = QFileInfo(path_).canonicalFilePath();
  if (target.isEmpty()) return false;
  return links::files::syncFolder(QFile::encodeName(QFileInfo(target).path()).toStdString());
}

}  // namespace perchly
