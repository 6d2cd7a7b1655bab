// SPDX-License-Identifier: MIT
#pragma once
// A link dragged onto a window, for its drop site: read once as the drag enters, answered at
// every move by the site, and handed to it from the event loop afterwards, since what the
// drag means there may slide the tab.

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QObject>

#include <optional>

#include "core/dragged_link.h"
#include "core/window.h"

namespace perchly {

class LinkDrag {
 public:
  // `context` holds the work that follows each event; it lives as long as this.
  LinkDrag(QObject& context, Window& window) : context_(context), window_(window) {}

  void enter(QDragEnterEvent& e);
  void move(QDragMoveEvent& e);
  void leave(QDragLeaveEvent& e);
  void drop(QDropEvent& e);

 private:
  QObject& context_;
  Window& window_;
  std::optional<DraggedLink> dragged_;  // the link of the drag under way, read at its entry
};

}  // namespace perchly
