#include "panel/link_book.h"

#include "links/inistorage.h"
#include "platform/texts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include <vector>

namespace perchly {

namespace {
bool sameKey(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

bool LinkBook::write(const std::string& key, const std::string& text) {
  file_.setKey(key);
  file_.setValue(text);
  return file_.success();
}

std::string LinkBook::load() {
  return links::ini::problemText(links::loadPLinks(file_, path_, table_), path_);
}

std::string LinkBook::whyNotSaved() const {
  if (std::string problem = links::ini::problemText(file_.fileStatus(), path_); !problem.empty())
    return problem;
  struct stat st {};
  std::string folder = path_.substr(0, path_.rfind('/'));
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return localized(PERCHLY_TEXT("LinkBook", "its folder %1 does not exist"), {folder});
  if (::stat(path_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return localized(PERCHLY_TEXT("LinkBook", "%1 is not a regular file"), {path_});
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || st.st_uid != ::getuid())
      return localized(PERCHLY_TEXT("LinkBook", "%1 is read-only"), {path_});
  }
  return localized(PERCHLY_TEXT("LinkBook", "the disk did not take the write (it may be full)"));
}

bool LinkBook::save(int mode, int slot, const std::string& name, const std::string& address) {
  const std::string nameKey = "name" + std::to_string(slot);
  const std::string urlKey = "url" + std::to_string(slot);
  file_.setPath(path_);
  file_.setSection(std::to_string(mode));
  // The name goes first; should the address then fail, the old name is put back, so the file
  // never holds half an edit.
  file_.setKey(nameKey);
  file_.setDefaultText("");
  const std::string oldName = file_.value();
  std::vector<std::string> keys;
  std::int32_t count = 0;
  file_.enumerateCurrentSection(keys, count);
  bool hadName = false;
  for (const std::string& k : keys) hadName = hadName || sameKey(k, nameKey);
  bool saved = write(nameKey, name);
  if (saved && !write(urlKey, address)) {
    if (hadName)
      write(nameKey, oldName);
    else {
      file_.setKey(nameKey);
      file_.deleteKey();
    }
    saved = false;
  }
  // A failed save leaves the file as it was, and the table keeps what it had (a folder gone
  // missing would otherwise empty it).
  if (saved) load();
  return saved;
}

}  // namespace perchly
