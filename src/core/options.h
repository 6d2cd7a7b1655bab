// SPDX-License-Identifier: MIT
#pragma once
// The eight per-user options: one table, read once at start into memory, each written to the
// settings store the moment it changes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ports.h"
#include "platform/settings_store.h"

namespace perchly {

enum class Option : std::uint8_t {
  Skin,         // which skin picture the tab wears
  DockedTop,    // Top of the docked tab, twips
  UpdateDue,    // 1 while the update check still has to run
  StayOnTop,    // 1: both windows stay above other windows
  Mouseover,    // 1: pointing at the tab strip opens and closes the tab
  Mode,         // which of the nine link pages the slots show
  Sound,        // 1: sound effects
  AutoRetract,  // 1: the open tab closes by itself
};
constexpr std::size_t kOptionCount = 8;

enum class AtStart : std::uint8_t {
  DefaultWhenMissing,  // the stored value is used; a missing one gets the default, written
  AlwaysWritten,       // the start writes the default whatever was stored
};

struct OptionSpec {
  Option option;
  const char* setting;  // the setting's name in the store
  std::int16_t fallback;
  std::int16_t lowest;  // a stored value outside lowest..highest counts as missing
  std::int16_t highest;
  AtStart atStart;
};

const std::array<OptionSpec, kOptionCount>& optionTable();

class Options {
 public:
  // A change the store cannot keep is told once in a message through dialogs.
  Options(SettingsStore& store, Dialogs& dialogs) : store_(store), dialogs_(dialogs) {}

  // Reads every option; the missing ones and those always written at start get their
  // defaults, which writeDefaults() then writes together.
  void load();
  // Writes the defaults load() gave, in one write; none when nothing was missing. The start
  // calls it once the windows are on screen, so a first start shows them as fast as any.
  void writeDefaults();
  std::int16_t value(Option option) const { return values_[index(option)]; }
  // Takes the new value and writes it to the store at once. The first change of a run that the
  // store cannot write says so in a message; the value still holds until the program ends.
  void set(Option option, std::int16_t value);
  // Reads the stored value again (another program may have changed it); keeps the one in
  // memory when nothing usable (a number in the option's range) is stored.
  std::int16_t reread(Option option);

  bool soundOn() const { return value(Option::Sound) == 1; }
  bool mouseoverOn() const { return value(Option::Mouseover) == 1; }
  bool autoRetractOn() const { return value(Option::AutoRetract) == 1; }
  bool stayOnTopOn() const { return value(Option::StayOnTop) == 1; }

 private:
  static std::size_t index(Option option) { return static_cast<std::size_t>(option); }
  std::optional<std::int16_t> stored(Option option);

  SettingsStore& store_;
  Dialogs& dialogs_;
  bool unsavedTold_ = false;
  std::array<std::int16_t, kOptionCount> values_{};
  std::array<bool, kOptionCount> defaultUnwritten_{};
};

}  // namespace perchly
