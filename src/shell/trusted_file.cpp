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

#include "shell/errno_text.h"

namespace perchly {

namespace {

std::optional<QString> foreignHands(const struct stat& st, const QString& what) {
  if (st.st_uid != 0 && st.st_uid != ::geteuid()) return what + QStringLiteral(" belongs to another user");
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return what + QStringLiteral(" may be written by others");
  return std::nullopt;
}

// The module's file opened for loading, or why it is not. What is checked is what is loaded:
// the folder and the file are judged by their open descriptors, and the file is opened from the
// folder's. A symlink is followed to its end, and the file there is judged with its folder.
std::variant<UniqueFd, QString> openTrusted(const QByteArray& path, bool followed = false) {
  const qsizetype slash = path.lastIndexOf('/');
  const QByteArray folderName = slash == 0 ? QByteArray("/") : path.left(slash);
  const QByteArray name = path.mid(slash + 1);
  const QString file =
      followed ? QStringLiteral("its target ") + QFile::decodeName(path) : QStringLiteral("it");
  const QString folderWhat = followed ? QStringLiteral("the folder of its target ") + QFile::decodeName(path)
                                      : QStringLiteral("its folder");
  const UniqueFd folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat st {};
  if (!folder.valid() || ::fstat(folder.get(), &st) != 0)
    return folderWhat + QStringLiteral(": ") + errnoText();
  if (auto why = foreignHands(st, folderWhat)) return *why;
  if (::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errnoText();
  if (S_ISLNK(st.st_mode) && !followed) {
    char* target = ::realpath(path.constData(), nullptr);
    if (!target) return QStringLiteral("its target: ") + errnoText();
    const QByteArray resolved(target);
    std::free(target);
    return openTrusted(resolved, true);
  }
  // Opening anything but a regular file could block (a FIFO) or read a device.
  if (!S_ISREG(st.st_mode)) return file + QStringLiteral(" is not a regular file");
  UniqueFd fd(::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat opened {};
  if (!fd.valid() || ::fstat(fd.get(), &opened) != 0) return errnoText();
  if (!S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev)
    return file + QStringLiteral(" changed while it was looked at");
  if (auto why = foreignHands(opened, file)) return *why;
  return fd;
}

}  // namespace

std::variant<UniqueFd, QString> openTrustedFile(const QString& path) {
  if (!QDir::isAbsolutePath(path)) return QStringLiteral("not an absolute path");
  return openTrusted(QFile::encodeName(path));
}

}  // namespace perchly
