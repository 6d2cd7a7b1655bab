// SPDX-License-Identifier: MIT
#pragma once
// The pages of mapped files that the process has only read (code, constants, the skins' pixels,
// fonts) are the same as the files' own. Let go of, they leave the process and stay in the
// system's file cache; the next read maps them again, without a read from disk while the cache
// holds them. The tab at rest keeps only what it still uses.
//
// Only a mapping that cannot have been written is let go of: not writable, of a file, with no
// page of its own, present or swapped out (a copy made by a write, as the loader's relocations
// make). A page of the file not yet written back to the disk stays in the cache and is no page
// of the process's own. Anything else in the process's map, or a map that cannot be read whole,
// is kept.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace perchly {

struct AddressRange {
  std::uintptr_t begin = 0, end = 0;
  bool operator==(const AddressRange&) const = default;
};

// The mappings of a /proc/PID/smaps text that hold only clean pages of files and some present.
std::vector<AddressRange> cleanFileMappings(std::string_view smaps);

// Lets go of this process's clean file pages. The bytes of the mappings let go of.
std::size_t letGoOfCleanFilePages();

}  // namespace perchly
