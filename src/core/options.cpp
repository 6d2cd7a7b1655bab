#include "core/options.h"

#include <vector>

#include "core/numbers.h"

namespace perchly {

const std::array<OptionSpec, kOptionCount>& optionTable() {
  static const std::array<OptionSpec, kOptionCount> table{{
      {Option::Skin, "skn", 1, AtStart::DefaultWhenMissing},
      {Option::DockedTop, "poy", 80, AtStart::DefaultWhenMissing},
      {Option::UpdateDue, "upd", 1, AtStart::AlwaysWritten},
      {Option::StayOnTop, "ont", 1, AtStart::DefaultWhenMissing},
      {Option::Mouseover, "mso", 0, AtStart::DefaultWhenMissing},
      {Option::Mode, "mdt", 0, AtStart::DefaultWhenMissing},
      {Option::Sound, "sdo", 1, AtStart::DefaultWhenMissing},
      {Option::AutoRetract, "atr", 0, AtStart::DefaultWhenMissing},
  }};
  return table;
}

namespace {
const OptionSpec& specOf(Option option) { return optionTable()[static_cast<std::size_t>(option)]; }
}  // namespace

std::optional<std::int16_t> Options::stored(Option option) {
  std::optional<std::string> text = store_.read(specOf(option).setting);
  // A stored text that is no number in range counts as missing.
  return text ? parseInt16(*text) : std::nullopt;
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
  store_.write(specOf(option).setting, std::to_string(value));
}

std::int16_t Options::reread(Option option) {
  if (std::optional<std::int16_t> v = stored(option)) values_[index(option)] = *v;
  return value(option);
}

}  // namespace perchly
