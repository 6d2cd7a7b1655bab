#include "links/bookmarks_html.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "links/file_jobs.h"
#include "links/fileencoding.h"
#include "links/iniformat.h"
#include "links/inistorage.h"
#include "links/link_save.h"
#include "links/textcodec.h"
#include "platform/ascii.h"
#include "platform/web_address.h"

namespace perchly::links::bookmarks {
namespace {

// The icons of the nine mode buttons, in their order.
constexpr std::array<const char*, kModes> kPageTitles{
    "Heart", "Star",  "Lightning bolt", "Exclamation mark", "Dot",
    "Cross", "Flame", "Double chevron", "Triangle",
};
// The folder that holds the pages in an export.
constexpr std::string_view kExportFolder = "Perchly-Blue";
// The root's title when the file names none.
constexpr std::string_view kLooseLinks = "Bookmarks";
// The replacement character for a character reference that names no character.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
// Longest entity we look for a ";" after: "&#x10FFFF;" and the named ones are shorter.
constexpr std::size_t kLongestEntity = 10;

using ascii::lower;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool containsFold(std::string_view s, std::string_view needle) {
  for (std::size_t i = 0; i + needle.size() <= s.size(); ++i)
    if (ascii::startsWithFold(s.substr(i), needle)) return true;
  return false;
}

std::optional<char32_t> namedEntity(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, char32_t>, 6> kNamed{{
      {"amp", U'&'},
      {"lt", U'<'},
      {"gt", U'>'},
      {"quot", U'"'},
      {"apos", U'\''},
      {"nbsp", U' '},
  }};
  for (const auto& [n, c] : kNamed)
    if (n == name) return c;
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

// Text of the file as UTF-8 with its character references replaced, every run of blanks and
// control characters one space, trimmed.
std::string plainText(std::string_view raw) {
  const std::string utf8 = text::fromFile(raw);
  std::string decoded;
  decoded.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '&') {
      // Looked for only as far as an entity can reach: a text of nothing but "&" stays linear.
      const std::size_t semi = std::string_view(utf8).substr(i + 1, kLongestEntity).find(';');
      if (semi != std::string_view::npos) {
        const std::string_view name = std::string_view(utf8).substr(i + 1, semi);
        const auto c =
            !name.empty() && name.front() == '#' ? numericEntity(name.substr(1)) : namedEntity(name);
        if (c) {
          text::appendUtf8(decoded, *c);
          i += semi + 1;
          continue;
        }
      }
    }
    decoded += utf8[i];
  }
  std::string out;
  out.reserve(decoded.size());
  bool blank = false;
  for (char c : decoded) {
    if (isSpace(c) || (static_cast<unsigned char>(c) < 0x20)) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Cut to at most max bytes without splitting a character.
std::string cutText(std::string s, std::size_t max) {
  if (s.size() <= max) return s;
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  s.resize(end);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  std::string href;  // raw, of an <a>
};

// Reads the tag that starts at html[pos] ('<'); pos ends after its '>'.
Tag readTag(std::string_view html, std::size_t& pos) {
  Tag tag;
  std::size_t i = pos + 1;
  if (i < html.size() && html[i] == '/') {
    tag.closing = true;
    ++i;
  }
  while (i < html.size() && (std::isalnum(static_cast<unsigned char>(html[i])) != 0))
    tag.name += lower(html[i++]);
  // Attributes: name, and maybe "=" and a value, quoted or not; a quoted value may hold ">".
  while (i < html.size() && html[i] != '>') {
    if (isSpace(html[i]) || html[i] == '/') {
      ++i;
      continue;
    }
    std::string attr;
    while (i < html.size() && !isSpace(html[i]) && html[i] != '=' && html[i] != '>') attr += lower(html[i++]);
    while (i < html.size() && isSpace(html[i])) ++i;
    if (i >= html.size() || html[i] != '=') continue;
    ++i;
    while (i < html.size() && isSpace(html[i])) ++i;
    std::string_view value;
    if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
      const char quote = html[i++];
      const std::size_t end = html.find(quote, i);
      const std::size_t stop = end == std::string_view::npos ? html.size() : end;
      value = html.substr(i, stop - i);
      i = end == std::string_view::npos ? html.size() : end + 1;
    } else {
      const std::size_t from = i;
      while (i < html.size() && !isSpace(html[i]) && html[i] != '>') ++i;
      value = html.substr(from, i - from);
    }
    if (attr == "href" && tag.href.empty()) tag.href = std::string(value);
  }
  pos = i < html.size() ? i + 1 : html.size();
  return tag;
}

// Tags inside a title that do not end it.
bool isInline(std::string_view name) {
  return name == "b" || name == "i" || name == "em" || name == "strong" || name == "span" || name == "u" ||
         name == "font" || name == "wbr";
}

struct Folder {
  std::string title;
  std::vector<Bookmark> links;
  bool holdsFolders = false;
};

std::string cleanAddress(std::string_view raw) {
  std::string out;
  // Browsers drop tabs and line breaks anywhere in an address, and blanks around it.
  for (char c : plainText(raw))
    if (c != '\t' && c != '\n' && c != '\r') out += c;
  return out;
}

}  // namespace

std::string pageTitle(int mode) {
  if (mode < 0 || mode >= kModes) return {};
  return kPageTitles[static_cast<std::size_t>(mode)];
}

Parsed parse(std::string_view html) {
  Parsed out;
  const bool marked = containsFold(html, "<!doctype netscape-bookmark-file");
  std::vector<Folder> folders(1);     // [0]: outside every folder
  std::vector<std::size_t> open{0};   // the folders whose lists are open, innermost last
  std::optional<std::size_t> titled;  // a folder whose heading came, waiting for its list
  bool sawList = false;
  enum class Collect { None, RootTitle, FolderTitle, LinkTitle };
  Collect collect = Collect::None;
  std::string raw, href;
  std::size_t links = 0;

  const auto finish = [&] {
    if (collect == Collect::None) return;
    std::string text = plainText(raw);
    if (collect == Collect::RootTitle && folders[0].title.empty())
      folders[0].title = cutText(text, kMaxTitleBytes);
    if (collect == Collect::FolderTitle && titled)
      folders[*titled].title = cutText(std::move(text), kMaxTitleBytes);
    if (collect == Collect::LinkTitle) {
      std::string address = cleanAddress(href);
      if (text.empty()) text = address;
      folders[open.back()].links.push_back({cutText(std::move(text), kMaxTitleBytes), std::move(address)});
      ++links;
    }
    collect = Collect::None;
    raw.clear();
  };

  std::size_t pos = 0;
  while (pos < html.size()) {
    const std::size_t lt = html.find('<', pos);
    const std::size_t textEnd = lt == std::string_view::npos ? html.size() : lt;
    if (collect != Collect::None) raw.append(html.substr(pos, textEnd - pos));
    if (lt == std::string_view::npos) break;
    pos = lt;
    if (html.substr(pos).starts_with("<!--")) {
      const std::size_t end = html.find("-->", pos + 4);
      pos = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    if (pos + 1 < html.size() && (html[pos + 1] == '!' || html[pos + 1] == '?')) {
      const std::size_t end = html.find('>', pos);
      pos = end == std::string_view::npos ? html.size() : end + 1;
      continue;
    }
    const bool isTag = pos + 1 < html.size() &&
                       (std::isalpha(static_cast<unsigned char>(html[pos + 1])) != 0 || html[pos + 1] == '/');
    if (!isTag) {  // a lone "<" is text
      if (collect != Collect::None) raw += '<';
      ++pos;
      continue;
    }
    const Tag tag = readTag(html, pos);
    if (isInline(tag.name)) continue;
    finish();
    if (links > kMaxLinks || folders.size() > kMaxFolders) {
      out.problem = "it holds more than " + std::to_string(kMaxLinks) + " links or " +
                    std::to_string(kMaxFolders) + " folders";
      return out;
    }
    if (tag.name == "dl") {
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
        out.problem = "its folders are nested more than " + std::to_string(kMaxNesting) + " deep";
        return out;
      }
      continue;
    }
    if (tag.closing) continue;
    if (tag.name == "h3") {
      folders[open.back()].holdsFolders = true;
      folders.push_back({});
      titled = folders.size() - 1;
      collect = Collect::FolderTitle;
    } else if (tag.name == "a") {
      titled.reset();
      href = tag.href;
      collect = Collect::LinkTitle;
    } else if (tag.name == "h1") {
      collect = Collect::RootTitle;
    }
  }
  finish();

  if (!marked && !sawList) {
    out.problem = "it is not a bookmarks file (no <!DOCTYPE NETSCAPE-Bookmark-file-1> and no folder list)";
    return out;
  }
  if (folders[0].title.empty()) folders[0].title = kLooseLinks;
  if (!folders[0].links.empty()) out.groups.push_back({folders[0].title, std::move(folders[0].links)});
  for (std::size_t f = 1; f < folders.size(); ++f) {
    Folder& folder = folders[f];
    if (folder.links.empty() && folder.holdsFolders) continue;  // a shelf of folders
    out.groups.push_back({std::move(folder.title), std::move(folder.links)});
  }
  return out;
}

namespace {

void appendEscaped(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

bool blankText(std::string_view s) { return ini::trimBlanks(s).empty(); }

// Why the read under a save's lock cannot go on to a save.
std::string whyNotRead(const ini::FileBytes& file, const std::string& path) {
  switch (file.status) {
    case ini::ReadStatus::Ok:
    case ini::ReadStatus::Missing:
      return {};
    case ini::ReadStatus::TooBig:
    case ini::ReadStatus::Busy:
      return ini::problemText(file.status, path);
    case ini::ReadStatus::Failed:
      break;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path + " is not a regular file";
  return path + " cannot be read";
}

std::string slotText(const Placed& p) {
  // Slots by their key: 1..9, then 0.
  return "page " + std::to_string(p.page + 1) + " (" + pageTitle(p.page) + "), slot " +
         std::to_string((p.slot + 1) % kSlots);
}

}  // namespace

std::string exportText(const LinkTable& table) {
  std::string out =
      "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
      "<!-- This is an automatically generated file.\n"
      "     It will be read and overwritten.\n"
      "     DO NOT EDIT! -->\n"
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
      "<TITLE>Bookmarks</TITLE>\n"
      "<H1>Bookmarks</H1>\n"
      "<DL><p>\n"
      "    <DT><H3>";
  appendEscaped(out, kExportFolder);
  out += "</H3>\n    <DL><p>\n";
  for (int m = 0; m < kModes; ++m) {
    out += "        <DT><H3>";
    appendEscaped(out, pageTitle(m));
    out += "</H3>\n        <DL><p>\n";
    if (table.loaded) {
      for (int i = 0; i < kSlots; ++i) {
        const std::string& url = table.urls[m][i];
        if (blankText(url)) continue;  // nothing a browser could open
        out += "            <DT><A HREF=\"";
        appendEscaped(out, ini::trimBlanks(url));
        out += "\">";
        appendEscaped(out, ini::trimBlanks(table.names[m][i]));
        out += "</A>\n";
      }
    }
    out += "        </DL><p>\n";
  }
  out += "    </DL><p>\n</DL><p>\n";
  return out;
}

ImportReport plan(const std::vector<Group>& groups, const LinkTable& table) {
  ImportReport report;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Group& group = groups[g];
    if (g >= static_cast<std::size_t>(kModes)) {
      report.skipped.push_back({group.title, {}, "more than nine folders, and there are nine pages"});
      continue;
    }
    const int page = static_cast<int>(g);
    const auto p = static_cast<std::size_t>(page);
    std::vector<int> free;
    std::vector<std::string> there;
    for (int i = 0; i < kSlots; ++i) {
      const bool empty = !table.loaded || (blankText(table.names[p][i]) && blankText(table.urls[p][i]));
      if (empty) free.push_back(i);
      if (table.loaded && !blankText(table.urls[p][i])) there.emplace_back(ini::trimBlanks(table.urls[p][i]));
    }
    std::size_t next = 0;
    int candidates = 0;
    for (const Bookmark& link : group.links) {
      std::string why;
      if (!isWebAddress(link.address)) {
        why = "not a web address";
      } else if (link.address.size() > kMaxAddressBytes) {
        why = "address longer than " + std::to_string(kMaxAddressBytes) + " bytes";
      } else if (std::find(there.begin(), there.end(), link.address) != there.end()) {
        why = "already on the page";
      } else if (candidates++ >= kSlots) {
        why = "past the first ten links of its folder";
      } else if (next >= free.size()) {
        why = "page full";
      }
      if (!why.empty()) {
        report.skipped.push_back({group.title, link, why});
        continue;
      }
      report.placed.push_back({page, free[next++], link});
      there.push_back(link.address);
    }
  }
  return report;
}

std::string ImportReport::text() const {
  std::string out;
  if (!problem.empty()) out += "Nothing imported: " + problem + ".\n";
  if (problem.empty() && placed.empty()) out += "Nothing imported: no link found a place.\n";
  if (written)
    out += "Imported " + std::to_string(placed.size()) + (placed.size() == 1 ? " link:\n" : " links:\n");
  if (written)
    for (const Placed& p : placed)
      out += "  " + slotText(p) + ": " + p.link.title + " <" + p.link.address + ">\n";
  if (!skipped.empty()) out += "Skipped " + std::to_string(skipped.size()) + ":\n";
  for (const Skipped& s : skipped) {
    out += "  " + s.group;
    if (!s.link.address.empty() || !s.link.title.empty())
      out += ": " + s.link.title + " <" + s.link.address + ">";
    out += ": " + s.why + "\n";
  }
  return out;
}

FileRead readBookmarksFile(const std::string& path) {
  FileRead out;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    out.problem = path + " cannot be found";
    return out;
  }
  // Never opened unless regular: opening a FIFO or a device could hang or act on it.
  if (!S_ISREG(st.st_mode)) {
    out.problem = path + " is not a regular file";
    return out;
  }
  const std::string tooBig = path + " is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
    out.problem = tooBig;
    return out;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat held {};
  if (fd < 0 || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
    if (fd >= 0) ::close(fd);
    out.problem = path + " cannot be read";
    return out;
  }
  std::string bytes;
  const files::BoundedRead got = files::readBounded(fd, kMaxFileBytes, bytes);
  ::close(fd);
  const bool failed = got == files::BoundedRead::Failed;
  if (failed) {
    out.problem = path + " cannot be read";
  } else if (got == files::BoundedRead::TooBig) {
    out.problem = tooBig;
  } else {
    // A UTF-16 export (some old browsers) becomes UTF-8; any other file is used as it is.
    ini::FileText decoded = ini::FileText::decode(std::move(bytes));
    out.text = decoded.text();
    if (out.text.find('\0') != std::string::npos) {
      out.problem = path + " is binary, not a bookmarks file";
      out.text.clear();
    }
  }
  return out;
}

ImportReport importFile(const std::string& bookmarksPath, const std::string& linkPath,
                        const std::function<bool(int ms)>& wait) {
  ImportReport report;
  const FileRead read = readBookmarksFile(bookmarksPath);
  if (!read.problem.empty()) {
    report.problem = read.problem;
    return report;
  }
  Parsed parsed = parse(read.text);
  if (!parsed.problem.empty()) {
    report.problem = bookmarksPath + ": " + parsed.problem;
    return report;
  }
  if (std::string why = ini::whyNotWritable(linkPath); !why.empty()) {
    report.problem = "the link file cannot be written: " + why;
    return report;
  }
  // One save by the link file's rule; the plan is made on what the file holds under its lock.
  const auto placeLinks = [&](const LinkTable& onDisk) {
    const ImportReport planned = plan(parsed.groups, onDisk);
    report.placed = planned.placed;
    report.skipped = planned.skipped;
    LinkChange change;
    for (const Placed& p : report.placed)
      change.edits.push_back(
          {p.page, p.slot, linkAt(onDisk, p.page, p.slot), {p.link.title, p.link.address}});
    return change;
  };
  RefusingQuestions nobodyToAsk;
  const SaveResult saved = saveLinks(linkPath, nullptr, placeLinks, nobodyToAsk, wait);
  if (saved.outcome == SaveOutcome::Refused) {
    report.problem = "the link file was not written: " + nobodyToAsk.why();
    return report;
  }
  if (saved.outcome != SaveOutcome::Saved) {
    report.problem = "the link file was not written: " + saved.why;
    return report;
  }
  report.written = !report.placed.empty();
  return report;
}

ExportResult exportFile(const std::string& linkPath, const std::string& bookmarksPath) {
  ExportResult result;
  const ini::FileBytes links = ini::readFile(linkPath);
  if (links.status != ini::ReadStatus::Ok && links.status != ini::ReadStatus::Missing) {
    result.problem = "the link file cannot be used: " + whyNotRead(links, linkPath);
    return result;
  }
  const LinkTable table = linkTableOf(ini::FileText::decode(links.bytes).text());
  if (std::string why = ini::whyNotWritable(bookmarksPath); !why.empty()) {
    result.problem = why;
    return result;
  }
  ini::FileEdit edit(bookmarksPath);
  if (std::string why = whyNotRead(edit.file(), bookmarksPath); !why.empty()) {
    result.problem = why;
    return result;
  }
  if (!edit.save(exportText(table))) {
    std::string why = ini::whyNotWritable(bookmarksPath);
    result.problem = why.empty() ? bookmarksPath + ": the disk did not take the write" : why;
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace perchly::links::bookmarks
