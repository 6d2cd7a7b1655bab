// Perchly-Blue: the program.

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <unistd.h>

#include "app/perchly.h"
#include "shell/browser_qt.h"
#include "shell/instance_gate.h"
#include "shell/qt_platform.h"
#include "shell/settings_qt.h"
#include "shell/sound_canberra.h"
#include "shell/windows.h"

namespace {

int signalPipe[2] = {-1, -1};

// With PERCHLY_BENCH_PAINT=1 the start prints when each phase ends, for the start-up benchmark.
void mark(const char* phase) {
  static const bool on = qEnvironmentVariableIntValue("PERCHLY_BENCH_PAINT") == 1;
  if (!on) return;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "phase %s %.6f\n", phase,
               static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9);
}

void onSignal(int) {
  char c = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}

}  // namespace

int main(int argc, char** argv) {
  mark("main");
  // The tab places itself, stays on top and watches the keypad: Wayland allows none of that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Perchly-Blue"));
  QApplication::setQuitOnLastWindowClosed(false);
  mark("application");

  perchly::QtEventPlatform events;
  perchly::QtSettingsComponent settings;
  perchly::QtInstanceGate gate;
  perchly::CanberraSound sound;
  perchly::QtBrowser browser;
  perchly::Platform platform{events, events, events, events, events, events, settings, gate, sound, browser};

  perchly::Perchly app(platform, events, QCoreApplication::applicationDirPath().toStdString());
  perchly::Shell shell(app);
  app.onEnd = [] { QCoreApplication::quit(); };
  gate.onRaiseRequest = [&shell] { shell.raiseAll(); };

  // A logoff or a shutdown ends the program without a question.
  QObject::connect(&qapp, &QGuiApplication::commitDataRequest, [&shell](QSessionManager&) { shell.markSessionEnding(); });
  if (::pipe(signalPipe) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &qapp);
    QObject::connect(notifier, &QSocketNotifier::activated, [&app, notifier] {
      char c;
      [[maybe_unused]] ssize_t n = ::read(signalPipe[0], &c, 1);
      notifier->setEnabled(false);
      app.queryUnload(perchly::kCloseBySession);
    });
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
  }

  mark("shell");
  shell.holdWindows(true);
  bool running = app.load();
  mark("load");
  if (!running) return 0;
  shell.holdWindows(false);
  mark("mapped");
  if (app.ended()) return 0;
  return QApplication::exec();
}
