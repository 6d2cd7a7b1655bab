// SPDX-License-Identifier: MIT
#include "shell/window_mapping.h"

#include <QGuiApplication>

#include "shell/pictures_qt.h"
#include "shell/test_hooks.h"
#include "shell/x11_window.h"

namespace perchly {

void WindowMapping::hold(bool hold) {
  hold_ = hold;
  if (hold) return;
  map(tab_);
  QTimer::singleShot(kRestWaitMs, &owner_, [this] {
    mapTheRest();
    showIcon();
  });
}

void WindowMapping::map(MappedWindow& window) {
  // The tab is watched from its first paint on (the watch asks the server first); the others
  // are mapped after it.
  window.map(&window != &tab_ || tabPainted_);
}

void WindowMapping::mapTheRest() {
  for (MappedWindow* other : rest_)
    if (!other->mapped()) map(*other);
}

void WindowMapping::barPainted() {
  // The bar is on screen: the start's last step need not wait longer.
  barPainted_ = true;
  if (startFinisher_ && startFinisher_->isActive()) startFinisher_->start(0);
}

void WindowMapping::tabPainted() {
  benchMark("first-paint");
  // What the tab's first showing need not wait for comes right after it.
  QTimer::singleShot(0, &owner_, [this] {
    tab_.watchCovering();
    mapTheRest();
    watchActiveWindow();
    if (afterFirstPaint_) afterFirstPaint_();
    showIcon();
    // The first start's save (a locked, synced rewrite) waits until the bar and the icon are
    // shown too: nothing on screen waits for the disk.
    startFinisher_ = new QTimer(&owner_);
    startFinisher_->setSingleShot(true);
    QObject::connect(startFinisher_, &QTimer::timeout, &owner_, [this] {
      windowsShown_();
      benchMark("start-done");
    });
    startFinisher_->start(barPainted_ ? 0 : kRestWaitMs);
  });
  tabPainted_ = true;
}

void WindowMapping::showIcon() {
  // Every window of the program shows its icon, in the sizes a window manager asks for, once
  // the windows are up: nobody waits for the icon.
  if (iconShown_) return;
  iconShown_ = true;
  QGuiApplication::setWindowIcon(windowIcon());
}

}  // namespace perchly
