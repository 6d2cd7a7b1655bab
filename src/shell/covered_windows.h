// SPDX-License-Identifier: MIT
#pragma once
// The windows kept on top that another program's window covers are raised again at once, from
// the X server's visibility notices.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QWidget>

#include <utility>
#include <vector>

#include "core/window.h"

namespace perchly {

class CoveredWindows {
 public:
  // `context` holds the look that follows the notices; it lives as long as this.
  explicit CoveredWindows(QObject& context) : context_(context) {}

  // The widget is raised when covered while it is visible and its window is kept on top.
  void keep(QWidget& widget, const Window& window) { kept_.emplace_back(&widget, &window); }
  // Hears a native event; a covering notice is looked into once the events waiting now are
  // handled: the tab's first paint does not wait for the server's answers about every window
  // on the screen, and a burst of notices costs one look.
  void nativeEvent(const QByteArray& eventType, void* message);

 private:
  void raiseCovered();

  QObject& context_;
  std::vector<std::pair<QWidget*, const Window*>> kept_;
  QList<WId> pending_;  // windows told they are covered, not yet looked into
};

}  // namespace perchly
