// SPDX-License-Identifier: MIT
#include "shell/on_top_flags.h"

#include <QWindow>

#include "shell/x11_window.h"

namespace perchly {

void OnTopFlags::apply() {
  bool on = window_.onTop();
  QWindow* w = widget_.windowHandle();
  if (!w) {
    widget_.setWindowFlag(Qt::WindowStaysOnBottomHint, !on);
    widget_.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    return;
  }
  if (w->flags().testFlag(Qt::WindowStaysOnTopHint) != on) {
    // On the native window, so it is neither re-created, moved nor activated. That rewrites the
    // window's type, which must stay a dock.
    w->setFlag(Qt::WindowStaysOnBottomHint, !on);
    w->setFlag(Qt::WindowStaysOnTopHint, on);
    if (dock_) makeDock(w);
    // The new flags select the window's events anew: the covering notices would stop.
    if (watched_) watchVisibility(widget_.winId());
  }
}

void OnTopFlags::watchCovering() {
  watched_ = true;
  watchVisibility(widget_.winId());
}

}  // namespace perchly
