// SPDX-License-Identifier: MIT
#include "links/ini_format.h"

#include <algorithm>
#include <cstring>

#include "links/text_codec.h"
#include "platform/ascii.h"

namespace perchly::links::ini {
namespace {

// ^Z (0x1A) too: old DOS editors end their files with it, and the profile functions trim it
// wherever they trim a space.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

using ascii::equalsFold;

std::string_view cutAtNul(std::string_view s) {
  const auto nul = s.find('\0');
  return nul == std::string_view::npos ? s : s.substr(0, nul);
}

bool hasUtf8Bom(std::string_view doc) { return bomLength(doc) != 0; }

std::string wantedName(std::string_view name) { return std::string(trimBlanks(cutAtNul(name))); }

// The position after which a new line goes: after the section's last line that is not blank.
std::size_t insertionPoint(std::string_view doc, const SectionSpan& span) {
  std::size_t at = span.bodyBegin;
  LineReader reader(doc, span.bodyBegin);
  Line line;
  while (reader.next(line) && line.begin < span.end) {
    if (line.kind != LineKind::Blank) at = line.next;
  }
  return at;
}

// Inserts text (one or more whole lines) at pos, ending the line before it with eol when it has
// none.
std::string insertLines(std::string_view doc, std::size_t pos, std::string_view lines, std::string_view eol) {
  std::string out;
  out.reserve(doc.size() + lines.size() + 2);
  out.append(doc.substr(0, pos));
  if (pos > bomLength(doc) && doc[pos - 1] != '\n' && doc[pos - 1] != '\r') {
    out.append(eol);
  }
  out.append(lines);
  out.append(doc.substr(pos));
  return out;
}

bool readsAsKey(std::string_view lineText, std::string_view key) {
  LineReader reader(lineText);
  Line line;
  return lineText.find_first_of("\r\n") == std::string_view::npos && bomLength(lineText) == 0 &&
         reader.next(line) && line.kind == LineKind::Entry && line.next == lineText.size() &&
         namesMatch(line.name, key);
}

bool readsAsHeader(std::string_view lineText, std::string_view section) {
  LineReader reader(lineText);
  Line line;
  return bomLength(lineText) == 0 && reader.next(line) && line.kind == LineKind::Header &&
         namesMatch(line.name, section);
}

std::string headerLine(std::string_view name) {
  std::string line(1, '[');
  line += name;
  line += ']';
  return line;
}

std::string replaceRange(std::string_view doc, std::size_t from, std::size_t to, std::string_view with) {
  std::string out;
  out.reserve(doc.size() - (to - from) + with.size());
  out.append(doc.substr(0, from));
  out.append(with);
  out.append(doc.substr(to));
  return out;
}

// Removes the whole lines in [from, to). In a file without a byte-order mark, bytes EF BB BF
// brought to its start would read as one and rename the key behind them: then the last line
// break of the range stays, as an empty line.
std::string withoutLines(std::string_view doc, std::size_t from, std::size_t to) {
  if (from != 0 || bomLength(doc) != 0 || bomLength(doc.substr(to)) == 0)
    return replaceRange(doc, from, to, "");
  std::size_t breakAt = to;
  if (breakAt > from && doc[breakAt - 1] == '\n') --breakAt;
  if (breakAt > from && doc[breakAt - 1] == '\r') --breakAt;
  return replaceRange(doc, from, to, doc.substr(breakAt, to - breakAt));
}

}  // namespace

bool LineReader::next(Line& line) {
  if (pos_ == 0) pos_ = bomLength(doc_);
  if (pos_ >= doc_.size()) return false;
  const char* const base = doc_.data();
  const std::size_t size = doc_.size();
  line = Line{};
  line.begin = pos_;
  const auto findFrom = [&](char c, std::size_t from) {
    const void* hit = from < size ? std::memchr(base + from, c, size - from) : nullptr;
    return hit == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(hit) - base);
  };
  if (!primed_ || nextCr_ < pos_) nextCr_ = findFrom('\r', pos_);
  if (!primed_ || nextLf_ < pos_) nextLf_ = findFrom('\n', pos_);
  primed_ = true;
  const std::size_t e = std::min(nextCr_, nextLf_);
  line.end = e;
  line.next = (e < size && base[e] == '\r' && e + 1 < size && base[e + 1] == '\n') ? e + 2
              : (e < size)                                                         ? e + 1
                                                                                   : e;
  pos_ = line.next;

  std::size_t b = line.begin;
  while (b < e && isBlank(base[b])) ++b;
  std::size_t t = e;
  while (t > b && isBlank(base[t - 1])) --t;
  if (b == t) return true;  // blank line

  const std::string_view text(base + b, t - b);
  if (text.front() == '[') {
    const void* close = nullptr;
    for (std::size_t k = text.size(); k > 1; --k) {
      if (text[k - 1] == ']') {
        close = text.data() + (k - 1);
        break;
      }
    }
    if (close != nullptr) {
      const auto len = static_cast<std::size_t>(static_cast<const char*>(close) - text.data());
      line.kind = LineKind::Header;
      line.name = cutAtNul(trimBlanks(text.substr(1, len - 1)));
      return true;
    }
  }
  const void* eq = std::memchr(text.data(), '=', text.size());
  if (eq == nullptr) {
    line.kind = LineKind::Bare;
    line.name = cutAtNul(text);
    line.nameEnd = t;
    return true;
  }
  const auto eqAt = static_cast<std::size_t>(static_cast<const char*>(eq) - text.data());
  line.kind = LineKind::Entry;
  const std::string_view rawName = trimBlanks(text.substr(0, eqAt));
  line.name = cutAtNul(rawName);
  line.nameEnd = static_cast<std::size_t>(rawName.data() - base) + rawName.size();
  if (rawName.empty()) line.nameEnd = b;
  std::size_t v = b + eqAt + 1;
  while (v < t && isBlank(base[v])) ++v;
  line.valueBegin = v;
  line.value = std::string_view(base + v, t - v);
  return true;
}

std::size_t bomLength(std::string_view doc) {
  return (doc.size() >= 3 && doc.substr(0, 3) == "\xEF\xBB\xBF") ? 3 : 0;
}

std::string_view trimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string_view cleanValue(std::string_view raw) {
  std::string_view v = cutAtNul(raw);
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

std::string_view cleanDefault(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && text[e - 1] == ' ') --e;
  return cleanValue(text.substr(0, e));
}

bool namesMatch(std::string_view fileName, std::string_view wanted) {
  if (equalsFold(fileName, wanted)) return true;
  // Otherwise only a name of the file in Windows-1252 can still be the same text.
  if (text::isAscii(wanted) || text::isValidUtf8(fileName)) return false;
  return equalsFold(text::fromFile(fileName), wanted);
}

SectionSpan findSection(std::string_view doc, std::string_view section) {
  const std::string want = wantedName(section);
  SectionSpan span;
  LineReader reader(doc);
  Line line;
  if (want.empty()) {  // the lines before the first header
    span.found = true;
    span.begin = span.bodyBegin = bomLength(doc);
    span.end = doc.size();
    while (reader.next(line)) {
      if (line.kind == LineKind::Header) {
        span.end = line.begin;
        break;
      }
    }
    return span;
  }
  while (reader.next(line)) {
    if (line.kind != LineKind::Header) continue;
    if (span.found) {
      span.end = line.begin;
      return span;
    }
    if (namesMatch(line.name, want)) {
      span.found = true;
      span.begin = line.begin;
      span.bodyBegin = line.next;
      span.end = doc.size();
    }
  }
  return span;
}

std::optional<Line> findKey(std::string_view doc, const SectionSpan& span, std::string_view key) {
  if (!span.found) return std::nullopt;
  const std::string want = wantedName(key);
  LineReader reader(doc, span.bodyBegin);
  Line line;
  while (reader.next(line) && line.begin < span.end) {
    if ((line.kind == LineKind::Entry || line.kind == LineKind::Bare) && namesMatch(line.name, want)) {
      return line;
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> findValue(std::string_view doc, std::string_view section,
                                          std::string_view key) {
  const auto line = findKey(doc, findSection(doc, section), key);
  if (!line || line->kind != LineKind::Entry) return std::nullopt;
  return cleanValue(line->value);
}

std::vector<std::string_view> keyNames(std::string_view doc, std::string_view section) {
  std::vector<std::string_view> names;
  const SectionSpan span = findSection(doc, section);
  if (!span.found) return names;
  LineReader reader(doc, span.bodyBegin);
  Line line;
  while (reader.next(line) && line.begin < span.end) {
    if (line.kind == LineKind::Entry && !line.name.empty() && line.name.front() != ';') {
      names.push_back(line.name);
    }
  }
  return names;
}

std::vector<std::string_view> sectionNames(std::string_view doc) {
  std::vector<std::string_view> names;
  LineReader reader(doc);
  Line line;
  while (reader.next(line)) {
    if (line.kind == LineKind::Header && !line.name.empty()) names.push_back(line.name);
  }
  return names;
}

std::string_view lineEnding(std::string_view doc) {
  const auto at = doc.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (doc[at] == '\n') return "\n";
  return (at + 1 < doc.size() && doc[at + 1] == '\n') ? "\r\n" : "\r";
}

std::string flattenLines(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

namespace {

// withValue, with the line ending and the encoding of the whole file the doc is part of.
std::optional<std::string> withValueIn(std::string_view doc, std::string_view section, std::string_view key,
                                       std::string_view value, std::string_view eol, bool utf8File) {
  const std::string sec = wantedName(flattenLines(section));
  const std::string k = wantedName(flattenLines(key));
  const std::string bytes = text::toFile(flattenLines(value), utf8File);
  const SectionSpan span = findSection(doc, sec);
  const auto existing = findKey(doc, span, k);

  std::string newLine;  // the line as it will read, without its ending
  std::size_t from = 0, to = 0;
  if (existing && existing->kind == LineKind::Entry) {
    newLine = std::string(doc.substr(existing->begin, existing->valueBegin - existing->begin));
    from = existing->valueBegin;
  } else if (existing) {
    newLine = std::string(doc.substr(existing->begin, existing->nameEnd - existing->begin)) + "=";
    from = existing->nameEnd;
  } else {
    newLine = text::toFile(k, utf8File) + "=";
  }
  newLine += bytes;
  // A key holding "=", or a line that starts with "[" and holds a "]", would read back as
  // another key or as a section header: such a write is refused, not made.
  if (!readsAsKey(newLine, k)) return std::nullopt;

  if (existing) {
    to = existing->end;
    return replaceRange(doc, from, to, newLine.substr(from - existing->begin));
  }
  const std::string entry = newLine + std::string(eol);
  if (span.found) return insertLines(doc, insertionPoint(doc, span), entry, eol);
  const std::string header = headerLine(text::toFile(sec, utf8File));
  if (!readsAsHeader(header, sec)) return std::nullopt;
  return insertLines(doc, doc.size(), header + std::string(eol) + entry, eol);
}

}  // namespace

std::optional<std::string> withValue(std::string_view doc, std::string_view section, std::string_view key,
                                     std::string_view value) {
  return withValueIn(doc, section, key, value, lineEnding(doc), hasUtf8Bom(doc));
}

namespace {

// The settings [first, last) of one section made in its text (from its header to the next
// header), as withValueIn one after another makes them, in one reading of its lines: a key that
// is set a second time, the one case where a setting reads what an earlier one wrote, has the
// section read anew.
std::optional<std::string> withSettingsIn(std::string part, const Setting* first, const Setting* last,
                                          std::string_view eol, bool utf8File) {
  struct Keyed {
    Line line;
    std::optional<std::string> text;  // the line as rewritten, without its ending
  };
  while (first != last) {
    std::vector<Keyed> keyed;
    LineReader reader(part);
    Line line;
    reader.next(line);           // the header
    std::size_t at = line.next;  // where new lines go: after the last line that is not blank
    while (reader.next(line)) {
      if (line.kind != LineKind::Blank) at = line.next;
      if (line.kind == LineKind::Entry || line.kind == LineKind::Bare) keyed.push_back({line, {}});
    }
    std::vector<std::string> added;       // new lines, without their endings, in the order they came
    std::vector<std::string> addedNames;  // their names as they read
    bool again = false;
    for (; first != last; ++first) {
      const std::string k = wantedName(flattenLines(first->key));
      const std::string bytes = text::toFile(flattenLines(first->value), utf8File);
      const auto hit = std::find_if(keyed.begin(), keyed.end(),
                                    [&](const Keyed& e) { return namesMatch(e.line.name, k); });
      if ((hit != keyed.end() && hit->text) ||
          (hit == keyed.end() && std::any_of(addedNames.begin(), addedNames.end(),
                                             [&](const std::string& name) { return namesMatch(name, k); }))) {
        again = true;
        break;
      }
      std::string newLine;
      if (hit == keyed.end()) {
        newLine = text::toFile(k, utf8File) + "=";
      } else if (hit->line.kind == LineKind::Entry) {
        newLine = part.substr(hit->line.begin, hit->line.valueBegin - hit->line.begin);
      } else {
        newLine = part.substr(hit->line.begin, hit->line.nameEnd - hit->line.begin) + "=";
      }
      newLine += bytes;
      if (!readsAsKey(newLine, k)) return std::nullopt;
      if (hit == keyed.end()) {
        LineReader one(newLine);
        Line l;
        one.next(l);
        addedNames.emplace_back(l.name);
        added.push_back(std::move(newLine));
      } else {
        hit->text = std::move(newLine);
      }
    }
    std::string out;
    out.reserve(part.size() + 64 * added.size());
    std::size_t copied = 0;
    for (const Keyed& e : keyed) {
      if (!e.text) continue;
      out.append(part, copied, e.line.begin - copied);
      out += *e.text;
      copied = e.line.end;
    }
    out.append(part, copied, at - copied);
    if (!added.empty() && part[at - 1] != '\n' && part[at - 1] != '\r') out += eol;
    for (const std::string& a : added) {
      out += a;
      out += eol;
    }
    out.append(part, at);
    part = std::move(out);
    if (!again) break;
  }
  return part;
}

}  // namespace

std::optional<std::string> withValues(std::string_view doc, const std::vector<Setting>& settings) {
  std::string current(doc);
  const bool utf8File = hasUtf8Bom(doc);
  std::size_t k = 0;
  while (k < settings.size()) {
    const std::string sec = wantedName(flattenLines(settings[k].section));
    std::size_t end = k + 1;
    while (end < settings.size() && wantedName(flattenLines(settings[end].section)) == sec) ++end;
    if (sec.empty()) {  // the nameless section, key by key
      for (; k < end; ++k) {
        auto next = withValue(current, settings[k].section, settings[k].key, settings[k].value);
        if (!next) return std::nullopt;
        current = std::move(*next);
      }
      continue;
    }
    const std::string_view eol = lineEnding(current);
    const SectionSpan span = findSection(current, sec);
    if (!span.found) {  // a new section at the end, its keys in it
      const std::string header = headerLine(text::toFile(sec, utf8File));
      if (!readsAsHeader(header, sec)) return std::nullopt;
      auto part = withSettingsIn(header + std::string(eol), settings.data() + k, settings.data() + end, eol,
                                 utf8File);
      if (!part) return std::nullopt;
      current = insertLines(current, current.size(), *part, eol);
      k = end;
      continue;
    }
    // The section's lines on their own: every edit of a key stays inside them.
    auto part = withSettingsIn(current.substr(span.begin, span.end - span.begin), settings.data() + k,
                               settings.data() + end, eol, utf8File);
    if (!part) return std::nullopt;
    current = replaceRange(current, span.begin, span.end, *part);
    k = end;
  }
  return current;
}

std::string withoutKey(std::string_view doc, std::string_view section, std::string_view key) {
  const auto line = findKey(doc, findSection(doc, section), key);
  if (!line) return std::string(doc);
  return withoutLines(doc, line->begin, line->next);
}

std::string withoutSection(std::string_view doc, std::string_view section) {
  if (wantedName(section).empty()) return std::string(doc);
  const SectionSpan span = findSection(doc, section);
  if (!span.found) return std::string(doc);
  return withoutLines(doc, span.begin, span.end);
}

}  // namespace perchly::links::ini
