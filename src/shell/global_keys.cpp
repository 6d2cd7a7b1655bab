// SPDX-License-Identifier: MIT
#include "shell/global_keys.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <dlfcn.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "shell/program_module.h"

namespace perchly {

namespace {

constexpr int kDigits = 10;
// Ten of the hot keys' polls: longer than any wait for the next one, shorter than the tab's slide.
constexpr qint64 kPressKeptMs = 500;
const std::string kSlotPrefix = "open-slot-";
const std::string kShowId = "show-keyboard";

// Slot n (1..10) is keypad digit n, slot 10 the 0, as the keypad watch has them.
int digitOfSlot(int slot) { return slot % kDigits; }

std::vector<ShortcutSpec> shortcutTable(const KeyChord& chord) {
  std::vector<ShortcutSpec> table;
  for (int slot = 1; slot <= kDigits; ++slot)
    table.push_back({kSlotPrefix + std::to_string(slot),
                     QCoreApplication::translate("GlobalKeys", "Open slot %1").arg(slot).toStdString(),
                     "KP_" + std::to_string(digitOfSlot(slot))});
  table.push_back({kShowId,
                   QCoreApplication::translate("GlobalKeys", "Show the tab for the keyboard").toStdString(),
                   chord.portalTrigger()});
  return table;
}

void told(const std::string& why) {
  const QString line = QCoreApplication::translate("GlobalKeys",
                                                   "the desktop's global shortcuts cannot be used (%1): the "
                                                   "keypad and the chord work as in an X11 session.")
                           .arg(QString::fromStdString(why));
  std::fprintf(stderr, "Perchly-Blue: %s\n", line.toLocal8Bit().constData());
}

std::unique_ptr<GlobalShortcuts> openShortcuts(const QString& path) {
  QString why;
  void* handle = openProgramModule(path, kShortcutsInterfaceSymbol, kShortcutsInterface, why);
  if (!handle) {
    told(QFile::encodeName(path).toStdString() + ": " + why.toStdString());
    return nullptr;
  }
  auto create = reinterpret_cast<ShortcutsCreateFunction>(::dlsym(handle, kShortcutsCreateSymbol));
  if (!create) {
    told(QFile::encodeName(path).toStdString() + ": " +
         QCoreApplication::translate("ProgramModule", "not a module of this program").toStdString());
    return nullptr;
  }
  return std::unique_ptr<GlobalShortcuts>(create());
}

}  // namespace

QString GlobalKeys::besideProgram() {
  return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(kShortcutsModuleFile);
}

GlobalKeys::GlobalKeys(X11Keypad& x11, QString modulePath, QString probeProgram)
    : x11_(x11), path_(std::move(modulePath)), probe_(std::move(probeProgram)) {}

// The module's own code takes its shortcuts down; the module stays loaded until the end.
GlobalKeys::~GlobalKeys() { portal_.reset(); }

void GlobalKeys::start(const std::string& appId, const KeyChord& chord, std::function<void()> chordPressed,
                       std::function<void()> grabChord) {
  chordPressed_ = std::move(chordPressed);
  grabChord_ = std::move(grabChord);
  // Without a session bus there is no portal, and D-Bus is never loaded.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    useX11();
    return;
  }
  // A desktop without the shortcuts' interface leaves the keys to X11 at once, and the module
  // is never loaded; where the answer says nothing clear, the module asks for itself.
  probe_.ask([this, appId, chord](PortalOffer offer) {
    if (offer == PortalOffer::Absent) {
      useX11();
      return;
    }
    usePortal(appId, chord);
  });
}

void GlobalKeys::usePortal(const std::string& appId, const KeyChord& chord) {
  portal_ = openShortcuts(path_);
  if (!portal_) {
    useX11();
    return;
  }
  ShortcutEvents events;
  events.ready = [this](bool bound, const std::string& why) {
    if (bound) {
      portalKeys_ = true;
      return;
    }
    if (!why.empty()) told(why);
    useX11();
  };
  events.key = [this](const std::string& id, bool down) { key(id, down); };
  events.lost = [this](const std::string& why) {
    portalKeys_ = false;
    held_.fill(false);
    for (QElapsedTimer& t : pressed_) t.invalidate();
    told(why);
    useX11();
  };
  portal_->bind(appId, shortcutTable(chord), std::move(events));
}

void GlobalKeys::useX11() {
  if (x11Heard_) return;
  x11Heard_ = true;
  if (grabChord_) grabChord_();
  x11_.listen();
}

void GlobalKeys::key(const std::string& id, bool down) {
  if (!portalKeys_) return;
  if (id == kShowId) {
    // Once per press: the release does nothing.
    if (down && chordPressed_) chordPressed_();
    return;
  }
  if (id.rfind(kSlotPrefix, 0) != 0) return;
  const std::string number = id.substr(kSlotPrefix.size());
  for (int slot = 1; slot <= kDigits; ++slot) {
    if (number != std::to_string(slot)) continue;
    const auto d = static_cast<std::size_t>(digitOfSlot(slot));
    held_[d] = down;
    if (down) {
      pressed_[d].start();
      if (digitPressed_) digitPressed_();
    }
  }
}

bool GlobalKeys::isDigitDown(int digit) {
  if (!portalKeys_) return x11_.isDigitDown(digit);
  if (digit < 0 || digit >= kDigits) return false;
  const auto d = static_cast<std::size_t>(digit);
  const bool pressed = pressed_[d].isValid() && pressed_[d].elapsed() < kPressKeptMs;
  pressed_[d].invalidate();
  return held_[d] || pressed;
}

void GlobalKeys::forgetPresses() {
  x11_.forgetPresses();
  for (QElapsedTimer& press : pressed_) press.invalidate();
}

void GlobalKeys::onDigitPressed(std::function<void()> pressed) {
  digitPressed_ = pressed;
  x11_.onDigitPressed(std::move(pressed));
}

}  // namespace perchly
