// Bookmarks in and out: the Netscape bookmark file that every browser exports and imports.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "links/link_save.h"
#include "links/linklist.h"

namespace perchly::links::bookmarks {

// The most we read of a bookmarks file. A browser's export of thousands of bookmarks with their
// icons stays well below; a bigger file is no bookmarks file we could use.
inline constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;
// Folders inside folders deeper than this are no browser's export.
inline constexpr int kMaxNesting = 64;
// More than this is no one's bookmarks, and each costs memory and a line of the report.
inline constexpr std::size_t kMaxLinks = 100'000;
inline constexpr std::size_t kMaxFolders = 10'000;
// Longer addresses are data or scripts, not pages to open from a slot.
inline constexpr std::size_t kMaxAddressBytes = 2048;
// A title is cut to what a read of the link file gives back.
inline constexpr std::size_t kMaxTitleBytes = 254;

struct Bookmark {
  std::string title;  // UTF-8, entities decoded, blanks folded
  std::string address;
};

// A group of links that may fill one page: a folder with links of its own (or an empty one), or
// the loose links outside every folder.
struct Group {
  std::string title;
  std::vector<Bookmark> links;
};

struct Parsed {
  std::string problem;  // empty when the file could be read as bookmarks
  std::vector<Group> groups;
};

// Reads the text of a bookmarks file. Tags and attributes in any case, closing tags may be
// missing. Every folder that holds links of its own, or nothing at all, is a group, in the order
// the folders open, nested ones too; a folder that holds only folders is a shelf, not a group.
// Links outside every folder form one group ahead of the folders.
Parsed parse(std::string_view html);

// The nine pages as a bookmarks file: one folder holding a folder per page, titled after the
// page's mode; every page is written, an empty one as an empty folder, so that it keeps its
// place when the file is read back.
std::string exportText(const LinkTable& table);

// The page's title in bookmarks: the name of its mode's icon.
std::string pageTitle(int mode);

struct Placed {
  int page = 0, slot = 0;
  Bookmark link;
};
struct Skipped {
  std::string group;
  Bookmark link;  // empty for a whole group skipped
  std::string why;
};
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
                        const std::function<bool(int ms)>& wait = sleepFor);

struct ExportResult {
  bool written = false;
  std::string problem;
};
// Writes the link file's pages to the bookmarks file, replacing it atomically; a symbolic link
// stays and its target gets the new file; anything but a regular file is left alone.
ExportResult exportFile(const std::string& linkPath, const std::string& bookmarksPath);

// The bookmarks file's text: its bytes, bounded, from a regular file only. The problem is set
// when it cannot be read or is no text (binary).
struct FileRead {
  std::string text;
  std::string problem;
};
FileRead readBookmarksFile(const std::string& path);

}  // namespace perchly::links::bookmarks
