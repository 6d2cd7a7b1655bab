// SPDX-License-Identifier: MIT
// The desktop's autostart entry: a desktop entry in the user's autostart folder that starts
// the program at log-in. Plain C++: written through the link store's atomic file edit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/texts.h"

namespace perchly {

// The program's path as one argument of a desktop entry's Exec key; nothing when it cannot be
// written there (control characters, not UTF-8).
std::optional<std::string> desktopExecArgument(std::string_view path);

// The program's path as the value of a desktop entry's TryExec key (a string, not a command
// line); nothing when it cannot be written there.
std::optional<std::string> tryExecValue(std::string_view path);

// The whole entry for a program at path, with the comment in each of those languages (English is
// the comment of no language); nothing when the path cannot be written into it.
std::optional<std::string> autostartEntry(std::string_view programPath,
                                          const std::vector<TextIn>& comments = {});

// The entry's path in the autostart folder below configHome (XDG_CONFIG_HOME).
std::string autostartEntryPath(const std::string& configHome);

class AutostartEntry {
 public:
  AutostartEntry(std::string path, std::string programPath, std::vector<TextIn> comments = {});

  // Writes the entry atomically (a symbolic link stays one: its target gets the entry); makes
  // the autostart folder when it is missing. False, with whyNot(), when nothing was written.
  bool turnOn();
  // Removes the entry (a symbolic link itself, never what it points to); an entry that is not
  // there is off already. Refuses anything but a file or a link.
  bool turnOff();
  // After turnOff(): whether there was an entry that it removed.
  bool removed() const { return removed_; }
  const std::string& path() const { return path_; }
  const std::string& whyNot() const { return whyNot_; }

 private:
  bool fail(std::string why);

  std::string path_;
  std::string programPath_;
  std::vector<TextIn> comments_;
  std::string whyNot_;
  bool removed_ = false;
};

}  // namespace perchly
