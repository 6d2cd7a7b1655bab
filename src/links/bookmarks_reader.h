// SPDX-License-Identifier: MIT
// Reading a browser's bookmarks file (the Netscape HTML file every browser exports and imports)
// into groups of links, in one pass over its text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
  std::string title;    // UTF-8, entities decoded, blanks folded, control characters removed
  std::string address;  // UTF-8, entities decoded, blanks around it removed; nothing else
};

// A group of links that may fill one page: a folder with links of its own (or an empty one), or
// the loose links outside every folder.
struct Group {
  std::string title;
  std::vector<Bookmark> links;
};

// A link or a folder left out, and why.
struct Skipped {
  std::string group;
  Bookmark link;  // empty for a whole group skipped
  std::string why;
};

struct Parsed {
  std::string problem;  // empty when the file could be read as bookmarks
  std::vector<Group> groups;
  // Links and folders the end of the file cut off: a tag, an attribute or a title it ends in.
  std::vector<Skipped> cutOff;
};

// Reads the text of a bookmarks file. Tags and attributes in any case, closing tags may be
// missing. Every folder that holds links of its own, or nothing at all, is a group, in the order
// the folders open, nested ones too; a folder that holds only folders is a shelf, not a group.
// Links outside every folder form one group ahead of the folders. Only the first groupsInFull
// groups get their links; the others keep their titles, their links are not even decoded (an
// import places the links of nine groups, one on each page).
inline constexpr std::size_t kEveryGroup = static_cast<std::size_t>(-1);
Parsed parse(std::string_view html, std::size_t groupsInFull = kEveryGroup);

// Why an address may not go into a slot or out to a browser; empty when it may. The one rule
// for both ways: a web address, no line break or other control character, not too long.
std::string whyNotALink(std::string_view address);

// Text for a line of a report: every control character shown as \xNN, so that no text from a
// file can move the cursor, recolour or retitle the terminal it is shown in.
std::string shown(std::string_view text);

}  // namespace perchly::links::bookmarks
