// SPDX-License-Identifier: MIT
#include "links/link_list.h"

#include "links/file_encoding.h"
#include "links/ini_format.h"
#include "links/ini_storage.h"
#include "links/text_codec.h"
#include "platform/ascii.h"

namespace perchly::links {
namespace {

// "name0".."name9" -> 0..9, "url0".."url9" -> 10..19, anything else -> -1.
int slotKey(std::string_view name) {
  if (name.size() == 5 && ascii::startsWithFold(name, "name") && name[4] >= '0' && name[4] <= '9') {
    return name[4] - '0';
  }
  if (name.size() == 4 && ascii::startsWithFold(name, "url") && name[3] >= '0' && name[3] <= '9') {
    return 10 + (name[3] - '0');
  }
  return -1;
}

}  // namespace

std::string linkFilePath(const std::string& programFolder) { return programFolder + "/data/links/plink.dat"; }

RawLinkSlots scanLinkFile(std::string_view doc) {
  RawLinkSlots slots;
  std::array<bool, kModes> sectionSeen{};
  std::array<std::array<bool, std::size_t{2} * kSlots>, kModes> keySeen{};
  int mode = -1;
  ini::LineReader reader(doc);
  ini::Line line;
  while (reader.next(line)) {
    if (line.kind == ini::LineKind::Header) {
      mode = -1;
      if (line.name.size() == 1 && line.name[0] >= '0' && line.name[0] <= '8') {
        const int m = line.name[0] - '0';
        // Only the first section of a name is read.
        if (!sectionSeen[m]) mode = m;
        sectionSeen[m] = true;
      }
      continue;
    }
    if (mode < 0 || line.kind == ini::LineKind::Blank) continue;
    const int k = slotKey(line.name);
    if (k < 0 || keySeen[mode][k]) continue;
    keySeen[mode][k] = true;  // a bare line shadows later lines of its key
    if (line.kind != ini::LineKind::Entry) continue;
    auto& cell = k < kSlots ? slots.names[mode][k] : slots.urls[mode][k - kSlots];
    cell = ini::cleanValue(line.value);
  }
  return slots;
}

int linkCount(const LinkTable& table) {
  int n = 0;
  for (int m = 0; m < kModes; ++m)
    for (int i = 0; i < kSlots; ++i) n += !table.names[m][i].empty() || !table.urls[m][i].empty();
  return n;
}

ini::ReadStatus loadLinkFile(IniFile& ini, const std::string& path, LinkTable& table) {
  ini.setPath(path);
  ini::FileBytes file = ini::readFile(path);
  const ini::FileText doc = ini::FileText::decode(std::move(file.bytes));
  const RawLinkSlots raw = file.status == ini::ReadStatus::Ok ? scanLinkFile(doc.text()) : RawLinkSlots{};
  const std::string fallback(ini::cleanDefault(ini.defaultText()));
  const auto text = [&](const std::optional<std::string_view>& v) {
    return v ? text::fromFile(*v) : fallback;
  };
  for (int m = 0; m < kModes; ++m) {
    for (int i = 0; i < kSlots; ++i) {
      table.names[m][i] = text(raw.names[m][i]);
      table.urls[m][i] = text(raw.urls[m][i]);
    }
  }
  table.loaded = true;
  ini.setSection(std::to_string(kModes - 1));
  ini.setKey("url" + std::to_string(kSlots - 1));
  return file.status;
}

}  // namespace perchly::links
