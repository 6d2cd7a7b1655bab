// SPDX-License-Identifier: MIT
#pragma once
// The event loop's ports on Qt: the clock, the timers, event processing and waits.

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>

#include "platform/ports.h"
#include "platform/timer.h"

class QTimer;
class QEventLoop;

namespace perchly {

class QtEventLoop final : public QObject, public Clock, public TimerService, public EventPump {
 public:
  QtEventLoop();
  ~QtEventLoop() override;

  double now() override;
  void timerChanged(Timer& timer) override;
  void timerDestroyed(Timer& timer) override;
  void processEvents() override;
  bool waitFor(double seconds) override;
  void endWaits() override;

 private:
  struct Entry {
    QTimer* qt = nullptr;
    bool inHandler = false;
  };
  QElapsedTimer clock_;
  QList<QEventLoop*> waits_;  // the nested waits under way, innermost last
  bool ending_ = false;
  QHash<Timer*, Entry> timers_;
};

}  // namespace perchly
