// SPDX-License-Identifier: MIT
// Fuzz target for the INI reader and for read-modify-write round trips.
//
// Every input is an edit request and a file. Whatever the bytes: no crash, no sanitizer report;
// the single pass of the link load agrees with one read per key; a UTF-16 file's bytes survive
// being decoded and encoded again; and after the edit every key that the edit is not about reads
// exactly as before, and a written key reads back what was written.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "links/file_encoding.h"
#include "links/ini_format.h"
#include "links/link_list.h"
#include "links/text_codec.h"

using namespace perchly::links;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

std::string wanted(std::string_view name) {
  std::string n(name);
  const auto nul = n.find('\0');
  if (nul != std::string::npos) n.resize(nul);
  return std::string(ini::trimBlanks(ini::flattenLines(n)));
}

void linkLoadAgreesWithSingleReads(std::string_view doc) {
  const RawLinkSlots slots = scanLinkFile(doc);
  for (int m = 0; m < kModes; ++m) {
    for (int i = 0; i < kSlots; ++i) {
      const std::string sec = std::to_string(m);
      check(slots.names[m][i] == ini::findValue(doc, sec, "name" + std::to_string(i)));
      check(slots.urls[m][i] == ini::findValue(doc, sec, "url" + std::to_string(i)));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int op = in.ConsumeIntegralInRange<int>(0, 2);
  const std::string section = in.ConsumeRandomLengthString(12);
  const std::string key = in.ConsumeRandomLengthString(12);
  std::string value = in.ConsumeRandomLengthString(40);
  const std::string doc = in.ConsumeRemainingBytesAsString();
  std::erase(value, '\0');  // the accessor removes NULs before it writes

  linkLoadAgreesWithSingleReads(doc);
  for (const auto& name : ini::sectionNames(doc)) (void)text::fromFile(name);

  // A UTF-16 file goes back to the same bytes, whatever units it holds.
  for (const std::string_view mark : {"\xFF\xFE", "\xFE\xFF"}) {
    const std::string bytes = std::string(mark) + doc;
    const ini::FileText file = ini::FileText::decode(bytes);
    check(file.encode(file.text()) == bytes);
  }

  std::optional<std::string> after;
  if (op == 0) after = ini::withValue(doc, section, key, value);
  if (op == 1) after = ini::withoutKey(doc, section, key);
  if (op == 2) after = ini::withoutSection(doc, section);
  if (!after) return 0;  // refused: the key would read as something else

  // Every key a reader can reach before or after the edit: the listed ones, plus the one the
  // edit names.
  std::vector<std::pair<std::string, std::string>> probes{{section, key}, {"", ""}};
  for (const std::string_view d : {std::string_view(doc), std::string_view(*after)}) {
    std::vector<std::string> sections{""};
    for (const auto& s : ini::sectionNames(d)) sections.emplace_back(s);
    for (const auto& s : sections) {
      for (const auto& k : ini::keyNames(d, s)) probes.emplace_back(s, std::string(k));
      probes.emplace_back(s, key);
    }
  }

  const std::string ws = wanted(section), wk = wanted(key);
  linkLoadAgreesWithSingleReads(*after);
  for (std::size_t p = 0; p < probes.size(); ++p) {
    const auto& [s, k] = probes[p];
    const bool sameSection = ini::namesMatch(wanted(s), ws) || ini::namesMatch(ws, wanted(s));
    const bool sameKey = ini::namesMatch(wanted(k), wk) || ini::namesMatch(wk, wanted(k));
    if (sameSection && (op == 2 || sameKey)) continue;  // what the edit is about
    check(ini::findValue(*after, s, k) == ini::findValue(doc, s, k));
  }
  if (op == 0) {
    const bool bom = ini::bomLength(doc) != 0;
    const std::string stored = text::toFile(ini::flattenLines(value), bom);
    // Line breaks in names were written as spaces; the names read back that way.
    const auto v = ini::findValue(*after, ini::flattenLines(section), ini::flattenLines(key));
    check(v.has_value());
    check(*v == ini::cleanValue(ini::trimBlanks(stored)));
  }
  if (op == 1) {  // one line goes, or nothing changes when there is no such key
    const bool had = ini::findKey(doc, ini::findSection(doc, section), key).has_value();
    check(had ? after->size() < doc.size() : *after == doc);
  }
  if (op == 2 && !ws.empty()) {  // the first section of the name goes, with its lines
    const auto count = [&](std::string_view d) {
      std::size_t n = 0;
      for (const auto& name : ini::sectionNames(d)) n += ini::namesMatch(name, ws);
      return n;
    };
    const std::size_t was = count(doc);
    check(count(*after) == (was == 0 ? 0 : was - 1));
  }
  return 0;
}
