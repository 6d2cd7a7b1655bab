#include "shell/settings_qt.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace perchly {

namespace {

// "Software\Perchly-Blue" + "poy" -> "Software/Perchly-Blue/poy". A value name holding a
// separator would land in a different key, so such names are refused.
std::optional<QString> settingsPath(std::uint32_t root, const std::string& key, const std::string& name) {
  if (root != QtSettingsComponent::kCurrentUser) return std::nullopt;
  const QString valueName = QString::fromStdString(name);
  if (valueName.isEmpty() || valueName.contains(u'\\') || valueName.contains(u'/')) return std::nullopt;
  QString group = QString::fromStdString(key);
  group.replace(u'\\', u'/');
  const QStringList parts = group.split(u'/', Qt::SkipEmptyParts);
  if (parts.isEmpty()) return valueName;
  return parts.join(u'/') + u'/' + valueName;
}

}  // namespace

QtSettingsComponent::QtSettingsComponent()
    : QtSettingsComponent([] {
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("Perchly-Blue"), QStringLiteral("Perchly-Blue"));
      }) {}

QtSettingsComponent::QtSettingsComponent(const QString& iniPath)
    : QtSettingsComponent([iniPath] { return std::make_unique<QSettings>(iniPath, QSettings::IniFormat); }) {}

QtSettingsComponent::QtSettingsComponent(std::function<std::unique_ptr<QSettings>()> open)
    : open_(std::move(open)) {
  reopen();
}

void QtSettingsComponent::reopen() {
  // The old one goes first: Qt shares an open file between live QSettings objects, and the new
  // one must not inherit the old one's error.
  settings_.reset();
  settings_ = open_();
  // Only the user's own file counts: a value in a system-wide file is not "found".
  settings_->setFallbacksEnabled(false);
  reopenBeforeWrite_ = false;
}

QtSettingsComponent::~QtSettingsComponent() = default;

QString QtSettingsComponent::fileName() const { return settings_->fileName(); }

std::optional<int> QtSettingsComponent::read(std::uint32_t root, const std::string& key,
                                             const std::string& name, std::string& value) {
  const std::optional<QString> path = settingsPath(root, key, name);
  if (!path) return std::nullopt;
  const QVariant stored = settings_->value(*path);
  if (!stored.isValid()) return 0;
  // A hand-edited value with commas reads back as a list; give it back as one text.
  const QString text = stored.metaType().id() == QMetaType::QStringList
                           ? stored.toStringList().join(QStringLiteral(", "))
                           : stored.toString();
  value = text.toStdString();
  return 1;
}

std::optional<int> QtSettingsComponent::write(std::uint32_t root, const std::string& key,
                                              const std::string& name, const std::string& value) {
  const std::optional<QString> path = settingsPath(root, key, name);
  if (!path) return std::nullopt;
  if (reopenBeforeWrite_) reopen();
  const QString text = QString::fromStdString(value);
  if (settings_->value(*path) == text) {
    // Maybe already stored: look at the file as it is now, and write only if it differs. This
    // saves a locked, flushed rewrite at every start, where "upd" is written as it stands.
    settings_->sync();
    if (settings_->status() == QSettings::NoError && settings_->value(*path) == text) return 1;
  }
  const QVariant before = settings_->value(*path);
  settings_->setValue(*path, text);
  settings_->sync();
  if (settings_->status() == QSettings::NoError) return 1;
  // AccessError: the file could not be written. FormatError: the file held lines Qt could not
  // read; it has been rewritten without them, but we cannot tell whether the write got through.
  // Either way the write failed: take the value back, or Qt would keep it pending and write it
  // out with some later value.
  if (before.isValid())
    settings_->setValue(*path, before);
  else
    settings_->remove(*path);
  reopenBeforeWrite_ = true;
  return std::nullopt;
}

}  // namespace perchly
