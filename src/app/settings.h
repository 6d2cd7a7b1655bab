#pragma once
// The settings store: eight small Integers per user, crossing the component as decimal text.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ports.h"

namespace perchly {

constexpr std::uint32_t kHkeyCurrentUser = 0x80000001;
inline const std::string kSettingsKey = "Software\\Perchly-Blue";

// Nonzero when the value was found (the variable then holds it); 0 and the variable unchanged
// when it is missing or not a number in range. std::nullopt: the component failed.
std::optional<std::int16_t> readSetting(SettingsComponent& component, std::uint32_t root,
                                        const std::string& key, const std::string& name,
                                        std::int16_t& variable);
std::optional<std::int16_t> writeSetting(SettingsComponent& component, std::uint32_t root,
                                         const std::string& key, const std::string& name,
                                         std::int16_t& variable);

}  // namespace perchly
