// SPDX-License-Identifier: MIT
#pragma once
// The per-user settings as the program sees them: a few small values, by name, as text.

#include <optional>
#include <string>
#include <vector>

namespace perchly {

struct SettingText {
  std::string name;
  std::string text;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text, or nothing when the setting is not stored or the store cannot be read.
  virtual std::optional<std::string> read(const std::string& name) = 0;
  // Stores all the values together, in one write to disk. True only when every one of them is
  // on disk; on false the store holds what it held before.
  virtual bool write(const std::vector<SettingText>& values) = 0;
  bool write(const std::string& name, const std::string& text) { return write({{name, text}}); }
  // After a failed write: why, in a few words naming the file; empty when the store cannot say.
  virtual std::string problem() const { return {}; }
};

}  // namespace perchly
