// SPDX-License-Identifier: MIT
#pragma once
// The keypad's digits and the keyboard chord from wherever the session offers them: the
// desktop's global shortcuts (shortcuts_module.h) when a session bus is there and its portal
// binds them, else the X11 keypad watch and the chord's grab as in any X11 session. Never both
// for one key: X11 is only heard once the portal is known to be out of the game. Activations
// read as the keypad reads: a digit held while its shortcut is down, and a press remembered
// until the hot keys ask, so they keep their rules (only while open, once per press). A press
// the hot keys did not ask about soon (the tab was docked) is forgotten: it opens nothing later.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/key_chord.h"
#include "platform/ports.h"
#include "shell/keypad_x11.h"
#include "shell/portal_probe.h"
#include "shell/shortcuts_module.h"

namespace perchly {

class GlobalKeys final : public QObject, public Keypad {
 public:
  // The module in the program's own folder.
  static QString besideProgram();

  explicit GlobalKeys(X11Keypad& x11, QString modulePath = besideProgram(),
                      QString probeProgram = QString::fromLatin1(PortalProbe::kDbusSend));
  ~GlobalKeys() override;
  GlobalKeys(const GlobalKeys&) = delete;
  GlobalKeys& operator=(const GlobalKeys&) = delete;

  // After the tab's first paint. `chordPressed` runs for each press of the chord's shortcut;
  // `grabChord` grabs the chord on X11 when there is no portal to bind it.
  void start(const std::string& appId, const KeyChord& chord, std::function<void()> chordPressed,
             std::function<void()> grabChord);

  bool isDigitDown(int digit) override;
  void forgetPresses() override;
  void onDigitPressed(std::function<void()> pressed) override;

 private:
  void useX11();
  void usePortal(const std::string& appId, const KeyChord& chord);
  void key(const std::string& id, bool down);

  X11Keypad& x11_;
  QString path_;
  PortalProbe probe_;
  std::unique_ptr<GlobalShortcuts> portal_;
  bool portalKeys_ = false;
  bool x11Heard_ = false;
  std::array<bool, 10> held_{};
  // When each digit's shortcut last went down; invalid once the hot keys have heard it.
  std::array<QElapsedTimer, 10> pressed_{};
  std::function<void()> digitPressed_;
  std::function<void()> chordPressed_;
  std::function<void()> grabChord_;
};

}  // namespace perchly
