// SPDX-License-Identifier: MIT
#include "shell/trusted_file.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/texts.h"
#include "shell/errno_text.h"

namespace perchly {

namespace {

// Why a file is not used, said of the file itself or, past a symlink, of its target; each a
// whole sentence, as the words around the subject differ by language. %1 is the target's path
// (unused for the file itself), %2 the system's reason.
struct FileTexts {
  Text otherUser;
  Text othersMayWrite;
  Text notRegular;
  Text changed;
};
struct FolderTexts {
  Text otherUser;
  Text othersMayWrite;
  Text unreadable;
};

constexpr FileTexts kFile{
    PERCHLY_TEXT("TrustedFile", "it belongs to another user"),
    PERCHLY_TEXT("TrustedFile", "it may be written by others"),
    PERCHLY_TEXT("TrustedFile", "it is not a regular file"),
    PERCHLY_TEXT("TrustedFile", "it changed while it was looked at"),
};
constexpr FolderTexts kFolder{
    PERCHLY_TEXT("TrustedFile", "its folder belongs to another user"),
    PERCHLY_TEXT("TrustedFile", "its folder may be written by others"),
    PERCHLY_TEXT("TrustedFile", "its folder: %2"),
};
constexpr FileTexts kTarget{
    PERCHLY_TEXT("TrustedFile", "its target %1 belongs to another user"),
    PERCHLY_TEXT("TrustedFile", "its target %1 may be written by others"),
    PERCHLY_TEXT("TrustedFile", "its target %1 is not a regular file"),
    PERCHLY_TEXT("TrustedFile", "its target %1 changed while it was looked at"),
};
constexpr FolderTexts kTargetFolder{
    PERCHLY_TEXT("TrustedFile", "the folder of its target %1 belongs to another user"),
    PERCHLY_TEXT("TrustedFile", "the folder of its target %1 may be written by others"),
    PERCHLY_TEXT("TrustedFile", "the folder of its target %1: %2"),
};

// A text of the tables about the file at path, with the system's reason.
QString said(const Text& text, const QByteArray& path, const QString& reason = {}) {
  const std::string name = QFile::decodeName(path).toStdString();
  const std::string why = reason.toStdString();
  return QString::fromStdString(localized(text, {name, why}));
}

std::optional<QString> foreignHands(const struct stat& st, const Text& otherUser, const Text& othersMayWrite,
                                    const QByteArray& path) {
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return said(otherUser, path);
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return said(othersMayWrite, path);
  return std::nullopt;
}

// The module's file opened for loading, or why it is not. What is checked is what is loaded:
// the folder and the file are judged by their open descriptors, and the file is opened from the
// folder's. A symlink is followed to its end, and the file there is judged with its folder.
std::variant<UniqueFd, QString> openTrusted(const QByteArray& path, bool followed = false) {
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray folderName = slash == 0 ? QByteArray("/") : path.left(slash);
  const QByteArray name = path.mid(slash + 1);
  const FileTexts& file = followed ? kTarget : kFile;
  const FolderTexts& folderSays = followed ? kTargetFolder : kFolder;
  const UniqueFd folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (!folder.valid() || ::fstat(folder.get(), &st) != 0)
    return said(folderSays.unreadable, path, errnoText());
  if (auto why = foreignHands(st, folderSays.otherUser, folderSays.othersMayWrite, path)) return *why;
  if (::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errnoText();
  if (S_ISLNK(st.st_mode) && !followed) {
    char* target = ::realpath(path.constData(), nullptr);
    if (!target) return said(PERCHLY_TEXT("TrustedFile", "its target: %2"), path, errnoText());
    const QByteArray resolved(target);
    std::free(target);
    return openTrusted(resolved, true);
  }
  // Opening anything but a regular file could block (a FIFO) or read a device.
  if (!S_ISREG(st.st_mode)) return said(file.notRegular, path);
  UniqueFd fd(::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!fd.valid() || ::fstat(fd.get(), &opened) != 0) return errnoText();
  if (!S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
    return said(file.changed, path);
  if (auto why = foreignHands(opened, file.otherUser, file.othersMayWrite, path)) return *why;
  return fd;
}

}  // namespace

std::variant<UniqueFd, QString> openTrustedFile(const QString& path) {
  if (!QDir::isAbsolutePath(path))
    return QString::fromStdString(localized(PERCHLY_TEXT("TrustedFile", "not an absolute path")));
  return openTrusted(QFile::encodeName(path));
}

}  // namespace perchly
