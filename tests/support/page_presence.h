// SPDX-License-Identifier: MIT
// Whether a page of this process is in its memory, from /proc/self/pagemap (bit 63).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

namespace perchly::test {

// True when the map cannot be read, so that a test of letting go fails rather than passes.
inline bool pagePresent(const void* address) {
  const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  std::uint64_t entry = 0;
  const off_t at = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(address) / page * sizeof entry);
  const bool read = ::pread(fd, &entry, sizeof entry, at) == static_cast<ssize_t>(sizeof entry);
  ::close(fd);
  return !read || (entry >> 63) != 0;
}

}  // namespace perchly::test
