// SPDX-License-Identifier: MIT
// Bookmarks in and out of the link file: which links of a bookmarks file go where, the import
// in one save of the link file, and the export.
#pragma once

#include <string>
#include <vector>

#include "links/bookmarks_reader.h"
#include "links/bookmarks_writer.h"
#include "links/link_list.h"
#include "links/link_save.h"

namespace perchly::links::bookmarks {

struct ImportReport {
  bool written = false;  // the link file holds the placed links
  std::string problem;   // why nothing was written; empty when all went well
  std::vector<Placed> placed;
  std::vector<Skipped> skipped;
  // What went where and what was skipped, a line each, for the user.
  std::string text() const;
};

// Which links of the groups go where: group k fills page k, its links in order into the page's
// empty slots; a slot with a name or an address is never overwritten.
ImportReport plan(const std::vector<Group>& groups, const LinkTable& table);

// Reads the bookmarks file and puts its links into the link file in one save, under the link
// file's lock. A bookmarks file that cannot be used, or a link file that cannot be written,
// leaves the link file as it was; the report says why. wait: the save's wait for the link file
// to settle (links/link_save.h).
ImportReport importFile(const std::string& bookmarksPath, const std::string& linkPath,
                        const SettleWait& wait = sleepFor);

struct ExportResult {
  bool written = false;
  std::string problem;
  std::vector<std::pair<Placed, std::string>> left;  // slots not written, and why
  // The slots left out, a line each, for the user; empty when there are none.
  std::string text() const;
};
// Writes the link file's pages to the bookmarks file, replacing it atomically; a symbolic link
// stays and its target gets the new file; anything but a regular file is left alone.
ExportResult exportFile(const std::string& linkPath, const std::string& bookmarksPath);

}  // namespace perchly::links::bookmarks
