// SPDX-License-Identifier: MIT
#pragma once
// The global shortcuts through the desktop portal on the session bus: the portal's version is
// asked first (no portal, or one older than version 1: nothing is bound, silently), the program
// registers its id with the host registry when there is one, then one session is made and the
// shortcuts bound in it. Every call and answer is bounded in time; an answer of the wrong shape
// counts as a refusal. Only signals of our own session name our shortcuts.

#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <vector>

#include "shell/shortcuts_module.h"

class QDBusServiceWatcher;
class QTimer;

namespace perchly {

class PortalShortcuts final : public QObject, public GlobalShortcuts {
  Q_OBJECT

 public:
  PortalShortcuts();
  ~PortalShortcuts() override;

  void bind(const std::string& appId, const std::vector<ShortcutSpec>& shortcuts,
            ShortcutEvents events) override;

 private slots:
  void response(const QDBusMessage& message);
  void activated(const QDBusMessage& message);
  void deactivated(const QDBusMessage& message);

 private:
  enum class Step { Idle, Version, Register, Session, Bind, Bound, Over };

  void askVersion();
  void registerApp();
  void createSession();
  void bindShortcuts();
  // Awaits the Response of the request a portal call returned.
  bool awaitRequest(const QString& token);
  void fail(const QString& why);
  void ready();
  void keyEvent(const QDBusMessage& message, bool down);
  QString newToken();

  std::string appId_;
  std::vector<ShortcutSpec> shortcuts_;
  ShortcutEvents events_;
  Step step_ = Step::Idle;
  QString requestPath_;
  QString session_;
  int tokens_ = 0;
  QTimer* timeout_;
  QDBusServiceWatcher* watcher_ = nullptr;
};

}  // namespace perchly
