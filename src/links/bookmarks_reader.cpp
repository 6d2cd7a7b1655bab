// SPDX-License-Identifier: MIT
#include "links/bookmarks_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "links/text_codec.h"
#include "platform/ascii.h"
#include "platform/texts.h"
#include "platform/web_address.h"

namespace perchly::links::bookmarks {
namespace {

// The root's title when the file names none.
constexpr std::string_view kLooseLinks = "Bookmarks";
constexpr Text kCutOff = PERCHLY_TEXT("Bookmarks", "cut off by the end of the file");
// The replacement character for a character reference that names no character.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
// Longest entity we look for a ";" after: "&#x10FFFF;" and the named ones are shorter.
constexpr std::size_t kLongestEntity = 10;
// UTF-8 of U+0080..U+009F, the C1 controls: this lead byte and a second byte up to 0x9F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1Last = 0x9F;

using ascii::equalsFold;
using ascii::lower;

// Byte classes, looked up once per byte of the file.
constexpr std::array<bool, 256> byteSet(std::string_view members) {
  std::array<bool, 256> set{};
  for (const char c : members) set[static_cast<unsigned char>(c)] = true;
  return set;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr std::array<bool, 256> kAlnum =
    byteSet("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");

bool isAlnum(char c) { return kAlnum[static_cast<unsigned char>(c)]; }

bool isC1At(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]) == kC1Lead && i + 1 < s.size() &&
         static_cast<unsigned char>(s[i + 1]) <= kC1Last && static_cast<unsigned char>(s[i + 1]) >= 0x80;
}

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= kC1Last); }

// A short name (up to seven bytes) as one number, behind a marker byte, so that a name is matched
// by one comparison per candidate; a longer name gives 0, which no candidate is.
constexpr std::uint64_t packed(std::string_view name, bool fold) {
  if (name.size() >= sizeof(std::uint64_t)) return 0;
  std::uint64_t value = 1;
  for (const char c : name) value = (value << 8) | static_cast<unsigned char>(fold ? lower(c) : c);
  return value;
}

std::optional<char32_t> namedEntity(std::string_view name) {
  static constexpr std::array<std::pair<std::uint64_t, char32_t>, 6> kNamed{{
      {packed("amp", false), U'&'},
      {packed("lt", false), U'<'},
      {packed("gt", false), U'>'},
      {packed("quot", false), U'"'},
      {packed("apos", false), U'\''},
      {packed("nbsp", false), U' '},
  }};
  const std::uint64_t key = packed(name, false);
  for (const auto& [n, c] : kNamed)
    if (n == key) return c;
  return std::nullopt;
}

std::optional<char32_t> numericEntity(std::string_view digits) {
  int base = 10;
  if (!digits.empty() && lower(digits.front()) == 'x') {
    base = 16;
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const char l = lower(c);
    int d = -1;
    if (l >= '0' && l <= '9') d = l - '0';
    if (base == 16 && l >= 'a' && l <= 'f') d = l - 'a' + 10;
    if (d < 0) return std::nullopt;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    if (value > kLastCodePoint) return kReplacement;
  }
  if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return kReplacement;
  return static_cast<char32_t>(value);
}

// The character reference at s[i] ('&'): its character and length, or nothing when it is none.
std::optional<char32_t> entityAt(std::string_view s, std::size_t i, std::size_t& length) {
  // Looked for only as far as an entity can reach: a text of nothing but "&" stays linear.
  const std::size_t last = std::min(s.size(), i + 1 + kLongestEntity);
  std::size_t semi = i + 1;
  while (semi < last && s[semi] != ';') ++semi;
  if (semi == last) return std::nullopt;
  const std::string_view name = s.substr(i + 1, semi - i - 1);
  const auto c = !name.empty() && name.front() == '#' ? numericEntity(name.substr(1)) : namedEntity(name);
  if (c) length = semi - i + 1;
  return c;
}

// Whether s is all ASCII, a word at a time: most of a bookmarks file is.
bool asciiOnly(std::string_view s) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + sizeof any <= s.size(); i += sizeof any) {
    std::uint64_t word = 0;
    std::memcpy(&word, s.data() + i, sizeof word);
    any |= word;
  }
  for (; i < s.size(); ++i) any |= static_cast<unsigned char>(s[i]);
  return (any & kHighBits) == 0;
}

// The bytes at which a title's plain run stops: a reference, a blank or a control character, or
// the lead byte of a C1 control.
constexpr std::array<bool, 256> kTitleStops = [] {
  std::array<bool, 256> stops{};
  for (std::size_t b = 0; b <= 0x20; ++b) stops[b] = true;
  stops['&'] = stops[0x7F] = stops[kC1Lead] = true;
  return stops;
}();

// The raw text as UTF-8 (converted when it is not all ASCII), for the decoders below.
std::string_view asText(std::string_view raw, std::string& converted) {
  if (asciiOnly(raw)) return raw;
  converted = text::fromFile(raw);
  return converted;
}

// A title into out: its character references replaced, every run of blanks one space, trimmed,
// its control characters gone.
void appendTitle(std::string_view raw, std::string& out) {
  std::string converted;
  const std::string_view s = asText(raw, converted);
  bool blank = false;  // a blank waits to be written before the next character
  const auto blankFirst = [&] {
    if (blank && !out.empty()) out += ' ';
    blank = false;
  };
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t run = i;
    while (i < s.size() && !kTitleStops[static_cast<unsigned char>(s[i])]) ++i;
    if (i > run) {
      blankFirst();
      out.append(s.substr(run, i - run));
    }
    if (i == s.size()) break;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == '&') {
      std::size_t length = 1;
      const auto ch = entityAt(s, i, length);
      if (!ch) {  // a lone "&" is text
        blankFirst();
        out += '&';
      } else if (*ch < 0x80 && isSpace(static_cast<char>(*ch))) {
        blank = true;
      } else if (!isControl(*ch)) {
        blankFirst();
        text::appendUtf8(out, *ch);
      }
      i += length;
    } else if (b == kC1Lead && !isC1At(s, i)) {
      blankFirst();
      out += s[i++];
    } else {  // a blank folds into the next one, a control character goes
      if (isSpace(s[i])) blank = true;
      i += b == kC1Lead ? 2 : 1;
    }
  }
}

// An address: its character references replaced, the blanks around it removed.
std::string addressText(std::string_view raw) {
  std::string converted;
  const std::string_view s = asText(raw, converted);
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0;;) {
    const std::size_t amp = s.find('&', i);
    out.append(s.substr(i, (amp == std::string_view::npos ? s.size() : amp) - i));
    if (amp == std::string_view::npos) break;
    std::size_t length = 1;
    if (const auto ch = entityAt(s, amp, length)) {
      text::appendUtf8(out, *ch);
    } else {
      out += '&';
    }
    i = amp + length;
  }
  std::size_t from = 0, to = out.size();
  while (from < to && isSpace(out[from])) ++from;
  while (to > from && isSpace(out[to - 1])) --to;
  out.erase(to);
  out.erase(0, from);
  return out;
}

// Cut to at most max bytes without splitting a character.
std::string cutText(std::string_view s, std::size_t max) {
  if (s.size() <= max) return std::string(s);
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s = s.substr(0, end);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

enum class TagKind { Other, Inline, A, Dl, H1, H3 };

TagKind kindOf(std::string_view name) {
  switch (packed(name, true)) {
    case packed("a", true):
      return TagKind::A;
    case packed("dl", true):
      return TagKind::Dl;
    case packed("h1", true):
      return TagKind::H1;
    case packed("h3", true):
      return TagKind::H3;
    // Tags inside a title that do not end it.
    case packed("b", true):
    case packed("i", true):
    case packed("em", true):
    case packed("strong", true):
    case packed("span", true):
    case packed("u", true):
    case packed("font", true):
    case packed("wbr", true):
      return TagKind::Inline;
    default:
      return TagKind::Other;
  }
}

struct Tag {
  TagKind kind = TagKind::Other;
  bool closing = false;
  bool cut = false;       // the file ends inside it
  std::string_view href;  // raw, of an <a>
};

// Reads the tag that starts at html[pos] ('<'); pos ends after its '>'.
Tag readTag(std::string_view html, std::size_t& pos) {
  Tag tag;
  const std::size_t n = html.size();
  std::size_t i = pos + 1;
  if (i < n && html[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const std::size_t nameFrom = i;
  while (i < n && isAlnum(html[i])) ++i;
  tag.kind = kindOf(html.substr(nameFrom, i - nameFrom));
  bool hrefSeen = false;
  // Attributes: name, and maybe "=" and a value, quoted or not; a quoted value may hold ">".
  while (i < n && html[i] != '>') {
    if (isSpace(html[i]) || html[i] == '/') {
      ++i;
      continue;
    }
    const std::size_t attrFrom = i;
    while (i < n && !isSpace(html[i]) && html[i] != '=' && html[i] != '>') ++i;
    const std::string_view attr = html.substr(attrFrom, i - attrFrom);
    while (i < n && isSpace(html[i])) ++i;
    if (i >= n || html[i] != '=') continue;
    ++i;
    while (i < n && isSpace(html[i])) ++i;
    std::string_view value;
    if (i < n && (html[i] == '"' || html[i] == '\'')) {
      const char quote = html[i++];
      const std::size_t end = html.find(quote, i);
      const std::size_t stop = end == std::string_view::npos ? n : end;
      value = html.substr(i, stop - i);
      i = end == std::string_view::npos ? n : end + 1;
    } else {
      const std::size_t from = i;
      while (i < n && !isSpace(html[i]) && html[i] != '>') ++i;
      value = html.substr(from, i - from);
    }
    if (!hrefSeen && equalsFold(attr, "href")) {
      tag.href = value;
      hrefSeen = true;
    }
  }
  tag.cut = i >= n;
  pos = tag.cut ? n : i + 1;
  return tag;
}

// A link as the file holds it, decoded only when its group is read in full.
struct RawLink {
  std::string_view href;
  std::size_t titleFrom = 0, titleSize = 0;  // its title's raw text in the parse's store
};

struct Folder {
  std::string title;
  std::vector<RawLink> links;
  bool holdsFolders = false;
};

// A title's text, decoded in scratch, whose room is kept from one title to the next.
std::string_view decodedTitle(std::string_view raw, std::string& scratch) {
  scratch.clear();
  appendTitle(raw, scratch);
  return scratch;
}

// A link as the file gives it: its title (maybe empty) and its address.
Bookmark linkOf(std::string_view rawTitle, std::string_view href, std::string& scratch) {
  return {cutText(decodedTitle(rawTitle, scratch), kMaxTitleBytes), addressText(href)};
}

}  // namespace

std::string whyNotALink(std::string_view address) {
  for (const char c : address)
    if (c == '\n' || c == '\r') return localized(PERCHLY_TEXT("Bookmarks", "address holds a line break"));
  for (std::size_t i = 0; i < address.size(); ++i) {
    const auto b = static_cast<unsigned char>(address[i]);
    if (b < 0x20 || b == 0x7F || isC1At(address, i))
      return localized(PERCHLY_TEXT("Bookmarks", "address holds a control character"));
  }
  if (!isWebAddress(address)) return localized(PERCHLY_TEXT("Bookmarks", "not a web address"));
  if (address.size() > kMaxAddressBytes)
    return localized(PERCHLY_TEXT("Bookmarks", "address longer than %1 bytes"),
                     {std::to_string(kMaxAddressBytes)});
  return {};
}

std::string shown(std::string_view text) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const auto escape = [&](unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (isC1At(text, i)) {
      escape(static_cast<unsigned char>(text[++i]));
    } else if (b < 0x20 || b == 0x7F) {
      escape(b);
    } else {
      out += text[i];
    }
  }
  return out;
}

Parsed parse(std::string_view html, std::size_t groupsInFull) {
  Parsed out;
  bool marked = false;                // the bookmark file's doctype was seen
  std::vector<Folder> folders(1);     // [0]: outside every folder
  std::vector<std::size_t> open{0};   // the folders whose lists are open, innermost last
  std::optional<std::size_t> titled;  // a folder whose heading came, waiting for its list
  bool parentHeldFolders = false;     // what the titled folder's parent held before it came
  bool sawList = false;
  enum class Collect { None, RootTitle, FolderTitle, LinkTitle };
  Collect collect = Collect::None;
  // The raw text of every link's title, one after another, and of the title being collected.
  std::string store;
  std::size_t titleFrom = 0;
  std::string scratch;  // a title being decoded; its room is kept from one title to the next
  std::string_view href;
  std::size_t links = 0;
  // What the file's end cut off, with the folder it was in; named once the root's title is known.
  std::vector<std::pair<std::size_t, Skipped>> cut;

  // Ends the title being collected; cut when the file ended inside it.
  const auto finish = [&](bool ended) {
    if (collect == Collect::None) return;
    const std::string_view raw = std::string_view(store).substr(titleFrom);
    if (collect == Collect::LinkTitle && !ended) {
      folders[open.back()].links.push_back({href, titleFrom, raw.size()});
      ++links;
      collect = Collect::None;
      return;
    }
    if (collect == Collect::LinkTitle) {
      cut.push_back({open.back(), {{}, linkOf(raw, href, scratch), localized(kCutOff)}});
    } else {
      std::string text = cutText(decodedTitle(raw, scratch), kMaxTitleBytes);
      if (collect == Collect::RootTitle && folders[0].title.empty() && !ended) {
        folders[0].title = std::move(text);
      } else if (collect == Collect::FolderTitle && titled) {
        if (ended) {  // a heading the file ends in names no folder
          out.cutOff.push_back({std::move(text), {}, localized(kCutOff)});
          folders.pop_back();
          folders[open.back()].holdsFolders = parentHeldFolders;
          titled.reset();
        } else {
          folders[*titled].title = std::move(text);
        }
      }
    }
    collect = Collect::None;
    store.resize(titleFrom);
  };

  std::size_t pos = 0;
  while (pos < html.size()) {
    const std::size_t lt = html.find('<', pos);
    const std::size_t textEnd = lt == std::string_view::npos ? html.size() : lt;
    if (collect != Collect::None) store.append(html.substr(pos, textEnd - pos));
    if (lt == std::string_view::npos) break;
    pos = lt;
    const std::string_view rest = html.substr(pos);
    if (rest.starts_with("<!--")) {
      const std::size_t end = html.find("-->", pos + 4);
      pos = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
      if (ascii::startsWithFold(rest, "<!doctype netscape-bookmark-file")) marked = true;
      const std::size_t end = html.find('>', pos);
      pos = end == std::string_view::npos ? html.size() : end + 1;
      continue;
    }
    const char next = rest.size() > 1 ? lower(rest[1]) : '\0';
    const bool isTag = (next >= 'a' && next <= 'z') || next == '/';
    if (!isTag) {  // a lone "<" is text
      if (collect != Collect::None) store += '<';
      ++pos;
      continue;
    }
    const Tag tag = readTag(html, pos);
    if (tag.cut) {
      // Whatever the file ends in is cut off: the title being collected, and a link whose
      // address may be cut.
      finish(true);
      if (tag.kind == TagKind::A && !tag.closing)
        cut.push_back({open.back(), {{}, {{}, addressText(tag.href)}, localized(kCutOff)}});
      break;
    }
    if (tag.kind == TagKind::Inline) continue;
    finish(false);
    if (links > kMaxLinks || folders.size() > kMaxFolders) {
      out.problem = localized(PERCHLY_TEXT("Bookmarks", "it holds more than %1 links or %2 folders"),
                              {std::to_string(kMaxLinks), std::to_string(kMaxFolders)});
      return out;
    }
    if (tag.kind == TagKind::Dl) {
      if (tag.closing) {
        if (open.size() > 1) open.pop_back();
        continue;
      }
      sawList = true;
      // A list right after a folder's heading holds that folder; any other list goes on with
      // the folder it is in.
      open.push_back(titled ? *titled : open.back());
      titled.reset();
      if (static_cast<int>(open.size()) - 1 > kMaxNesting) {
        out.problem = localized(PERCHLY_TEXT("Bookmarks", "its folders are nested more than %1 deep"),
                                {std::to_string(kMaxNesting)});
        return out;
      }
      continue;
    }
    if (tag.closing) continue;
    titleFrom = store.size();
    if (tag.kind == TagKind::H3) {
      parentHeldFolders = folders[open.back()].holdsFolders;
      folders[open.back()].holdsFolders = true;
      folders.push_back({});
      titled = folders.size() - 1;
      collect = Collect::FolderTitle;
    } else if (tag.kind == TagKind::A) {
      titled.reset();
      href = tag.href;
      collect = Collect::LinkTitle;
    } else if (tag.kind == TagKind::H1) {
      collect = Collect::RootTitle;
    }
  }
  finish(true);  // a title still open here is one the file ends in

  if (!marked && !sawList) {
    out.problem = localized(PERCHLY_TEXT(
        "Bookmarks",
        "it is not a bookmarks file (no <!DOCTYPE NETSCAPE-Bookmark-file-1> and no folder list)"));
    return out;
  }
  if (folders[0].title.empty()) folders[0].title = kLooseLinks;
  for (auto& [folder, skipped] : cut) {
    skipped.group = folders[folder].title;
    out.cutOff.push_back(std::move(skipped));
  }
  const auto addGroup = [&](Folder& folder) {
    Group group{std::move(folder.title), {}};
    if (out.groups.size() < groupsInFull) {
      group.links.reserve(folder.links.size());
      for (const RawLink& raw : folder.links) {
        Bookmark link =
            linkOf(std::string_view(store).substr(raw.titleFrom, raw.titleSize), raw.href, scratch);
        if (link.title.empty()) link.title = cutText(link.address, kMaxTitleBytes);
        group.links.push_back(std::move(link));
      }
    }
    out.groups.push_back(std::move(group));
  };
  if (!folders[0].links.empty()) addGroup(folders[0]);
  for (std::size_t f = 1; f < folders.size(); ++f) {
    Folder& folder = folders[f];
    if (folder.links.empty() && folder.holdsFolders) continue;  // a shelf of folders
    addGroup(folder);
  }
  return out;
}

}  // namespace perchly::links::bookmarks
