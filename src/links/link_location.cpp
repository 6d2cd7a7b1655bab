#include "links/link_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "links/inistorage.h"
#include "links/linklist.h"
#include "links/savetemp.h"

namespace perchly::links {
namespace {

constexpr std::string_view kUserFolder = "/Perchly-Blue/links";
constexpr std::string_view kLinkFileName = "/plink.dat";
constexpr std::string_view kDefaultDataHome = "/.local/share";
// The user's folders are the user's alone.
constexpr mode_t kUserFolderMode = 0700;
constexpr unsigned kCopyAttempts = 8;

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool isFolderWeMayWrite(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ini::mayWrite(st);
}

// Anything at all, even a link to nowhere; a path through something that is no folder holds
// nothing (and its folders cannot be made).
bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Like mkdir -p; folders that are there already are fine, whoever made them.
bool makeFolders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), kUserFolderMode) != 0 && errno != EEXIST) return false;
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

// A new file at path holding bytes, or nothing at all; an existing path is never replaced.
SeedResult placeNewFile(const std::string& path, std::string_view bytes) {
  ini::removeStaleTempFiles(path);
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < kCopyAttempts && fd < 0; ++attempt) {
    temp = ini::tempFileFor(path, attempt);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return SeedResult::Failed;
  }
  if (fd < 0) return SeedResult::Failed;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  // link() rather than rename(): it fails when the name is taken.
  const int linked = ok ? ::link(temp.c_str(), path.c_str()) : -1;
  const bool taken = linked != 0 && errno == EEXIST;
  ::unlink(temp.c_str());
  if (linked != 0) return taken ? SeedResult::Kept : SeedResult::Failed;
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return SeedResult::Seeded;
}

}  // namespace

std::string userDataHome(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return xdgDataHome;
  if (home != nullptr && home[0] == '/') return std::string(home) + std::string(kDefaultDataHome);
  return {};
}

LinkLocation::LinkLocation(const std::string& programFolder, const std::string& dataHome)
    : starter_(linkFilePath(programFolder)), path_(starter_) {
  const std::string ownFolder = folderOf(starter_);
  struct stat st {};
  const bool hasOwnFolder = ::stat(ownFolder.c_str(), &st) == 0;
  // Without data/links the program folder decides: a folder the user may change keeps the file
  // there, as it always was.
  const bool ownIsWritable = hasOwnFolder ? isFolderWeMayWrite(ownFolder) : isFolderWeMayWrite(programFolder);
  if (ownIsWritable || dataHome.empty()) return;
  path_ = dataHome + std::string(kUserFolder) + std::string(kLinkFileName);
  perUser_ = true;
}

SeedResult LinkLocation::prepare() const {
  if (!perUser_) return SeedResult::NotNeeded;
  if (exists(path_)) return SeedResult::Kept;
  if (!makeFolders(folderOf(path_))) return SeedResult::Failed;
  const ini::FileBytes starter = ini::readFile(starter_);
  if (starter.status != ini::ReadStatus::Ok) return SeedResult::NoStarter;
  return placeNewFile(path_, starter.bytes);
}

}  // namespace perchly::links
