// SPDX-License-Identifier: MIT
#pragma once
// Folders only this user can enter, for what no other user may see, make or replace.

#include <QString>

namespace perchly {

// Anything at all is at path; a link counts as itself, wherever it points.
bool somethingAt(const QString& path);

// A folder itself (not a link to one), this user's, with every right for this user and none
// for anybody else.
bool isPrivateFolder(const QString& path);

// Makes the folder at path with mode 0700 whatever the umask, and the folders above it that are
// missing with at most that. Whatever is there already is left as it is: check the result with
// isPrivateFolder.
void makePrivateFolder(const QString& path);

}  // namespace perchly
