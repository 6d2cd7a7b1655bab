// SPDX-License-Identifier: MIT
#pragma once
// The order the windows come on screen in: none before the start has placed them, so nothing
// flashes elsewhere; the tab first, since its strip is what the user waits for; the rest after
// its first paint, or half a second, whichever comes first; the icon once they are up; and the
// start's last step after the bar's first paint, or half a second more.

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace perchly {

// A window as the mapping sees it.
class MappedWindow {
 public:
  virtual bool mapped() const = 0;
  // Puts the window on screen where the behaviour placed it, with its final flags, watched
  // for being covered or not yet.
  virtual void map(bool watchCovering) = 0;
  virtual void watchCovering() = 0;

 protected:
  ~MappedWindow() = default;
};

class WindowMapping {
 public:
  // `tab` also owns the timers. `windowsShown` is the start's last step.
  WindowMapping(QObject& owner, MappedWindow& tab, std::function<void()> windowsShown)
      : owner_(owner), tab_(tab), windowsShown_(std::move(windowsShown)) {}

  // A window mapped after the tab.
  void follow(MappedWindow& window) { rest_.push_back(&window); }
  // While held, no window is mapped nor shown; let go, the tab is mapped at once.
  void hold(bool hold);
  bool held() const { return hold_; }
  // Maps a window that comes later, when it is first shown.
  void map(MappedWindow& window);
  // Work for right after the tab's first paint.
  void afterFirstPaint(std::function<void()> work) { afterFirstPaint_ = std::move(work); }
  void tabPainted();
  void barPainted();

 private:
  void mapTheRest();
  void showIcon();

  // The windows after the tab, and then the start's last step, follow the tab's first paint and
  // the bar's, or this long, whichever comes first.
  static constexpr int kRestWaitMs = 500;

  QObject& owner_;
  MappedWindow& tab_;
  std::function<void()> windowsShown_;
  std::vector<MappedWindow*> rest_;
  std::function<void()> afterFirstPaint_;
  QTimer* startFinisher_ = nullptr;  // owned by the owner
  bool hold_ = false;
  bool tabPainted_ = false;
  bool barPainted_ = false;
  bool iconShown_ = false;
};

}  // namespace perchly
