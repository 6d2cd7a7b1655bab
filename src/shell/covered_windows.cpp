// SPDX-License-Identifier: MIT
#include "shell/covered_windows.h"

#include <QTimer>

#include "shell/own_windows.h"
#include "shell/x11_window.h"

namespace perchly {

void CoveredWindows::nativeEvent(const QByteArray& eventType, void* message) {
  WId covered = coveredWindow(eventType, message);
  if (covered == 0) return;
  if (!pending_.contains(covered)) pending_.append(covered);
  if (pending_.size() == 1) QTimer::singleShot(0, &context_, [this] { raiseCovered(); });
}

void CoveredWindows::raiseCovered() {
  const QList<WId> covered = std::exchange(pending_, {});
  // Our own windows overlap each other (the bar lies on the tab's foot, a question lies on the
  // dialog): only another program's window counts.
  const QList<WId> ours = ownWindows();
  for (WId window : covered)
    for (auto [widget, kept] : kept_)
      if (widget->windowHandle() && widget->winId() == window && widget->isVisible() && kept->onTop() &&
          coveredByOthers(window, ours))
        widget->raise();
}

}  // namespace perchly
