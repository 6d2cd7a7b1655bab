// SPDX-License-Identifier: MIT
#include "shell/screen_qt.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <vector>

#include "platform/docking_screen.h"

namespace perchly {

PointPx QtScreen::cursorPos() {
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

ScreenInfo QtScreen::screen() {
  std::vector<ScreenArea> areas;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* scr : QGuiApplication::screens()) {
    QRect g = scr->geometry();
    areas.push_back({g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel,
                     g.height() * kTwipsPerPixel, scr == primary});
  }
  return dockingScreen(areas);
}

void QtScreen::watchScreens(std::function<void()> changed) {
  screensChanged_ = std::move(changed);
  if (watchingScreens_) return;
  watchingScreens_ = true;
  // Told at once, inside Qt's own handling of the news: a timer that ran in between would see
  // the new screens before the behaviour had followed them (the on-top keeper would dock the tab
  // at the new edge, and the follower then move it once more). RandR may give a new
  // arrangement in several steps; each step is a whole arrangement, and is followed.
  auto tell = [this] {
    if (screensChanged_) screensChanged_();
  };
  auto watch = [this, tell](QScreen* scr) { connect(scr, &QScreen::geometryChanged, this, tell); };
  for (QScreen* scr : QGuiApplication::screens()) watch(scr);
  auto* app = qGuiApp;
  connect(app, &QGuiApplication::screenAdded, this, [watch, tell](QScreen* scr) {
    watch(scr);
    tell();
  });
  connect(app, &QGuiApplication::screenRemoved, this, tell);
  connect(app, &QGuiApplication::primaryScreenChanged, this, tell);
}

}  // namespace perchly
