// SPDX-License-Identifier: MIT
#pragma once
// Bookmarks in and out from the command line (--import-bookmarks FILE, --export-bookmarks
// FILE). They work on the link file the program uses, and run before any window or any talk
// with a running tab, which sees the change on disk by itself.

#include <ostream>
#include <string>

#include "links/link_location.h"

namespace perchly {

enum class BookmarksJob { Import, Export };

// 0 done, 1 nothing written (a line on err says why). What went where goes to out.
int runBookmarksJob(BookmarksJob job, const std::string& file, const links::LinkLocation& place,
                    std::ostream& out, std::ostream& err);

}  // namespace perchly
