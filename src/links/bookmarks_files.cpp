#include "links/bookmarks_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "links/bookmarks_reader.h"
#include "links/fileencoding.h"
#include "platform/texts.h"

namespace perchly::links::bookmarks {
namespace {

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The file a save to path replaces: a symbolic link's target. Empty when the link leads nowhere.
std::string targetOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string target = real;
  std::free(real);
  return target;
}

}  // namespace

FileRead readBookmarksFile(const std::string& path) {
  FileRead out;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    out.problem = localized(PERCHLY_TEXT("BookmarkFiles", "%1 cannot be found"), {path});
    return out;
  }
  // Never opened unless regular: opening a FIFO or a device could hang or act on it.
  if (!S_ISREG(st.st_mode)) {
    out.problem = localized(PERCHLY_TEXT("BookmarkFiles", "%1 is not a regular file"), {path});
    return out;
  }
  const std::string tooBig =
      localized(PERCHLY_TEXT("BookmarkFiles", "%1 is larger than %2"), {path, mebibytes(kMaxFileBytes)});
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    out.problem = tooBig;
    return out;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat held {};
  if (fd < 0 || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
    if (fd >= 0) ::close(fd);
    out.problem = localized(PERCHLY_TEXT("BookmarkFiles", "%1 cannot be read"), {path});
    return out;
  }
  constexpr std::size_t kChunk = std::size_t{64} << 10;
  std::string bytes;
  bool failed = false;
  // One byte past the bound tells a file that grew while it was read.
  while (bytes.size() <= kMaxFileBytes) {
    const std::size_t have = bytes.size();
    bytes.resize(have + kChunk);
    const ssize_t n = ::read(fd, bytes.data() + have, kChunk);
    if (n < 0 && errno == EINTR) {
      bytes.resize(have);
      continue;
    }
    bytes.resize(have + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n <= 0) {
      failed = n < 0;
      break;
    }
  }
  ::close(fd);
  if (failed) {
    out.problem = localized(PERCHLY_TEXT("BookmarkFiles", "%1 cannot be read"), {path});
  } else if (bytes.size() > kMaxFileBytes) {
    out.problem = tooBig;
  } else {
    // A UTF-16 export (some old browsers) becomes UTF-8; any other file is used as it is.
    ini::FileText decoded = ini::FileText::decode(std::move(bytes));
    out.text = decoded.text();
    if (out.text.find('\0') != std::string::npos) {
      out.problem = localized(PERCHLY_TEXT("BookmarkFiles", "%1 is binary, not a bookmarks file"), {path});
      out.text.clear();
    }
  }
  return out;
}

std::string whyNotWritable(const std::string& path) {
  const std::string target = targetOf(path);
  if (target.empty())
    return localized(PERCHLY_TEXT("BookmarkFiles", "%1 is a symbolic link to nothing"), {path});
  struct stat folder {};
  const std::string where = folderOf(target);
  if (::stat(where.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
    return localized(PERCHLY_TEXT("BookmarkFiles", "its folder %1 does not exist"), {where});
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode))
      return localized(PERCHLY_TEXT("BookmarkFiles", "%1 is not a regular file"), {path});
    if (!ini::mayWrite(st)) return localized(PERCHLY_TEXT("BookmarkFiles", "%1 is read-only"), {path});
  }
  // The new file is made beside the old one and renamed over it.
  if (!ini::mayWrite(folder))
    return localized(PERCHLY_TEXT("BookmarkFiles", "its folder %1 is not writable"), {where});
  return {};
}

std::string whyNotRead(const ini::FileBytes& file, const std::string& path) {
  switch (file.status) {
    case ini::ReadStatus::Ok:
    case ini::ReadStatus::Missing:
      return {};
    case ini::ReadStatus::TooBig:
      return localized(PERCHLY_TEXT("BookmarkFiles", "%1 is larger than %2"),
                       {path, mebibytes(ini::kMaxFileBytes)});
    case ini::ReadStatus::Busy:
      return ini::problemText(file.status, path);
    case ini::ReadStatus::Failed:
      break;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return localized(PERCHLY_TEXT("BookmarkFiles", "%1 is not a regular file"), {path});
  return localized(PERCHLY_TEXT("BookmarkFiles", "%1 cannot be read"), {path});
}

std::string whyNotSaved(const std::string& path) {
  if (std::string why = whyNotWritable(path); !why.empty()) return why;
  const std::string target = targetOf(path);
  struct statvfs fs {};
  if (!target.empty() && ::statvfs(folderOf(target).c_str(), &fs) == 0 && fs.f_bavail == 0)
    return localized(PERCHLY_TEXT("BookmarkFiles", "the disk that holds %1 is full"), {path});
  return localized(PERCHLY_TEXT("BookmarkFiles", "%1: the disk did not take the write"), {path});
}

}  // namespace perchly::links::bookmarks
