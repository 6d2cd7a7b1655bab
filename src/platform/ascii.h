// SPDX-License-Identifier: MIT
#pragma once
// Case-insensitive comparison of ASCII letters only, whatever the locale: INI names, HTML tags
// and address schemes are compared this way; other bytes must match exactly.

#include <cstddef>
#include <string_view>

namespace perchly::ascii {

constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool startsWithFold(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (lower(s[i]) != lower(prefix[i])) return false;
  return true;
}

constexpr bool equalsFold(std::string_view a, std::string_view b) {
  return a.size() == b.size() && startsWithFold(a, b);
}

}  // namespace perchly::ascii
