// SPDX-License-Identifier: MIT
#pragma once
// Local (AF_UNIX) stream sockets, non-blocking and closed on exec, with every wait bounded by a
// deadline. Nothing here knows what is said over them; nothing blocks past its deadline, and
// nothing raises SIGPIPE at a peer that hung up.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <memory>
#include <optional>

#include "shell/unique_fd.h"

namespace perchly {

// The address of the socket file at path; nothing when the path is too long for one.
std::optional<sockaddr_un> socketAddressOf(const QString& path);

// A new socket; invalid (errno says why) when none can be had.
UniqueFd newLocalSocket();

enum class Dial { Connected, Nobody, QueueFull, Failed };

// Connects the new socket fd to addr, trying again while the listener's queue is full. Nobody:
// no file there, or a file nobody listens on. QueueFull: still refused when the deadline came.
Dial dial(int fd, const sockaddr_un& addr, const QDeadlineTimer& deadline);

// Sends all of bytes before the deadline; false when the peer hung up or the time ran out.
bool sendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline);

// Reads onto heard until it holds a line end or more than most bytes, the peer hangs up (true)
// or the deadline comes (false). A deadline already past reads only what has arrived.
bool receiveLine(int fd, QByteArray& heard, qsizetype most, const QDeadlineTimer& deadline);

// What a peer said within a deadline: up to its first line end, or more than the most asked.
struct Heard {
  QByteArray bytes;
  bool hungUp = false;
};
Heard listenTo(int fd, qsizetype most, const QDeadlineTimer& deadline);

// The peer at the other end of the connected socket fd runs as this user.
bool peerIsThisUser(int fd);

// The peer of the connected socket fd has hung up, or the socket failed.
bool peerHasGone(int fd);

// Removes what a killed listener of ours leaves: a socket file, not a link to one, and this
// user's. Anything else at path stays as it is. True when it removed one.
bool removeOwnSocketFile(const QString& path);

// A socket listening at a new socket file of mode 0700. It takes the file along when it goes,
// unless something else has been put at that path meanwhile.
class ListeningSocket {
 public:
  // Never replaces what is at path. Nothing (errno says why) when it cannot listen there; the
  // file is not left behind then.
  static std::unique_ptr<ListeningSocket> listenAt(const QString& path, int backlog);
  ~ListeningSocket();
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;

  int fd() const { return fd_.get(); }
  const QString& path() const { return path_; }

  enum class Accept { Peer, NoneWaiting, Failed };
  struct Accepted {
    Accept outcome;
    UniqueFd peer;
  };
  // The next peer in the queue, non-blocking and closed on exec. Failed: out of descriptors,
  // say; the queue is as it was.
  Accepted accept() const;

 private:
  ListeningSocket(UniqueFd fd, QString path, const struct stat& file);

  UniqueFd fd_;
  QString path_;
  dev_t device_;
  ino_t inode_;
};

}  // namespace perchly
