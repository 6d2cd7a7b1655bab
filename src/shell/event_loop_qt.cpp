// SPDX-License-Identifier: MIT
#include "shell/event_loop_qt.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>

#include "shell/test_hooks.h"

namespace perchly {

namespace {
// "As often as the loop allows" is once a display frame: nobody sees more.
constexpr int kFrameMs = 16;
}  // namespace

QtEventLoop::QtEventLoop() { clock_.start(); }

QtEventLoop::~QtEventLoop() {
  for (auto& e : timers_) delete e.qt;
}

double QtEventLoop::now() { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

void QtEventLoop::timerChanged(Timer& timer) {
  Entry& e = timers_[&timer];
  if (!e.qt) {
    e.qt = new QTimer(this);
    Timer* t = &timer;
    connect(e.qt, &QTimer::timeout, this, [this, t] {
      auto it = timers_.find(t);
      // A timer never fires inside its own handler.
      if (it == timers_.end() || it->inHandler) return;
      it->inHandler = true;
      if (benchMarking()) benchMark(("tick " + t->name()).c_str());
      t->fire();
      it = timers_.find(t);
      if (it != timers_.end()) it->inHandler = false;
    });
  }
  if (!timer.running()) {
    e.qt->stop();
    return;
  }
  int ms = timer.interval() <= 1 ? kFrameMs : timer.interval();
  // Coarse timers may fire 5 % early: the 15-second retraction would come most of a second soon.
  e.qt->setTimerType(Qt::PreciseTimer);
  e.qt->start(ms);
  if (benchMarking()) benchMark(("start " + timer.name() + " " + std::to_string(ms)).c_str());
}

void QtEventLoop::timerDestroyed(Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  delete it->qt;
  timers_.erase(it);
}

void QtEventLoop::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool QtEventLoop::waitFor(double seconds) {
  // Sleep in a nested loop: events keep flowing and nothing spins.
  const double end = now() + seconds;
  while (!ending_) {
    double left = end - now();
    if (left <= 0) return true;
    QEventLoop loop;
    QTimer::singleShot(std::max(1, static_cast<int>(std::ceil(left * 1000.0))), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    waits_.append(&loop);
    loop.exec();
    waits_.removeOne(&loop);
  }
  return false;
}

void QtEventLoop::endWaits() {
  ending_ = true;
  for (QEventLoop* loop : waits_) loop->quit();
}

}  // namespace perchly
