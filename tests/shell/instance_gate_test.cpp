// SPDX-License-Identifier: MIT
// The single-instance gate with real sockets and real processes: the test binary starts copies
// of itself (see childMain) to play the other instances, and forks listeners that are not ours.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "file_snapshot.h"
#include "shell/instance_gate.h"
#include "support/case_names.h"
#include "support/qt_event_loop.h"

namespace perchly {
namespace {

using test::PrintTo;  // cases print as their names
using test::spinUntil;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

QString socketIn(const QString& folder) { return folder + QStringLiteral("/Perchly-Blue.socket"); }

bool waitForLine(QProcess& process, const QByteArray& line, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    while (process.canReadLine()) {
      if (process.readLine() == line + '\n') return true;
    }
    if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0) return false;
    process.waitForReadyRead(50);
  }
  return false;
}

// A dead socket: bound, then closed, so its file stays behind with nobody listening.
bool makeDeadSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  if (fd >= 0) ::close(fd);
  return bound;
}

bool makeFile(const QString& path, const QByteArray& text = "not a socket\n") {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// How a listener that is not our instance treats a start that knocks.
enum class Manner { NeverAccepts, SaysNothing, AnswersSomethingElse, HangsUp, Floods };

// A listener in a child process: binds `path`, listens as `uid` (the peer a start sees), and
// reports through a pipe every byte it was sent.
class ForeignListener {
 public:
  ForeignListener(const QString& path, Manner manner, uid_t uid = ::geteuid(), int backlog = 4) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(heard_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(heard_[0]);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(1);
      if (uid != ::geteuid() && (::setgid(kNoGroup) != 0 || ::setuid(uid) != 0)) ::_exit(1);
      if (::listen(fd, backlog) != 0) ::_exit(1);
      if (::write(ready[1], "x", 1) != 1) ::_exit(1);
      if (manner == Manner::NeverAccepts) {
        for (;;) ::pause();
      }
      for (;;) {
        const int client = ::accept(fd, nullptr, nullptr);
        if (client < 0) continue;
        if (manner == Manner::HangsUp) {
          ::close(client);
          continue;
        }
        char buf[64];
        const ssize_t n = ::read(client, buf, sizeof buf);
        if (n > 0 && ::write(heard_[1], buf, static_cast<std::size_t>(n)) != n) ::_exit(1);
        if (manner == Manner::AnswersSomethingElse) {
          static const char kOther[] = "HTTP/1.0 400 Bad Request\r\n\r\n";
          if (::write(client, kOther, sizeof kOther - 1) < 0) ::_exit(1);
          ::close(client);
        }
        if (manner == Manner::Floods) {
          // A line without an end, for as long as the start listens.
          static const char kMore[] = "Perchly-Blue okokokokokokokokokokokokokokokokokokokokokok";
          while (::send(client, kMore, sizeof kMore - 1, MSG_NOSIGNAL) > 0) {
          }
          ::close(client);
        }
        // SaysNothing keeps the connection open and silent.
      }
    }
    ::close(ready[1]);
    ::close(heard_[1]);
    char c = 0;
    ok_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    ::fcntl(heard_[0], F_SETFL, O_NONBLOCK);
  }
  ~ForeignListener() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(heard_[0]);
  }
  ForeignListener(const ForeignListener&) = delete;
  ForeignListener& operator=(const ForeignListener&) = delete;

  bool ok() const { return ok_; }
  // What starts have sent it so far.
  QByteArray heard() {
    char buf[256];
    ssize_t n;
    while ((n = ::read(heard_[0], buf, sizeof buf)) > 0) heard_bytes_.append(buf, static_cast<qsizetype>(n));
    return heard_bytes_;
  }

 private:
  pid_t pid_ = -1;
  int heard_[2] = {-1, -1};
  bool ok_ = false;
  QByteArray heard_bytes_;
};

// Connections that wait in a listener's queue until it is full; a further connect cannot get in.
class FullQueue {
 public:
  explicit FullQueue(const QString& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    for (int i = 0; i < kMostConnections; ++i) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        full_ = errno == EAGAIN;
        ::close(fd);
        return;
      }
      fds_.push_back(fd);
    }
  }
  ~FullQueue() {
    for (int fd : fds_) ::close(fd);
  }
  FullQueue(const FullQueue&) = delete;
  FullQueue& operator=(const FullQueue&) = delete;
  bool full() const { return full_; }

 private:
  static constexpr int kMostConnections = 1000;
  std::vector<int> fds_;
  bool full_ = false;
};

class Gate : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_EQ(::mkdir(QFile::encodeName(runtime()).constData(), 0700), 0);
  }
  void TearDown() override {
    for (auto& p : children_) {
      // A stopped child cannot be reaped; pid 0 would be our whole process group.
      if (const auto pid = static_cast<pid_t>(p->processId()); pid > 0) ::kill(pid, SIGCONT);
      p->kill();
      p->waitForFinished(5000);
    }
  }
  QString runtime() const { return dir_.filePath(QStringLiteral("run")); }
  QString privateFolder() const { return dir_.filePath(QStringLiteral("private")); }
  std::unique_ptr<QtInstanceGate> gate() const {
    return std::make_unique<QtInstanceGate>(runtime(), privateFolder());
  }
  // Another start of the program: decides, says "server", "handed" or "alone", and when it
  // serves, says "raised" for every later start until it has heard `raises` of them or `serveMs`
  // have passed. Without folders it takes the default ones from its environment.
  QProcess& startInstance(int serveMs = 0, int raises = 0, std::optional<QStringList> folders = std::nullopt,
                          const QStringList& runAs = {}, const QString& command = {}) {
    if (!folders) folders = QStringList{runtime(), privateFolder()};
    auto process = std::make_unique<QProcess>();
    if (!command.isEmpty()) {
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("PERCHLY_TEST_COMMAND"), command);
      process->setProcessEnvironment(env);
    }
    QStringList args = runAs;
    args << QCoreApplication::applicationFilePath() << QStringLiteral("--instance")
         << QString::number(serveMs) << QString::number(raises) << *folders;
    process->setProgram(args.takeFirst());
    process->setArguments(args);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    children_.push_back(std::move(process));
    return *children_.back();
  }

  QTemporaryDir dir_;
  std::vector<std::unique_ptr<QProcess>> children_;
};

TEST_F(Gate, FirstStartServesOnAUserOnlySocketInTheRuntimeFolderAndKeepsNoLock) {
  auto g = gate();
  EXPECT_FALSE(g->handOverToRunning());
  EXPECT_TRUE(g->isServing());
  EXPECT_EQ(g->socketPath(), socketIn(runtime()));
  const FileSnapshot socket = snapshot(socketIn(runtime()));
  ASSERT_TRUE(socket.exists) << "no socket at " << socketIn(runtime()).toStdString();
  EXPECT_TRUE(S_ISSOCK(socket.mode));
  EXPECT_EQ(socket.mode & 0777, 0700u);
  EXPECT_EQ(socket.owner, ::geteuid());
  // The start lock is free again once the decision is made.
  const int fd = ::open(QFile::encodeName(socketIn(runtime()) + ".lock").constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
  // Nothing is made in this user's own folder while the runtime folder serves.
  EXPECT_FALSE(QFile::exists(privateFolder()));
}

TEST_F(Gate, LaterStartsAskTheRunningInstanceToComeForward) {
  auto g = gate();
  int callbacks = 0;
  int emitted = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  QObject::connect(g.get(), &QtInstanceGate::raiseRequested, [&] { ++emitted; });
  ASSERT_FALSE(g->handOverToRunning());

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    QProcess& second = startInstance();
    // The second start blocks in its hand-over; our loop must run to answer it.
    ASSERT_TRUE(spinUntil([&] { return callbacks == start && second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.readAll(), QByteArray("handed\n"));
    EXPECT_EQ(emitted, start);
    EXPECT_TRUE(g->isServing());
  }
}

TEST_F(Gate, HandsOverToAnInstanceRunningInAnotherProcess) {
  QProcess& first = startInstance(10000, 1);
  ASSERT_TRUE(waitForLine(first, "server"));

  auto g = gate();
  int callbacks = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  EXPECT_TRUE(g->handOverToRunning());
  EXPECT_FALSE(g->isServing());
  EXPECT_TRUE(waitForLine(first, "raised"));
  EXPECT_TRUE(first.waitForFinished(5000));
  EXPECT_EQ(callbacks, 0);
}

TEST_F(Gate, SocketOfAKilledInstanceDoesNotBlockTheNextStart) {
  QProcess& killed = startInstance(60000);
  ASSERT_TRUE(waitForLine(killed, "server"));
  killed.kill();  // SIGKILL: no chance to clean up
  ASSERT_TRUE(killed.waitForFinished(5000));
  ASSERT_TRUE(S_ISSOCK(snapshot(socketIn(runtime())).mode))
      << "the killed instance should have left its socket";

  auto g = gate();
  int callbacks = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  EXPECT_FALSE(g->handOverToRunning());
  ASSERT_TRUE(g->isServing());
  EXPECT_EQ(g->socketPath(), socketIn(runtime()));
  EXPECT_EQ(snapshot(socketIn(runtime())).mode & 0777, 0700u);

  // And the new instance is the one the next start finds.
  QProcess& next = startInstance();
  ASSERT_TRUE(spinUntil([&] { return callbacks == 1 && next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed\n"));
}

TEST_F(Gate, ClosedInstanceTakesItsSocketAlong) {
  {
    auto g = gate();
    ASSERT_FALSE(g->handOverToRunning());
    ASSERT_TRUE(QFile::exists(socketIn(runtime())));
  }
  EXPECT_FALSE(QFile::exists(socketIn(runtime())));
  auto next = gate();
  EXPECT_FALSE(next->handOverToRunning());
  EXPECT_TRUE(next->isServing());
}

// An instance of ours that lives but answers nothing, like one stuck in a long handler: stopped.
TEST_F(Gate, BusyInstanceOfOursIsNeitherReplacedNorJoinedByASecondTab) {
  QProcess& busy = startInstance(30000, 1);
  ASSERT_TRUE(waitForLine(busy, "server"));
  ASSERT_EQ(::kill(static_cast<pid_t>(busy.processId()), SIGSTOP), 0);
  const FileSnapshot socket = snapshot(socketIn(runtime()));

  auto g = gate();
  EXPECT_TRUE(g->handOverToRunning());
  EXPECT_FALSE(g->isServing());
  EXPECT_EQ(snapshot(socketIn(runtime())), socket);
  EXPECT_FALSE(QFile::exists(privateFolder()));
  // The request waits in its queue for when it gets round to it.
  ASSERT_EQ(::kill(static_cast<pid_t>(busy.processId()), SIGCONT), 0);
  EXPECT_TRUE(waitForLine(busy, "raised"));
}

TEST_F(Gate, BusyInstanceOfOursWithAFullQueueIsLeftAlone) {
  QProcess& busy = startInstance(30000);
  ASSERT_TRUE(waitForLine(busy, "server"));
  ASSERT_EQ(::kill(static_cast<pid_t>(busy.processId()), SIGSTOP), 0);
  const FullQueue queue(socketIn(runtime()));
  ASSERT_TRUE(queue.full());
  const FileSnapshot socket = snapshot(socketIn(runtime()));

  auto g = gate();
  EXPECT_TRUE(g->handOverToRunning());
  EXPECT_FALSE(g->isServing());
  EXPECT_EQ(snapshot(socketIn(runtime())), socket);
}

// A peer of this user that connects to the serving instance, as a start would, and says what
// it is told to.
class Peer {
 public:
  explicit Peer(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Peer() {
    if (fd_ >= 0) ::close(fd_);
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  bool connected() const { return connected_; }
  bool say(const QByteArray& bytes) {
    return ::send(fd_, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL) ==
           bytes.size();
  }
  // Sends what the socket takes while the event loop runs, until all is sent or the instance
  // has hung up; for more than the socket holds.
  void pour(const QByteArray& bytes) {
    qsizetype sent = 0;
    const QDeadlineTimer deadline(20000);
    while (sent < bytes.size() && !deadline.hasExpired()) {
      const ssize_t n = ::send(fd_, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent),
                               MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += n;
      } else if (errno == EAGAIN) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      } else if (errno != EINTR) {
        return;
      }
    }
  }
  // Reads what is there without waiting; true once the instance has closed its end.
  bool hungUp() {
    char buf[256];
    for (;;) {
      const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
      if (n > 0) {
        heard_.append(buf, static_cast<qsizetype>(n));
        continue;
      }
      return n == 0 || (errno != EAGAIN && errno != EINTR);
    }
  }
  const QByteArray& heard() const { return heard_; }

 private:
  int fd_;
  bool connected_ = false;
  QByteArray heard_;
};

// What a peer may say that is not a start of ours: it is dropped unanswered, and the instance
// goes on serving.
struct Junk {
  const char* name;
  QByteArray bytes;
};

class PeerThatIsNoStart : public Gate, public ::testing::WithParamInterface<Junk> {};

TEST_P(PeerThatIsNoStart, IsDroppedUnanswered) {
  auto g = gate();
  int callbacks = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  ASSERT_FALSE(g->handOverToRunning());

  Peer peer(g->socketPath());
  ASSERT_TRUE(peer.connected());
  if (!GetParam().bytes.isEmpty()) {
    ASSERT_TRUE(peer.say(GetParam().bytes));
  }
  EXPECT_TRUE(spinUntil([&] { return peer.hungUp(); }));
  EXPECT_EQ(peer.heard(), QByteArray());
  EXPECT_EQ(callbacks, 0);

  QProcess& next = startInstance();
  ASSERT_TRUE(spinUntil([&] { return callbacks == 1 && next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed\n"));
}

const Junk kJunk[] = {
    {"SaysNothing", QByteArray()},
    {"AnotherRequest", QByteArrayLiteral("GET / HTTP/1.0\r\n\r\n")},
    {"OursAfterSomethingElse", QByteArrayLiteral("x Perchly-Blue raise\n")},
    {"OursWithoutItsEnd", QByteArrayLiteral("Perchly-Blue raise")},
    {"TooMuchWithoutALine", QByteArray(4096, 'x')},
    {"TooLongALine", QByteArray(200, 'x') + '\n'},
};

INSTANTIATE_TEST_SUITE_P(Peers, PeerThatIsNoStart, ::testing::ValuesIn(kJunk), test::CaseName<Junk>);

TEST_F(Gate, CommandOfALaterStartIsDoneOnceAndItsAnswerReturned) {
  auto g = gate();
  int raises = 0;
  std::vector<std::string> commands;
  g->onRaiseRequest = [&] { ++raises; };
  g->onCommand = [&](const std::string& line) {
    commands.push_back(line);
    return std::string("slot 4 is empty");
  };
  ASSERT_FALSE(g->handOverToRunning());
  QProcess& next = startInstance(0, 0, std::nullopt, {}, "open-slot 4");
  ASSERT_TRUE(spinUntil([&] { return next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed slot 4 is empty\n"));
  EXPECT_EQ(commands, std::vector<std::string>{"open-slot 4"});
  EXPECT_EQ(raises, 0);
}

TEST_F(Gate, CommandThatWaitsIsAnsweredWhenDone) {
  auto g = gate();
  g->onCommand = [&](const std::string&) {
    // As a slide does: events go on meanwhile.
    spinUntil([] { return false; }, 1500);
    return std::string("done");
  };
  ASSERT_FALSE(g->handOverToRunning());
  QProcess& next = startInstance(0, 0, std::nullopt, {}, "toggle");
  ASSERT_TRUE(spinUntil([&] { return next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed done\n"));
}

// What a peer may send after the word that brings a command.
struct CommandPeer {
  const char* name;
  QByteArray bytes;
  bool leaves;        // hangs up right after
  QByteArray answer;  // what it hears after the word's answer
  int commandsDone;
};

void PrintTo(const CommandPeer& param, std::ostream* os) { *os << param.name; }

class PeerWithACommand : public Gate, public ::testing::WithParamInterface<CommandPeer> {};

TEST_P(PeerWithACommand, HearsWhyOrIsDoneOnce) {
  const CommandPeer& c = GetParam();
  auto g = gate();
  int commands = 0;
  g->onCommand = [&](const std::string& line) {
    ++commands;
    return "did " + line + "\nsecond line";
  };
  ASSERT_FALSE(g->handOverToRunning());
  {
    Peer peer(g->socketPath());
    ASSERT_TRUE(peer.connected());
    peer.pour("Perchly-Blue command\n" + c.bytes);
    if (!c.leaves) {
      EXPECT_TRUE(spinUntil([&] { return peer.hungUp(); }));
      EXPECT_EQ(peer.heard(), "Perchly-Blue ok\n" + c.answer);
    }
  }
  spinUntil([] { return false; }, 200);
  EXPECT_EQ(commands, c.commandsDone);
  // The instance goes on serving.
  int raises = 0;
  g->onRaiseRequest = [&] { ++raises; };
  QProcess& next = startInstance();
  ASSERT_TRUE(spinUntil([&] { return raises == 1 && next.state() == QProcess::NotRunning; }));
}

const CommandPeer kCommandPeers[] = {
    {"OneLine", "page 3\n", false, "did page 3 second line\n", 1},
    {"AnswerIsOneLine", "x\n", false, "did x second line\n", 1},
    {"TwoLinesDoTheFirst", "toggle\nquit\n", false, "did toggle second line\n", 1},
    {"Megabyte", QByteArray(1 << 20, 'x') + '\n', false, "the command is too long\n", 0},
    {"LongestTaken", "add-link " + QByteArray(4096 - 9, 'a') + '\n', false,
     "did add-link " + QByteArray(4096 - 9, 'a') + " second line\n", 1},
    {"NoLineIsDroppedInTime", "toggle", false, "", 0},
    {"LeavesAtOnce", "toggle\n", true, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Peers, PeerWithACommand, ::testing::ValuesIn(kCommandPeers),
                         [](const ::testing::TestParamInfo<CommandPeer>& peer) {
                           return std::string(peer.param.name);
                         });

TEST_F(Gate, RequestInPiecesIsAnswered) {
  auto g = gate();
  int callbacks = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  ASSERT_FALSE(g->handOverToRunning());
  Peer peer(g->socketPath());
  ASSERT_TRUE(peer.connected());
  ASSERT_TRUE(peer.say("Perchly-Blue ra"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(peer.say("ise\n"));
  ASSERT_TRUE(spinUntil([&] { return peer.hungUp(); }));
  EXPECT_EQ(peer.heard(), QByteArray("Perchly-Blue ok\n"));
  EXPECT_EQ(callbacks, 1);
}

// More silent peers than the instance hears at once: a later start still gets its answer once
// they have been dropped.
TEST_F(Gate, CrowdOfSilentPeersDoesNotShutOutLaterStarts) {
  auto g = gate();
  int callbacks = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  ASSERT_FALSE(g->handOverToRunning());
  constexpr int kCrowd = 90;
  std::vector<std::unique_ptr<Peer>> crowd;
  for (int i = 0; i < kCrowd; ++i) {
    crowd.push_back(std::make_unique<Peer>(g->socketPath()));
    ASSERT_TRUE(crowd.back()->connected()) << i;
    QCoreApplication::processEvents();
  }
  QProcess& next = startInstance();
  ASSERT_TRUE(spinUntil([&] { return next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed\n"));
  EXPECT_TRUE(spinUntil([&] { return callbacks == 1; }));
  EXPECT_TRUE(spinUntil([&] {
    return std::all_of(crowd.begin(), crowd.end(), [](const auto& peer) { return peer->hungUp(); });
  }));
}

// Something put at the socket's path while the instance serves is not ours to take along.
TEST_F(Gate, ClosingInstanceLeavesAReplacedSocketFileAlone) {
  auto g = gate();
  ASSERT_FALSE(g->handOverToRunning());
  const QString path = g->socketPath();
  ASSERT_EQ(::unlink(QFile::encodeName(path).constData()), 0);
  ASSERT_TRUE(makeDeadSocket(path));
  const FileSnapshot replaced = snapshot(path);
  g.reset();
  EXPECT_EQ(snapshot(path), replaced);
}

TEST_F(Gate, SimultaneousStartsElectOneInstance) {
  constexpr int kStarts = 20;
  std::vector<QProcess*> starts;
  for (int i = 0; i < kStarts; ++i) starts.push_back(&startInstance(30000, kStarts - 1));
  int servers = 0;
  int handed = 0;
  QByteArray serverOutput;
  for (QProcess* p : starts) {
    ASSERT_TRUE(p->waitForFinished(40000));
    const QByteArray out = p->readAll();
    if (out.startsWith("server\n")) {
      ++servers;
      serverOutput = out;
    } else if (out == "handed\n") {
      ++handed;
    }
  }
  EXPECT_EQ(servers, 1);
  EXPECT_EQ(handed, kStarts - 1);
  EXPECT_EQ(serverOutput.count("raised\n"), kStarts - 1);
}

// Listeners at our address that are not our instance: this start runs, serving in this user's
// own folder, and leaves them as they are.
struct Foreign {
  const char* name;
  Manner manner;
  uid_t uid;
  bool fullQueue;
};

class ForeignListenerAtTheAddress : public Gate, public ::testing::WithParamInterface<Foreign> {};

TEST_P(ForeignListenerAtTheAddress, IsNotHandedTheStart) {
  const Foreign& foreign = GetParam();
  if (foreign.uid != ::geteuid() && ::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  ForeignListener listener(socketIn(runtime()), foreign.manner, foreign.uid, foreign.fullQueue ? 0 : 4);
  ASSERT_TRUE(listener.ok());
  std::optional<FullQueue> queue;
  if (foreign.fullQueue) {
    ASSERT_TRUE(queue.emplace(socketIn(runtime())).full());
  }
  const FileSnapshot socket = snapshot(socketIn(runtime()));

  auto g = gate();
  int callbacks = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  testing::internal::CaptureStderr();
  const bool handed = g->handOverToRunning();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(handed);
  EXPECT_TRUE(g->isServing());
  EXPECT_EQ(g->socketPath(), socketIn(privateFolder()));
  EXPECT_NE(said.find(QFile::encodeName(socketIn(runtime())).toStdString()), std::string::npos) << said;
  EXPECT_EQ(snapshot(socketIn(runtime())), socket);
  // Another user's listener is not even asked.
  if (foreign.uid != ::geteuid()) {
    EXPECT_EQ(listener.heard(), QByteArray());
  }

  // The next start passes it by too and finds this instance.
  QProcess& next = startInstance();
  ASSERT_TRUE(spinUntil([&] { return callbacks == 1 && next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed\n"));
}

TEST_P(ForeignListenerAtTheAddress, IsNeverHandedACommand) {
  const Foreign& foreign = GetParam();
  ForeignListener listener(socketIn(runtime()), foreign.manner, foreign.uid, foreign.fullQueue ? 0 : 4);
  ASSERT_TRUE(listener.ok());
  std::optional<FullQueue> queue;
  if (foreign.fullQueue) {
    ASSERT_TRUE(queue.emplace(socketIn(runtime())).full());
  }
  auto g = gate();
  g->setCommand("add-link http://secret.example/");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(g->handOverToRunning());
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(g->commandAnswer().empty());
  // At most the word that a command follows; never the command.
  EXPECT_FALSE(listener.heard().contains("secret")) << listener.heard().toStdString();
}

const Foreign kForeign[] = {
    {"NeverAccepts", Manner::NeverAccepts, ::geteuid(), false},
    {"FullQueue", Manner::NeverAccepts, ::geteuid(), true},
    {"SaysNothing", Manner::SaysNothing, ::geteuid(), false},
    {"AnswersSomethingElse", Manner::AnswersSomethingElse, ::geteuid(), false},
    {"HangsUp", Manner::HangsUp, ::geteuid(), false},
    {"Floods", Manner::Floods, ::geteuid(), false},
    {"AnotherUsers", Manner::SaysNothing, kNobody, false},
};

INSTANTIATE_TEST_SUITE_P(Listeners, ForeignListenerAtTheAddress, ::testing::ValuesIn(kForeign),
                         test::CaseName<Foreign>);

// What may be found at the socket's address in the runtime folder. Only a dead socket of ours
// is ever removed; anything else stays exactly as it is and this start serves elsewhere.
struct AtTheAddress {
  const char* name;
  // Makes it at `path`; `beside` is a folder for link targets.
  std::function<bool(const QString& path, const QString& beside)> make;
};

const AtTheAddress kAtTheAddress[] = {
    {"PlainFile", [](const QString& p, const QString&) { return makeFile(p); }},
    {"Folder", [](const QString& p, const QString&) { return QDir().mkdir(p); }},
    {"LinkToAFile",
     [](const QString& p, const QString& b) { return makeFile(b + "/file") && QFile::link(b + "/file", p); }},
    {"LinkToADeadSocketOfOurs",
     [](const QString& p, const QString& b) {
       return makeDeadSocket(b + "/dead.socket") && QFile::link(b + "/dead.socket", p);
     }},
    {"LinkToNothing", [](const QString& p, const QString& b) { return QFile::link(b + "/missing", p); }},
    {"DeadSocketOfAnotherUser",
     [](const QString& p, const QString&) {
       return makeDeadSocket(p) && ::chown(QFile::encodeName(p).constData(), kNobody, kNoGroup) == 0;
     }},
};

class ThingAtTheAddress : public Gate, public ::testing::WithParamInterface<AtTheAddress> {};

TEST_P(ThingAtTheAddress, IsLeftExactlyAsItWas) {
  const QString beside = dir_.filePath(QStringLiteral("beside"));
  ASSERT_TRUE(QDir().mkdir(beside));
  const bool made = GetParam().make(socketIn(runtime()), beside);
  if (!made && errno == EPERM && ::geteuid() != 0)
    GTEST_SKIP() << "needs root to give a file to another user";
  ASSERT_TRUE(made);
  const FileSnapshot before = snapshot(socketIn(runtime()));
  const QString target = QFile::symLinkTarget(socketIn(runtime()));
  const FileSnapshot targetBefore = snapshot(target);

  auto g = gate();
  int callbacks = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  EXPECT_FALSE(g->handOverToRunning());
  EXPECT_EQ(g->socketPath(), socketIn(privateFolder()));
  EXPECT_EQ(snapshot(socketIn(runtime())), before) << describe(snapshot(socketIn(runtime())));
  EXPECT_EQ(snapshot(target), targetBefore);
  EXPECT_FALSE(QFile::exists(beside + "/missing"));

  QProcess& next = startInstance();
  ASSERT_TRUE(spinUntil([&] { return callbacks == 1 && next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed\n"));
}

INSTANTIATE_TEST_SUITE_P(Things, ThingAtTheAddress, ::testing::ValuesIn(kAtTheAddress),
                         test::CaseName<AtTheAddress>);

TEST_F(Gate, PlantedLinkAsTheStartLockIsNotFollowed) {
  const QString planted = dir_.filePath(QStringLiteral("planted"));
  ASSERT_TRUE(QDir().mkdir(planted));
  ASSERT_TRUE(QFile::link(planted + "/made-by-the-gate", socketIn(runtime()) + ".lock"));
  const FileSnapshot link = snapshot(socketIn(runtime()) + ".lock");

  auto g = gate();
  EXPECT_FALSE(g->handOverToRunning());
  EXPECT_FALSE(QFile::exists(planted + "/made-by-the-gate"));
  EXPECT_EQ(snapshot(socketIn(runtime()) + ".lock"), link);
  // The folder it cannot lock is not used; this user's own folder is.
  EXPECT_EQ(g->socketPath(), socketIn(privateFolder()));
}

// Runtime folders that are not this user's alone, or that cannot hold the socket: the gate
// serves in this user's own folder instead, so two starts still make one instance.
struct RuntimeFolder {
  const char* name;
  std::function<bool(const QString& runtime, const QString& beside)> spoil;
};

const RuntimeFolder kRuntimeFolders[] = {
    {"Missing", [](const QString& r, const QString&) { return QDir(r).removeRecursively(); }},
    {"OpenToOthers",
     [](const QString& r, const QString&) { return ::chmod(QFile::encodeName(r).constData(), 0755) == 0; }},
    {"OpenToTheGroup",
     [](const QString& r, const QString&) { return ::chmod(QFile::encodeName(r).constData(), 0770) == 0; }},
    // By mode: root, who runs the tests, could write into it anyway.
    {"Unwritable",
     [](const QString& r, const QString&) { return ::chmod(QFile::encodeName(r).constData(), 0500) == 0; }},
    {"AnotherUsers",
     [](const QString& r, const QString&) {
       return ::chown(QFile::encodeName(r).constData(), kNobody, kNoGroup) == 0;
     }},
    {"LinkToAPrivateFolder",
     [](const QString& r, const QString& b) {
       return QDir(r).removeRecursively() && ::mkdir(QFile::encodeName(b + "/run").constData(), 0700) == 0 &&
              QFile::link(b + "/run", r);
     }},
    {"PlainFile",
     [](const QString& r, const QString&) { return QDir(r).removeRecursively() && makeFile(r); }},
    {"FolderAtTheSocketPath", [](const QString& r, const QString&) { return QDir().mkdir(socketIn(r)); }},
};

class UnusableRuntimeFolder : public Gate, public ::testing::WithParamInterface<RuntimeFolder> {};

TEST_P(UnusableRuntimeFolder, GivesWayToThisUsersOwnFolder) {
  const QString beside = dir_.filePath(QStringLiteral("beside"));
  ASSERT_TRUE(QDir().mkdir(beside));
  const bool spoiled = GetParam().spoil(runtime(), beside);
  if (!spoiled && errno == EPERM && ::geteuid() != 0)
    GTEST_SKIP() << "needs root to give a file to another user";
  ASSERT_TRUE(spoiled);

  auto g = gate();
  int callbacks = 0;
  g->onRaiseRequest = [&] { ++callbacks; };
  EXPECT_FALSE(g->handOverToRunning());
  EXPECT_EQ(g->socketPath(), socketIn(privateFolder()));
  EXPECT_FALSE(QFile::exists(socketIn(beside + "/run")));
  const FileSnapshot folder = snapshot(privateFolder());
  EXPECT_TRUE(S_ISDIR(folder.mode));
  EXPECT_EQ(folder.mode & 07777, 0700u);
  EXPECT_EQ(folder.owner, ::geteuid());

  QProcess& next = startInstance();
  ASSERT_TRUE(spinUntil([&] { return callbacks == 1 && next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed\n"));
}

INSTANTIATE_TEST_SUITE_P(Folders, UnusableRuntimeFolder, ::testing::ValuesIn(kRuntimeFolders),
                         test::CaseName<RuntimeFolder>);

// A folder anyone may write to, like /tmp, reachable by another user.
QString sharedFolder(const QTemporaryDir& dir) {
  const QString shared = dir.filePath(QStringLiteral("shared"));
  if (!QDir().mkdir(shared)) return {};
  if (::chmod(QFile::encodeName(shared).constData(), 01777) != 0) return {};
  if (::chmod(QFile::encodeName(dir.path()).constData(), 0755) != 0) return {};
  return shared;
}

TEST_F(Gate, UnwritableRuntimeFolderStillGivesOneInstanceForAUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  // As a user for whom the folder's mode holds: its own runtime folder, without write.
  const QString shared = sharedFolder(dir_);
  ASSERT_FALSE(shared.isEmpty());
  const QString userRuntime = shared + "/run";
  ASSERT_EQ(::mkdir(QFile::encodeName(userRuntime).constData(), 0500), 0);
  ASSERT_EQ(::chown(QFile::encodeName(userRuntime).constData(), kNobody, kNoGroup), 0);
  const QStringList folders = {userRuntime, shared + QStringLiteral("/Perchly-Blue-%1").arg(kNobody)};
  const QStringList asNobody = {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                                QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups")};

  QProcess& first = startInstance(20000, 1, folders, asNobody);
  ASSERT_TRUE(waitForLine(first, "server"));
  QProcess& second = startInstance(0, 0, folders, asNobody);
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.readAll(), QByteArray("handed\n"));
  EXPECT_TRUE(waitForLine(first, "raised"));
  EXPECT_EQ(
      QDir(userRuntime).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
      QStringList());
}

// The folders by default, taken from the environment; each test puts back what it changed.
class DefaultFolders : public Gate {
 protected:
  void SetUp() override {
    Gate::SetUp();
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME", "HOME"})
      saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
  }
  void TearDown() override {
    Gate::TearDown();
    for (const Saved& s : saved_) {
      if (s.wasSet)
        qputenv(s.name, s.value);
      else
        qunsetenv(s.name);
    }
  }
  static void set(const char* name, std::optional<QString> value) {
    if (value)
      qputenv(name, QFile::encodeName(*value));
    else
      qunsetenv(name);
  }

 private:
  struct Saved {
    const char* name;
    bool wasSet;
    QByteArray value;
  };
  std::vector<Saved> saved_;
};

TEST_F(DefaultFolders, AreTheRuntimeFolderAndThisUsersOwnBelowTheCacheFolder) {
  const QString own = QStringLiteral("/Perchly-Blue/instance-");
  struct Case {
    const char* name;
    std::optional<QString> runtimeDir;
    std::optional<QString> cacheDir;
    std::optional<QString> home;
    QString runtime;
    QString cache;  // the folder the own folder is below
  };
  const QString t = dir_.path();
  const Case cases[] = {
      {"both set", t + "/run", t + "/cache", t + "/home", t + "/run", t + "/cache"},
      {"trailing slashes", t + "/run/", t + "/cache/", t + "/home", t + "/run", t + "/cache"},
      {"missing runtime folder", t + "/gone", t + "/cache", t + "/home", t + "/gone", t + "/cache"},
      {"no cache folder", std::nullopt, std::nullopt, t + "/home", QString(), t + "/home/.cache"},
      {"empty", QString(), QString(), t + "/home", QString(), t + "/home/.cache"},
      {"relative", QStringLiteral("run/user"), QStringLiteral("cache"), t + "/home", QString(),
       t + "/home/.cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set("XDG_RUNTIME_DIR", c.runtimeDir);
    set("XDG_CACHE_HOME", c.cacheDir);
    set("HOME", c.home);
    set("TMPDIR", t);
    EXPECT_EQ(QtInstanceGate::defaultRuntimeFolder(), c.runtime);
    const QString folder = QtInstanceGate::defaultPrivateFolder();
    EXPECT_TRUE(folder.startsWith(c.cache + own)) << folder.toStdString();
    const QString host = folder.mid(c.cache.size() + own.size());
    EXPECT_FALSE(host.isEmpty());
    EXPECT_FALSE(host.contains(u'/')) << host.toStdString();
  }
}

// Another user makes the folder in the temporary folder that this user's starts once used,
// open to all, before the first start: it changes nothing, and a second start still hands over.
TEST_F(DefaultFolders, AFolderSquattedInTheTemporaryFolderStillGivesOneTab) {
  const QString shared = sharedFolder(dir_);
  ASSERT_FALSE(shared.isEmpty());
  const QString home = dir_.filePath(QStringLiteral("home"));
  ASSERT_EQ(::mkdir(QFile::encodeName(home).constData(), 0755), 0);
  set("XDG_RUNTIME_DIR", std::nullopt);
  set("XDG_CACHE_HOME", std::nullopt);
  set("HOME", home);
  set("TMPDIR", shared);
  const QStringList asNobody = {QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                                QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups")};
  const QString squatted = shared + QStringLiteral("/Perchly-Blue-%1").arg(::geteuid());
  for (const QString& path : {squatted, home + QStringLiteral("/.cache")}) {
    QProcess squat;
    squat.start(asNobody.first(), asNobody.mid(1) + QStringList{QStringLiteral("mkdir"), QStringLiteral("-m"),
                                                                QStringLiteral("0777"), path});
    ASSERT_TRUE(squat.waitForFinished(20000));
  }
  // The temporary folder was nobody's to keep; the home is not another user's to fill.
  ASSERT_TRUE(QFileInfo(squatted).isDir());
  ASSERT_FALSE(QFileInfo::exists(home + QStringLiteral("/.cache")));
  const FileSnapshot before = snapshot(squatted);

  QProcess& first = startInstance(20000, 1, QStringList());
  ASSERT_TRUE(waitForLine(first, "server"));
  QProcess& second = startInstance(0, 0, QStringList());
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.readAll(), QByteArray("handed\n"));
  EXPECT_TRUE(waitForLine(first, "raised"));
  EXPECT_EQ(snapshot(squatted), before);
  EXPECT_EQ(QDir(squatted).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
  const FileSnapshot own = snapshot(QtInstanceGate::defaultPrivateFolder());
  EXPECT_TRUE(S_ISDIR(own.mode));
  EXPECT_EQ(own.mode & 07777, 0700u);
  EXPECT_EQ(own.owner, ::geteuid());
}

TEST_F(DefaultFolders, WithoutARuntimeFolderEverythingLivesInAFolderOnlyThisUserCanEnter) {
  const QString shared = sharedFolder(dir_);
  ASSERT_FALSE(shared.isEmpty());
  set("XDG_RUNTIME_DIR", std::nullopt);
  set("TMPDIR", shared);
  // A cache folder not there yet: made on the way.
  set("XDG_CACHE_HOME", dir_.filePath(QStringLiteral("home/.cache")));

  QtInstanceGate g;
  int callbacks = 0;
  g.onRaiseRequest = [&] { ++callbacks; };
  EXPECT_FALSE(g.handOverToRunning());
  EXPECT_TRUE(g.isServing());
  const QString own = QtInstanceGate::defaultPrivateFolder();
  // Nothing lies in the shared folder, and nobody else can enter ours.
  EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
  const FileSnapshot folder = snapshot(own);
  EXPECT_TRUE(S_ISDIR(folder.mode));
  EXPECT_EQ(folder.mode & 07777, 0700u);
  EXPECT_EQ(folder.owner, ::geteuid());
  EXPECT_EQ(g.socketPath(), socketIn(own));

  QProcess& next = startInstance(0, 0, QStringList());
  ASSERT_TRUE(spinUntil([&] { return callbacks == 1 && next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed\n"));
}

TEST_F(DefaultFolders, AnotherUsersFilesInTheTemporaryFolderChangeNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const QString shared = sharedFolder(dir_);
  ASSERT_FALSE(shared.isEmpty());
  set("XDG_RUNTIME_DIR", std::nullopt);
  set("TMPDIR", shared);
  set("XDG_CACHE_HOME", dir_.filePath(QStringLiteral("cache")));
  // Another user holds a lock and listens at the names a start could guess for this user.
  const QString guessed = shared + QStringLiteral("/Perchly-Blue-%1.socket").arg(::geteuid());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const QByteArray lockName = QFile::encodeName(guessed + ".lock");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    if (::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) ::_exit(1);
    const int fd = ::open(lockName.constData(), O_RDWR | O_CREAT, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    if (::write(ready[1], "x", 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char c = 0;
  const bool locked = ::read(ready[0], &c, 1) == 1;
  ::close(ready[0]);
  ForeignListener listener(guessed, Manner::SaysNothing, kNobody);
  const FileSnapshot lock = snapshot(guessed + ".lock");
  const FileSnapshot socket = snapshot(guessed);

  QtInstanceGate g;
  const bool handed = g.handOverToRunning();
  const bool serving = g.isServing();
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);

  ASSERT_TRUE(locked);
  ASSERT_TRUE(listener.ok());
  EXPECT_FALSE(handed);
  EXPECT_TRUE(serving);
  EXPECT_EQ(listener.heard(), QByteArray());
  EXPECT_EQ(snapshot(guessed + ".lock"), lock);
  EXPECT_EQ(snapshot(guessed), socket);
}

// Things found where this user's own folder should be: none is used, entered or changed, and
// the start runs on its own.
const AtTheAddress kAtTheOwnFolder[] = {
    {"LinkToAFolderOfOurs",
     [](const QString& p, const QString& b) {
       return ::mkdir(QFile::encodeName(b + "/folder").constData(), 0700) == 0 &&
              QFile::link(b + "/folder", p);
     }},
    {"FolderOfAnotherUser",
     [](const QString& p, const QString&) {
       return ::mkdir(QFile::encodeName(p).constData(), 0700) == 0 &&
              ::chown(QFile::encodeName(p).constData(), kNobody, kNoGroup) == 0;
     }},
    {"FolderOpenToAll",
     [](const QString& p, const QString&) {
       return ::mkdir(QFile::encodeName(p).constData(), 0700) == 0 &&
              ::chmod(QFile::encodeName(p).constData(), 0777) == 0;
     }},
    {"PlainFile", [](const QString& p, const QString&) { return makeFile(p); }},
};

class ThingAtTheOwnFolder : public DefaultFolders, public ::testing::WithParamInterface<AtTheAddress> {};

TEST_P(ThingAtTheOwnFolder, IsNeitherUsedNorChanged) {
  const QString shared = sharedFolder(dir_);
  ASSERT_FALSE(shared.isEmpty());
  const QString beside = dir_.filePath(QStringLiteral("beside"));
  ASSERT_TRUE(QDir().mkdir(beside));
  set("XDG_RUNTIME_DIR", std::nullopt);
  set("TMPDIR", shared);
  set("XDG_CACHE_HOME", dir_.filePath(QStringLiteral("cache")));
  const QString own = QtInstanceGate::defaultPrivateFolder();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(own).path()));
  const bool made = GetParam().make(own, beside);
  if (!made && errno == EPERM && ::geteuid() != 0)
    GTEST_SKIP() << "needs root to give a file to another user";
  ASSERT_TRUE(made);
  const FileSnapshot before = snapshot(own);

  QtInstanceGate g;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(g.handOverToRunning());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(g.isServing());
  EXPECT_EQ(snapshot(own), before);
  EXPECT_EQ(QDir(beside + "/folder")
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
  if (QFileInfo(own).isDir() && !QFileInfo(own).isSymLink()) {
    EXPECT_EQ(QDir(own).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
  }
  EXPECT_NE(said.find("runs on its own"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Things, ThingAtTheOwnFolder, ::testing::ValuesIn(kAtTheOwnFolder),
                         test::CaseName<AtTheAddress>);

int childMain(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4 && argc != 6) return 2;
  const int serveMs = QByteArray(argv[2]).toInt();
  const int raisesWanted = QByteArray(argv[3]).toInt();
  std::unique_ptr<QtInstanceGate> gate =
      argc == 6 ? std::make_unique<QtInstanceGate>(QFile::decodeName(argv[4]), QFile::decodeName(argv[5]))
                : std::make_unique<QtInstanceGate>();
  int raises = 0;
  gate->onRaiseRequest = [&] {
    std::fputs("raised\n", stdout);
    std::fflush(stdout);
    if (++raises == raisesWanted) QCoreApplication::quit();
  };
  const QByteArray command = qgetenv("PERCHLY_TEST_COMMAND");
  if (!command.isEmpty()) gate->setCommand(command.toStdString());
  const bool handed = gate->handOverToRunning();
  if (handed && !command.isEmpty())
    std::fprintf(stdout, "handed %s\n", gate->commandAnswer().c_str());
  else
    std::fputs(handed ? "handed\n" : gate->isServing() ? "server\n" : "alone\n", stdout);
  std::fflush(stdout);
  if (handed || !gate->isServing() || serveMs <= 0) return 0;
  QTimer::singleShot(serveMs, &app, &QCoreApplication::quit);
  return app.exec();
}

}  // namespace
}  // namespace perchly

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--instance") == 0) return perchly::childMain(argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
