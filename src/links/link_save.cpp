// SPDX-License-Identifier: MIT
#include "links/link_save.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "links/file_encoding.h"
#include "links/file_jobs.h"
#include "links/ini_format.h"
#include "links/text_codec.h"
#include "platform/texts.h"

namespace perchly::links {
namespace {

// Rounds of reading, judging and locking again before a file that keeps changing is given up.
constexpr int kSaveRounds = 4;

bool usable(const ini::FileBytes& file) {
  return file.status == ini::ReadStatus::Ok || file.status == ini::ReadStatus::Missing;
}

LinkTable tableOf(const ini::FileBytes& file) {
  if (file.status != ini::ReadStatus::Ok) return linkTableOf({});
  return linkTableOf(ini::FileText::decode(file.bytes).text());
}

// The slot holds something the writer did not see and does not write.
bool changedUnderneath(const SlotEdit& edit, const LinkTable& onDisk) {
  const Link there = linkAt(onDisk, edit.mode, edit.slot);
  return !there.empty() && there != edit.seen && there != edit.wanted;
}

std::string withoutNul(std::string s) {
  std::erase(s, '\0');
  return s;
}

std::optional<std::string> applied(std::string_view text, const LinkChange& change) {
  // Every key in one rewrite of the text: an import of thousands of links makes one pass.
  constexpr std::size_t kWords = 5;  // section, two keys, two values
  std::vector<std::string> words;
  words.reserve(change.edits.size() * kWords);  // never moved: the settings point into them
  std::vector<ini::Setting> settings;
  settings.reserve(change.edits.size() * 2);
  for (const SlotEdit& e : change.edits) {
    const std::string slot = std::to_string(e.slot);
    const std::size_t at = words.size();
    words.push_back(std::to_string(e.mode));
    words.push_back("name" + slot);
    words.push_back("url" + slot);
    words.push_back(withoutNul(e.wanted.name));
    words.push_back(withoutNul(e.wanted.url));
    settings.push_back({words[at], words[at + 1], words[at + 3]});
    settings.push_back({words[at], words[at + 2], words[at + 4]});
  }
  std::optional<std::string> out = ini::withValues(text, settings);
  if (out && change.more) return change.more(*out);
  return out;
}

enum class Settling { Settled, Restless, Ended };
struct Settled {
  Settling state = Settling::Settled;
  ini::FileBytes file;  // the settled reading
};

// Reads the file until it agrees with itself, as the link follower judges it.
Settled settle(const std::string& path, int had, const SettleWait& wait) {
  Settled out{Settling::Settled, ini::readFile(path)};
  int agreeing = 0;
  for (int waited = 0; waited < kSettleLimitMs; waited += kSettleMs) {
    if (!wait(kSettleMs)) return {Settling::Ended, {}};
    ini::FileBytes now = ini::readFile(path);
    if (!sameRead(now, out.file)) {
      out.file = std::move(now);
      agreeing = 0;
      continue;
    }
    ++agreeing;
    if (linkCount(tableOf(now)) < had && agreeing < kShrinkReads) continue;
    return out;
  }
  return {Settling::Restless, {}};
}

constexpr Text kKeptChanging =
    PERCHLY_TEXT("LinkSave", "the link file kept changing (another program is writing it)");
constexpr Text kCannotStore = PERCHLY_TEXT("LinkSave", "the change cannot be stored in the link file");
// One text for one link and one for more: the words around the count differ by language.
constexpr Text kNowHoldsOne = PERCHLY_TEXT(
    "LinkSave",
    "the link file now holds %1 link where it held %2 (another program may be writing it), so it was not "
    "written over");
constexpr Text kNowHoldsMore = PERCHLY_TEXT(
    "LinkSave",
    "the link file now holds %1 links where it held %2 (another program may be writing it), so it was not "
    "written over");
constexpr Text kChangedMeanwhile = PERCHLY_TEXT(
    "LinkSave", "page %1, slot %2 changed on disk meanwhile (it holds \"%3\"), so it was not replaced");

}  // namespace

LinkTable linkTableOf(std::string_view doc) {
  const RawLinkSlots raw = scanLinkFile(doc);
  LinkTable table;
  for (int m = 0; m < kModes; ++m)
    for (int i = 0; i < kSlots; ++i) {
      table.names[m][i] = raw.names[m][i] ? text::fromFile(*raw.names[m][i]) : std::string();
      table.urls[m][i] = raw.urls[m][i] ? text::fromFile(*raw.urls[m][i]) : std::string();
    }
  table.loaded = true;
  return table;
}

bool sleepFor(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return true;
}

bool sameRead(const ini::FileBytes& a, const ini::FileBytes& b) {
  return a.status == b.status && a.bytes == b.bytes;
}

Link linkAt(const LinkTable& table, int mode, int slot) {
  if (!table.loaded || mode < 0 || mode >= kModes || slot < 0 || slot >= kSlots) return {};
  const auto m = static_cast<std::size_t>(mode);
  const auto i = static_cast<std::size_t>(slot);
  return {table.names[m][i], table.urls[m][i]};
}

bool RefusingQuestions::writeIntoSmaller(int had, int has) {
  why_ = localized(has == 1 ? kNowHoldsOne : kNowHoldsMore, {std::to_string(has), std::to_string(had)});
  return false;
}

bool RefusingQuestions::replaceChanged(const SlotEdit& edit, const Link& onDisk) {
  why_ = localized(kChangedMeanwhile,
                   {std::to_string(edit.mode + 1), std::to_string((edit.slot + 1) % kSlots), onDisk.name});
  return false;
}

SaveResult saveLinks(const std::string& path, const LinkTable* loaded, const SavePlan& plan,
                     SaveQuestions& questions, const SettleWait& wait) {
  int had = loaded && loaded->loaded ? linkCount(*loaded) : 0;
  if (!loaded) {
    // Nothing loaded before: the first reading is what the file held. A file written within the
    // settle interval may be in the middle of a rewrite, so it is read again one interval later
    // before the save; a quiet one is not being rewritten, and is saved into at once.
    had = linkCount(tableOf(ini::readFile(path)));
    if (files::changedWithin(path, kSettleMs) && !wait(kSettleMs)) return {SaveOutcome::Ended, {}};
  }
  std::optional<ini::FileBytes> approved;  // the reading the questions were answered for
  for (int round = 0; round < kSaveRounds; ++round) {
    {
      ini::FileEdit edit(path);
      const ini::FileBytes& read = edit.file();
      if (!usable(read)) return {SaveOutcome::Failed, ini::whyNotSaved(read.status, path)};
      if (std::string why = ini::whyNotWritable(path); !why.empty()) return {SaveOutcome::Failed, why};
      const LinkTable onDisk = tableOf(read);
      const LinkChange change = plan(onDisk);
      const bool conflict = std::any_of(change.edits.begin(), change.edits.end(),
                                        [&](const SlotEdit& e) { return changedUnderneath(e, onDisk); });
      const bool asked = approved && sameRead(*approved, read);
      if (asked || (linkCount(onDisk) >= had && !conflict)) {
        const ini::FileText doc = ini::FileText::decode(read.bytes);
        const std::optional<std::string> text = applied(doc.text(), change);
        if (!text) return {SaveOutcome::Failed, localized(kCannotStore)};
        const bool same = read.status == ini::ReadStatus::Ok ? *text == doc.text() : text->empty();
        if (same) return {SaveOutcome::Saved, {}};
        if (!edit.save(doc.encode(*text))) return {SaveOutcome::Failed, ini::whyNotSaved(read.status, path)};
        return {SaveOutcome::Saved, {}};
      }
    }
    // The lock is let go: the wait and the questions hold up no other save.
    Settled settled = settle(path, had, wait);
    if (settled.state == Settling::Ended) return {SaveOutcome::Ended, {}};
    if (settled.state == Settling::Restless) return {SaveOutcome::Failed, localized(kKeptChanging)};
    if (!usable(settled.file)) return {SaveOutcome::Failed, ini::whyNotSaved(settled.file.status, path)};
    const LinkTable onDisk = tableOf(settled.file);
    if (const int has = linkCount(onDisk); has < had && !questions.writeIntoSmaller(had, has))
      return {SaveOutcome::Refused, {}};
    for (const SlotEdit& e : plan(onDisk).edits) {
      if (changedUnderneath(e, onDisk) && !questions.replaceChanged(e, linkAt(onDisk, e.mode, e.slot)))
        return {SaveOutcome::Refused, {}};
    }
    approved = std::move(settled.file);
  }
  return {SaveOutcome::Failed, localized(kKeptChanging)};
}

}  // namespace perchly::links
