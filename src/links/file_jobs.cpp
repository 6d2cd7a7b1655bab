// SPDX-License-Identifier: MIT
#include "links/file_jobs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

namespace perchly::links::files {

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool makeFolders(const std::string& path, mode_t mode) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    if (::mkdir(path.substr(0, at).c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool syncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  const bool synced = ::fsync(dir) == 0;
  ::close(dir);
  return synced;
}

bool changedWithin(const std::string& path, int ms) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const auto nanos = [](const timespec& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  };
  return nanos(now) - nanos(st.st_mtim) < std::chrono::milliseconds(ms);
}

BoundedRead readBounded(int fd, std::size_t limit, std::string& bytes) {
  constexpr std::size_t kReadChunk = std::size_t{64} << 10;
  bytes.clear();
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return BoundedRead::Failed;
  if (static_cast<std::uintmax_t>(st.st_size) > limit) return BoundedRead::TooBig;
  // Room for the size it had and a page more, so that the first read takes it all and the
  // second sees the end, without clearing a chunk for each; a file that grows is read on in
  // chunks. Never less than a page a read: files of /proc read only in whole units. One byte
  // past the bound tells a file that grew past it while it was read.
  constexpr std::size_t kSmallestRead = 4096;
  const std::size_t expected = static_cast<std::size_t>(st.st_size) + kSmallestRead;
  std::size_t have = 0;
  while (have <= limit) {
    const std::size_t want = have + kSmallestRead <= expected ? expected - have : kReadChunk;
    bytes.resize(have + want);
    const ssize_t n = ::read(fd, bytes.data() + have, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      bytes.resize(n == 0 ? have : 0);
      return n == 0 ? BoundedRead::Ok : BoundedRead::Failed;
    }
    have += static_cast<std::size_t>(n);
  }
  bytes.clear();
  bytes.shrink_to_fit();
  return BoundedRead::TooBig;
}

LockResult lockUntil(int fd, std::chrono::steady_clock::time_point deadline) {
  constexpr auto kPoll = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Locked;
    if (errno == EINTR) continue;
    if (errno == EBADF || errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) {
      return LockResult::Unsupported;
    }
    if (errno != EWOULDBLOCK) return LockResult::Failed;
    if (std::chrono::steady_clock::now() >= deadline) return LockResult::Busy;
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace perchly::links::files
