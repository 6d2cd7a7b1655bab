// SPDX-License-Identifier: MIT
#include "shell/private_folder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "links/file_jobs.h"
#include "shell/file_status.h"

namespace perchly {

bool somethingAt(const QString& path) { return statOf(path, false).has_value(); }

bool isPrivateFolder(const QString& path) {
  const std::optional<struct stat> st = statOf(path, false);
  return st && S_ISDIR(st->st_mode) && st->st_uid == ::geteuid() &&
         (st->st_mode & (S_IRWXG | S_IRWXO)) == 0 && (st->st_mode & S_IRWXU) == S_IRWXU;
}

void makePrivateFolder(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  links::files::makeFolders(links::files::folderOf(name.toStdString()), S_IRWXU);
  if (::mkdir(name.constData(), S_IRWXU) == 0) ::chmod(name.constData(), S_IRWXU);
}

}  // namespace perchly
