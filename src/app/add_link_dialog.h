// SPDX-License-Identifier: MIT
#pragma once
// The add-link dialog: it edits the name and address of one slot of the current page, checks
// the address, stores both in the link file in one save and shows the new name on the slot. The
// save asks the user before it writes into a file that lost links or over a slot that changed
// on disk since the dialog showed it.

#include <functional>

#include "core/edit_in_progress.h"
#include "core/options.h"
#include "core/web_pages.h"
#include "core/window.h"
#include "motion/tab_strip.h"
#include "panel/link_book.h"
#include "panel/link_slots.h"
#include "platform/ports.h"

namespace perchly {

// The edit is under way while the add-link dialog shows. It reads the dialog's window, not the
// component, since the components it holds still are made before the dialog's.
class DialogEdit final : public EditInProgress {
 public:
  explicit DialogEdit(const Window& dialog) : dialog_(dialog) {}
  bool underWay() const override { return dialog_.visible(); }

 private:
  const Window& dialog_;
};

class AddLinkDialog {
 public:
  AddLinkDialog(Window& dialog, LinkBook& book, LinkSlots& slots, TabStrip& strip, const Options& options,
                Dialogs& dialogs, Pointer& pointer, Screen& screen, const WebPages& web, EventPump& events);

  // Shows the dialog for a slot of the current page, filled with what the slot holds.
  void open(int slot);
  // Shows the dialog for a slot filled with a link dragged onto it instead: nothing is stored
  // until the user's OK, and Cancel leaves the slot's link as it was.
  void openWith(int slot, const DraggedLink& link);
  // Told as the dialog closes, before it is hidden.
  void onClosed(std::function<void()> closed) { closed_ = std::move(closed); }

 private:
  void show(int slot, const std::string& name, const std::string& url);
  void activated();
  void updateOk();
  void ok();
  void cancel();
  void close();
  void gripPress(const MouseArgs& args);
  void gripMove();
  Control& box(ControlId id) { return dialog_.control(id); }

  Window& dialog_;
  LinkBook& book_;
  LinkSlots& slots_;
  TabStrip& strip_;
  const Options& options_;
  Dialogs& dialogs_;
  Pointer& pointer_;
  Screen& screen_;
  EventPump& events_;
  int slot_ = 0;
  links::Link seen_;     // what the slot held when the dialog showed it
  bool saving_ = false;  // a save waits for the file: OK and Cancel wait too
  bool dragging_ = false;
  float grabX_ = 0, grabY_ = 0;  // twips from the dialog's corner to the press
  std::function<void()> closed_;
};

}  // namespace perchly
