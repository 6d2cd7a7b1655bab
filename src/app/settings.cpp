#include "app/settings.h"

#include "app/numbers.h"

namespace perchly {

namespace {
std::int16_t low16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }
}  // namespace

std::optional<std::int16_t> readSetting(SettingsComponent& component, std::uint32_t root,
                                        const std::string& key, const std::string& name,
                                        std::int16_t& variable) {
  std::string text = std::to_string(variable);
  std::optional<int> result = component.read(root, key, name, text);
  if (!result) return std::nullopt;
  std::optional<std::int16_t> value = parseInt16(text);
  // A stored text that is no number in range counts as missing.
  if (!value) return std::int16_t{0};
  variable = *value;
  return low16(*result);
}

std::optional<std::int16_t> writeSetting(SettingsComponent& component, std::uint32_t root,
                                         const std::string& key, const std::string& name,
                                         std::int16_t& variable) {
  std::string text = std::to_string(variable);
  std::optional<int> result = component.write(root, key, name, text);
  if (!result) return std::nullopt;
  if (std::optional<std::int16_t> value = parseInt16(text)) variable = *value;
  return low16(*result);
}

}  // namespace perchly
