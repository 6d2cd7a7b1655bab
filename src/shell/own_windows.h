// SPDX-License-Identifier: MIT
#pragma once
// The program's own top-level windows by their X ids: the tab, the bar, the dialog and any
// question on screen. Every other window is another program's.

#include <QList>
#include <QWindow>

namespace perchly {

QList<WId> ownWindows();
bool isOwnWindow(WId window);

}  // namespace perchly
