// SPDX-License-Identifier: MIT
#include "links/bookmarks_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "links/bookmarks_reader.h"
#include "links/file_encoding.h"
#include "links/file_jobs.h"
#include "platform/texts.h"

namespace perchly::links::bookmarks {
namespace {

std::string mebibytes(std::size_t bytes) {
  return localized(PERCHLY_TEXT("BookmarkFiles", "%1 MiB"), {std::to_string(bytes >> 20)});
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
  std::string bytes;
  const files::BoundedRead got = files::readBounded(fd, kMaxFileBytes, bytes);
  ::close(fd);
  if (got == files::BoundedRead::Failed) {
    out.problem = localized(PERCHLY_TEXT("BookmarkFiles", "%1 cannot be read"), {path});
  } else if (got == files::BoundedRead::TooBig) {
    out.problem = tooBig;
  } else {
    // A UTF-16 export (some old browsers) becomes UTF-8; any other file is used as it is.
    out.text = ini::FileText::decode(std::move(bytes)).text();
    if (out.text.find('\0') != std::string::npos) {
      out.problem = localized(PERCHLY_TEXT("BookmarkFiles", "%1 is binary, not a bookmarks file"), {path});
      out.text.clear();
    }
  }
  return out;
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

}  // namespace perchly::links::bookmarks
