// SPDX-License-Identifier: MIT
#pragma once
// Which texts may be handed to the browser: absolute http or https addresses with a host.
// Anything else could start a program or open a local file.

#include <algorithm>
#include <string_view>

#include "platform/ascii.h"

namespace perchly {

inline bool isWebAddress(std::string_view address) {
  auto startsWith = [&](std::string_view scheme) { return ascii::startsWithFold(address, scheme); };
  std::size_t rest = startsWith("http://") ? 7 : startsWith("https://") ? 8 : 0;
  if (rest == 0) return false;
  // The authority runs to the first "/", "?" or "#"; the host is what is left of it without
  // the user part and the port.
  std::string_view authority = address.substr(rest);
  const auto* end = std::find_if(authority.begin(), authority.end(),
                                 [](char c) { return c == '/' || c == '?' || c == '#'; });
  authority = authority.substr(0, static_cast<std::size_t>(end - authority.begin()));
  // Browsers read a backslash there as a slash, and the host would then be another one.
  if (authority.find('\\') != std::string_view::npos) return false;
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  if (!host.empty() && host.front() == '[') {
    std::size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    host = host.substr(0, close + 1);
  } else if (std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  if (host.empty()) return false;
  for (char c : host)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return true;
}

}  // namespace perchly
