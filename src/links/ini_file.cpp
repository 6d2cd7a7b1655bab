// SPDX-License-Identifier: MIT
#include "links/ini_file.h"

#include <optional>

#include "links/file_encoding.h"
#include "links/ini_format.h"
#include "links/ini_storage.h"
#include "links/text_codec.h"

namespace perchly::links {
namespace {

std::string withoutNuls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\0') out += c;
  }
  return out;
}

// Runs one edit of the file: read, change, save, all under the file's lock. Returns whether it
// was done; status gets what the read found.
template <typename Edit>
bool editFile(const std::string& path, bool createsLines, ini::ReadStatus& status, Edit edit) {
  ini::FileEdit file(path);
  const ini::FileBytes& read = file.file();
  status = read.status;
  if (read.status != ini::ReadStatus::Ok && read.status != ini::ReadStatus::Missing) return false;
  if (read.status == ini::ReadStatus::Missing && !createsLines) {
    return ini::folderExists(path);  // nothing to remove
  }
  const ini::FileText text = ini::FileText::decode(read.bytes);
  const std::optional<std::string> changed = edit(std::string_view(text.text()));
  if (!changed) return false;
  if (read.status == ini::ReadStatus::Ok && *changed == text.text()) return true;
  return file.save(text.encode(*changed));
}

// The listing as the profile function's buffer holds it: names each followed by NUL; when
// they do not fit, cut to two bytes short of the buffer.
std::string listing(const std::vector<std::string_view>& names) {
  std::string raw;
  for (const auto& n : names) {
    raw.append(n);
    raw += '\0';
    if (raw.size() > IniFile::kListBuffer) break;
  }
  if (raw.size() > IniFile::kListBuffer - 2) raw.resize(IniFile::kListBuffer - 2);
  std::string out;
  std::size_t from = 0;
  while (from < raw.size()) {
    const auto nul = raw.find('\0', from);
    const std::size_t to = nul == std::string::npos ? raw.size() : nul;
    out += text::fromFile(std::string_view(raw).substr(from, to - from));
    if (nul == std::string::npos) break;
    out += '\0';
    from = nul + 1;
  }
  return out;
}

std::vector<std::string> splitAtNuls(const std::string& s, bool skipEmpty) {
  std::vector<std::string> list;
  std::size_t from = 0;
  for (auto nul = s.find('\0'); nul != std::string::npos; nul = s.find('\0', from)) {
    if (!(skipEmpty && nul == from)) list.push_back(s.substr(from, nul - from));
    from = nul + 1;
  }
  return list;
}

}  // namespace

std::string IniFile::value() const {
  ini::FileBytes file = ini::readFile(path_);
  fileStatus_ = file.status;
  if (file.status == ini::ReadStatus::Ok) {
    const ini::FileText doc = ini::FileText::decode(std::move(file.bytes));
    if (const auto raw = ini::findValue(doc.text(), section_, key_)) return text::fromFile(*raw);
  }
  return std::string(ini::cleanDefault(default_));
}

void IniFile::setValue(std::string_view text) {
  const std::string clean = withoutNuls(text);
  lastWriteDone_ = editFile(path_, true, fileStatus_,
                            [&](std::string_view doc) { return ini::withValue(doc, section_, key_, clean); });
}

void IniFile::deleteKey() {
  lastWriteDone_ = editFile(path_, false, fileStatus_, [&](std::string_view doc) {
    return std::optional<std::string>(ini::withoutKey(doc, section_, key_));
  });
}

void IniFile::deleteSection() {
  lastWriteDone_ = editFile(path_, false, fileStatus_, [&](std::string_view doc) {
    return std::optional<std::string>(ini::withoutSection(doc, section_));
  });
}

std::string IniFile::sections() const {
  ini::FileBytes file = ini::readFile(path_);
  fileStatus_ = file.status;
  if (file.status != ini::ReadStatus::Ok) return {};
  const ini::FileText doc = ini::FileText::decode(std::move(file.bytes));
  return listing(ini::sectionNames(doc.text()));
}

std::vector<std::string> IniFile::keyNames() const {
  ini::FileBytes file = ini::readFile(path_);
  fileStatus_ = file.status;
  std::string names;
  if (file.status == ini::ReadStatus::Ok) {
    const ini::FileText doc = ini::FileText::decode(std::move(file.bytes));
    names = listing(ini::keyNames(doc.text(), section_));
  }
  return splitAtNuls(names, false);
}

std::vector<std::string> IniFile::sectionNames() const { return splitAtNuls(sections(), true); }

}  // namespace perchly::links
