// SPDX-License-Identifier: MIT
// Local sockets on real files: what each step says when the other end is missing, full, gone,
// silent, too talkative or another user's.

#include "shell/unix_socket.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "file_snapshot.h"
#include "scratch.h"
#include "support/case_names.h"

namespace perchly {
namespace {

using test::Child;
using test::kNobody;
using test::kNoGroup;
using test::makeFile;
using test::nameOf;
using test::PrintTo;  // cases print as their names

// A socket file with nobody listening: bound, then closed.
bool makeDeadSocket(const QString& path) {
  const std::optional<sockaddr_un> addr = socketAddressOf(path);
  const UniqueFd fd = newLocalSocket();
  return addr && fd.valid() && ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) == 0;
}

// Two connected ends; the far one plays the peer.
struct Pair {
  UniqueFd near;
  UniqueFd far;
};

Pair connectedPair() {
  int fds[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0)
    return {UniqueFd(), UniqueFd()};
  return {UniqueFd(fds[0]), UniqueFd(fds[1])};
}

using LocalSocket = test::Scratch;

struct AddressCase {
  const char* name;
  int length;
  bool fits;
};

const AddressCase kAddresses[] = {
    {"short", 20, true},
    {"longest that fits", 107, true},
    {"one byte too long", 108, false},
    {"far too long", 400, false},
};

class SocketAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(SocketAddress, HoldsThePathWithItsEndOrNothing) {
  const AddressCase& c = GetParam();
  const QString path = u'/' + QString(c.length - 1, u'a');
  const std::optional<sockaddr_un> addr = socketAddressOf(path);
  ASSERT_EQ(addr.has_value(), c.fits);
  if (!addr) return;
  EXPECT_EQ(addr->sun_family, AF_UNIX);
  EXPECT_EQ(std::string(addr->sun_path), nameOf(path).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Paths, SocketAddress, ::testing::ValuesIn(kAddresses), test::CaseName<AddressCase>);

enum class Thing { Nothing, RegularFile, DeadSocket, BelowAFile, Listener };

struct DialCase {
  const char* name;
  Thing there;
  Dial expected;
};

const DialCase kDials[] = {
    {"nothing there", Thing::Nothing, Dial::Nobody},
    {"a regular file", Thing::RegularFile, Dial::Nobody},
    {"a dead socket", Thing::DeadSocket, Dial::Nobody},
    {"a path below a file", Thing::BelowAFile, Dial::Failed},
    {"a listener", Thing::Listener, Dial::Connected},
};

class Dialing : public LocalSocket, public ::testing::WithParamInterface<DialCase> {};

TEST_P(Dialing, TellsWhatIsAtTheAddress) {
  const DialCase& c = GetParam();
  QString path = at("socket");
  std::unique_ptr<ListeningSocket> listener;
  switch (c.there) {
    case Thing::Nothing:
      break;
    case Thing::RegularFile:
      ASSERT_TRUE(makeFile(path));
      break;
    case Thing::DeadSocket:
      ASSERT_TRUE(makeDeadSocket(path));
      break;
    case Thing::BelowAFile:
      ASSERT_TRUE(makeFile(path));
      path += QStringLiteral("/socket");
      break;
    case Thing::Listener:
      listener = ListeningSocket::listenAt(path, 4);
      ASSERT_TRUE(listener);
      break;
  }
  const UniqueFd fd = newLocalSocket();
  ASSERT_TRUE(fd.valid());
  EXPECT_EQ(dial(fd.get(), *socketAddressOf(path), QDeadlineTimer(5000)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Addresses, Dialing, ::testing::ValuesIn(kDials), test::CaseName<DialCase>);

// Connects until the listener's queue takes no more; the connections stay queued.
std::vector<UniqueFd> fillQueue(const sockaddr_un& addr) {
  std::vector<UniqueFd> queued;
  for (int i = 0; i < 1000; ++i) {
    UniqueFd fd = newLocalSocket();
    if (dial(fd.get(), addr, QDeadlineTimer(0)) != Dial::Connected) break;
    queued.push_back(std::move(fd));
  }
  return queued;
}

TEST_F(LocalSocket, FullQueueIsToldWhenTheDeadlineComes) {
  const std::unique_ptr<ListeningSocket> listener = ListeningSocket::listenAt(at("socket"), 0);
  ASSERT_TRUE(listener);
  const sockaddr_un addr = *socketAddressOf(at("socket"));
  const std::vector<UniqueFd> queued = fillQueue(addr);
  ASSERT_LT(queued.size(), 1000u);
  const UniqueFd fd = newLocalSocket();
  EXPECT_EQ(dial(fd.get(), addr, QDeadlineTimer(200)), Dial::QueueFull);
}

TEST_F(LocalSocket, QueueThatFreesUpBeforeTheDeadlineLetsTheDialIn) {
  const std::unique_ptr<ListeningSocket> listener = ListeningSocket::listenAt(at("socket"), 0);
  ASSERT_TRUE(listener);
  const sockaddr_un addr = *socketAddressOf(at("socket"));
  const std::vector<UniqueFd> queued = fillQueue(addr);
  ASSERT_LT(queued.size(), 1000u);
  // The listener takes one from its queue a little later.
  std::thread taker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 100; ++i) {
      if (listener->accept().outcome == ListeningSocket::Accept::Peer) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  const UniqueFd fd = newLocalSocket();
  EXPECT_EQ(dial(fd.get(), addr, QDeadlineTimer(20000)), Dial::Connected);
  taker.join();
}

TEST_F(LocalSocket, SendReachesThePeerWhole) {
  Pair pair = connectedPair();
  ASSERT_TRUE(pair.near.valid());
  const QByteArray bytes(3000, 'x');
  ASSERT_TRUE(sendAll(pair.near.get(), bytes, QDeadlineTimer(5000)));
  QByteArray got(4000, '\0');
  EXPECT_EQ(::recv(pair.far.get(), got.data(), static_cast<std::size_t>(got.size()), 0), bytes.size());
}

TEST_F(LocalSocket, SendToAPeerThatHungUpFailsWithoutASignal) {
  Pair pair = connectedPair();
  ASSERT_TRUE(pair.near.valid());
  pair.far = UniqueFd();
  // SIGPIPE would end this test's process.
  EXPECT_FALSE(sendAll(pair.near.get(), QByteArray("Perchly-Blue raise\n"), QDeadlineTimer(5000)));
}

TEST_F(LocalSocket, SendToAPeerThatNeverReadsEndsAtTheDeadline) {
  Pair pair = connectedPair();
  ASSERT_TRUE(pair.near.valid());
  // Far more than the socket's buffers hold.
  const QByteArray bytes(64 << 20, 'x');
  EXPECT_FALSE(sendAll(pair.near.get(), bytes, QDeadlineTimer(200)));
}

struct PeerCase {
  const char* name;
  QByteArray says;
  bool hangsUp;
  // What is heard starts with this; it holds at most `most` + one read more.
  QByteArray heard;
  bool hungUp;
};

constexpr qsizetype kMost = 64;

const PeerCase kPeers[] = {
    {"a line", "Perchly-Blue ok\n", false, "Perchly-Blue ok\n", false},
    {"a line then more", "Perchly-Blue ok\nand more", false, "Perchly-Blue ok\n", false},
    {"silence", "", false, "", false},
    {"hangs up without a word", "", true, "", true},
    {"part of a line then hangs up", "Perchly", true, "Perchly", true},
    {"a line then hangs up", "Perchly-Blue ok\n", true, "Perchly-Blue ok\n", false},
    {"floods without a line end", QByteArray(5000, 'o'), false, QByteArray(kMost + 1, 'o'), false},
};

class Listening : public LocalSocket, public ::testing::WithParamInterface<PeerCase> {};

TEST_P(Listening, HearsUpToTheLineOrTheBound) {
  const PeerCase& c = GetParam();
  Pair pair = connectedPair();
  ASSERT_TRUE(pair.near.valid());
  if (!c.says.isEmpty()) {
    ASSERT_TRUE(sendAll(pair.far.get(), c.says, QDeadlineTimer(5000)));
  }
  if (c.hangsUp) pair.far = UniqueFd();
  const Heard heard = listenTo(pair.near.get(), kMost, QDeadlineTimer(100));
  EXPECT_TRUE(heard.bytes.startsWith(c.heard)) << heard.bytes.toStdString();
  EXPECT_LE(heard.bytes.size(), kMost + 128);
  EXPECT_EQ(heard.hungUp, c.hungUp);
}

INSTANTIATE_TEST_SUITE_P(Peers, Listening, ::testing::ValuesIn(kPeers), test::CaseName<PeerCase>);

TEST_F(LocalSocket, ReceiveGoesOnFromWhatWasHeardBefore) {
  Pair pair = connectedPair();
  ASSERT_TRUE(pair.near.valid());
  QByteArray heard;
  ASSERT_TRUE(sendAll(pair.far.get(), QByteArray("Perchly-Blue "), QDeadlineTimer(5000)));
  EXPECT_FALSE(receiveLine(pair.near.get(), heard, kMost, QDeadlineTimer(0)));
  EXPECT_EQ(heard, "Perchly-Blue ");
  ASSERT_TRUE(sendAll(pair.far.get(), QByteArray("raise\n"), QDeadlineTimer(5000)));
  EXPECT_FALSE(receiveLine(pair.near.get(), heard, kMost, QDeadlineTimer(5000)));
  EXPECT_EQ(heard, "Perchly-Blue raise\n");
}

TEST_F(LocalSocket, PeerThatHungUpIsGone) {
  Pair pair = connectedPair();
  ASSERT_TRUE(pair.near.valid());
  EXPECT_FALSE(peerHasGone(pair.near.get()));
  pair.far = UniqueFd();
  EXPECT_TRUE(peerHasGone(pair.near.get()));
}

TEST_F(LocalSocket, PeerIsThisUserOnlyWhenItRunsAsThisUser) {
  Pair pair = connectedPair();
  EXPECT_TRUE(peerIsThisUser(pair.near.get()));
  EXPECT_FALSE(peerIsThisUser(-1));
  ASSERT_EQ(::geteuid(), 0u) << "the other user is played by root's child";

  // A listener that listens as another user: the peer's user is taken when it starts to listen.
  const sockaddr_un addr = *socketAddressOf(at("socket"));
  const Child listener([&] {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
           ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0 && ::listen(fd, 4) == 0;
  });
  ASSERT_TRUE(listener.ready());
  const UniqueFd fd = newLocalSocket();
  const Dial dialed = dial(fd.get(), addr, QDeadlineTimer(5000));
  const bool ours = peerIsThisUser(fd.get());
  ASSERT_EQ(dialed, Dial::Connected);
  EXPECT_FALSE(ours);
}

TEST_F(LocalSocket, ListenerMakesAFileOnlyThisUserMayUse) {
  const mode_t old = ::umask(0);
  const std::unique_ptr<ListeningSocket> listener = ListeningSocket::listenAt(at("socket"), 4);
  ::umask(old);
  ASSERT_TRUE(listener);
  struct stat st {};
  ASSERT_EQ(::lstat(nameOf(at("socket")).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, S_IRWXU);
  EXPECT_EQ(listener->path(), at("socket"));
}

TEST_F(LocalSocket, ListenerNeverReplacesWhatIsThere) {
  ASSERT_TRUE(makeFile(at("socket")));
  EXPECT_FALSE(ListeningSocket::listenAt(at("socket"), 4));
  EXPECT_EQ(errno, EADDRINUSE);
  EXPECT_EQ(test::contentOf(at("socket")), "kept\n");
}

TEST_F(LocalSocket, ListenerRefusesAPathTooLongForAnAddress) {
  const QString path = dir_.filePath(QString(200, u's'));
  EXPECT_FALSE(ListeningSocket::listenAt(path, 4));
  EXPECT_EQ(errno, ENAMETOOLONG);
}

TEST_F(LocalSocket, ListenerTakesItsFileAlongButNotAReplacedOne) {
  ListeningSocket::listenAt(at("socket"), 4).reset();
  EXPECT_FALSE(QFile::exists(at("socket")));

  std::unique_ptr<ListeningSocket> listener = ListeningSocket::listenAt(at("socket"), 4);
  ASSERT_TRUE(listener);
  ASSERT_TRUE(makeDeadSocket(at("other")));
  ASSERT_EQ(::rename(nameOf(at("other")).constData(), nameOf(at("socket")).constData()), 0);
  struct stat before {};
  ASSERT_EQ(::lstat(nameOf(at("socket")).constData(), &before), 0);
  listener.reset();
  struct stat after {};
  ASSERT_EQ(::lstat(nameOf(at("socket")).constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(LocalSocket, AcceptTellsAnEmptyQueueAPeerAndRunningOutOfDescriptors) {
  const std::unique_ptr<ListeningSocket> listener = ListeningSocket::listenAt(at("socket"), 4);
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->accept().outcome, ListeningSocket::Accept::NoneWaiting);

  const UniqueFd caller = newLocalSocket();
  ASSERT_EQ(dial(caller.get(), *socketAddressOf(at("socket")), QDeadlineTimer(5000)), Dial::Connected);
  // Every descriptor taken: the caller stays in the queue.
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  rlimit low = limit;
  low.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 256);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<UniqueFd> spent;
  for (;;) {
    UniqueFd fd(::dup(STDERR_FILENO));
    if (!fd.valid()) break;
    spent.push_back(std::move(fd));
  }
  ASSERT_EQ(errno, EMFILE);
  const ListeningSocket::Accept starved = listener->accept().outcome;
  spent.clear();
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
  EXPECT_EQ(starved, ListeningSocket::Accept::Failed);

  ListeningSocket::Accepted accepted = listener->accept();
  ASSERT_EQ(accepted.outcome, ListeningSocket::Accept::Peer);
  EXPECT_TRUE(accepted.peer.valid());
  const int flags = ::fcntl(accepted.peer.get(), F_GETFL);
  EXPECT_NE(flags & O_NONBLOCK, 0);
  EXPECT_NE(::fcntl(accepted.peer.get(), F_GETFD) & FD_CLOEXEC, 0);
}

struct SocketFileCase {
  const char* name;
  enum { OwnSocket, RegularFile, LinkToOwnSocket, Missing, OtherUsersSocket } what;
  bool removed;
};

const SocketFileCase kSocketFiles[] = {
    {"own socket", SocketFileCase::OwnSocket, true},
    {"regular file", SocketFileCase::RegularFile, false},
    {"link to own socket", SocketFileCase::LinkToOwnSocket, false},
    {"missing", SocketFileCase::Missing, false},
    {"other users socket", SocketFileCase::OtherUsersSocket, false},
};

class SocketFile : public LocalSocket, public ::testing::WithParamInterface<SocketFileCase> {};

TEST_P(SocketFile, IsRemovedOnlyWhenASocketOfThisUsersItself) {
  const SocketFileCase& c = GetParam();
  const QString path = at("socket");
  switch (c.what) {
    case SocketFileCase::OwnSocket:
      ASSERT_TRUE(makeDeadSocket(path));
      break;
    case SocketFileCase::RegularFile:
      ASSERT_TRUE(makeFile(path));
      break;
    case SocketFileCase::LinkToOwnSocket:
      ASSERT_TRUE(makeDeadSocket(at("target")));
      ASSERT_EQ(::symlink(nameOf(at("target")).constData(), nameOf(path).constData()), 0);
      break;
    case SocketFileCase::Missing:
      break;
    case SocketFileCase::OtherUsersSocket:
      ASSERT_TRUE(makeDeadSocket(path));
      ASSERT_EQ(::lchown(nameOf(path).constData(), kNobody, kNoGroup), 0);
      break;
  }
  const FileSnapshot before = snapshot(path);
  const FileSnapshot target = snapshot(at("target"));
  EXPECT_EQ(removeOwnSocketFile(path), c.removed);
  if (c.removed) {
    EXPECT_FALSE(snapshot(path).exists);
  } else {
    EXPECT_EQ(snapshot(path), before);
  }
  EXPECT_EQ(snapshot(at("target")), target);
}

INSTANTIATE_TEST_SUITE_P(Files, SocketFile, ::testing::ValuesIn(kSocketFiles),
                         test::CaseName<SocketFileCase>);

}  // namespace
}  // namespace perchly
