// SPDX-License-Identifier: MIT
// The link file plink.dat and the in-memory link table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "links/ini_file.h"
#include "links/ini_storage.h"

namespace perchly::links {

constexpr int kModes = 9, kSlots = 10;

struct LinkTable {
  bool loaded = false;  // before the first load the cells hold nothing
  std::array<std::array<std::string, kSlots>, kModes> names, urls;  // empty; no {}: clang 14 crashes on it
};

std::string linkFilePath(const std::string& programFolder);  // + "/data/links/plink.dat"

// Rebuilds the whole table from the file at path through ini, which is left on that path with
// section "8" and key "url9" as after the 180 reads of the link file. The file is read once
// and answered from that one reading, so a load sees one version of the file and takes one
// pass over it. A file that cannot be read leaves every slot empty; the result says what the
// file was, and ini::problemText(result, path) the line to show the user, if any.
ini::ReadStatus loadLinkFile(IniFile& ini, const std::string& path, LinkTable& table);

// The stored bytes of every slot as the reads see them (cleaned, not decoded); nothing where
// the key is missing. Views into doc.
struct RawLinkSlots {
  std::array<std::array<std::optional<std::string_view>, kSlots>, kModes> names{}, urls{};
};
RawLinkSlots scanLinkFile(std::string_view doc);

// The slots with a name or an address.
int linkCount(const LinkTable& table);

}  // namespace perchly::links
