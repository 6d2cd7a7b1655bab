// SPDX-License-Identifier: MIT
#include "shell/clean_file_pages.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>

#include "shell/unique_fd.h"

namespace perchly {

namespace {

// A map has a line of about a hundred bytes for each mapping; one much larger is not read.
constexpr std::size_t kLargestMapBytes = std::size_t{1} << 20;
constexpr std::size_t kFirstMapBufferBytes = std::size_t{64} << 10;
constexpr std::size_t kPagemapEntriesAtOnce = 4096;

// Of a pagemap entry.
constexpr int kPresentBit = 63;
constexpr int kSwappedBit = 62;
constexpr int kOfFileOrSharedBit = 61;
constexpr std::uint64_t kPagePresent = std::uint64_t{1} << kPresentBit;
constexpr std::uint64_t kPageSwapped = std::uint64_t{1} << kSwappedBit;

// Mappings of devices are kept.
constexpr std::string_view kKeptPathPrefix = "/dev/";

std::string_view nextLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos) {
    // The last line without its end: the map was cut short.
    text = {};
    return {};
  }
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end + 1);
  return line;
}

std::string_view nextField(std::string_view& line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const std::size_t end = std::min(line.find(' '), line.size());
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

bool parseHex(std::string_view text, std::uintptr_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// "begin-end perms offset device inode [path]": the range of a readable, not writable mapping
// of a file. The permissions are looked at first: most lines end there.
std::optional<AddressRange> readOnlyFileMapping(std::string_view line) {
  const std::size_t spanEnd = line.find(' ');
  if (spanEnd == std::string_view::npos || line.size() < spanEnd + 6) return std::nullopt;
  const std::string_view perms = line.substr(spanEnd + 1, 5);
  if (perms[0] != 'r' || perms[1] != '-' || perms[4] != ' ') return std::nullopt;
  std::string_view rest = line.substr(spanEnd + 6);
  for (int i = 0; i < 3; ++i) nextField(rest);  // offset, device, inode
  const std::size_t path = rest.find_first_not_of(' ');
  if (path == std::string_view::npos || rest[path] != '/' || rest.substr(path).starts_with(kKeptPathPrefix))
    return std::nullopt;
  const std::string_view span = line.substr(0, spanEnd);
  const std::size_t dash = span.find('-');
  AddressRange range;
  if (dash == std::string_view::npos || !parseHex(span.substr(0, dash), range.begin) ||
      !parseHex(span.substr(dash + 1), range.end) || range.begin >= range.end)
    return std::nullopt;
  return range;
}

// A file of /proc read whole, or nothing if it cannot be. The buffer is not cleared first: it
// is read at every rest.
class ProcText {
 public:
  explicit ProcText(const char* path) {
    const UniqueFd fd(::open(path, O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return;
    std::size_t capacity = kFirstMapBufferBytes;
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t size = 0;
    for (;;) {
      if (size == capacity) {
        if (capacity >= kLargestMapBytes) return;
        auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
        std::memcpy(larger.get(), buffer.get(), size);
        buffer = std::move(larger);
        capacity *= 2;
      }
      const ssize_t got = ::read(fd.get(), buffer.get() + size, capacity - size);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return;
      if (got == 0) break;
      size += static_cast<std::size_t>(got);
    }
    buffer_ = std::move(buffer);
    size_ = size;
  }
  std::string_view text() const { return {buffer_.get(), size_}; }

 private:
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;
};

// What this process's pages in `range` hold, read from its pagemap; OwnToo if it cannot be read.
MappedPages ownPages(int pagemap, AddressRange range, std::uintptr_t page,
                     std::vector<std::uint64_t>& entries) {
  bool present = false;
  for (std::uintptr_t at = range.begin / page; at < (range.end + page - 1) / page;) {
    const std::size_t n = std::min<std::uintptr_t>(entries.size(), (range.end + page - 1) / page - at);
    const auto bytes = static_cast<ssize_t>(n * sizeof(std::uint64_t));
    if (::pread(pagemap, entries.data(), static_cast<std::size_t>(bytes),
                static_cast<off_t>(at * sizeof(std::uint64_t))) != bytes)
      return MappedPages::OwnToo;
    const MappedPages these = mappedPages({entries.data(), n});
    if (these == MappedPages::OwnToo) return these;
    present = present || these == MappedPages::FilesOnly;
    at += n;
  }
  return present ? MappedPages::FilesOnly : MappedPages::None;
}

// The kernel's own search for a process's pages (Linux 6.7, PAGEMAP_SCAN in <linux/fs.h>; the
// build's headers may be older, and its interface is fixed).
struct PageRegion {
  std::uint64_t start, end, categories;
};
struct PagemapScan {
  std::uint64_t size, flags, start, end, walkEnd, regions, regionCount, largestPageCount;
  std::uint64_t categoriesInverted, categoriesAll, categoriesAny, categoriesReturned;
};
constexpr std::uint64_t kPageIsFile = 1 << 2;
constexpr std::uint64_t kPageIsPresent = 1 << 3;
constexpr std::uint64_t kPageIsSwapped = 1 << 4;
constexpr unsigned long kPagemapScanRequest = _IOWR('f', 16, PagemapScan);

enum class ScanFound { OwnPage, NoOwnPage, CannotScan };

// Whether a page in `range` is the process's own, present or swapped out: not of a file, and
// either. The search stops at the first.
ScanFound scanForOwnPage(int pagemap, AddressRange range) {
  PageRegion found{};
  PagemapScan scan{};
  scan.size = sizeof scan;
  scan.start = range.begin;
  scan.end = range.end;
  scan.regions = reinterpret_cast<std::uintptr_t>(&found);
  scan.regionCount = 1;
  scan.largestPageCount = 1;
  scan.categoriesInverted = kPageIsFile;
  scan.categoriesAll = kPageIsFile;
  scan.categoriesAny = kPageIsPresent | kPageIsSwapped;
  scan.categoriesReturned = kPageIsPresent | kPageIsSwapped;
  const int regions = ::ioctl(pagemap, kPagemapScanRequest, &scan);
  if (regions < 0) return ScanFound::CannotScan;
  return regions == 0 && scan.walkEnd == range.end ? ScanFound::NoOwnPage : ScanFound::OwnPage;
}

}  // namespace

std::vector<AddressRange> readOnlyFileMappings(std::string_view maps) {
  std::vector<AddressRange> found;
  while (!maps.empty())
    if (const std::optional<AddressRange> range = readOnlyFileMapping(nextLine(maps)))
      found.push_back(*range);
  return found;
}

MappedPages mappedPages(std::span<const std::uint64_t> pagemapEntries) {
  // Without a branch for each page: a library has thousands.
  std::uint64_t own = 0, present = 0;
  for (const std::uint64_t entry : pagemapEntries) {
    const std::uint64_t presentBit = entry & kPagePresent;
    own |= (entry & kPageSwapped) | (presentBit & ~(entry << (kPresentBit - kOfFileOrSharedBit)));
    present |= presentBit;
  }
  if (own != 0) return MappedPages::OwnToo;
  return present != 0 ? MappedPages::FilesOnly : MappedPages::None;
}

std::optional<bool> kernelFindsOwnPage(AddressRange range) {
  const UniqueFd pagemap(::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC));
  const ScanFound found = pagemap.valid() ? scanForOwnPage(pagemap.get(), range) : ScanFound::CannotScan;
  if (found == ScanFound::CannotScan) return std::nullopt;
  return found == ScanFound::OwnPage;
}

std::size_t letGoOfCleanFilePages(PageLookup lookup) {
  // Read on the thread that loads and unloads libraries and fonts, so no mapping named is
  // replaced before it is let go of; and nothing writes to a mapping that is not writable.
  const ProcText maps("/proc/self/maps");
  const UniqueFd pagemap(::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC));
  if (!pagemap.valid()) return 0;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  std::vector<std::uint64_t> entries;
  std::size_t released = 0;
  for (const AddressRange& r : readOnlyFileMappings(maps.text())) {
    if (lookup == PageLookup::KernelSearch) {
      const ScanFound found = scanForOwnPage(pagemap.get(), r);
      if (found == ScanFound::OwnPage) continue;
      if (found == ScanFound::CannotScan) lookup = PageLookup::EachPage;
    }
    if (lookup == PageLookup::EachPage) {
      entries.resize(kPagemapEntriesAtOnce);
      if (ownPages(pagemap.get(), r, page, entries) != MappedPages::FilesOnly) continue;
    }
    // The addresses come from the kernel's map as numbers.
    void* at = reinterpret_cast<void*>(r.begin);  // NOLINT(performance-no-int-to-ptr)
    if (::madvise(at, r.end - r.begin, MADV_DONTNEED) == 0) released += r.end - r.begin;
  }
  return released;
}

}  // namespace perchly
