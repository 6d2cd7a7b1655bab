#include "links/link_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "links/file_jobs.h"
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

using files::folderOf;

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
  bool ok = files::writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  // link() rather than rename(): it fails when the name is taken.
  const int linked = ok ? ::link(temp.c_str(), path.c_str()) : -1;
  const bool taken = linked != 0 && errno == EEXIST;
  ::unlink(temp.c_str());
  if (linked != 0) return taken ? SeedResult::Kept : SeedResult::Failed;
  files::syncFolder(folderOf(path));
  return SeedResult::Seeded;
}

}  // namespace

std::string userDataHome(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return xdgDataHome;
  if (home != nullptr && home[0] == '/') return std::string(home) + std::string(kDefaultDataHome);
  return {};
}

LinkLocation::LinkLocation(std::string programFolder, std::string dataHome)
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
  if (!files::makeFolders(folderOf(path_), kUserFolderMode)) return SeedResult::Failed;
  const ini::FileBytes starter = ini::readFile(starter_);
  if (starter.status != ini::ReadStatus::Ok) return SeedResult::NoStarter;
  return placeNewFile(path_, starter.bytes);
}

}  // namespace perchly::links
