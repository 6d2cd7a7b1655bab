#pragma once
// Bookmarks in and out from the command line: --import-bookmarks FILE and --export-bookmarks
// FILE. They work on the link file the program uses, and run before any window or any talk with
// a running tab, which sees the change on disk by itself.

#include <optional>
#include <ostream>
#include <string>

namespace perchly {

// Exit status of the command, or nothing when the arguments ask for none of it (the program
// then starts as usual). 0 done, 1 nothing written (a line says why), 2 wrong arguments. What
// went where goes to out, problems to err.
std::optional<int> runBookmarksCommand(int argc, const char* const* argv, const std::string& programFolder,
                                       std::ostream& out, std::ostream& err);

// The folder of the running executable, as the system reports it; empty when it cannot tell.
std::string executableFolder();

}  // namespace perchly
