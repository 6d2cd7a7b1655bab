// SPDX-License-Identifier: MIT
// cInifile: accessor over one INI file. Every operation goes to the file; nothing is cached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "links/ini_storage.h"

namespace perchly::links {

class CIniFile {
 public:
  // LastReturnCode / Success: result of the last write; nonzero is success.
  std::int32_t lastReturnCode() const { return lastReturnCode_; }
  bool success() const { return lastReturnCode_ != 0; }
  // What the last read or write found the file to be, for a caller that tells the user why
  // (ini::problemText); not part of the return code.
  ini::ReadStatus fileStatus() const { return fileStatus_; }

  // Default / Path / Key / Section: stored copies, touching neither file nor return code.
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

  // Sections: section names of the file, each followed by NUL, within the listing's buffer of
  // 8192 bytes.
  std::string sections() const;

  // The lists are the entries 1..count in order (entry 1 at index 0): the key names of the
  // current section, the section names of the file, each list within the same buffer rule.
  void enumerateCurrentSection(std::vector<std::string>& keys, std::int32_t& count) const;
  void enumerateAllSections(std::vector<std::string>& sectionList, std::int32_t& count) const;

  // The size of the listing buffer of the lists and Sections.
  static constexpr std::size_t kListBuffer = 8192;

 private:
  std::string path_, section_, key_, default_;
  std::int32_t lastReturnCode_ = 0;
  mutable ini::ReadStatus fileStatus_ = ini::ReadStatus::Missing;
};

}  // namespace perchly::links
