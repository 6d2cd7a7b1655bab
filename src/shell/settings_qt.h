// SPDX-License-Identifier: MIT
#pragma once
// The per-user settings store: values as text in an INI file under the XDG config folder,
// $XDG_CONFIG_HOME/Perchly-Blue/Perchly-Blue.ini, group "Software/Perchly-Blue" (lines such as
// "Perchly-Blue\poy=80" under "[Software]"). Every write is synced to disk at once, so nothing
// is lost when the program is killed.
//
// QSettings reads and writes the file, so files that earlier versions and hand edits made read
// as they always did. But QSettings opens whatever the path names, reads all of it and renames
// its new file over the target of a link, whatever that is. So before the path is handed to it,
// the file is looked at: only a regular file of at most kMaxFileBytes (or none yet) is read,
// and only such a file with a write bit in its mode is written. Anything else counts as no
// stored settings and is left alone, with one line on stderr.
//
// A file Qt cannot parse (a crash's NUL bytes, a broken hand edit) would be rewritten with only
// the lines Qt understood, so it is renamed aside first (Perchly-Blue.ini.unreadable-<time>,
// never emptied) and the store starts without values; a linked one is left alone and not
// written. A write that fails says so once on stderr and names the reason in problem().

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
  // The file holds eight short lines; a file larger than this is not ours.
  static constexpr long long kMaxFileBytes = 1 << 20;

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

  std::string problem() const override { return problem_; }

  // Where the values live.
  QString fileName() const { return path_; }
  // Where an unreadable file was put aside; empty when none was.
  QString setAsideName() const { return setAside_; }

 private:
  void reopen();
  // Moves a file Qt cannot parse out of the way; false when it stays (then it is not written).
  bool setUnreadableAside();
  bool unparsable() const;
  void failed(const QString& why);
  // One line on stderr for each new reason the file is not used.
  void complain(const QString& what);
  bool syncFolder() const;

  QString path_;
  std::unique_ptr<QSettings> settings_;
  // QSettings keeps reporting its first error for as long as it lives, so after a failed
  // write the store is opened afresh before the next one, which is then judged on its own.
  bool reopenBeforeWrite_ = false;
  QString lastComplaint_;
  QString setAside_;
  bool unreadableKept_ = false;
  std::string problem_;
};

}  // namespace perchly
