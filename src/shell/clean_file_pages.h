// SPDX-License-Identifier: MIT
#pragma once
// The pages of mapped files that the process has only read (code, constants, the skins' pixels,
// fonts) are the same as the files' own. Let go of, they leave the process and stay in the
// system's file cache; the next read maps them again, without a read from disk while the cache
// holds them. The tab at rest keeps only what it still uses.
//
// Only a mapping that cannot have been written is let go of: readable, not writable, of a file
// (not a device), and with no page of the process's own, present or swapped out (a copy made by
// a write, as the loader's relocations make). A page of the file not yet written back to the
// disk stays in the cache and is no page of the process's own. Anything else, or a map that
// cannot be read whole, is kept.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace perchly {

struct AddressRange {
  std::uintptr_t begin = 0, end = 0;
  bool operator==(const AddressRange&) const = default;
};

// The mappings of a /proc/PID/maps text that are readable, not writable and of a file.
std::vector<AddressRange> readOnlyFileMappings(std::string_view maps);

// What a run of /proc/PID/pagemap entries holds.
enum class MappedPages {
  None,       // nothing present
  FilesOnly,  // pages of the file, and nothing of the process's own
  OwnToo,     // a page of the process's own, present or swapped out
};
MappedPages mappedPages(std::span<const std::uint64_t> pagemapEntries);

// How a mapping's pages are looked at: by the kernel's search for the process's own (Linux 6.7),
// or page by page, as where the kernel has no such search.
enum class PageLookup { KernelSearch, EachPage };

// Whether this process has a page of its own in `range`, by the kernel's search; nothing where
// the kernel has none.
std::optional<bool> kernelFindsOwnPage(AddressRange range);

// Lets go of this process's clean file pages. The bytes of the mappings let go of.
std::size_t letGoOfCleanFilePages(PageLookup lookup = PageLookup::KernelSearch);

}  // namespace perchly
