// The single-instance gate with real sockets and real processes: the test binary starts copies
// of itself (see childMain) to play the other instances.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "shell/instance_gate.h"

namespace perchly {
namespace {

// Runs the event loop until `done` holds or `ms` have passed.
bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

struct stat statOf(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) st.st_ino = 0;
  return st;
}

// Another start of the program: decides, says "server" or "handed", and when it serves, says
// "raised" for every later start until it has heard `raises` of them or `serveMs` have passed.
std::unique_ptr<QProcess> startInstance(const QString& path, int serveMs = 0, int raises = 0) {
  auto process = std::make_unique<QProcess>();
  process->setProgram(QCoreApplication::applicationFilePath());
  process->setArguments(
      {QStringLiteral("--instance"), path, QString::number(serveMs), QString::number(raises)});
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start();
  return process;
}

bool waitForLine(QProcess& process, const QByteArray& line, int ms = 10000) {
  const QDeadlineTimer deadline(ms);
  QByteArray seen;
  while (!deadline.hasExpired()) {
    while (process.canReadLine()) {
      if (process.readLine() == line + '\n') return true;
    }
    if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0) return false;
    process.waitForReadyRead(50);
  }
  return false;
}

class Gate : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override {
    for (auto& p : children_) {
      p->kill();
      p->waitForFinished(5000);
    }
  }
  QString path() const { return dir_.filePath(QStringLiteral("gate.socket")); }
  QProcess& child(std::unique_ptr<QProcess> p) {
    children_.push_back(std::move(p));
    return *children_.back();
  }

  QTemporaryDir dir_;
  std::vector<std::unique_ptr<QProcess>> children_;
};

TEST_F(Gate, FirstStartServesOnAUserOnlySocketAndKeepsNoLock) {
  QtInstanceGate gate(path());
  EXPECT_FALSE(gate.handOverToRunning());
  EXPECT_TRUE(gate.isServing());
  const struct stat st = statOf(path());
  ASSERT_NE(st.st_ino, 0u) << "no socket at " << path().toStdString();
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::getuid());
  // The start lock is free again once the decision is made.
  int fd = ::open(QFile::encodeName(path() + QStringLiteral(".lock")).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
}

TEST_F(Gate, LaterStartsAskTheRunningInstanceToComeForward) {
  QtInstanceGate gate(path());
  int callbacks = 0;
  int emitted = 0;
  gate.onRaiseRequest = [&] { ++callbacks; };
  QObject::connect(&gate, &QtInstanceGate::raiseRequested, [&] { ++emitted; });
  ASSERT_FALSE(gate.handOverToRunning());

  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    QProcess& second = child(startInstance(path()));
    // The second start blocks in its hand-over; our loop must run to answer it.
    ASSERT_TRUE(spinUntil([&] { return callbacks == start && second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.readAll(), QByteArray("handed\n"));
    EXPECT_EQ(emitted, start);
    EXPECT_TRUE(gate.isServing());
  }
}

TEST_F(Gate, HandsOverToAnInstanceRunningInAnotherProcess) {
  QProcess& first = child(startInstance(path(), 10000, 1));
  ASSERT_TRUE(waitForLine(first, "server"));

  QtInstanceGate gate(path());
  int callbacks = 0;
  gate.onRaiseRequest = [&] { ++callbacks; };
  EXPECT_TRUE(gate.handOverToRunning());
  EXPECT_FALSE(gate.isServing());
  EXPECT_TRUE(waitForLine(first, "raised"));
  EXPECT_TRUE(first.waitForFinished(5000));
  EXPECT_EQ(callbacks, 0);
}

TEST_F(Gate, SocketOfAKilledInstanceDoesNotBlockTheNextStart) {
  QProcess& killed = child(startInstance(path(), 60000));
  ASSERT_TRUE(waitForLine(killed, "server"));
  killed.kill();  // SIGKILL: no chance to clean up
  ASSERT_TRUE(killed.waitForFinished(5000));
  ASSERT_TRUE(S_ISSOCK(statOf(path()).st_mode)) << "the killed instance should have left its socket";

  QtInstanceGate gate(path());
  int callbacks = 0;
  gate.onRaiseRequest = [&] { ++callbacks; };
  EXPECT_FALSE(gate.handOverToRunning());
  ASSERT_TRUE(gate.isServing());
  EXPECT_EQ(statOf(path()).st_mode & 0777, 0700u);

  // And the new instance is the one the next start finds.
  QProcess& next = child(startInstance(path()));
  ASSERT_TRUE(spinUntil([&] { return callbacks == 1 && next.state() == QProcess::NotRunning; }));
  EXPECT_EQ(next.readAll(), QByteArray("handed\n"));
}

TEST_F(Gate, ClosedInstanceTakesItsSocketAlong) {
  {
    QtInstanceGate gate(path());
    ASSERT_FALSE(gate.handOverToRunning());
    ASSERT_TRUE(QFile::exists(path()));
  }
  EXPECT_FALSE(QFile::exists(path()));
  QtInstanceGate next(path());
  EXPECT_FALSE(next.handOverToRunning());
  EXPECT_TRUE(next.isServing());
}

// A listening socket whose owner lives but never accepts, like an instance stuck in a long
// handler: the connect succeeds, the answer never comes.
class SilentOwner {
 public:
  explicit SilentOwner(const QString& path, int backlog = 4) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
          ::listen(fd_, backlog) == 0;
  }
  ~SilentOwner() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return ok_; }
  // What the first waiting client sent.
  QByteArray acceptAndRead() const {
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return {};
    char buf[64];
    const ssize_t n = ::read(client, buf, sizeof buf);
    ::close(client);
    return n > 0 ? QByteArray(buf, static_cast<qsizetype>(n)) : QByteArray();
  }

 private:
  int fd_ = -1;
  bool ok_ = false;
};

TEST_F(Gate, LivingOwnerThatDoesNotAnswerIsNeverReplaced) {
  SilentOwner owner(path());
  ASSERT_TRUE(owner.ok());
  const ino_t inode = statOf(path()).st_ino;

  QtInstanceGate gate(path());
  EXPECT_TRUE(gate.handOverToRunning());
  EXPECT_FALSE(gate.isServing());
  EXPECT_EQ(statOf(path()).st_ino, inode);
  // The request waits in the owner's queue for when it gets round to it.
  EXPECT_EQ(owner.acceptAndRead(), QByteArray("raise\n"));
}

TEST_F(Gate, OwnerWithAFullQueueIsLeftAlone) {
  // Room for one waiting connection, and one already waits: the next connect cannot get in.
  SilentOwner owner(path(), 0);
  ASSERT_TRUE(owner.ok());
  QLocalSocket waiting;
  waiting.connectToServer(path());
  ASSERT_TRUE(waiting.waitForConnected(1000));
  const ino_t inode = statOf(path()).st_ino;

  QtInstanceGate gate(path());
  EXPECT_TRUE(gate.handOverToRunning());
  EXPECT_FALSE(gate.isServing());
  EXPECT_EQ(statOf(path()).st_ino, inode);
}

TEST_F(Gate, SimultaneousStartsElectOneInstance) {
  constexpr int kStarts = 6;
  std::vector<QProcess*> starts;
  for (int i = 0; i < kStarts; ++i) starts.push_back(&child(startInstance(path(), 20000, kStarts - 1)));
  int servers = 0;
  int handed = 0;
  QByteArray serverOutput;
  for (QProcess* p : starts) {
    ASSERT_TRUE(p->waitForFinished(30000));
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

TEST_F(Gate, AnotherUsersSocketIsNeitherAskedNorReplaced) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // A folder anyone may write to, like the temporary folder the gate falls back to.
  const QString shared = dir_.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkdir(shared));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
  const QString squatted = shared + QStringLiteral("/gate.socket");

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    SilentOwner other(squatted);
    if (!other.ok()) ::_exit(1);
    const char c = 'x';
    if (::write(ready[1], &c, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char c = 0;
  const bool listening = ::read(ready[0], &c, 1) == 1;
  ::close(ready[0]);
  const ino_t inode = statOf(squatted).st_ino;

  QtInstanceGate gate(squatted);
  const bool handed = gate.handOverToRunning();
  const bool serving = gate.isServing();
  const ino_t after = statOf(squatted).st_ino;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);

  ASSERT_TRUE(listening);
  EXPECT_FALSE(handed);
  EXPECT_FALSE(serving);
  EXPECT_EQ(after, inode);
}

TEST(GateSocketPath, RuntimeFolderOrAPerUserNameInTheTemporaryFolder) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  const bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QString fallback = QDir::tempPath() + QStringLiteral("/Perchly-Blue-%1.socket").arg(::getuid());
  struct Case {
    const char* name;
    std::optional<QString> runtimeDir;
    QString expected;
  };
  const Case cases[] = {
      {"set", runtime.path(), runtime.path() + QStringLiteral("/Perchly-Blue.socket")},
      {"set with trailing slash", runtime.path() + u'/',
       runtime.path() + QStringLiteral("/Perchly-Blue.socket")},
      {"unset", std::nullopt, fallback},
      {"empty", QString(), fallback},
      {"relative", QStringLiteral("run/user"), fallback},
      {"missing folder", runtime.path() + QStringLiteral("/gone"), fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.runtimeDir)
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*c.runtimeDir));
    else
      qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(QtInstanceGate::defaultSocketPath(), c.expected);
  }
  if (wasSet)
    qputenv("XDG_RUNTIME_DIR", saved);
  else
    qunsetenv("XDG_RUNTIME_DIR");
}

int childMain(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 5) return 2;
  const int serveMs = QByteArray(argv[3]).toInt();
  const int raisesWanted = QByteArray(argv[4]).toInt();
  QtInstanceGate gate(QFile::decodeName(argv[2]));
  int raises = 0;
  gate.onRaiseRequest = [&] {
    std::fputs("raised\n", stdout);
    std::fflush(stdout);
    if (++raises == raisesWanted) QCoreApplication::quit();
  };
  const bool handed = gate.handOverToRunning();
  std::fputs(handed ? "handed\n" : gate.isServing() ? "server\n" : "alone\n", stdout);
  std::fflush(stdout);
  if (handed || !gate.isServing() || serveMs <= 0) return 0;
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
