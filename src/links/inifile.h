// cInifile: accessor over one INI file. Every operation goes to the file; nothing is cached.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "links/inistorage.h"

namespace perchly::links {

// The window whose position SaveFormPosition/LoadFormPosition keep; places in twips.
// Any member may throw (a window that lacks the property); the two methods absorb that.
class FormWindow {
 public:
  enum State { Normal = 0, Minimised = 1, Maximised = 2 };
  virtual ~FormWindow() = default;
  virtual std::int32_t left() const = 0;
  virtual std::int32_t top() const = 0;
  virtual std::int32_t width() const = 0;
  virtual std::int32_t height() const = 0;
  virtual int windowState() const = 0;
  virtual void setWindowState(int state) = 0;
  virtual void move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) = 0;
};

struct ScreenMetrics {
  std::int32_t width = 0;   // twips
  std::int32_t height = 0;  // twips
  double twipsPerPixelX = 15.0;
  double twipsPerPixelY = 15.0;
};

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

  // INISection: key names of the current section, each followed by NUL, within the listing's
  // buffer of 8192 bytes. Assigning replaces the section's keys with the given NUL-separated
  // "key=value" entries.
  std::string iniSection() const;
  void setIniSection(std::string_view entries);
  // Sections: section names of the file, each followed by NUL, same buffer rule.
  std::string sections() const;

  // The lists are the entries 1..count in order (entry 1 at index 0).
  void enumerateCurrentSection(std::vector<std::string>& keys, std::int32_t& count) const;
  void enumerateAllSections(std::vector<std::string>& sectionList, std::int32_t& count) const;

  void saveFormPosition(FormWindow& window);
  void loadFormPosition(FormWindow& window, const ScreenMetrics& screen, std::int32_t minWidth = 3000,
                        std::int32_t minHeight = 3000);

  // Text to a 32-bit integer: decimal text, blanks around it allowed, a fraction rounded half
  // to even; lDefault for anything that is not such a number or does not fit.
  static std::int32_t cLngDefault(std::string_view text, std::int32_t lDefault = 0);

  // The size of the listing buffer of INISection and Sections.
  static constexpr std::size_t kListBuffer = 8192;

 private:
  std::string path_, section_, key_, default_;
  std::int32_t lastReturnCode_ = 0;
  mutable ini::ReadStatus fileStatus_ = ini::ReadStatus::Missing;
};

}  // namespace perchly::links
