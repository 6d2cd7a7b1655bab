#pragma once
// The per-user settings store: values as text in an INI file under the XDG config folder,
// $XDG_CONFIG_HOME/Perchly-Blue/Perchly-Blue.ini, group "Software/Perchly-Blue" (lines such as
// "Perchly-Blue\poy=80" under "[Software]"). Every write is synced to disk at once, so nothing
// is lost when the program is killed.

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"

class QSettings;

namespace perchly {

class QtSettingsStore final : public SettingsStore {
 public:
  // The user's own store.
  QtSettingsStore();
  // A store in the given INI file (the tests use this).
  explicit QtSettingsStore(QString iniPath);
  ~QtSettingsStore() override;
  QtSettingsStore(const QtSettingsStore&) = delete;
  QtSettingsStore& operator=(const QtSettingsStore&) = delete;

  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::vector<SettingText>& values) override;
  using SettingsStore::write;

  // Where the values live.
  QString fileName() const { return path_; }

 private:
  void reopen();

  QString path_;
  std::unique_ptr<QSettings> settings_;
  // QSettings keeps reporting its first error for as long as it lives, so after a failed
  // write the store is opened afresh before the next one, which is then judged on its own.
  bool reopenBeforeWrite_ = false;
};

}  // namespace perchly
