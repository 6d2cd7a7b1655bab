// SPDX-License-Identifier: MIT
// The program's command line. A start without options shows the tab; a start with one of the
// options below does that one job and ends, without a window and without reaching a running
// tab; a start with a command for the tab hands it to the running tab, or starts one for it. Adding an
// option: one entry in the table in command_line.cpp.
#pragma once

#include <optional>
#include <string>

#include "links/link_location.h"

namespace perchly {

// Exit codes of a start with an option.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The exit code when the command line named a job (done now), nothing when the tab is to start.
// A command for the tab (app/tab_command.h) lands in tabCommand as its line: it goes to the
// running tab, or to this one once it has started.
std::optional<int> runCommandLine(int argc, char** argv, std::string& tabCommand);

// The exit code of a start whose command the running tab answered; a refusal is told on stderr.
int tabCommandOutcome(const std::string& answer);

// The link file this user's program in programFolder uses, from the environment's folders.
links::LinkLocation linkLocationFor(const std::string& programFolder);

}  // namespace perchly
