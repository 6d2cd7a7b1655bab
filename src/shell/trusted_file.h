// SPDX-License-Identifier: MIT
#pragma once
// Code is loaded or run only from where no one but root and the user can have put it: the file
// and its folder owned by root or the user and writable by no one else, and for a symlink the
// file it leads to and that file's folder too. What is checked is what is used: the folder and
// the file are judged by their open descriptors, and the file is opened from the folder's.

#include <QString>

#include <variant>

#include "shell/unique_fd.h"

namespace perchly {

// The file at an absolute path, open for reading, or why it may not be used (for one line on
// stderr).
std::variant<UniqueFd, QString> openTrustedFile(const QString& path);

}  // namespace perchly
