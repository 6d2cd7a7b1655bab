// SPDX-License-Identifier: MIT
// The entry points of perchly-shortcuts.so.

#include "shell/shortcuts_module.h"

#include <new>

#include "shell/portal_shortcuts.h"

#define PERCHLY_SHORTCUTS_EXPORT extern "C" __attribute__((visibility("default")))

PERCHLY_SHORTCUTS_EXPORT int perchly_shortcuts_interface() { return perchly::kShortcutsInterface; }

PERCHLY_SHORTCUTS_EXPORT perchly::GlobalShortcuts* perchly_shortcuts_create() {
  return new (std::nothrow) perchly::PortalShortcuts;
}
