// SPDX-License-Identifier: MIT
#include "shell/unix_socket.h"

#include <QFile>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "shell/file_status.h"

namespace perchly {

namespace {

// A full queue refuses a connect at once; it is tried again this often until the deadline.
constexpr int kConnectRetryMs = 10;

int remainingMs(const QDeadlineTimer& deadline) {
  return static_cast<int>(std::min<qint64>(deadline.remainingTime(), INT32_MAX));
}

// Waits for events (POLLIN, POLLOUT) on fd; false when the deadline comes first.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, remainingMs(deadline));
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

}  // namespace

std::optional<sockaddr_un> socketAddressOf(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (static_cast<std::size_t>(name.size()) >= sizeof addr.sun_path) return std::nullopt;
  std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  return addr;
}

UniqueFd newLocalSocket() {
  return UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
}

Dial dial(int fd, const sockaddr_un& addr, const QDeadlineTimer& deadline) {
  for (;;) {
    int error = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
      if (!waitFor(fd, POLLOUT, deadline)) return Dial::QueueFull;
      socklen_t len = sizeof error;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) return Dial::Failed;
    }
    switch (error) {
      case 0:
      case EISCONN:
        return Dial::Connected;
      case EINTR:
        continue;
      case ENOENT:
      case ECONNREFUSED:
        return Dial::Nobody;
      case EAGAIN:
        if (deadline.hasExpired()) return Dial::QueueFull;
        ::poll(nullptr, 0, std::min(kConnectRetryMs, remainingMs(deadline)));
        continue;
      default:
        return Dial::Failed;
    }
  }
}

bool sendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent),
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += n;
    } else if (errno == EINTR) {
      continue;
    } else if (errno != EAGAIN || !waitFor(fd, POLLOUT, deadline)) {
      return false;
    }
  }
  return true;
}

bool receiveLine(int fd, QByteArray& heard, qsizetype most, const QDeadlineTimer& deadline) {
  char buf[128];
  while (!heard.contains('\n') && heard.size() <= most) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      heard.append(buf, static_cast<qsizetype>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n == 0 || errno != EAGAIN) {  // hung up, or the socket failed
      return true;
    } else if (!waitFor(fd, POLLIN, deadline)) {
      break;
    }
  }
  return false;
}

Heard listenTo(int fd, qsizetype most, const QDeadlineTimer& deadline) {
  Heard heard;
  heard.hungUp = receiveLine(fd, heard.bytes, most, deadline);
  return heard;
}

bool peerIsThisUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::geteuid();
}

bool peerHasGone(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return ::poll(&p, 1, 0) < 0 || (p.revents & (POLLHUP | POLLERR)) != 0;
}

bool removeOwnSocketFile(const QString& path) {
  const std::optional<struct stat> st = statOf(path, false);
  return st && S_ISSOCK(st->st_mode) && st->st_uid == ::geteuid() &&
         ::unlink(QFile::encodeName(path).constData()) == 0;
}

std::unique_ptr<ListeningSocket> ListeningSocket::listenAt(const QString& path, int backlog) {
  const std::optional<sockaddr_un> addr = socketAddressOf(path);
  if (!addr) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  const QByteArray name = QFile::encodeName(path);
  // bind never replaces what is at the address.
  UniqueFd fd = newLocalSocket();
  if (!fd.valid() || ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0)
    return nullptr;
  struct stat file {};
  if (::chmod(name.constData(), S_IRWXU) != 0 || ::lstat(name.constData(), &file) != 0 ||
      ::listen(fd.get(), backlog) != 0) {
    const int error = errno;
    ::unlink(name.constData());
    errno = error;
    return nullptr;
  }
  return std::unique_ptr<ListeningSocket>(new ListeningSocket(std::move(fd), path, file));
}

ListeningSocket::ListeningSocket(UniqueFd fd, QString path, const struct stat& file)
    : fd_(std::move(fd)), path_(std::move(path)), device_(file.st_dev), inode_(file.st_ino) {}

ListeningSocket::~ListeningSocket() {
  const std::optional<struct stat> st = statOf(path_, false);
  if (st && S_ISSOCK(st->st_mode) && st->st_dev == device_ && st->st_ino == inode_)
    ::unlink(QFile::encodeName(path_).constData());
}

ListeningSocket::Accepted ListeningSocket::accept() const {
  for (;;) {
    UniqueFd peer(::accept4(fd_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (peer.valid()) return {Accept::Peer, std::move(peer)};
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {Accept::NoneWaiting, UniqueFd()};
    return {Accept::Failed, UniqueFd()};
  }
}

}  // namespace perchly
