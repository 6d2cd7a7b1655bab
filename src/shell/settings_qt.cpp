#include "shell/settings_qt.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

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

}  // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(userSettingsPath()) {}

QtSettingsStore::QtSettingsStore(QString iniPath) : path_(std::move(iniPath)) { reopen(); }

QtSettingsStore::~QtSettingsStore() = default;

void QtSettingsStore::reopen() {
  // The old one goes first: Qt shares an open file between live QSettings objects, and the new
  // one must not inherit the old one's error.
  settings_.reset();
  settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
  reopenBeforeWrite_ = false;
}

std::optional<std::string> QtSettingsStore::read(const std::string& name) {
  const std::optional<QString> path = settingPath(name);
  if (!path) return std::nullopt;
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
  if (reopenBeforeWrite_) reopen();
  auto allStored = [&] {
    for (const auto& [path, text] : changes)
      if (settings_->value(path) != text) return false;
    return true;
  };
  if (allStored()) {
    // Maybe already stored: look at the file as it is now, and write only if it differs. This
    // saves a locked, flushed rewrite at every start, where "upd" is written as it stands.
    settings_->sync();
    if (settings_->status() == QSettings::NoError && allStored()) return true;
  }
  std::vector<QVariant> before;
  for (const auto& [path, text] : changes) before.push_back(settings_->value(path));
  for (const auto& [path, text] : changes) settings_->setValue(path, text);
  settings_->sync();
  if (settings_->status() == QSettings::NoError) return true;
  // AccessError: the file could not be written. FormatError: the file held lines Qt could not
  // read; it has been rewritten without them, but we cannot tell whether the write got through.
  // Either way the write failed: take the values back, or Qt would keep them pending and write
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

}  // namespace perchly
