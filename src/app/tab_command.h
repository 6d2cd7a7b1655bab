// SPDX-License-Identifier: MIT
#pragma once
// The commands a start hands to the running tab, as one line each. The line is matched
// exactly: a word, then its one value where it takes one, nothing before, between or after but
// the single space (and, for add-link, the tab before the title). Both ends read and write the
// line here, so the command line and the tab can never disagree on it.
//
//   toggle              slide out, or back in when open
//   open-slot N         N = 1..10 as the slots show them, on the page shown
//   page N              N = 1..9, as the mode buttons
//   add-link URL        the add-link dialog for the first empty slot, filled with URL
//   add-link URL\tTITLE ... and with TITLE as the name
//   quit                end without the question, as the end of a desktop session does

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace perchly {

// A line longer than this, without its end, is refused unread.
inline constexpr std::size_t kMaxCommandBytes = 4096;
// The tab's answer when it did what it was asked; anything else is why it did not.
inline constexpr std::string_view kCommandDone = "done";

struct TabCommand {
  enum class Kind : std::uint8_t { Toggle, OpenSlot, Page, AddLink, Quit };
  Kind kind = Kind::Toggle;
  int number = 0;  // the slot (1..10) or the page (1..9) as the user counts them
  std::string address;
  std::string title;
  friend bool operator==(const TabCommand&, const TabCommand&) = default;
};

// The command's word, which starts its line (and names its command-line option).
std::string_view commandWord(TabCommand::Kind kind);
// The line for a command (without its end).
std::string commandLine(const TabCommand& command);
// The command a line holds, or why it holds none (a reason for the user, one short line).
std::variant<TabCommand, std::string> parseCommandLine(std::string_view line);

}  // namespace perchly
