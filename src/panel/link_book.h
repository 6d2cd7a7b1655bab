#pragma once
// The link file and the table of its ninety links, kept together: the table is always what
// the file held at the last load.

#include <string>

#include "links/inifile.h"
#include "links/linklist.h"

namespace perchly {

class LinkBook {
 public:
  explicit LinkBook(std::string path) : path_(std::move(path)) {}

  // Reads the file again. The line to show when the file cannot be used as it is (far too
  // big, say); empty when all is well.
  std::string load();
  const links::LinkTable& table() const { return table_; }
  const std::string& path() const { return path_; }

  // Stores one slot's name and address and reloads the table. False when the file could not
  // be written; the file then holds what it held before.
  bool save(int mode, int slot, const std::string& name, const std::string& address);
  // Why the last save failed, in a few words for the user.
  std::string whyNotSaved() const;

 private:
  bool write(const std::string& key, const std::string& text);

  std::string path_;
  links::CIniFile file_;
  links::LinkTable table_;
};

}  // namespace perchly
