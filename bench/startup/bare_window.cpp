// SPDX-License-Identifier: MIT
// The yardstick window: frameless, of the docked tab's size and place, shaped to a rounded
// outline by a mask, kept above and typed as a dock, as the tab is. With PERCHLY_BENCH_PAINT=1
// it reports its first paint on stderr as "first-paint <CLOCK_MONOTONIC seconds>", as
// Perchly-Blue does.
#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The points callgrind dumps its counts at (instructions.py): the first paint, and the end of
// the start when SIGTERM asks the window to go.
extern "C" __attribute__((noinline)) void bench_bare_first_painted() { asm volatile(""); }
extern "C" __attribute__((noinline)) void bench_bare_end() { asm volatile(""); }

// The docked tab: 3105 x 1200 twips, six pixels of it on screen at the right edge.
constexpr int kWidthPx = 207;
constexpr int kHeightPx = 80;
constexpr int kShownPx = 6;
constexpr int kTopPx = 5;
constexpr int kCornerPx = 8;  // the rounded corners of the skin's outline

class BareWindow : public QWidget {
 public:
  BareWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    const char* flag = std::getenv("PERCHLY_BENCH_PAINT");
    report_ = flag != nullptr && std::strcmp(flag, "1") == 0;
    setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    setAttribute(Qt::WA_OpaquePaintEvent);
    int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    setGeometry(screenWidth - kShownPx, kTopPx, kWidthPx, kHeightPx);
    QRegion outline(kCornerPx, 0, kWidthPx - 2 * kCornerPx, kHeightPx);
    outline += QRegion(0, kCornerPx, kWidthPx, kHeightPx - 2 * kCornerPx);
    for (int x : {0, kWidthPx - 2 * kCornerPx})
      for (int y : {0, kHeightPx - 2 * kCornerPx})
        outline += QRegion(x, y, 2 * kCornerPx, 2 * kCornerPx, QRegion::Ellipse);
    setMask(outline);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(32, 57, 97));
    if (report_) {
      report_ = false;
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::fprintf(stderr, "first-paint %.6f\n",
                   static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9);
      std::fflush(stderr);
      bench_bare_first_painted();
    }
  }

 private:
  bool report_ = false;
};

}  // namespace

namespace {
// The same phase mark the program gives, for measure.py's phase table.
void mark(const char* what) {
  const char* flag = std::getenv("PERCHLY_BENCH_PAINT");
  if (flag == nullptr || std::strcmp(flag, "1") != 0) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "%s %.6f\n", what,
               static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9);
}
int signalPipe[2] = {-1, -1};

void onSignal(int) {
  char c = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}
}  // namespace

int main(int argc, char** argv) {
  mark("phase main");
  QApplication app(argc, argv);
  mark("phase application");
  // SIGTERM ends it from the event loop, as it ends the program.
  if (::pipe(signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
      notifier->setEnabled(false);
      bench_bare_end();
      QCoreApplication::quit();
    });
    std::signal(SIGTERM, onSignal);
  }
  BareWindow window;
  mark("phase made");
  window.show();
  mark("phase shown");
  return QApplication::exec();
}
