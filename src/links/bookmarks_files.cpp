#include "links/bookmarks_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "links/bookmarks_reader.h"
#include "links/file_jobs.h"
#include "links/fileencoding.h"

namespace perchly::links::bookmarks {
namespace {

std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

FileRead readBookmarksFile(const std::string& path) {
  FileRead out;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    out.problem = path + " cannot be found";
    return out;
  }
  // Never opened unless regular: opening a FIFO or a device could hang or act on it.
  if (!S_ISREG(st.st_mode)) {
    out.problem = path + " is not a regular file";
    return out;
  }
  const std::string tooBig = path + " is larger than " + mebibytes(kMaxFileBytes);
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    out.problem = tooBig;
    return out;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat held {};
  if (fd < 0 || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
    if (fd >= 0) ::close(fd);
    out.problem = path + " cannot be read";
    return out;
  }
  std::string bytes;
  const files::BoundedRead got = files::readBounded(fd, kMaxFileBytes, bytes);
  ::close(fd);
  if (got == files::BoundedRead::Failed) {
    out.problem = path + " cannot be read";
  } else if (got == files::BoundedRead::TooBig) {
    out.problem = tooBig;
  } else {
    // A UTF-16 export (some old browsers) becomes UTF-8; any other file is used as it is.
    ini::FileText decoded = ini::FileText::decode(std::move(bytes));
    out.text = decoded.text();
    if (out.text.find('\0') != std::string::npos) {
      out.problem = path + " is binary, not a bookmarks file";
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
      return path + " is larger than " + mebibytes(ini::kMaxFileBytes);
    case ini::ReadStatus::Busy:
      return ini::problemText(file.status, path);
    case ini::ReadStatus::Failed:
      break;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path + " is not a regular file";
  return path + " cannot be read";
}

}  // namespace perchly::links::bookmarks
