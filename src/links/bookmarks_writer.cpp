// SPDX-License-Identifier: MIT
#include "links/bookmarks_writer.h"

#include <array>
#include <string_view>

#include "links/ini_format.h"
#include "platform/texts.h"

namespace perchly::links::bookmarks {
namespace {

// The icons of the nine mode buttons, in their order: an export names its folders in English, a
// report in the user's language.
constexpr std::array<Text, kModes> kPageTitles{
    PERCHLY_TEXT("Bookmarks", "Heart"),
    PERCHLY_TEXT("Bookmarks", "Star"),
    PERCHLY_TEXT("Bookmarks", "Lightning bolt"),
    PERCHLY_TEXT("Bookmarks", "Exclamation mark"),
    PERCHLY_TEXT("Bookmarks", "Dot"),
    PERCHLY_TEXT("Bookmarks", "Cross"),
    PERCHLY_TEXT("Bookmarks", "Flame"),
    PERCHLY_TEXT("Bookmarks", "Double chevron"),
    PERCHLY_TEXT("Bookmarks", "Triangle"),
};
// The folder that holds the pages in an export.
constexpr std::string_view kExportFolder = "Perchly-Blue";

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

}  // namespace

std::string pageTitle(int mode) {
  if (mode < 0 || mode >= kModes) return {};
  return kPageTitles[static_cast<std::size_t>(mode)].source;
}

std::string slotName(int page, int slot) {
  return localized(
      PERCHLY_TEXT("Bookmarks", "page %1 (%2), slot %3"),
      {std::to_string(page + 1),
       page < 0 || page >= kModes ? std::string() : localized(kPageTitles[static_cast<std::size_t>(page)]),
       std::to_string((slot + 1) % kSlots)});
}

ExportText exportText(const LinkTable& table) {
  ExportText result;
  std::string& out = result.html;
  out =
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
        const std::string_view url = ini::trimBlanks(table.urls[m][i]);
        if (url.empty()) continue;  // nothing a browser could open
        const std::string_view name = ini::trimBlanks(table.names[m][i]);
        if (std::string why = whyNotALink(url); !why.empty()) {
          result.left.push_back({{m, i, {std::string(name), std::string(url)}}, why});
          continue;
        }
        out += "            <DT><A HREF=\"";
        appendEscaped(out, url);
        out += "\">";
        appendEscaped(out, name);
        out += "</A>\n";
      }
    }
    out += "        </DL><p>\n";
  }
  out += "    </DL><p>\n</DL><p>\n";
  return result;
}

}  // namespace perchly::links::bookmarks
