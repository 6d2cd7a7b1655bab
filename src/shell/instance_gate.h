#pragma once
// One tab per user. A start first takes a lock file so that two starts never decide at once,
// then tries to reach a running instance over a local socket; when one answers it is asked to
// come forward and this start ends. Otherwise this instance becomes the one others reach.
// The gate never touches the settings.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "platform/ports.h"

class QLocalServer;
class QLocalSocket;

namespace perchly {

class QtInstanceGate final : public QObject, public InstanceGate {
  Q_OBJECT

 public:
  // $XDG_RUNTIME_DIR/Perchly-Blue.socket; without a usable runtime folder, a per-user name in
  // the temporary folder.
  static QString defaultSocketPath();

  explicit QtInstanceGate(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
  ~QtInstanceGate() override;

  // True: another instance runs and has been asked to come forward; this start should end.
  // False: this instance now answers later starts (or, if even that failed, runs on its own).
  bool handOverToRunning() override;

  // This instance is the one later starts reach.
  bool isServing() const;
  QString socketPath() const { return socketPath_; }

  // Called on the GUI thread when a later start asks this instance to come forward.
  std::function<void()> onRaiseRequest;

 signals:
  void raiseRequested();

 private:
  enum class Reach { Running, NobodyThere, Blocked };
  Reach tryRunning();
  void becomeServer();
  void acceptConnections();
  void serve(QLocalSocket* socket);

  QString socketPath_;
  QLocalServer* server_ = nullptr;
};

}  // namespace perchly
