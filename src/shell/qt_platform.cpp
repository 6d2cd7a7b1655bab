#include "shell/qt_platform.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/docking_screen.h"
#include "shell/pixel_grid_qt.h"
#include "shell/prepared_pictures.h"

namespace perchly {

namespace {
// "As often as the loop allows" is once a display frame: nobody sees more.
constexpr int kFrameMs = 16;
}  // namespace

int pictureScale(const Picture& p, qreal devicePixelRatio) {
  return devicePixelRatio > 1.0 && pictureFile2x(p.list, p.index) ? 2 : 1;
}

QString picturePath(const Picture& p, int scale) {
  const char* file = scale == 2 ? pictureFile2x(p.list, p.index) : pictureFile(p.list, p.index);
  return file ? QLatin1String(kPictureResourcePrefix) + QLatin1String(file) : QString();
}

QImage loadPng(const QString& path) {
  // Our pictures are PNGs: asking no image plugin to sniff them spares loading every one of
  // them at start-up.
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  // The forms a painter draws without converting.
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

namespace {

QImage preparedImage(const PreparedPicture& s) {
  return QImage(reinterpret_cast<const uchar*>(s.pixels), s.width, s.height,
                s.width * static_cast<qsizetype>(sizeof(std::uint32_t)),
                s.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

const QImage& cachedImage(const Picture& picture, int scale) {
  // Each picture is decoded once, for the shaping and the drawing alike.
  static QHash<QString, QImage> cache;
  QString path = picturePath(picture, scale);
  auto it = cache.find(path);
  if (it == cache.end()) {
    const PreparedPicture* prepared = preparedPicture(picture, scale);
    QImage image = prepared ? preparedImage(*prepared) : loadPng(path);
    if (scale != 1) image.setDevicePixelRatio(scale);
    it = cache.insert(path, image);
  }
  return *it;
}

QIcon windowIcon() {
  QIcon icon;
  for (const PictureFile& p : kPictures)
    if (isWindowIcon(p)) icon.addPixmap(QPixmap::fromImage(cachedImage({p.list, p.index})));
  return icon;
}

bool benchMarking() {
  static const bool on = qEnvironmentVariableIntValue("PERCHLY_BENCH_PAINT") == 1;
  return on;
}

void benchMark(const char* what) {
  if (!benchMarking()) return;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "%s %.6f\n", what,
               static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9);
  std::fflush(stderr);
}

QtEventPlatform::QtEventPlatform() { clock_.start(); }

QtEventPlatform::~QtEventPlatform() {
  for (auto& e : timers_) delete e.qt;
}

double QtEventPlatform::now() { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

void QtEventPlatform::timerChanged(Timer& timer) {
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

void QtEventPlatform::timerDestroyed(Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  delete it->qt;
  timers_.erase(it);
}

void QtEventPlatform::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool QtEventPlatform::waitFor(double seconds) {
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

void QtEventPlatform::endWaits() {
  ending_ = true;
  for (QEventLoop* loop : waits_) loop->quit();
}

int QtEventPlatform::messageBox(const std::string& text, const std::string& title, int style) {
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(QString::fromStdString(text));
  if ((style & 0x70) == mb::kQuestion) box.setIcon(QMessageBox::Question);
  if ((style & 0x70) == mb::kExclamation) box.setIcon(QMessageBox::Warning);
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  if ((style & 0x0F) == mb::kYesNo) {
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? mb::kYes : mb::kNo;
  }
  box.exec();
  return 1;
}

PointPx QtEventPlatform::cursorPos() {
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

ScreenInfo QtEventPlatform::screen() {
  std::vector<ScreenArea> areas;
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* scr : QGuiApplication::screens()) {
    QRect g = scr->geometry();
    areas.push_back({g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel,
                     g.height() * kTwipsPerPixel, scr == primary});
  }
  return dockingScreen(areas);
}

void QtEventPlatform::watchScreens(std::function<void()> changed) {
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

std::optional<std::span<const RectPx>> QtEventPlatform::preparedOutline(const Picture& picture) {
  if (const PreparedPicture* prepared = preparedPicture(picture)) return prepared->outlineRects();
  return std::nullopt;
}

PixelGrid QtEventPlatform::pixels(const Picture& picture) { return pixelGridOf(cachedImage(picture)); }

}  // namespace perchly
