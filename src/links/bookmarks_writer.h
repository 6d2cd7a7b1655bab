// SPDX-License-Identifier: MIT
// Writing the link file's nine pages as a bookmarks file that browsers import.
#pragma once

#include <string>
#include <vector>

#include "links/bookmarks_reader.h"
#include "links/link_list.h"

namespace perchly::links::bookmarks {

// A link in its slot.
struct Placed {
  int page = 0, slot = 0;
  Bookmark link;
};

// The page's title in bookmarks: the name of its mode's icon.
std::string pageTitle(int mode);
// A slot as the user knows it: "page 1 (Heart), slot 1", slots by their key (1..9, then 0).
std::string slotName(int page, int slot);

struct ExportText {
  std::string html;
  // Slots whose address may not go to a browser (whyNotALink), left out, and why.
  std::vector<std::pair<Placed, std::string>> left;
};

// The nine pages as a bookmarks file: one folder holding a folder per page, titled after the
// page's mode; every page is written, an empty one as an empty folder, so that it keeps its
// place when the file is read back. Only addresses the link rule takes are written.
ExportText exportText(const LinkTable& table);

}  // namespace perchly::links::bookmarks
