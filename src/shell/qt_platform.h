#pragma once
// The event-loop ports on Qt: clock, timers, event processing and waits, message boxes,
// pointer, screen, and the pixels of the embedded pictures.

#include <QElapsedTimer>
#include <QHash>
#include <QIcon>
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

// The scale of the drawing to show on a screen of this device pixel ratio: 2 above 1, where
// the picture is drawn at 2x too, else 1.
int pictureScale(const Picture& picture, qreal devicePixelRatio);
QString picturePath(const Picture& picture, int scale = 1);
// The picture at that scale, its device pixel ratio set to the scale: drawn, it covers the
// picture's size in logical pixels at either scale. A skin prepared at build time is taken as
// it is, without a copy; any other picture is decoded once.
const QImage& cachedImage(const Picture& picture, int scale = 1);
// The program's icon in the sizes a window carries, from the pixels prepared at build time: no
// image plugin is opened and no PNG decoded for it.
QIcon windowIcon();
// Premultiplied ARGB32 where the picture has an alpha channel, RGB32 where it has none.
QImage loadPng(const QString& path);
// With PERCHLY_BENCH_PAINT=1: prints "<what> <CLOCK_MONOTONIC seconds>" to stderr, for the
// benchmarks: the phases of the start, the tab's paints, and each timer's start ("start <name>
// <ms>") and tick ("tick <name>").
bool benchMarking();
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
  std::optional<std::span<const RectPx>> preparedOutline(const Picture& picture) override;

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
