// SPDX-License-Identifier: MIT
#include "links/bookmarks_jobs.h"

#include <algorithm>
#include <iterator>

#include "links/bookmarks_files.h"
#include "links/file_encoding.h"
#include "links/ini_format.h"
#include "links/ini_storage.h"
#include "links/link_save.h"
#include "links/text_codec.h"
#include "platform/texts.h"

namespace perchly::links::bookmarks {
namespace {

bool blankText(std::string_view s) { return ini::trimBlanks(s).empty(); }

void appendLink(std::string& out, const Bookmark& link) {
  out += shown(link.title);
  out += " <";
  out += shown(link.address);
  out += '>';
}

}  // namespace

ImportReport plan(const std::vector<Group>& groups, const LinkTable& table) {
  ImportReport report;
  // Each reason in the user's language once, not once for each of thousands of links.
  const std::string onThePage = localized(PERCHLY_TEXT("Bookmarks", "already on the page"));
  const std::string pastTen = localized(PERCHLY_TEXT("Bookmarks", "past the first ten links of its folder"));
  const std::string pageFull = localized(PERCHLY_TEXT("Bookmarks", "page full"));
  const std::string noPage =
      localized(PERCHLY_TEXT("Bookmarks", "more than nine folders, and there are nine pages"));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Group& group = groups[g];
    if (g >= static_cast<std::size_t>(kModes)) {
      report.skipped.push_back({group.title, {}, noPage});
      continue;
    }
    const int page = static_cast<int>(g);
    const auto p = static_cast<std::size_t>(page);
    std::vector<int> free;
    std::vector<std::string_view> there;
    for (int i = 0; i < kSlots; ++i) {
      const bool empty = !table.loaded || (blankText(table.names[p][i]) && blankText(table.urls[p][i]));
      if (empty) free.push_back(i);
      if (table.loaded && !blankText(table.urls[p][i])) there.push_back(ini::trimBlanks(table.urls[p][i]));
    }
    std::size_t next = 0;
    int candidates = 0;
    for (const Bookmark& link : group.links) {
      std::string why = whyNotALink(link.address);
      if (!why.empty()) {
      } else if (std::find(there.begin(), there.end(), link.address) != there.end()) {
        why = onThePage;
      } else if (candidates++ >= kSlots) {
        why = pastTen;
      } else if (next >= free.size()) {
        why = pageFull;
      }
      if (!why.empty()) {
        report.skipped.push_back({group.title, link, std::move(why)});
        continue;
      }
      report.placed.push_back({page, free[next++], link});
      there.push_back(report.placed.back().link.address);
    }
  }
  return report;
}

std::string ImportReport::text() const {
  std::string out;
  if (!problem.empty())
    out += localized(PERCHLY_TEXT("Bookmarks", "Nothing imported: %1."), {shown(problem)}) + "\n";
  if (problem.empty() && placed.empty())
    out += localized(PERCHLY_TEXT("Bookmarks", "Nothing imported: no link found a place.")) + "\n";
  if (written) {
    out += (placed.size() == 1 ? localized(PERCHLY_TEXT("Bookmarks", "Imported 1 link:"))
                               : localized(PERCHLY_TEXT("Bookmarks", "Imported %1 links:"),
                                           {std::to_string(placed.size())})) +
           "\n";
    for (const Placed& p : placed) {
      out += "  " + slotName(p.page, p.slot) + ": ";
      appendLink(out, p.link);
      out += '\n';
    }
  }
  if (!skipped.empty())
    out += localized(PERCHLY_TEXT("Bookmarks", "Skipped %1:"), {std::to_string(skipped.size())}) + "\n";
  for (const Skipped& s : skipped) {
    out += "  ";
    out += shown(s.group);
    if (!s.link.address.empty() || !s.link.title.empty()) {
      out += ": ";
      appendLink(out, s.link);
    }
    out += ": ";
    out += s.why;
    out += '\n';
  }
  return out;
}

ImportReport importFile(const std::string& bookmarksPath, const std::string& linkPath,
                        const SettleWait& wait) {
  ImportReport report;
  const FileRead read = readBookmarksFile(bookmarksPath);
  if (!read.problem.empty()) {
    report.problem = read.problem;
    return report;
  }
  // Only nine groups can take a page: the links of the others are never decoded.
  Parsed parsed = parse(read.text, static_cast<std::size_t>(kModes));
  if (!parsed.problem.empty()) {
    report.problem = bookmarksPath + ": " + parsed.problem;
    return report;
  }
  if (std::string why = ini::whyNotWritable(linkPath); !why.empty()) {
    report.problem = localized(PERCHLY_TEXT("Bookmarks", "the link file cannot be written: %1"), {why});
    return report;
  }
  // One save by the link file's rule; the plan is made on what the file holds under its lock.
  const auto placeLinks = [&](const LinkTable& onDisk) {
    ImportReport planned = plan(parsed.groups, onDisk);
    report.placed = std::move(planned.placed);
    report.skipped = std::move(planned.skipped);
    LinkChange change;
    change.edits.reserve(report.placed.size());
    for (const Placed& p : report.placed)
      change.edits.push_back(
          {p.page, p.slot, linkAt(onDisk, p.page, p.slot), {p.link.title, p.link.address}});
    return change;
  };
  RefusingQuestions nobodyToAsk;
  const SaveResult saved = saveLinks(linkPath, nullptr, placeLinks, nobodyToAsk, wait);
  std::copy(parsed.cutOff.begin(), parsed.cutOff.end(), std::back_inserter(report.skipped));
  if (saved.outcome == SaveOutcome::Refused) {
    report.problem =
        localized(PERCHLY_TEXT("Bookmarks", "the link file was not written: %1"), {nobodyToAsk.why()});
    return report;
  }
  if (saved.outcome != SaveOutcome::Saved) {
    report.problem = localized(PERCHLY_TEXT("Bookmarks", "the link file was not written: %1"), {saved.why});
    return report;
  }
  report.written = !report.placed.empty();
  return report;
}

std::string ExportResult::text() const {
  if (left.empty()) return {};
  std::string out =
      localized(PERCHLY_TEXT("Bookmarks", "Left out %1:"), {std::to_string(left.size())}) + "\n";
  for (const auto& [slot, why] : left) {
    out += "  " + slotName(slot.page, slot.slot) + ": ";
    appendLink(out, slot.link);
    out += ": " + why + "\n";
  }
  return out;
}

ExportResult exportFile(const std::string& linkPath, const std::string& bookmarksPath) {
  ExportResult result;
  const ini::FileBytes links = ini::readFile(linkPath);
  if (std::string why = whyNotRead(links, linkPath); !why.empty()) {
    result.problem = localized(PERCHLY_TEXT("Bookmarks", "the link file cannot be used: %1"), {why});
    return result;
  }
  ExportText exported = exportText(linkTableOf(ini::FileText::decode(links.bytes).text()));
  if (std::string why = ini::whyNotWritable(bookmarksPath); !why.empty()) {
    result.problem = why;
    return result;
  }
  ini::FileEdit edit(bookmarksPath);
  if (std::string why = whyNotRead(edit.file(), bookmarksPath); !why.empty()) {
    result.problem = why;
    return result;
  }
  if (!edit.save(exported.html)) {
    result.problem = ini::whyNotSaved(edit.file().status, bookmarksPath);
    return result;
  }
  result.left = std::move(exported.left);
  result.written = true;
  return result;
}

}  // namespace perchly::links::bookmarks
