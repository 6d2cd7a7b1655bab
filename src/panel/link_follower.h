// SPDX-License-Identifier: MIT
#pragma once
// Links that follow the file on disk: when the link file changes under the program (a sync
// tool, an editor, an import from the command line), the table and the slot labels are read
// again once the file has settled.
//
// Settled means the same bytes at two reads one interval apart with no change noticed in
// between, so a tool that writes the file in place, in pieces, is not caught half way. A read
// that holds fewer links than the slots show must stay the same for longer still: a careless
// tool that truncates the file and pauses before the rest would otherwise empty the slots,
// while a real removal still shows a moment later. Never while the add-link dialog is open:
// what it shows stays what it edits, and the reload follows once it is closed.

#include <string>

#include "core/edit_in_progress.h"
#include "core/options.h"
#include "core/window.h"
#include "links/link_save.h"
#include "panel/link_book.h"
#include "panel/link_slots.h"
#include "platform/ports.h"
#include "platform/timer.h"

namespace perchly {

class LinkFollower {
 public:
  // Time between the last change noticed and a read, and between the reads that must agree;
  // agreeing reads a file that lost links needs before it is shown. A save judges the file
  // settled by the same numbers (links/link_save.h).
  static constexpr int kSettleMs = links::kSettleMs;
  static constexpr int kShrinkReads = links::kShrinkReads;

  LinkFollower(LinkBook& book, LinkSlots& slots, const EditInProgress& editing, const Options& options,
               TimerService& timers, FileWatch& watch);

  // Starts watching the link file; the table is loaded already.
  void start();
  // No more reloads: the program ends.
  void stop() { timer_.setEnabled(false); }

 private:
  void changed();
  void settle();
  void again() { timer_.setEnabled(true); }

  LinkBook& book_;
  LinkSlots& slots_;
  const EditInProgress& editing_;
  const Options& options_;
  FileWatch& watch_;
  Timer timer_;
  bool haveRead_ = false;  // lastRead_ is from this settling
  links::ini::FileBytes lastRead_;
  int agreeing_ = 0;
};

}  // namespace perchly
