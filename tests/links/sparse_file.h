// SPDX-License-Identifier: MIT
// Files far bigger than the disk they take: the test fixtures of the size bound.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace perchly::links::testing {

// A file of size bytes that begins with head and ends with tail; between them a hole, which
// costs no disk and reads as NULs.
inline void writeSparse(const std::string& path, std::uint64_t size, std::string_view head,
                        std::string_view tail) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool ok = fd >= 0 && ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
                  ::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(size - tail.size())) ==
                      static_cast<ssize_t>(tail.size());
  if (fd >= 0 && ::close(fd) != 0) throw std::runtime_error("cannot close " + path);
  if (!ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace perchly::links::testing
