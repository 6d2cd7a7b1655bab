// SPDX-License-Identifier: MIT
#include "shell/instance_gate.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/tab_command.h"
#include "shell/errno_text.h"
#include "shell/private_folder.h"
#include "shell/unix_socket.h"

namespace perchly {

namespace {

// A full queue refuses a connect at once; it is tried again until this is up.
constexpr int kConnectMs = 1000;
// Our instance answers at once; a listener that is silent this long is busy, or not ours.
constexpr int kAnswerMs = 1000;
constexpr int kLockMs = 5000;
// A previous owner on its way out lets go of the owner lock at once.
constexpr int kOwnerLockMs = 200;
// A later start that connects but never says what it wants is dropped after this.
constexpr int kClientMs = 3000;
constexpr int kBacklog = 50;
// At most this many later starts are heard at once; more wait in the queue meanwhile.
constexpr std::size_t kMostCallers = 64;
// Out of descriptors: accepting waits this long before it tries again.
constexpr int kAcceptPauseMs = 100;
// A peer that hangs up without a word may be our instance on its way out: ask once more.
constexpr int kAttempts = 2;
const QByteArray kRaise = QByteArrayLiteral("Perchly-Blue raise\n");
constexpr qsizetype kMaxRequest = 64;
// A start with a command says so first; only once the answer shows the listener is ours does
// the command's own line follow.
const QByteArray kCommand = QByteArrayLiteral("Perchly-Blue command\n");
constexpr auto kMaxCommandLine = static_cast<qsizetype>(kMaxCommandBytes) + 1;
// Our answer is one short line; a peer that sends more than this is not ours.
constexpr qsizetype kMaxAnswer = 64;
const QByteArray kAnswer = QByteArrayLiteral("Perchly-Blue ok\n");
// A command may wait for the tab's slide; its answer comes within this.
constexpr int kCommandMs = 30000;
constexpr qsizetype kMaxCommandAnswer = 512;
// Beside the socket: the start lock, held while a start decides, and the owner lock, held by
// the serving instance for as long as it serves.
const QString kStartLockSuffix = QStringLiteral(".lock");
const QString kOwnerLockSuffix = QStringLiteral(".owner");

void say(const QString& what) { std::fprintf(stderr, "Perchly-Blue: %s.\n", what.toLocal8Bit().constData()); }

QString socketIn(const QString& folder) {
  return folder + u'/' + QString::fromLatin1(QtInstanceGate::kSocketName);
}

}  // namespace

// A folder a start has entered: it holds the folder's start lock until it has decided.
struct QtInstanceGate::Place {
  QString folder;
  FileLock startLock;
  Reach reach = Reach::NotOurs;
};

QString QtInstanceGate::defaultRuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return QDir::isAbsolutePath(runtime) ? QDir::cleanPath(runtime) : QString();
}

QString QtInstanceGate::defaultPrivateFolder() {
  // In the user's own home, where no other user can make the folder first (as anyone can in
  // the temporary folder).
  QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
  if (!QDir::isAbsolutePath(cache)) {
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
      const passwd* entry = ::getpwuid(::geteuid());
      home = entry != nullptr ? QFile::decodeName(entry->pw_dir) : QString();
    }
    if (!QDir::isAbsolutePath(home)) return {};
    cache = home + QStringLiteral("/.cache");
  }
  // One folder for each machine: a home shared between machines holds a socket for each.
  QString host = QSysInfo::machineHostName();
  for (QChar& c : host)
    if (!c.isLetterOrNumber() && c != u'.' && c != u'-' && c != u'_') c = u'_';
  if (host.isEmpty() || host.startsWith(u'.')) host.prepend(QStringLiteral("host"));
  return QDir::cleanPath(cache) + QStringLiteral("/Perchly-Blue/instance-") + host;
}

// The socket this instance serves on, watched by the event loop.
class QtInstanceGate::Listener {
 public:
  Listener(std::unique_ptr<ListeningSocket> socket, QObject* parent)
      : socket_(std::move(socket)),
        notifier_(new QSocketNotifier(socket_->fd(), QSocketNotifier::Read, parent)) {}
  ~Listener() { delete notifier_; }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  const ListeningSocket& socket() const { return *socket_; }
  QSocketNotifier* notifier() const { return notifier_; }

 private:
  std::unique_ptr<ListeningSocket> socket_;
  QSocketNotifier* notifier_;
};

// A later start, connected and not yet heard out. Its watchers may be the ones that end it,
// so they are deleted once control is back in the event loop; the socket closes at once.
class QtInstanceGate::Caller {
 public:
  Caller(UniqueFd fd, QObject* parent)
      : fd_(std::move(fd)),
        watch_(new QObject(parent)),
        notifier_(new QSocketNotifier(fd_.get(), QSocketNotifier::Read, watch_)),
        timeout_(new QTimer(watch_)) {
    timeout_->setSingleShot(true);
  }
  ~Caller() {
    notifier_->setEnabled(false);
    timeout_->stop();
    watch_->deleteLater();
  }
  Caller(const Caller&) = delete;
  Caller& operator=(const Caller&) = delete;

  int fd() const { return fd_.get(); }
  // The socket stays open for its new owner; the watchers go as usual.
  int releaseFd() {
    notifier_->setEnabled(false);
    return fd_.release();
  }
  QSocketNotifier* notifier() const { return notifier_; }
  QTimer* timeout() const { return timeout_; }
  QByteArray& heard() { return heard_; }
  // It said it brings a command and was answered: its next line is the command.
  bool commanding() const { return commanding_; }
  void startCommand() { commanding_ = true; }

 private:
  UniqueFd fd_;
  QObject* watch_;
  QSocketNotifier* notifier_;
  QTimer* timeout_;
  QByteArray heard_;
  bool commanding_ = false;
};

QtInstanceGate::QtInstanceGate(QString runtimeFolder, QString privateFolder, QObject* parent)
    : QObject(parent), runtimeFolder_(std::move(runtimeFolder)), privateFolder_(std::move(privateFolder)) {}

QtInstanceGate::~QtInstanceGate() { stopServing(); }

void QtInstanceGate::stopServing() {
  // Take the socket file with us so the next start needs no clean-up; the owner lock goes after.
  callers_.clear();
  listener_.reset();
  ownerLock_.reset();
}

bool QtInstanceGate::isServing() const { return listener_ != nullptr; }

QString QtInstanceGate::socketPath() const { return listener_ ? listener_->socket().path() : QString(); }

bool QtInstanceGate::handOverToRunning() {
  if (isServing()) return false;
  commandAnswer_.clear();
  // The start locks are held until the decision is made, taken in the same order by every start.
  std::vector<Place> places;
  auto visit = [&](const QString& folder, bool create) -> Place* {
    std::optional<Place> place = enter(folder, create);
    if (!place) return nullptr;
    place->reach = reach(folder);
    places.push_back(std::move(*place));
    return &places.back();
  };
  // An instance may serve in either folder: look in both before serving in one. This user's own
  // folder is made only when there is nowhere else to serve.
  QStringList folders = {runtimeFolder_, privateFolder_};
  folders.removeAll(QString());
  folders.removeDuplicates();
  const bool privateFolderExists = somethingAt(privateFolder_);
  for (const QString& folder : folders) {
    if (!somethingAt(folder)) continue;
    if (const Place* place = visit(folder, false); place && place->reach == Reach::Ours) return true;
  }
  for (const Place& place : places)
    if (place.reach == Reach::Nobody && serveAt(place.folder)) return false;
  if (folders.contains(privateFolder_) && !privateFolderExists) {
    if (const Place* place = visit(privateFolder_, true)) {
      if (place->reach == Reach::Ours) return true;
      if (place->reach == Reach::Nobody && serveAt(place->folder)) return false;
    }
  }
  say(QCoreApplication::translate(
      "InstanceGate",
      "no folder of this user's alone can hold the hand-over socket: this instance runs on its "
      "own, and later starts will not find it"));
  return false;
}

std::optional<QtInstanceGate::Place> QtInstanceGate::enter(const QString& folder, bool create) {
  // Made here, it is ours whatever the umask says; so are the folders above it made here (the
  // cache folder may not be there yet).
  if (create) makePrivateFolder(folder);
  if (!isPrivateFolder(folder)) {
    say(QCoreApplication::translate(
            "InstanceGate",
            "%1 is not a folder of this user's alone (owner, mode 0700, no link): it is not used")
            .arg(folder));
    return std::nullopt;
  }
  const QString lockPath = socketIn(folder) + kStartLockSuffix;
  std::optional<FileLock> lock = FileLock::take(lockPath, kLockMs);
  if (!lock) {
    say(QCoreApplication::translate("InstanceGate",
                                    "cannot take the start lock %1 (%2): its folder is not used")
            .arg(lockPath, errnoText()));
    return std::nullopt;
  }
  return Place{folder, std::move(*lock)};
}

QtInstanceGate::Reach QtInstanceGate::reach(const QString& folder) {
  const QString path = socketIn(folder);
  const QString ownerLock = path + kOwnerLockSuffix;
  const QString notOurs =
      QCoreApplication::translate(
          "InstanceGate", "%1 is held by a program that does not answer as Perchly-Blue: it is left alone")
          .arg(path);
  const std::optional<sockaddr_un> addr = socketAddressOf(path);
  if (!addr) {
    say(QCoreApplication::translate("InstanceGate", "cannot reach %1: the path is too long").arg(path));
    return Reach::NotOurs;
  }
  for (int attempt = 1;; ++attempt) {
    const UniqueFd socket = newLocalSocket();
    if (!socket.valid()) {
      say(QCoreApplication::translate("InstanceGate", "cannot make a socket (%1)").arg(errnoText()));
      return Reach::NotOurs;
    }
    switch (dial(socket.get(), *addr, QDeadlineTimer(kConnectMs))) {
      case Dial::Connected:
        break;
      case Dial::Nobody:
        return Reach::Nobody;
      case Dial::QueueFull:
        // Still knocking when the time is up. If it is our instance, it lives but is stuck, and
        // a second tab beside it would be worse than ending.
        if (FileLock::isHeld(ownerLock)) {
          commandAnswer_ =
              QCoreApplication::translate("InstanceGate", "the tab is too busy to hear the command")
                  .toStdString();
          return Reach::Ours;
        }
        say(notOurs);
        return Reach::NotOurs;
      case Dial::Failed:
        say(notOurs);
        return Reach::NotOurs;
    }
    // Someone else's socket at our address: never ask it, never replace it.
    if (!peerIsThisUser(socket.get())) {
      say(QCoreApplication::translate("InstanceGate", "%1 belongs to another user: it is left alone")
              .arg(path));
      return Reach::NotOurs;
    }
    const QDeadlineTimer deadline(kAnswerMs);
    const bool commanding = !command_.empty();
    const QByteArray request = commanding ? kCommand : kRaise;
    Heard answer;
    if (sendAll(socket.get(), request, deadline))
      answer = listenTo(socket.get(), kMaxAnswer, deadline);
    else
      answer.hungUp = true;
    // Closing here leaves our request queued in the socket for a busy owner to read when it
    // gets to it.
    if (answer.bytes == kAnswer && !commanding) return Reach::Ours;
    if (commanding && answer.bytes == kAnswer) {
      if (!awaitCommandAnswer(socket.get(), answer.bytes))
        commandAnswer_ =
            QCoreApplication::translate("InstanceGate", "the tab did not answer the command").toStdString();
      return Reach::Ours;
    }
    if (answer.bytes.isEmpty() && !answer.hungUp && FileLock::isHeld(ownerLock)) {
      // A busy owner reads the command when it gets to it; its answer is worth the wait.
      if (commanding && !awaitCommandAnswer(socket.get(), {}))
        commandAnswer_ =
            QCoreApplication::translate("InstanceGate", "the tab is too busy to answer").toStdString();
      return Reach::Ours;
    }
    if (answer.bytes.isEmpty() && answer.hungUp && attempt < kAttempts) continue;
    say(notOurs);
    return Reach::NotOurs;
  }
}

bool QtInstanceGate::awaitCommandAnswer(int fd, const QByteArray& first) {
  const QDeadlineTimer deadline(kCommandMs);
  // A busy owner's answer comes when it gets to us.
  const Heard answer = first.isEmpty() ? listenTo(fd, kMaxAnswer, deadline) : Heard{first, false};
  if (answer.bytes != kAnswer) return false;
  if (!sendAll(fd, QByteArray::fromStdString(command_) + '\n', deadline)) return false;
  const Heard result = listenTo(fd, kMaxCommandAnswer, deadline);
  const qsizetype end = result.bytes.indexOf('\n');
  if (end < 0) return false;
  commandAnswer_ = result.bytes.left(end).toStdString();
  return true;
}

bool QtInstanceGate::serveAt(const QString& folder) {
  const QString path = socketIn(folder);
  if (!socketAddressOf(path)) {
    say(QCoreApplication::translate("InstanceGate", "cannot serve at %1: the path is too long").arg(path));
    return false;
  }
  // Only reached after the connect found nobody: a socket of ours here was left by a killed
  // instance. Nothing else is ever removed; the folder is ours alone, so this is never raced.
  removeOwnSocketFile(path);
  std::unique_ptr<ListeningSocket> socket = ListeningSocket::listenAt(path, kBacklog);
  if (!socket) {
    say(QCoreApplication::translate("InstanceGate", "cannot serve at %1 (%2)").arg(path, errnoText()));
    return false;
  }
  listener_ = std::make_unique<Listener>(std::move(socket), this);
  ownerLock_ = FileLock::take(path + kOwnerLockSuffix, kOwnerLockMs);
  connect(listener_->notifier(), &QSocketNotifier::activated, this, &QtInstanceGate::acceptCallers);
  return true;
}

void QtInstanceGate::acceptCallers() {
  if (!listener_) return;
  while (callers_.size() < kMostCallers) {
    ListeningSocket::Accepted accepted = listener_->socket().accept();
    if (accepted.outcome == ListeningSocket::Accept::NoneWaiting) return;
    if (accepted.outcome == ListeningSocket::Accept::Failed) {
      // Out of descriptors, say: the queue stays as it is until a little later.
      listener_->notifier()->setEnabled(false);
      QTimer::singleShot(kAcceptPauseMs, this, [this] {
        if (listener_ && callers_.size() < kMostCallers) listener_->notifier()->setEnabled(true);
      });
      return;
    }
    if (!peerIsThisUser(accepted.peer.get())) continue;
    const int fd = accepted.peer.get();
    auto caller = std::make_unique<Caller>(std::move(accepted.peer), this);
    connect(caller->notifier(), &QSocketNotifier::activated, this, [this, fd] { hear(fd); });
    connect(caller->timeout(), &QTimer::timeout, this, [this, fd] { drop(fd); });
    caller->timeout()->start(kClientMs);
    callers_[fd] = std::move(caller);
    // The request may have arrived before we accepted, even from a start that has gone since.
    hear(fd);
  }
  // Enough at once: the rest wait in the queue until one of these is done.
  if (listener_) listener_->notifier()->setEnabled(false);
}

void QtInstanceGate::hear(int fd) {
  const auto it = callers_.find(fd);
  if (it == callers_.end()) return;
  Caller& caller = *it->second;
  QByteArray& heard = caller.heard();
  const qsizetype most = caller.commanding() ? kMaxCommandLine : kMaxRequest;
  // The serving instance never waits: only what has arrived.
  const bool hungUp = receiveLine(fd, heard, most, QDeadlineTimer(0));
  const qsizetype end = heard.indexOf('\n');
  if (caller.commanding()) {
    if (end >= 0 && end < kMaxCommandLine) {
      runCommand(fd, heard.left(end));
    } else if (hungUp || heard.size() >= kMaxCommandLine) {
      // Ours, but not a command any start sends: it hears why.
      if (!hungUp)
        sendAll(fd, QCoreApplication::translate("TabCommands", "the command is too long").toUtf8() + '\n',
                QDeadlineTimer(0));
      drop(fd);
    }
    return;
  }
  if (end < 0 || end >= kMaxRequest) {
    // Too much without a line is not a start of ours; a start that left without one is done.
    if (hungUp || heard.size() > kMaxRequest) drop(fd);
    return;
  }
  const QByteArray request = heard.left(end + 1);
  if (request == kCommand) {
    heard.remove(0, end + 1);
    if (!sendAll(fd, kAnswer, QDeadlineTimer(0))) {
      drop(fd);
      return;
    }
    caller.startCommand();
    caller.timeout()->start(kClientMs);
    // The line may have come along already.
    hear(fd);
    return;
  }
  const bool raise = request == kRaise;
  if (raise) sendAll(fd, kAnswer, QDeadlineTimer(0));
  // Done with it before anything else runs: the handlers below may spin the event loop.
  drop(fd);
  if (!raise) return;
  if (onRaiseRequest) onRaiseRequest();
  emit raiseRequested();
}

void QtInstanceGate::runCommand(int fd, const QByteArray& line) {
  const auto it = callers_.find(fd);
  if (it == callers_.end()) return;
  // The caller's socket outlives its watchers: the answer goes out after the command ran.
  const UniqueFd socket(it->second->releaseFd());
  drop(fd);
  // A start that has gone would hear nothing: its command is not done.
  if (peerHasGone(socket.get())) return;
  std::string answer =
      onCommand ? onCommand(line.toStdString())
                : QCoreApplication::translate("InstanceGate", "the tab takes no commands").toStdString();
  // One line, whatever it says.
  std::replace_if(
      answer.begin(), answer.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  if (answer.empty()) answer = QCoreApplication::translate("InstanceGate", "no answer").toStdString();
  sendAll(socket.get(), QByteArray::fromStdString(answer + '\n'), QDeadlineTimer(kAnswerMs));
}

void QtInstanceGate::drop(int fd) {
  callers_.erase(fd);
  if (listener_ && callers_.size() < kMostCallers) listener_->notifier()->setEnabled(true);
}

}  // namespace perchly
