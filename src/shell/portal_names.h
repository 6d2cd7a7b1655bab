// SPDX-License-Identifier: MIT
#pragma once
// The desktop portal's names, for the probe that asks whether it offers global shortcuts and
// for the module that uses them.

namespace perchly::portal {

inline constexpr char kService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kPath[] = "/org/freedesktop/portal/desktop";
inline constexpr char kGlobalShortcuts[] = "org.freedesktop.portal.GlobalShortcuts";

}  // namespace perchly::portal
