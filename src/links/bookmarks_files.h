// SPDX-License-Identifier: MIT
// The file checks of the bookmarks jobs: a bounded read of the bookmarks file and the true reason
// a file cannot be read. Why a file cannot be written is the store's (ini::whyNotWritable).
#pragma once

#include <string>

#include "links/ini_storage.h"

namespace perchly::links::bookmarks {

// The bookmarks file's text: its bytes, bounded (kMaxFileBytes), from a regular file only. The
// problem is set when it cannot be read or is no text (binary).
struct FileRead {
  std::string text;
  std::string problem;
};
FileRead readBookmarksFile(const std::string& path);

// Why what the read under a save's lock found cannot go on to a save; empty when it can.
std::string whyNotRead(const ini::FileBytes& file, const std::string& path);

}  // namespace perchly::links::bookmarks
