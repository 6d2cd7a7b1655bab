#include "shell/instance_gate.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace perchly {

namespace {

constexpr int kConnectMs = 1000;
// Our instance answers at once; a listener that is silent this long is busy, or not ours.
constexpr int kAnswerMs = 1000;
constexpr int kLockMs = 5000;
constexpr int kLockPollMs = 10;
// A previous owner on its way out lets go of the owner lock at once.
constexpr int kOwnerLockMs = 200;
// A later start that connects but never says what it wants is dropped after this.
constexpr int kClientMs = 3000;
constexpr int kBacklog = 50;
// A peer that hangs up without a word may be our instance on its way out: ask once more.
constexpr int kAttempts = 2;
constexpr qsizetype kMaxRequest = 64;
const QByteArray kRaise = QByteArrayLiteral("Perchly-Blue raise\n");
const QByteArray kAnswer = QByteArrayLiteral("Perchly-Blue ok\n");
// Beside the socket: the start lock, held while a start decides, and the owner lock, held by
// the serving instance for as long as it serves.
const QString kStartLockSuffix = QStringLiteral(".lock");
const QString kOwnerLockSuffix = QStringLiteral(".owner");

void say(const QString& what) { std::fprintf(stderr, "Perchly-Blue: %s.\n", what.toLocal8Bit().constData()); }

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString socketIn(const QString& folder) {
  return folder + u'/' + QString::fromLatin1(QtInstanceGate::kSocketName);
}

bool exists(const QString& path) {
  struct stat st {};
  return ::lstat(encoded(path).constData(), &st) == 0;
}

// A folder only this user can enter: a folder itself (not a link to one), this user's, with
// every right for this user and none for anybody else.
bool isPrivateFolder(const QString& path) {
  struct stat st {};
  if (::lstat(encoded(path).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0 &&
         (st.st_mode & S_IRWXU) == S_IRWXU;
}

// The peer at the other end of a connected local socket runs as this user.
bool peerIsThisUser(const QLocalSocket& socket) {
  ucred cred{};
  socklen_t len = sizeof cred;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::geteuid();
}

// The socket file a killed instance left behind: a socket (not a link to one), and ours.
bool isOurSocketFile(const QString& path) {
  struct stat st {};
  if (::lstat(encoded(path).constData(), &st) != 0) return false;
  return S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
}

// Opens a lock file without following a link or blocking; only a regular file of ours counts.
int openLockFile(const QString& path, int flags) {
  const int fd =
      ::open(encoded(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
}

// Somebody holds the lock at `path`.
bool lockIsHeld(const QString& path) {
  const int fd = openLockFile(path, O_RDONLY);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

}  // namespace

// An advisory lock: it dies with its process, so a killed start leaves nothing to clean up,
// and taking it writes nothing to disk.
class QtInstanceGate::FileLock {
 public:
  // Waits up to `waitMs` while another process holds it; nothing when the file cannot be had.
  static std::unique_ptr<FileLock> take(const QString& path, int waitMs) {
    const int fd = openLockFile(path, O_RDWR | O_CREAT);
    if (fd < 0) return nullptr;
    std::unique_ptr<FileLock> lock(new FileLock(fd));
    for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; waited += kLockPollMs) {
      if (errno != EWOULDBLOCK || waited >= waitMs) return nullptr;
      ::usleep(kLockPollMs * 1000);
    }
    return lock;
  }
  ~FileLock() { ::close(fd_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_;
};

// A folder a start has entered: it holds the folder's start lock until it has decided.
struct QtInstanceGate::Place {
  QString folder;
  std::unique_ptr<FileLock> startLock;
  Reach reach = Reach::NotOurs;
};

QString QtInstanceGate::defaultRuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return QDir::isAbsolutePath(runtime) ? QDir::cleanPath(runtime) : QString();
}

QString QtInstanceGate::defaultPrivateFolder() {
  QString temp = QDir::tempPath();
  if (!QDir::isAbsolutePath(temp)) temp = QStringLiteral("/tmp");
  return QDir::cleanPath(temp) + QStringLiteral("/Perchly-Blue-%1").arg(::geteuid());
}

QtInstanceGate::QtInstanceGate(QString runtimeFolder, QString privateFolder, QObject* parent)
    : QObject(parent), runtimeFolder_(std::move(runtimeFolder)), privateFolder_(std::move(privateFolder)) {}

QtInstanceGate::~QtInstanceGate() {
  // Take the socket file with us so the next start needs no clean-up; the owner lock goes after.
  if (server_) server_->close();
}

bool QtInstanceGate::isServing() const { return server_ && server_->isListening(); }

QString QtInstanceGate::socketPath() const { return isServing() ? server_->fullServerName() : QString(); }

bool QtInstanceGate::handOverToRunning() {
  if (isServing()) return false;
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
  const bool privateFolderExists = exists(privateFolder_);
  for (const QString& folder : folders) {
    if (!exists(folder)) continue;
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
  say(QStringLiteral(
      "no folder of this user's alone can hold the hand-over socket: this instance runs on its "
      "own, and later starts will not find it"));
  return false;
}

std::optional<QtInstanceGate::Place> QtInstanceGate::enter(const QString& folder, bool create) {
  // Made here, it is ours whatever the umask says.
  if (create && ::mkdir(encoded(folder).constData(), S_IRWXU) == 0)
    ::chmod(encoded(folder).constData(), S_IRWXU);
  if (!isPrivateFolder(folder)) {
    say(QStringLiteral("%1 is not a folder of this user's alone (owner, mode 0700, no link): it is not used")
            .arg(folder));
    return std::nullopt;
  }
  const QString lockPath = socketIn(folder) + kStartLockSuffix;
  std::unique_ptr<FileLock> lock = FileLock::take(lockPath, kLockMs);
  if (!lock) {
    say(QStringLiteral("cannot take the start lock %1 (%2): its folder is not used")
            .arg(lockPath, errnoText()));
    return std::nullopt;
  }
  return Place{folder, std::move(lock)};
}

QtInstanceGate::Reach QtInstanceGate::reach(const QString& folder) {
  const QString path = socketIn(folder);
  const QString ownerLock = path + kOwnerLockSuffix;
  const QString notOurs =
      QStringLiteral("%1 is held by a program that does not answer as Perchly-Blue: it is left alone")
          .arg(path);
  for (int attempt = 1;; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs)) {
      if (socket.state() != QLocalSocket::ConnectingState) {
        switch (socket.error()) {
          case QLocalSocket::ServerNotFoundError:
          case QLocalSocket::ConnectionRefusedError:
            // No file, or a file nobody listens on.
            return Reach::Nobody;
          case QLocalSocket::SocketTimeoutError:
            break;
          default:
            say(notOurs);
            return Reach::NotOurs;
        }
      }
      // Still knocking when the time is up: the listener's queue is full. If it is our instance,
      // it lives but is stuck, and a second tab beside it would be worse than ending.
      if (lockIsHeld(ownerLock)) return Reach::Ours;
      say(notOurs);
      return Reach::NotOurs;
    }
    // Someone else's socket at our address: never ask it, never replace it.
    if (!peerIsThisUser(socket)) {
      say(QStringLiteral("%1 belongs to another user: it is left alone").arg(path));
      return Reach::NotOurs;
    }
    socket.write(kRaise);
    socket.waitForBytesWritten(kAnswerMs);
    QByteArray answer;
    const QDeadlineTimer deadline(kAnswerMs);
    while (!answer.contains('\n') && !deadline.hasExpired() &&
           socket.state() == QLocalSocket::ConnectedState) {
      if (socket.bytesAvailable() == 0 &&
          !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        break;
      answer += socket.readAll();
    }
    answer += socket.readAll();
    const bool hungUp = socket.state() != QLocalSocket::ConnectedState;
    // Our request stays queued in the socket for a busy owner to read when it gets to it.
    socket.disconnectFromServer();
    if (answer == kAnswer) return Reach::Ours;
    if (answer.isEmpty() && !hungUp && lockIsHeld(ownerLock)) return Reach::Ours;
    if (answer.isEmpty() && hungUp && attempt < kAttempts) continue;
    say(notOurs);
    return Reach::NotOurs;
  }
}

bool QtInstanceGate::serveAt(const QString& folder) {
  const QString path = socketIn(folder);
  const QByteArray name = encoded(path);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (static_cast<std::size_t>(name.size()) >= sizeof addr.sun_path) {
    say(QStringLiteral("cannot serve at %1: the path is too long").arg(path));
    return false;
  }
  std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  // Only reached after the connect found nobody: a socket of ours here was left by a killed
  // instance. Nothing else is ever removed.
  if (isOurSocketFile(path)) ::unlink(name.constData());
  // bind never replaces what is at the address (QLocalServer::listen by name would rename its
  // socket over it); the folder is ours alone, so the mode set just after is never raced.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    say(QStringLiteral("cannot serve at %1 (%2)").arg(path, errnoText()));
    if (fd >= 0) ::close(fd);
    return false;
  }
  auto* server = new QLocalServer(this);
  if (::chmod(name.constData(), S_IRWXU) != 0 || ::listen(fd, kBacklog) != 0 || !server->listen(fd)) {
    say(QStringLiteral("cannot serve at %1 (%2)").arg(path, errnoText()));
    delete server;
    ::unlink(name.constData());
    ::close(fd);
    return false;
  }
  server_ = server;
  ownerLock_ = FileLock::take(path + kOwnerLockSuffix, kOwnerLockMs);
  connect(server_, &QLocalServer::newConnection, this, &QtInstanceGate::acceptConnections);
  return true;
}

void QtInstanceGate::acceptConnections() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (!peerIsThisUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kClientMs, socket, [socket] { socket->abort(); });
    // The request may have arrived before we accepted, even from a start that has gone since.
    if (socket->bytesAvailable() > 0) serve(socket);
  }
}

void QtInstanceGate::serve(QLocalSocket* socket) {
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > kMaxRequest) socket->abort();
    return;
  }
  const QByteArray line = socket->readLine(kMaxRequest);
  if (line == kRaise) {
    socket->write(kAnswer);
    socket->flush();
    if (onRaiseRequest) onRaiseRequest();
    emit raiseRequested();
  }
  socket->disconnectFromServer();
}

}  // namespace perchly
