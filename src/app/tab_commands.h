// SPDX-License-Identifier: MIT
#pragma once
// The commands the running tab takes from outside (app/tab_command.h), done through the same
// paths a click takes: the strip's pause-then-slide, the slot's action, the mode button's
// press, the add-link dialog's open. A command is refused, with its reason, wherever a click
// would be: while the tab slides or its height moves, while the add-link dialog is open, while
// a question waits for the user. Each command is done once or not at all.

#include <functional>
#include <string>
#include <string_view>

#include "app/add_link_dialog.h"
#include "app/question_watch.h"
#include "app/tab_command.h"
#include "core/edit_in_progress.h"
#include "core/window.h"
#include "motion/paused_toggle.h"
#include "motion/slide.h"
#include "panel/link_slots.h"
#include "panel/mode_selector.h"
#include "panel/slot_highlight.h"

namespace perchly {

class TabCommands {
 public:
  TabCommands(const EditInProgress& editing, Slide& slide, PausedToggle& toggle, LinkSlots& slots,
              const SlotHighlight& highlight, ModeSelector& modes, AddLinkDialog& addLink,
              const QuestionWatch& questions, std::function<void()> quit);

  // Does the command the line holds; kCommandDone, or why not. May wait while events go on.
  std::string run(std::string_view line);
  // The program ends: every command from now on is refused.
  void end() { ended_ = true; }

 private:
  std::string refusal(const TabCommand& command) const;
  std::string perform(const TabCommand& command);

  const EditInProgress& editing_;
  Slide& slide_;
  PausedToggle& toggle_;
  LinkSlots& slots_;
  const SlotHighlight& highlight_;
  ModeSelector& modes_;
  AddLinkDialog& addLink_;
  const QuestionWatch& questions_;
  std::function<void()> quit_;
  // A command that waits is under way: another one now would act inside it.
  bool running_ = false;
  bool ended_ = false;
};

}  // namespace perchly
