// SPDX-License-Identifier: MIT
#pragma once
// The link file and the table of its ninety links, kept together: the table is always what
// the file held at the last load.

#include <string>

#include "links/ini_file.h"
#include "links/link_list.h"
#include "links/link_save.h"

namespace perchly {

class LinkBook {
 public:
  explicit LinkBook(std::string path) : path_(std::move(path)) {}

  // Reads the file again. The line to show when the file cannot be used as it is (far too
  // big, say); empty when all is well.
  std::string load();
  const links::LinkTable& table() const { return table_; }
  const std::string& path() const { return path_; }

  // Stores one slot's name and address in one save by the link file's rule (links/link_save.h),
  // judged against the table, and reloads the table when it is saved. Anything else leaves the
  // file and the table as they were.
  links::SaveResult save(const links::SlotEdit& edit, links::SaveQuestions& questions,
                         const links::SettleWait& wait);
  // Why the last save failed, in a few words for the user.
  const std::string& whyNotSaved() const { return whyNot_; }

 private:
  std::string path_;
  links::IniFile file_;
  links::LinkTable table_;
  std::string whyNot_;
};

}  // namespace perchly
