// SPDX-License-Identifier: MIT
#include "shell/file_status.h"

#include <QFile>

namespace perchly {

std::optional<struct stat> statOf(const QString& path, bool followLink) {
  struct stat st {};
  const QByteArray name = QFile::encodeName(path);
  if ((followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0) return std::nullopt;
  return st;
}

}  // namespace perchly
