// The program's command line. A start without options shows the tab; a start with one of the
// options below does that one job and ends, without a window and without reaching a running
// tab. Adding an option: one entry in the table in command_line.cpp.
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
std::optional<int> runCommandLine(int argc, char** argv);

// The link file this user's program in programFolder uses, from the environment's folders.
links::LinkLocation linkLocationFor(const std::string& programFolder);

}  // namespace perchly
