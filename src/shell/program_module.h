// SPDX-License-Identifier: MIT
#pragma once
// Opening one of the program's own modules (the web fetch, the global shortcuts): only an
// absolute path to a regular file that only root or the user can have put there (the file and
// its folder, and for a symlink the file it leads to and that file's folder, owned by root or
// the user and writable by no one else), loaded through the descriptor that was checked, with
// every symbol bound now, and only a module that answers its interface symbol with the number
// this build expects. A module that was opened
// stays open even when it is refused: code of it may have run, and closing a library that uses
// Qt is not safe.

#include <QString>

namespace perchly {

// The module's handle, or nothing with why in `why` (for one line on stderr).
void* openProgramModule(const QString& path, const char* interfaceSymbol, int interface, QString& why);

}  // namespace perchly
