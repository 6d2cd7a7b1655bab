#include "shell/instance_gate.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QTimer>
#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace perchly {

namespace {

constexpr int kConnectMs = 1000;
constexpr int kAckMs = 1000;
constexpr int kLockMs = 5000;
// A later start that connects but never says what it wants is dropped after this.
constexpr int kClientMs = 3000;
constexpr qsizetype kMaxRequest = 64;
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kAck = QByteArrayLiteral("ok\n");

// The peer at the other end of a connected local socket runs as this user.
bool peerIsThisUser(const QLocalSocket& socket) {
  ucred cred{};
  socklen_t len = sizeof cred;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::getuid();
}

// The socket file a killed instance left behind: a socket, and ours.
bool isOurSocketFile(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

}  // namespace

QString QtInstanceGate::defaultSocketPath() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QFileInfo dir(runtime);
  if (!runtime.isEmpty() && dir.isAbsolute() && dir.isDir())
    return QDir(runtime).absoluteFilePath(QStringLiteral("Perchly-Blue.socket"));
  return QDir(QDir::tempPath()).absoluteFilePath(QStringLiteral("Perchly-Blue-%1.socket").arg(::getuid()));
}

QtInstanceGate::QtInstanceGate(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {}

QtInstanceGate::~QtInstanceGate() {
  // Take the socket file with us so the next start needs no clean-up.
  if (server_) server_->close();
}

bool QtInstanceGate::isServing() const { return server_ && server_->isListening(); }

namespace {

class StartLock {
 public:
  StartLock(const QString& path, int waitMs) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    for (int waited = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; waited += 10) {
      if (errno != EWOULDBLOCK || waited >= waitMs) return;
      ::usleep(10'000);
    }
  }
  ~StartLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace

bool QtInstanceGate::handOverToRunning() {
  if (isServing()) return false;
  // Held only while deciding: an instance that runs is found through its socket, not the lock.
  // An advisory lock dies with its process, so a killed start leaves nothing to clean up, and
  // taking it writes nothing to disk (a lock file's flush cost a start several milliseconds).
  // Without the lock (say, an unwritable folder) we still decide; only the race is open then.
  StartLock lock(socketPath_ + QStringLiteral(".lock"), kLockMs);
  switch (tryRunning()) {
    case Reach::Running:
      return true;
    case Reach::NobodyThere:
      becomeServer();
      return false;
    case Reach::Blocked:
      // Something is at the address that we may not replace: run on our own.
      return false;
  }
  return false;
}

QtInstanceGate::Reach QtInstanceGate::tryRunning() {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kConnectMs)) {
    // Still knocking when the time is up: the owner's queue is full, so it lives but is stuck.
    // A second tab beside it would be worse than ending.
    if (socket.state() == QLocalSocket::ConnectingState) return Reach::Running;
    switch (socket.error()) {
      case QLocalSocket::ServerNotFoundError:
      case QLocalSocket::ConnectionRefusedError:
        // No file, or a file nobody listens on: whoever made it is gone.
        return Reach::NobodyThere;
      case QLocalSocket::SocketTimeoutError:
        return Reach::Running;
      default:
        return Reach::Blocked;
    }
  }
  // Someone else's socket at our address: never hand over to it, never replace it.
  if (!peerIsThisUser(socket)) return Reach::Blocked;
  // The owner lives, so this start ends even if it is too busy to answer in time; the request
  // stays queued in its socket until it gets to it.
  socket.write(kRaise);
  socket.waitForBytesWritten(kAckMs);
  QByteArray answer;
  const QDeadlineTimer deadline(kAckMs);
  while (!answer.contains('\n') && !deadline.hasExpired()) {
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
      break;
    answer += socket.readAll();
  }
  socket.disconnectFromServer();
  return Reach::Running;
}

void QtInstanceGate::becomeServer() {
  // Only reached after a connect found nobody: the file, if any, was left by a killed instance.
  if (isOurSocketFile(socketPath_)) QLocalServer::removeServer(socketPath_);
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(socketPath_)) {
    // Run on our own; a later start will not find us and will serve in our place.
    delete server;
    return;
  }
  server_ = server;
  connect(server_, &QLocalServer::newConnection, this, &QtInstanceGate::acceptConnections);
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
    socket->write(kAck);
    socket->flush();
    if (onRaiseRequest) onRaiseRequest();
    emit raiseRequested();
  }
  socket->disconnectFromServer();
}

}  // namespace perchly
