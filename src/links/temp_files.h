// SPDX-License-Identifier: MIT
// The temporary files of saves: a save writes the new bytes to a hidden file beside its target
// and renames it over the target. A save killed on the way leaves its file behind; the next save
// of the same target removes those whose process is gone.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace perchly::links::ini {

// ".<target's name>.<pid>-<number>.tmp" in the target's folder, for this process.
std::string tempFileFor(const std::string& target, unsigned number);

// The process that made fileName as a temporary file for a target named targetName; nothing
// when fileName is not such a file.
std::optional<pid_t> tempFileMaker(std::string_view targetName, std::string_view fileName);

// Removes the regular files beside target that are its temporary files and whose maker is no
// longer alive. Files of living processes (a save under way) and any other file stay.
void removeStaleTempFiles(const std::string& target);

}  // namespace perchly::links::ini
