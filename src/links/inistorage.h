// Reading and saving the INI file's bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace perchly::links::ini {

// The most we read of a file. A full link file is a few KiB; anything bigger than this is no
// link file, and reading it whole would cost its size in memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

// TooBig: larger than kMaxFileBytes; such a file reads as empty and is never written.
enum class ReadStatus { Ok, Missing, Failed, TooBig };

struct FileBytes {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;
};

// Whole file, read once, up to kMaxFileBytes. Only regular files are opened (a FIFO or a device
// would hang or never end); anything else is Failed, a file that is not there is Missing.
FileBytes readFile(const std::string& path);

// One line for the user about a file that cannot be used as it is (no line ending); empty when
// there is nothing to say.
std::string problemText(ReadStatus status, const std::string& path);

// Replaces the file's contents atomically: the new bytes go to a file beside it, are flushed,
// and renamed over it, keeping the old file's permissions (and owner, where allowed); a
// symbolic link is followed so that the link stays. On any failure the old file is as it was.
// More than kMaxFileBytes is never written: it would not be read back.
bool saveFile(const std::string& path, std::string_view bytes);

bool folderExists(const std::string& path);

}  // namespace perchly::links::ini
