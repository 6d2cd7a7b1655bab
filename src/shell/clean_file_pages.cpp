// SPDX-License-Identifier: MIT
#include "shell/clean_file_pages.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string>

#include "shell/unique_fd.h"

namespace perchly {

namespace {

// A Qt program's map is a few hundred kB; one much larger is not read.
constexpr std::size_t kLargestMapBytes = std::size_t{8} << 20;
constexpr std::size_t kMapReadChunkBytes = std::size_t{64} << 10;

// Mappings of devices, locked ones, and those of pages without a file behind them are kept.
constexpr std::string_view kKeptPathPrefix = "/dev/";
constexpr std::string_view kKeptVmFlags[] = {"lo", "io", "pf"};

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

// One mapping's block: its header, then "Key: value" lines, "VmFlags" last.
class Mapping {
 public:
  // A header line: "begin-end perms offset device inode [path]".
  static bool isHeader(std::string_view line) {
    const std::size_t space = line.find(' ');
    return space != std::string_view::npos && space > 0 && line[space - 1] != ':';
  }

  explicit Mapping(std::string_view header) {
    const std::string_view span = nextField(header);
    const std::string_view perms = nextField(header);
    for (int i = 0; i < 3; ++i) nextField(header);  // offset, device, inode
    const std::size_t path = header.find_first_not_of(' ');
    const std::string_view file = path == std::string_view::npos ? std::string_view{} : header.substr(path);
    const std::size_t dash = span.find('-');
    candidate_ = dash != std::string_view::npos && parseHex(span.substr(0, dash), range_.begin) &&
                 parseHex(span.substr(dash + 1), range_.end) && range_.begin < range_.end &&
                 perms.size() == 4 && perms[0] == 'r' && perms[1] == '-' && file.starts_with('/') &&
                 !file.starts_with(kKeptPathPrefix);
  }

  // One "Key: value" line; false once the block is complete.
  bool take(std::string_view line) {
    std::string_view rest = line;
    const std::string_view key = nextField(rest);
    if (key == "VmFlags:") {
      for (std::string_view flag = nextField(rest); !flag.empty(); flag = nextField(rest))
        for (std::string_view kept : kKeptVmFlags)
          if (flag == kept) candidate_ = false;
      complete_ = true;
      return false;
    }
    const std::string_view value = nextField(rest);
    if (key == "Rss:") {
      sawResident_ = true;
      resident_ = value != "0";
    } else if (key == "Anonymous:" || key == "Swap:") {
      ++cleanChecks_;
      if (value != "0") candidate_ = false;
    }
    return true;
  }

  // Whether every page present is a clean page of the file.
  bool letGo() const {
    return complete_ && candidate_ && sawResident_ && resident_ && cleanChecks_ == kCleanChecks;
  }
  AddressRange range() const { return range_; }

 private:
  static constexpr int kCleanChecks = 2;
  AddressRange range_;
  bool candidate_ = false;
  bool complete_ = false;
  bool sawResident_ = false;
  bool resident_ = false;
  int cleanChecks_ = 0;
};

// The whole map, or nothing if it cannot be read whole.
std::string readOwnMap() {
  const UniqueFd fd(::open("/proc/self/smaps", O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) return {};
  std::string text;
  for (;;) {
    if (text.size() >= kLargestMapBytes) return {};
    const std::size_t at = text.size();
    text.resize(at + kMapReadChunkBytes);
    const ssize_t got = ::read(fd.get(), text.data() + at, kMapReadChunkBytes);
    if (got < 0 && errno == EINTR) {
      text.resize(at);
      continue;
    }
    if (got < 0) return {};
    text.resize(at + static_cast<std::size_t>(got));
    if (got == 0) return text;
  }
}

}  // namespace

std::vector<AddressRange> cleanFileMappings(std::string_view smaps) {
  std::vector<AddressRange> clean;
  while (!smaps.empty()) {
    const std::string_view header = nextLine(smaps);
    if (!Mapping::isHeader(header)) continue;
    Mapping mapping(header);
    while (!smaps.empty()) {
      const std::string_view line = nextLine(smaps);
      if (line.empty() && smaps.empty()) break;
      if (Mapping::isHeader(line)) return clean;  // a block without its flags: not the kernel's map
      if (!mapping.take(line)) break;
    }
    if (mapping.letGo()) clean.push_back(mapping.range());
  }
  return clean;
}

std::size_t letGoOfCleanFilePages() {
  // The map is read on the thread that loads and unloads libraries and fonts, so no mapping it
  // names is replaced before it is let go of.
  std::size_t released = 0;
  for (const AddressRange& r : cleanFileMappings(readOwnMap())) {
    // The addresses come from the kernel's map as numbers.
    void* at = reinterpret_cast<void*>(r.begin);  // NOLINT(performance-no-int-to-ptr)
    if (::madvise(at, r.end - r.begin, MADV_DONTNEED) == 0) released += r.end - r.begin;
  }
  return released;
}

}  // namespace perchly
