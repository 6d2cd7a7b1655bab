#pragma once
// The per-user settings store: values as text in an INI file under the XDG config folder
// ($XDG_CONFIG_HOME/Perchly-Blue/Perchly-Blue.ini). A registry key such as
// "Software\Perchly-Blue" becomes the group "Software/Perchly-Blue". Every write is synced to
// disk at once, so nothing is lost when the program is killed.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ports.h"

class QSettings;

namespace perchly {

class QtSettingsComponent final {
 public:
  // The only root we keep: the per-user one.
  static constexpr std::uint32_t kCurrentUser = 0x80000001u;

  // The user's own store.
  QtSettingsComponent();
  // A store in the given INI file (the tests use this).
  explicit QtSettingsComponent(const QString& iniPath);
  ~QtSettingsComponent();
  QtSettingsComponent(const QtSettingsComponent&) = delete;
  QtSettingsComponent& operator=(const QtSettingsComponent&) = delete;

  std::optional<int> read(std::uint32_t root, const std::string& key, const std::string& name,
                          std::string& value);
  std::optional<int> write(std::uint32_t root, const std::string& key, const std::string& name,
                           const std::string& value);

  // Where the values live.
  QString fileName() const;

 private:
  explicit QtSettingsComponent(std::function<std::unique_ptr<QSettings>()> open);
  void reopen();

  std::function<std::unique_ptr<QSettings>()> open_;
  std::unique_ptr<QSettings> settings_;
  // QSettings keeps reporting its first error for as long as it lives, so after a failed
  // write the store is opened afresh before the next one, which is then judged on its own.
  bool reopenBeforeWrite_ = false;
};

}  // namespace perchly
