// SPDX-License-Identifier: MIT
// The one rule for every save of the link file: the add-link dialog, a drop, the bookmarks
// import and the perchly-ini tool all save through saveLinks.
//
// - One save holds the whole change: both keys of every slot it writes, in one atomic
//   replacement of the file, made under the file's lock from a reading taken under that lock.
// - The reading is compared with what the writer last loaded. A file that now holds fewer links
//   (truncated, half-written, emptied by a tool that pauses) is not written over: the save waits
//   for it to settle as the link follower does (the same bytes at reads kSettleMs apart,
//   kShrinkReads of them for a file that lost links), and if it is still smaller the writer's
//   questions decide.
// - A slot that holds a link on disk other than the one the writer saw (and other than the one
//   it writes) is not replaced unless the questions say so; an emptied slot loses nothing.
// - Waits and questions happen with the lock let go; the save then locks again and goes ahead
//   only if the file is still the one the questions were answered for.
// A writer with nobody to ask (a command) refuses where an interactive one would ask.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "links/ini_storage.h"
#include "links/link_list.h"

namespace perchly::links {

// Time between two reads that must agree for the link file to count as settled.
inline constexpr int kSettleMs = 300;
// Agreeing reads a file that lost links needs before it counts as settled (about two seconds).
inline constexpr int kShrinkReads = 6;
// The longest a save waits for the file to settle before it gives up.
inline constexpr int kSettleLimitMs = 5000;

// The table as the file's text holds it (a missing key is empty).
LinkTable linkTableOf(std::string_view doc);

// Two readings of a file agree: the same status and the same bytes.
bool sameRead(const ini::FileBytes& a, const ini::FileBytes& b);

struct Link {
  std::string name, url;
  bool empty() const { return name.empty() && url.empty(); }
  friend bool operator==(const Link&, const Link&) = default;
};

Link linkAt(const LinkTable& table, int mode, int slot);

struct SlotEdit {
  int mode = 0, slot = 0;
  Link seen;    // what the writer last saw in the slot
  Link wanted;  // what the save puts there
};

// What one save changes: whole slots, and for the tool any other edit of the text.
struct LinkChange {
  std::vector<SlotEdit> edits;
  // The text after the slots are written, to the text after this edit; nothing: it cannot be made.
  std::function<std::optional<std::string>(std::string_view text)> more;
};

// The change, planned on the table as the file holds it when the save goes ahead (an import
// picks the empty slots there). Called again whenever the save reads the file anew.
using SavePlan = std::function<LinkChange(const LinkTable& onDisk)>;

// How a save decides when the file is not what the writer last loaded.
class SaveQuestions {
 public:
  virtual ~SaveQuestions() = default;
  // The file holds `has` links where it held `had`, and stayed so while it settled. True: write
  // the change into the file as it is now.
  virtual bool writeIntoSmaller(int had, int has) = 0;
  // The slot holds onDisk, not what the writer saw. True: replace it with edit.wanted.
  virtual bool replaceChanged(const SlotEdit& edit, const Link& onDisk) = 0;
};

// For a save with nobody to ask: refuses each time, and says why.
class RefusingQuestions : public SaveQuestions {
 public:
  bool writeIntoSmaller(int had, int has) override;
  bool replaceChanged(const SlotEdit& edit, const Link& onDisk) override;
  const std::string& why() const { return why_; }

 private:
  std::string why_;
};

// Waits ms milliseconds without stopping the program; false when it ends meanwhile.
using SettleWait = std::function<bool(int ms)>;
// The wait of a command, which has no events to serve meanwhile: it sleeps.
bool sleepFor(int ms);

enum class SaveOutcome {
  Saved,    // the change is on disk (or there was nothing to change)
  Refused,  // the questions said no: nothing written
  Failed,   // the file could not be written, or kept changing; nothing written
  Ended,    // the program ends during a wait: nothing written
};
struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Failed;
  std::string why;  // for Failed: in a few words for the user
};

// Saves the planned change into the link file at path. loaded: the table the writer last loaded
// from the file; null for a writer that loaded nothing before (a command), which then compares
// with its own first reading: taken one settle interval before the save when the file was
// written within that interval, else just before it.
SaveResult saveLinks(const std::string& path, const LinkTable* loaded, const SavePlan& plan,
                     SaveQuestions& questions, const SettleWait& wait);

}  // namespace perchly::links
