// SPDX-License-Identifier: MIT
#include "links/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>

namespace perchly::links::ini {
namespace {

constexpr std::string_view kSuffix = ".tmp";

struct Place {
  std::string folder;  // with its trailing "/", empty for the current folder
  std::string name;
};

Place placeOf(const std::string& target) {
  const auto slash = target.rfind('/');
  if (slash == std::string::npos) return {{}, target};
  return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

std::optional<long long> digitsAt(std::string_view s) {
  if (s.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.front() < '0' || s.front() > '9') {
    return std::nullopt;
  }
  return value;
}

// Alive, or not ours to judge (EPERM: another user's process). A pid that has been given to
// another process since keeps its files until that one ends too.
bool processAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

std::string tempFileFor(const std::string& target, unsigned number) {
  const Place p = placeOf(target);
  return p.folder + "." + p.name + "." + std::to_string(::getpid()) + "-" + std::to_string(number) +
         std::string(kSuffix);
}

std::optional<pid_t> tempFileMaker(std::string_view targetName, std::string_view fileName) {
  std::string prefix(1, '.');
  prefix += targetName;
  prefix += '.';
  if (fileName.size() <= prefix.size() + kSuffix.size() || !fileName.starts_with(prefix) ||
      !fileName.ends_with(kSuffix)) {
    return std::nullopt;
  }
  const std::string_view middle =
      fileName.substr(prefix.size(), fileName.size() - prefix.size() - kSuffix.size());
  const auto dash = middle.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto pid = digitsAt(middle.substr(0, dash));
  if (!pid || *pid <= 0 || static_cast<pid_t>(*pid) != *pid || !digitsAt(middle.substr(dash + 1))) {
    return std::nullopt;
  }
  return static_cast<pid_t>(*pid);
}

void removeStaleTempFiles(const std::string& target) {
  const Place p = placeOf(target);
  const int dirFd = ::open(p.folder.empty() ? "." : p.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const auto maker = tempFileMaker(p.name, entry->d_name);
    if (!maker || *maker == ::getpid() || processAlive(*maker)) continue;
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    ::unlinkat(dirFd, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace perchly::links::ini
