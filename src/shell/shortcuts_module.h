// SPDX-License-Identifier: MIT
#pragma once
// The desktop's global shortcuts (org.freedesktop.portal.GlobalShortcuts) live in a module of
// their own, perchly-shortcuts.so beside the program: D-Bus is loaded only when a session bus
// is there, after the tab's first paint. Both sides are built together against the same Qt;
// the module hands out a GlobalShortcuts made by its own code through two plain entry points.

#include <functional>
#include <string>
#include <vector>

namespace perchly {

inline constexpr const char* kShortcutsModuleFile = "perchly-shortcuts.so";
inline constexpr const char* kShortcutsInterfaceSymbol = "perchly_shortcuts_interface";
inline constexpr const char* kShortcutsCreateSymbol = "perchly_shortcuts_create";
// Changes whenever GlobalShortcuts or the entry points change.
inline constexpr int kShortcutsInterface = 1;

struct ShortcutSpec {
  std::string id;
  std::string description;
  std::string trigger;  // the preferred trigger, as the portal writes it ("CTRL+ALT+p")
};

struct ShortcutEvents {
  // Once: bound (true), or not; `why` is empty when the desktop simply has no such service.
  std::function<void(bool bound, const std::string& why)> ready;
  // A bound shortcut went down (true) or up.
  std::function<void(const std::string& id, bool down)> key;
  // After ready(true): the service went away or broke off; the shortcuts are gone.
  std::function<void(const std::string& why)> lost;
};

class GlobalShortcuts {
 public:
  virtual ~GlobalShortcuts() = default;
  // Asks the desktop for the shortcuts, registering the program by `appId` where it asks for
  // that. The events come from the event loop, never from inside this call.
  virtual void bind(const std::string& appId, const std::vector<ShortcutSpec>& shortcuts,
                    ShortcutEvents events) = 0;
};

using ShortcutsInterfaceFunction = int (*)();
// A new GlobalShortcuts, owned by the caller; nothing when none can be made.
using ShortcutsCreateFunction = GlobalShortcuts* (*)();

}  // namespace perchly
