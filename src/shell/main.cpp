// SPDX-License-Identifier: MIT
// Perchly-Blue: the program.

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "app/key_chord.h"
#include "app/program.h"
#include "shell/browser_qt.h"
#include "shell/command_line.h"
#include "shell/dialogs_qt.h"
#include "shell/display_guard.h"
#include "shell/event_loop_qt.h"
#include "shell/file_watch_qt.h"
#include "shell/global_keys.h"
#include "shell/heap_trim.h"
#include "shell/instance_gate.h"
#include "shell/keypad_x11.h"
#include "shell/language.h"
#include "shell/pictures_qt.h"
#include "shell/screen_qt.h"
#include "shell/session_bus_check.h"
#include "shell/settings_qt.h"
#include "shell/sound_canberra.h"
#include "shell/test_hooks.h"
#include "shell/web_fetch_helper.h"
#include "shell/windows.h"

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int) {
  char c = 1;
  [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &c, 1);
}

}  // namespace

int main(int argc, char** argv) {
  perchly::benchMark("phase main");
  std::string tabCommand;
  if (argc > 1) {
    if (const auto exitCode = perchly::runCommandLine(argc, argv, tabCommand)) return *exitCode;
  }
  // The tab places itself, stays on top and watches the keypad: Wayland allows none of that.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  // Before the application: even "no X display" is said in the user's language.
  perchly::Language language;
  // Asked before the application is made and heard after: the start waits only for a slow bus.
  const QByteArray busAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  perchly::SessionBusQuestion bus(busAddress.toStdString());
  std::optional<perchly::DisplayGuard> displayGuard(std::in_place);
  QApplication qapp(argc, argv);
  displayGuard.reset();
  language.install();
  QApplication::setApplicationName(QStringLiteral("Perchly-Blue"));
  // The taskbar matches the windows to the menu entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(PERCHLY_APP_ID));
  QApplication::setQuitOnLastWindowClosed(false);
  perchly::benchMark("phase application");

  perchly::QtEventLoop loop;
  perchly::QtDialogs dialogs;
  perchly::QtScreen screen;
  perchly::QtPictures pictures;
  perchly::QtSettingsStore settings;
  perchly::QtInstanceGate gate;
  // The sound system let go at its rest frees the most a docked tab gives back.
  perchly::CanberraSound sound(loop, perchly::giveBackFreeHeap);
  perchly::QtBrowser browser;
  perchly::HelperWebFetch web;
  perchly::X11Keypad x11Keypad;
  perchly::GlobalKeys keypad(x11Keypad);
  perchly::QtFileWatch files;
  perchly::Platform platform{.clock = loop,
                             .timers = loop,
                             .events = loop,
                             .dialogs = dialogs,
                             .pointer = screen,
                             .screen = screen,
                             .settings = settings,
                             .instance = gate,
                             .sound = sound,
                             .browser = browser,
                             .web = web,
                             .keypad = keypad,
                             .files = files};

  perchly::ProgramSetup setup{QCoreApplication::applicationDirPath().toStdString()};
  // Installed where the user may not write, the links live in the user's data folder.
  setup.linkLocation = perchly::linkLocationFor(setup.programFolder);
  // The tests may point the update check at a server of their own.
  perchly::applyTestHooks(setup);
  // A bus that takes a connection and never answers would hold Qt's accessibility bridge, made
  // with the windows, for good: the windows are made without it, and the address is given back
  // for the programs the tab starts.
  const bool silentBus = bus.answer(perchly::kBusAnswerWait) == perchly::BusAnswer::Silent;
  if (silentBus) {
    std::fprintf(stderr, "Perchly-Blue: %s\n",
                 QCoreApplication::translate("Shell",
                                             "the session bus does not answer: the tab starts without it, "
                                             "so screen readers do not reach the tab.")
                     .toLocal8Bit()
                     .constData());
    qputenv("DBUS_SESSION_BUS_ADDRESS", perchly::kNoBusAddress);
  }
  perchly::Program program(platform, pictures, std::move(setup));
  perchly::Shell shell(program);
  if (silentBus) qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress);
  program.setEndHandler([] { QCoreApplication::quit(); });
  gate.onRaiseRequest = [&shell] { shell.raiseAll(); };
  gate.onCommand = [&program](const std::string& line) { return program.commands().run(line); };
  gate.setCommand(tabCommand);
  const std::optional<std::string> chord = settings.read(perchly::kChordSetting);
  if (chord && std::holds_alternative<std::string>(perchly::KeyChord::parse(*chord)))
    std::fprintf(stderr, "Perchly-Blue: %s\n",
                 QCoreApplication::translate("Shell", "the chord in the settings is no chord: %1 it is.")
                     .arg(QString::fromLatin1(perchly::kDefaultChord.data(),
                                              static_cast<qsizetype>(perchly::kDefaultChord.size())))
                     .toLocal8Bit()
                     .constData());
  shell.setChord(perchly::KeyChord::fromSetting(chord));
  shell.afterFirstPaint([&keypad, &shell, &program, &gate, &tabCommand] {
    keypad.start(
        PERCHLY_APP_ID, shell.chord(), [&shell] { shell.chordPressed(); }, [&shell] { shell.grabChord(); });
    if (tabCommand.empty()) return;
    // No tab ran for this start's command: this one does it, once it is there.
    QTimer::singleShot(0, &gate, [&program, &tabCommand] {
      if (const std::string answer = program.commands().run(tabCommand); answer != perchly::kCommandDone)
        std::fprintf(stderr, "Perchly-Blue: %s\n", answer.c_str());
    });
  });

  // A logoff or a shutdown ends the program without a question.
  QObject::connect(&qapp, &QGuiApplication::commitDataRequest,
                   [&shell](QSessionManager&) { shell.markSessionEnding(); });
  // Not handed to the fetch helper.
  if (::pipe2(signalPipe, O_CLOEXEC) == 0) {
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &qapp);
    QObject::connect(notifier, &QSocketNotifier::activated, [&program, notifier] {
      char c;
      [[maybe_unused]] ssize_t n = ::read(signalPipe[0], &c, 1);
      notifier->setEnabled(false);
      program.requestClose(perchly::CloseReason::SessionEnd);
    });
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);
  }

  perchly::benchMark("phase shell");
  shell.holdWindows(true);
  bool running = program.start();
  perchly::benchMark("phase load");
  if (!running) return tabCommand.empty() ? 0 : perchly::tabCommandOutcome(gate.commandAnswer());
  shell.holdWindows(false);
  perchly::benchMark("phase mapped");
  if (program.ended()) return 0;
  return QApplication::exec();
}
