// SPDX-License-Identifier: MIT
#pragma once
// Real time passing in Qt's event loop, for the tests of adapters that run on Qt's own timers,
// sockets and processes.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <functional>

namespace perchly::test {

// Runs the event loop until `done` holds or `ms` have passed; whether it held.
inline bool spinUntil(const std::function<bool()>& done, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

// Runs the event loop for `ms`.
inline void spinFor(int ms) {
  spinUntil([] { return false; }, ms);
}

}  // namespace perchly::test
