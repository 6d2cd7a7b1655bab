// SPDX-License-Identifier: MIT
#pragma once
// The desktop portal's names, for the probe that asks whether it offers global shortcuts and
// for the module that uses them, and what both take as "no portal here".

#include <string_view>

namespace perchly::portal {

inline constexpr char kService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPath[] = "/org/freedesktop/portal/desktop";
inline constexpr char kGlobalShortcuts[] = "org.freedesktop.portal.GlobalShortcuts";
// The interface's first version; an older one counts as none.
inline constexpr unsigned kLeastVersion = 1;

// Whether a D-Bus error says the desktop has no such service or interface (nothing to tell the
// user), as against one that failed.
constexpr bool meansNoPortal(std::string_view errorName) {
  for (std::string_view absent :
       {"org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner",
        "org.freedesktop.DBus.Error.UnknownInterface", "org.freedesktop.DBus.Error.UnknownProperty",
        "org.freedesktop.DBus.Error.UnknownObject", "org.freedesktop.DBus.Error.UnknownMethod",
        "org.freedesktop.DBus.Error.InvalidArgs"})
    if (errorName == absent) return true;
  return false;
}

}  // namespace perchly::portal
