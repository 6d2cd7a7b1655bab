// A bare frameless window of the tab's size. With PERCHLY_BENCH_PAINT=1 it reports its first
// paint on stderr as "first-paint <CLOCK_MONOTONIC seconds>", as Perchly-Blue does.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

class BareWindow : public QWidget {
 public:
  BareWindow() : QWidget(nullptr, Qt::FramelessWindowHint) {
    const char* flag = std::getenv("PERCHLY_BENCH_PAINT");
    report_ = flag != nullptr && std::strcmp(flag, "1") == 0;
    setFixedSize(207, 302);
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
    }
  }

 private:
  bool report_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.show();
  return QApplication::exec();
}
