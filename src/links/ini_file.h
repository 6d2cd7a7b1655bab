// SPDX-License-Identifier: MIT
// IniFile: accessor over one INI file. Every operation goes to the file; nothing is cached.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "links/ini_storage.h"

namespace perchly::links {

class IniFile {
 public:
  // Whether the last write (set or delete) was done; reads leave it as it is.
  bool lastWriteDone() const { return lastWriteDone_; }
  // What the last read or write found the file to be, for a caller that tells the user why
  // (ini::problemText); not part of the return code.
  ini::ReadStatus fileStatus() const { return fileStatus_; }

  // The default, path, key and section: stored copies, touching neither the file nor
  // lastWriteDone.
  const std::string& defaultText() const { return default_; }
  void setDefaultText(std::string text) { default_ = std::move(text); }
  const std::string& path() const { return path_; }
  void setPath(std::string path) { path_ = std::move(path); }
  const std::string& key() const { return key_; }
  void setKey(std::string key) { key_ = std::move(key); }
  const std::string& section() const { return section_; }
  void setSection(std::string section) { section_ = std::move(section); }

  // Value: the whole stored value of the current key (the default when the file, section or
  // key is missing). Assigning removes NULs and line breaks, then writes the key.
  std::string value() const;
  void setValue(std::string_view text);

  void deleteKey();
  void deleteSection();

  // The section names of the file, each followed by NUL, within the listing's buffer of 8192
  // bytes.
  std::string sections() const;

  // The key names of the current section and the section names of the file, in file order,
  // each list within the same buffer rule.
  std::vector<std::string> keyNames() const;
  std::vector<std::string> sectionNames() const;

  // The size of the listing buffer of the lists and sections().
  static constexpr std::size_t kListBuffer = 8192;

 private:
  std::string path_, section_, key_, default_;
  bool lastWriteDone_ = false;
  mutable ini::ReadStatus fileStatus_ = ini::ReadStatus::Missing;
};

}  // namespace perchly::links
