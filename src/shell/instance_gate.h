// SPDX-License-Identifier: MIT
#pragma once
// One tab per user. A start first takes a lock file so that two starts never decide at once,
// then tries to reach a running instance over a local socket; when one answers as ours it is
// asked to come forward and this start ends. Otherwise this instance becomes the one others
// reach. The gate never touches the settings.
//
// The socket and its locks live in a folder only this user can enter: $XDG_RUNTIME_DIR when it
// is such a folder, else (or when nothing can be served there) this user's own folder below
// the cache folder in the home, made 0700 on first use; nobody else can make it first. Whatever else is found
// at the socket's address is never replaced: only a dead socket of ours is removed, and only after the
// connect failed.
//
// Telling our instance from anything else: our instance answers the hand-over request with its
// own answer. One that is alive but too busy to answer in time (stuck in a long handler, or
// its queue full) holds the owner lock beside its socket for as long as it serves; a listener
// that neither answers nor holds that lock is not ours, and this start runs anyway.
//
// The socket is a plain AF_UNIX stream socket watched by the event loop: nothing here needs a
// network library. A start waits a bounded time for each step; the serving instance never
// waits at all, and drops a peer that sends anything but the request, too much, or nothing.
//
// A start may carry a command for the tab (app/tab_command.h) instead of the plain request:
// "Perchly-Blue command <line>". Our instance answers it as the request, so the start knows
// it is ours before it waits any longer, then does the command and sends one more line:
// "done", or why not. A command whose start has gone before it was heard is not done.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ports.h"
#include "shell/file_lock.h"

namespace perchly {

class QtInstanceGate final : public QObject, public InstanceGate {
  Q_OBJECT

 public:
  static constexpr const char* kSocketName = "Perchly-Blue.socket";

  // $XDG_RUNTIME_DIR when it names an absolute path, else empty.
  static QString defaultRuntimeFolder();
  // This user's own folder: $XDG_CACHE_HOME (or ~/.cache)/Perchly-Blue/instance-<host>; empty
  // when there is no home.
  static QString defaultPrivateFolder();

  explicit QtInstanceGate(QString runtimeFolder = defaultRuntimeFolder(),
                          QString privateFolder = defaultPrivateFolder(), QObject* parent = nullptr);
  ~QtInstanceGate() override;

  // True: another instance runs and has been asked to come forward; this start should end.
  // False: this instance now answers later starts (or, if even that failed, runs on its own).
  bool handOverToRunning() override;

  // Later hand-overs carry this command line instead of the plain request.
  void setCommand(std::string line) { command_ = std::move(line); }
  // After a hand-over with a command: the running tab's answer (kCommandDone, or why not).
  const std::string& commandAnswer() const { return commandAnswer_; }

  // This instance is the one later starts reach.
  bool isServing() const;
  // Where this instance answers later starts; empty while it does not.
  QString socketPath() const;

  // Called on the GUI thread when a later start asks this instance to come forward.
  std::function<void()> onRaiseRequest;
  // Called on the GUI thread with a later start's command line; returns its answer.
  std::function<std::string(const std::string& line)> onCommand;

 signals:
  void raiseRequested();

 private:
  class Listener;
  class Caller;
  struct Place;
  enum class Reach { Ours, Nobody, NotOurs };

  std::optional<Place> enter(const QString& folder, bool create);
  Reach reach(const QString& folder);
  bool serveAt(const QString& folder);
  void acceptCallers();
  void hear(int fd);
  void runCommand(int fd, const QByteArray& line);
  bool awaitCommandAnswer(int fd, const QByteArray& first);
  void drop(int fd);
  void stopServing();

  std::string command_;
  std::string commandAnswer_;
  QString runtimeFolder_;
  QString privateFolder_;
  std::unique_ptr<Listener> listener_;
  // Later starts connected and not yet heard out, by their socket.
  std::map<int, std::unique_ptr<Caller>> callers_;
  // Held for as long as this instance serves: says "ours, alive" to starts it cannot answer.
  std::optional<FileLock> ownerLock_;
};

}  // namespace perchly
