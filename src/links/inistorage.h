// Reading and saving the INI file's bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace perchly::links::ini {

enum class ReadStatus { Ok, Missing, Failed };

struct FileBytes {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
};

// Whole file, read once. Only regular files are read (a FIFO or a device would hang or never
// end); anything else is Failed, a file that is not there is Missing.
FileBytes readFile(const std::string& path);

// Replaces the file's contents atomically: the new bytes go to a file beside it, are flushed,
// and renamed over it, keeping the old file's permissions (and owner, where allowed); a
// symbolic link is followed so that the link stays. On any failure the old file is as it was.
bool saveFile(const std::string& path, std::string_view bytes);

bool folderExists(const std::string& path);

}  // namespace perchly::links::ini
