#pragma once
// The event-loop ports on Qt: clock, timers, event processing and waits, message boxes,
// pointer, screen, and the pixels of the embedded pictures.

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <functional>

#include "app/shaping.h"
#include "core/pictures.h"
#include "platform/ports.h"
#include "platform/timer.h"

class QTimer;
class QEventLoop;

namespace perchly {

QString picturePath(const Picture& picture);
const QPixmap& cachedPixmap(const Picture& picture);
QPixmap loadPng(const QString& path);
// With PERCHLY_BENCH_PAINT=1: prints "<what> <CLOCK_MONOTONIC seconds>" to stderr, for the
// start-up benchmark.
void benchMark(const char* what);

class QtEventPlatform final : public QObject,
                              public Clock,
                              public TimerService,
                              public EventPump,
                              public Dialogs,
                              public Pointer,
                              public Screen,
                              public PictureSource {
 public:
  QtEventPlatform();
  ~QtEventPlatform() override;

  double now() override;
  void timerChanged(Timer& timer) override;
  void timerDestroyed(Timer& timer) override;
  void processEvents() override;
  bool waitFor(double seconds) override;
  void endWaits() override;
  int messageBox(const std::string& text, const std::string& title, int style) override;
  PointPx cursorPos() override;
  ScreenInfo screen() override;
  void watchScreens(std::function<void()> changed) override;
  PixelGrid pixels(const Picture& picture) override;

 private:
  struct Entry {
    QTimer* qt = nullptr;
    bool inHandler = false;
  };
  QElapsedTimer clock_;
  QList<QEventLoop*> waits_;  // the nested waits under way, innermost last
  bool ending_ = false;
  QHash<Timer*, Entry> timers_;
  std::function<void()> screensChanged_;
  bool watchingScreens_ = false;
};

}  // namespace perchly
