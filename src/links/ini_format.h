// SPDX-License-Identifier: MIT
// The INI text format as the Windows profile functions read it, on the file's bytes.
//
// Reading rules (learned from the profile functions themselves):
// - Lines end at CR, LF or CRLF; a UTF-8 byte-order mark at the very start is skipped. (A file
//   with a UTF-16 mark is read as UTF-16, and these rules apply to its text: file_encoding.h.)
// - Blanks (space, tab, VT, FF and ^Z, 0x1A) around a line, a name, "=" and a value do not
//   count; a line of blanks is empty.
// - "[name]" opens a section: the name runs to the last "]" of the line, text after it is
//   ignored. A line starting with "[" without any "]" is not a header.
// - "key=value" splits at the first "="; a line without "=" is a bare key that has no value.
// - A value is cut at its first NUL; one pair of matching quotes (' or ") around it is removed.
// - Names are compared without regard to ASCII letter case.
// - Only the first section of a name counts, and in it only the first line of a key: a bare
//   line shadows a later "key=value" of the same name.
// - Lines before the first header form the section with the empty name.
// - Lines starting with ";" are ordinary keys that the key listing leaves out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace perchly::links::ini {

enum class LineKind { Blank, Header, Entry, Bare };

struct Line {
  std::size_t begin = 0;  // first byte of the line
  std::size_t end = 0;    // end of its text, before the line ending
  std::size_t next = 0;   // first byte of the following line
  LineKind kind = LineKind::Blank;
  std::string_view name;       // header or key name, blanks trimmed, cut at the first NUL
  std::size_t nameEnd = 0;     // Entry and Bare: just after the trimmed name
  std::size_t valueBegin = 0;  // Entry: first byte of the value (after "=" and blanks)
  std::string_view value;      // Entry: the value as written, blanks trimmed
};

class LineReader {
 public:
  explicit LineReader(std::string_view doc, std::size_t from = 0) : doc_(doc), pos_(from) {}
  bool next(Line& line);

 private:
  std::string_view doc_;
  std::size_t pos_;
  // Next CR and LF at or after pos_, kept between lines so that a file of many short lines of
  // one kind of ending is still read in one pass.
  std::size_t nextCr_ = 0, nextLf_ = 0;
  bool primed_ = false;
};

std::size_t bomLength(std::string_view doc);
std::string_view trimBlanks(std::string_view s);
// What a read gives for a stored value: cut at NUL, one pair of matching quotes removed.
std::string_view cleanValue(std::string_view raw);
// What a read gives for a default text: trailing blanks removed, then matching quotes.
std::string_view cleanDefault(std::string_view text);
// A name of the file against a wanted name (UTF-8, already trimmed).
bool namesMatch(std::string_view fileName, std::string_view wanted);

struct SectionSpan {
  bool found = false;
  std::size_t begin = 0;      // header line (or the document's start for the empty name)
  std::size_t bodyBegin = 0;  // first line after the header
  std::size_t end = 0;        // next header or end of document
};
SectionSpan findSection(std::string_view doc, std::string_view section);
// First Entry or Bare line of key in the section's span.
std::optional<Line> findKey(std::string_view doc, const SectionSpan& span, std::string_view key);

// Raw stored value (file bytes, cleaned), or nothing when the section or key is missing.
std::optional<std::string_view> findValue(std::string_view doc, std::string_view section,
                                          std::string_view key);
// Names in file order as the listing functions give them (file bytes).
std::vector<std::string_view> keyNames(std::string_view doc, std::string_view section);
std::vector<std::string_view> sectionNames(std::string_view doc);

// The line ending new lines get: the one of the file's first line, CRLF when it has none.
std::string_view lineEnding(std::string_view doc);

// Edits. Names and value are UTF-8; the result is the whole new document, in which only the
// line concerned differs (or is added or removed). Nothing when the request cannot be written
// without changing the file's structure: a key holding "=", or a line that would start with
// "[" and hold a "]" and so read as a section header.
std::optional<std::string> withValue(std::string_view doc, std::string_view section, std::string_view key,
                                     std::string_view value);
// The settings made in turn, as withValue one after another gives them, but each section is
// looked for once for a run of settings in it: a batch costs about one pass over the document.
// Nothing when any one of them cannot be written.
struct Setting {
  std::string_view section, key, value;
};
std::optional<std::string> withValues(std::string_view doc, const std::vector<Setting>& settings);
// Deletes leave every other key reading as before: where removing a file's first line would
// bring bytes EF BB BF to its start (a mark to every reader), its line break stays.
std::string withoutKey(std::string_view doc, std::string_view section, std::string_view key);
std::string withoutSection(std::string_view doc, std::string_view section);

// Written texts never carry a line break: CR and LF become spaces.
std::string flattenLines(std::string_view s);

}  // namespace perchly::links::ini
