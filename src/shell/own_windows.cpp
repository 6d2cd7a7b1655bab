// SPDX-License-Identifier: MIT
#include "shell/own_windows.h"

#include <QGuiApplication>

namespace perchly {

QList<WId> ownWindows() {
  QList<WId> ours;
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->handle()) ours.append(w->winId());
  return ours;
}

bool isOwnWindow(WId window) { return ownWindows().contains(window); }

}  // namespace perchly
