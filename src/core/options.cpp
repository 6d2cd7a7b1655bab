// SPDX-License-Identifier: MIT
#include "core/options.h"

#include <limits>
#include <vector>

#include "core/numbers.h"
#include "core/pictures.h"
#include "links/link_list.h"
#include "platform/texts.h"

namespace perchly {

const std::array<OptionSpec, kOptionCount>& optionTable() {
  constexpr std::int16_t kOff = 0;
  constexpr std::int16_t kOn = 1;
  constexpr auto kSkins = static_cast<std::int16_t>(pictureCount(ImageList::Skin));
  constexpr auto kLastMode = static_cast<std::int16_t>(links::kModes - 1);
  constexpr std::int16_t kAnyTop = std::numeric_limits<std::int16_t>::min();
  constexpr std::int16_t kAnyBottom = std::numeric_limits<std::int16_t>::max();
  static const std::array<OptionSpec, kOptionCount> table{{
      {Option::Skin, "skn", 1, 1, kSkins, AtStart::DefaultWhenMissing},
      // Any Top: docking pulls one off the screen back onto it.
      {Option::DockedTop, "poy", tab::kDefaultTop, kAnyTop, kAnyBottom, AtStart::DefaultWhenMissing},
      {Option::UpdateDue, "upd", kOn, kOff, kOn, AtStart::AlwaysWritten},
      {Option::StayOnTop, "ont", kOn, kOff, kOn, AtStart::DefaultWhenMissing},
      {Option::Mouseover, "mso", kOff, kOff, kOn, AtStart::DefaultWhenMissing},
      {Option::Mode, "mdt", 0, 0, kLastMode, AtStart::DefaultWhenMissing},
      {Option::Sound, "sdo", kOn, kOff, kOn, AtStart::DefaultWhenMissing},
      {Option::AutoRetract, "atr", kOff, kOff, kOn, AtStart::DefaultWhenMissing},
  }};
  return table;
}

namespace {
constexpr Text kNotSaved =
    PERCHLY_TEXT("Options", "Perchly-Blue cannot save your settings; changes last until it ends.");
constexpr Text kNotSavedBecause =
    PERCHLY_TEXT("Options", "Perchly-Blue cannot save your settings; changes last until it ends: %1.");
const std::string kNotSavedTitle = "Perchly";

const OptionSpec& specOf(Option option) { return optionTable()[static_cast<std::size_t>(option)]; }
}  // namespace

std::optional<std::int16_t> Options::stored(Option option) {
  const OptionSpec& spec = specOf(option);
  std::optional<std::string> text = store_.read(spec.setting);
  // A stored text that is no number in the option's range counts as missing: a page number
  // past the last page would take links no page shows, a switch at 2 would be neither on nor off.
  std::optional<std::int16_t> v = text ? parseInt16(*text) : std::nullopt;
  if (v && (*v < spec.lowest || *v > spec.highest)) return std::nullopt;
  return v;
}

void Options::load() {
  for (const OptionSpec& spec : optionTable()) {
    std::optional<std::int16_t> v;
    if (spec.atStart == AtStart::DefaultWhenMissing) v = stored(spec.option);
    values_[index(spec.option)] = v.value_or(spec.fallback);
    defaultUnwritten_[index(spec.option)] = !v;
  }
}

void Options::writeDefaults() {
  std::vector<SettingText> defaults;
  for (const OptionSpec& spec : optionTable()) {
    if (!defaultUnwritten_[index(spec.option)]) continue;
    defaultUnwritten_[index(spec.option)] = false;
    defaults.push_back({spec.setting, std::to_string(value(spec.option))});
  }
  // One write for all of them: a first start costs one sync, not eight.
  if (!defaults.empty()) store_.write(defaults);
}

void Options::set(Option option, std::int16_t value) {
  values_[index(option)] = value;
  defaultUnwritten_[index(option)] = false;
  if (store_.write(specOf(option).setting, std::to_string(value)) || unsavedTold_) return;
  unsavedTold_ = true;
  const std::string why = store_.problem();
  dialogs_.messageBox(why.empty() ? localized(kNotSaved) : localized(kNotSavedBecause, {why}), kNotSavedTitle,
                      MessageButtons::Ok, MessageIcon::Warning);
}

std::int16_t Options::reread(Option option) {
  if (std::optional<std::int16_t> v = stored(option)) values_[index(option)] = *v;
  return value(option);
}

}  // namespace perchly
