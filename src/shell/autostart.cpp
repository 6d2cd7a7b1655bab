// SPDX-License-Identifier: MIT
#include "shell/autostart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "links/file_jobs.h"
#include "links/ini_storage.h"
#include "platform/texts.h"

namespace perchly {
namespace {

constexpr mode_t kNewFolderMode = 0700;

bool isUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t more = 0;
    if (c < 0x80) {
      more = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
    } else {
      return false;
    }
    if (more > 0 && i + more >= s.size()) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

using links::files::folderOf;

}  // namespace

std::optional<std::string> desktopExecArgument(std::string_view path) {
  if (path.empty() || !isUtf8(path)) return std::nullopt;
  // Quoted, with the four characters the quoting reserves escaped; then the backslashes once
  // more for the value's own escapes, and % doubled for the field codes.
  std::string out = "\"";
  for (char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    switch (c) {
      case '"':
      case '`':
      case '$':
        out += "\\\\";
        out += c;
        break;
      case '\\':
        out += R"(\\\\)";
        break;
      case '%':
        out += "%%";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

std::optional<std::string> tryExecValue(std::string_view path) {
  // A plain string value: only the backslash is escaped (no quoting, no field codes).
  std::string out;
  for (char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

namespace {

// Comment[de]=... for each language whose name and text a desktop entry can hold.
std::string localizedComments(const std::vector<TextIn>& comments) {
  std::string out;
  for (const TextIn& comment : comments) {
    const bool plainName = !comment.language.empty() &&
                           std::all_of(comment.language.begin(), comment.language.end(), [](char c) {
                             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
                           });
    const auto value = tryExecValue(comment.text);  // a plain string value, as TryExec's
    if (!plainName || !value || !isUtf8(comment.text)) continue;
    out += "Comment[" + comment.language + "]=" + *value + "\n";
  }
  return out;
}

}  // namespace

std::optional<std::string> autostartEntry(std::string_view programPath, const std::vector<TextIn>& comments) {
  const auto exec = desktopExecArgument(programPath);
  if (!exec || !tryExecValue(programPath)) return std::nullopt;
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" PERCHLY_NAME
         "\n"
         "Comment=" PERCHLY_SUMMARY "\n" +
         localizedComments(comments) + "Exec=" + *exec +
         "\n"
         // Once the program is uninstalled, the desktop skips the entry instead of failing.
         "TryExec=" +
         *tryExecValue(programPath) +
         "\n"
         "Icon=" PERCHLY_APP_ID
         "\n"
         "Terminal=false\n"
         "StartupNotify=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::string autostartEntryPath(const std::string& configHome) {
  return configHome + "/autostart/" PERCHLY_APP_ID ".desktop";
}

AutostartEntry::AutostartEntry(std::string path, std::string programPath, std::vector<TextIn> comments)
    : path_(std::move(path)), programPath_(std::move(programPath)), comments_(std::move(comments)) {}

bool AutostartEntry::fail(std::string why) {
  whyNot_ = path_ + ": " + std::move(why);
  return false;
}

bool AutostartEntry::turnOn() {
  const auto text = autostartEntry(programPath_, comments_);
  if (!text)
    return fail(
        localized(PERCHLY_TEXT("Autostart", "the program's path cannot be written into a desktop entry: %1"),
                  {programPath_}));
  if (!links::files::makeFolders(folderOf(path_), kNewFolderMode))
    return fail(localized(PERCHLY_TEXT("Autostart", "cannot make its folder")));
  links::ini::FileEdit edit(path_);
  if (!edit.save(*text))
    return fail(
        localized(PERCHLY_TEXT("Autostart", "cannot be written (not a file, read-only, or a broken link)")));
  return true;
}

bool AutostartEntry::turnOff() {
  removed_ = false;
  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;
    return fail(std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return fail(localized(PERCHLY_TEXT("Autostart", "not a file, left alone")));
  if (::unlink(path_.c_str()) != 0) return fail(std::strerror(errno));
  links::files::syncFolder(folderOf(path_));
  removed_ = true;
  return true;
}

}  // namespace perchly
