// Perchly-Blue: the program.

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <unistd.h>
#include <csignal>

#include "app/perchly.h"
#include "shell/browser_qt.h"
#include "shell/instance_gate.h"
#include "shell/qt_platform.h"
#include "shell/settings_qt.h"
#include "shell/sound_canberra.h"
#include "shell/windows.h"

namespace {

int signalPipe[2] = {-1, -1};

// Bridge until the behaviour takes the SettingsStore port.
class SettingsBridge final : public perchly::SettingsComponent {
 public:
  explicit SettingsBridge(perchly::SettingsStore& store) : store_(store) {}
  std::optional<int> read(std::uint32_t, const std::string&, const std::string& name,
                          std::string& value) override {
    std::optional<std::string> text = store_.read(name);
    if (!text) return 0;
    value = *text;
    return 1;
  }
  std::optional<int> write(std::uint32_t, const std::string&, const std::string& name,
                           const std::string& value) override {
    if (store_.write(name, value)) return 1;
    return std::nullopt;
  }

 private:
  perchly::SettingsStore& store_;
};

void onSignal(int) {
  char c = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}

}  // namespace

int main(int argc, char** argv) {
  perchly::benchMark("phase main");
  // The tab places itself, stays on top and watches the keypad: Wayland allows none of that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Perchly-Blue"));
  QApplication::setQuitOnLastWindowClosed(false);
  perchly::benchMark("phase application");

  perchly::QtEventPlatform events;
  perchly::QtSettingsStore store;
  SettingsBridge settings(store);
  perchly::QtInstanceGate gate;
  perchly::CanberraSound sound;
  perchly::QtBrowser browser;
  perchly::Platform platform{events, events, events, events, events, events, settings, gate, sound, browser};

  perchly::Perchly app(platform, events, QCoreApplication::applicationDirPath().toStdString());
  perchly::Shell shell(app);
  app.onEnd = [] { QCoreApplication::quit(); };
  gate.onRaiseRequest = [&shell] { shell.raiseAll(); };

  // A logoff or a shutdown ends the program without a question.
  QObject::connect(&qapp, &QGuiApplication::commitDataRequest,
                   [&shell](QSessionManager&) { shell.markSessionEnding(); });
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

  perchly::benchMark("phase shell");
  shell.holdWindows(true);
  bool running = app.load();
  perchly::benchMark("phase load");
  if (!running) return 0;
  shell.holdWindows(false);
  perchly::benchMark("phase mapped");
  if (app.ended()) return 0;
  return QApplication::exec();
}
