// SPDX-License-Identifier: MIT
// The program's web fetch through the helper, against a small web server of the test's own;
// the helper missing, unusable or misbehaving, which must end every fetch as a failed download.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "shell/web_fetch_helper.h"
#include "shell/web_fetch_qt.h"
#include "support/case_names.h"
#include "support/qt_event_loop.h"

namespace perchly {
namespace {

using test::spinUntil;

using test::PrintTo;  // cases print as their names

const QString kHelper = QStringLiteral(PERCHLY_FETCH_HELPER);
const QString kWrongHelper = QStringLiteral(PERCHLY_WRONG_FETCH_HELPER);
const QString kPlantedHelper = QStringLiteral(PERCHLY_PLANTED_FETCH_HELPER);

std::string response(int status, const std::string& body, const std::string& headers = {}) {
  return "HTTP/1.1 " + std::to_string(status) +
         " Whatever\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// Never answers: the request waits for as long as the server lives.
const std::string kSilence = "(silence)";

// An answer sent in pieces: its head at once, then `bytes` of body in chunks of `chunk` with
// `pauseMs` between them, until all is sent or the fetch hangs up.
struct Stream {
  std::string head;
  std::size_t bytes;
  std::size_t chunk;
  int pauseMs;
};

// Answers each request for a path with that path's response, on a port of the loopback, one
// request after the other.
class WebServer {
 public:
  explicit WebServer(std::map<std::string, std::string> routes, std::map<std::string, Stream> streams = {})
      : routes_(std::move(routes)), streams_(std::move(streams)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(listener_, 8) != 0)
      return;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~WebServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
    for (int client : silent_) ::close(client);
  }
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }
  // The body bytes of streamed answers that the fetch's side has taken from the server.
  std::size_t streamed() const { return streamed_; }

 private:
  void serve() {
    for (;;) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::read(client, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
      }
      ++requests_;
      const std::size_t start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      if (const auto stream = streams_.find(path); stream != streams_.end()) {
        sendStream(client, stream->second);
        ::close(client);
        continue;
      }
      const auto route = routes_.find(path);
      const std::string answer = route != routes_.end() ? route->second : response(404, "none");
      if (answer == kSilence) {
        silent_.push_back(client);
        continue;
      }
      sendAll(client, answer);
      ::close(client);
    }
  }

  static bool sendAll(int client, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
      const ssize_t n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  void sendStream(int client, const Stream& stream) {
    if (!sendAll(client, stream.head)) return;
    const std::string chunk(stream.chunk, '1');
    for (std::size_t left = stream.bytes; left > 0 && !stopping_;) {
      pollfd peer{client, POLLOUT | POLLRDHUP, 0};
      if (::poll(&peer, 1, 100) < 0) return;
      if (peer.revents & (POLLRDHUP | POLLHUP | POLLERR)) return;  // the fetch hung up
      if (!(peer.revents & POLLOUT)) continue;
      const ssize_t n =
          ::send(client, chunk.data(), std::min(chunk.size(), left), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && errno != EAGAIN) return;
      if (n <= 0) continue;
      streamed_ += static_cast<std::size_t>(n);
      left -= static_cast<std::size_t>(n);
      if (stream.pauseMs > 0) {
        pollfd wait{client, POLLRDHUP, 0};
        if (::poll(&wait, 1, stream.pauseMs) > 0) return;
      }
    }
  }

  std::map<std::string, std::string> routes_;
  std::map<std::string, Stream> streams_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::atomic<std::size_t> streamed_ = 0;
  std::atomic<bool> stopping_ = false;
  std::vector<int> silent_;
  std::thread thread_;
};

// One fetch, run to its end: the body, or nothing.
struct Outcome {
  bool ended = false;
  std::optional<std::string> body;
};

Outcome fetchOnce(WebFetch& web, const std::string& address) {
  Outcome outcome;
  web.fetch(address, [&](std::optional<std::string> body) {
    outcome.ended = true;
    outcome.body = std::move(body);
  });
  spinUntil([&] { return outcome.ended; });
  return outcome;
}

// What the server answers, and what the fetch hands on.
struct Answer {
  const char* name;
  std::string response;
  std::optional<std::string> body;
};

const std::string kBiggest(static_cast<std::size_t>(QtWebFetch::kMaxBody), '1');

const Answer kAnswers[] = {
    {"TheVersion", response(200, "1.6\n"), "1.6\n"},
    {"EmptyBody", response(200, ""), ""},
    {"NotFound", response(404, "<html>Not found</html>"), std::nullopt},
    {"ServerError", response(500, "1.5"), std::nullopt},
    {"NoContentStatus", response(204, ""), ""},
    {"AsBigAsAllowed", response(200, kBiggest), kBiggest},
    {"TooBig", response(200, kBiggest + "1"), std::nullopt},
    {"RedirectToTheWeb", response(302, "", "Location: /moved\r\n"), "1.7"},
    {"RedirectToAFile", response(302, "", "Location: file:///etc/hostname\r\n"), std::nullopt},
    {"RedirectToFtp", response(301, "", "Location: ftp://127.0.0.1/version\r\n"), std::nullopt},
    // A redirect that is not followed is no answer, whatever its body says.
    {"RedirectWithoutPlace", response(302, "1.6"), std::nullopt},
    {"MultipleChoices", response(300, "1.6"), std::nullopt},
    {"NotModified", response(304, ""), std::nullopt},
    {"NotHttp", "SSH-2.0-OpenSSH\r\n", std::nullopt},
};

class ThroughTheHelper : public ::testing::TestWithParam<Answer> {};

TEST_P(ThroughTheHelper, HandsOnOnlyAGoodAnswer) {
  WebServer server({{"/version", GetParam().response}, {"/moved", response(200, "1.7")}});
  HelperWebFetch web(kHelper);
  const Outcome outcome = fetchOnce(web, server.url("/version"));
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.body, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Answers, ThroughTheHelper, ::testing::ValuesIn(kAnswers), test::CaseName<Answer>);

TEST(HelperWebFetch, AddressThatIsNoWebAddressIsNotFetched) {
  WebServer server({{"/version", response(200, "1.6")}});
  HelperWebFetch web(kHelper);
  for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/version", "127.0.0.1/version", ""}) {
    SCOPED_TRACE(address);
    const Outcome outcome = fetchOnce(web, address);
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.body, std::nullopt);
  }
  EXPECT_EQ(server.requests(), 0);
  // The same fetch still works for a web address.
  EXPECT_EQ(fetchOnce(web, server.url("/version")).body, "1.6");
}

// The attempt's deadline ends it; how long it takes is not looked at here.
TEST(HelperWebFetch, ServerThatNeverAnswersEndsWithoutAnAnswer) {
  WebServer server({{"/version", kSilence}});
  HelperWebFetch web(kHelper);
  Outcome outcome;
  web.fetch(server.url("/version"), [&](std::optional<std::string> body) {
    outcome.ended = true;
    outcome.body = std::move(body);
  });
  EXPECT_TRUE(spinUntil([&] { return outcome.ended; }, 4 * update::kAttemptDeadlineMs));
  EXPECT_EQ(outcome.body, std::nullopt);
}

// A 100 MB answer, with its length declared or not: refused, and cut off soon after the bound
// instead of being taken in whole.
struct Flood {
  const char* name;
  std::string head;
};

void PrintTo(const Flood& param, std::ostream* os) { *os << param.name; }

constexpr std::size_t kHundredMegabytes = 100u * 1000 * 1000;
// The bound, what the network library reads ahead and what the two sockets hold between them
// (a few megabytes); taken in whole, it would be the hundred.
constexpr std::size_t kMostTaken = 16u * 1024 * 1024;

const Flood kFloods[] = {
    {"DeclaredLength", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                           std::to_string(kHundredMegabytes) + "\r\nConnection: close\r\n\r\n"},
    {"UndeclaredLength", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n"},
};

class HugeAnswer : public ::testing::TestWithParam<Flood> {};

TEST_P(HugeAnswer, IsCutOffSoonAfterTheBound) {
  WebServer server({{"/version", response(200, "1.6")}},
                   {{"/huge", Stream{GetParam().head, kHundredMegabytes, 1024 * 1024, 0}}});
  HelperWebFetch web(kHelper);
  const Outcome outcome = fetchOnce(web, server.url("/huge"));
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.body, std::nullopt);
  // The server answers one request after the other: this one comes once the huge one is over.
  EXPECT_EQ(fetchOnce(web, server.url("/version")).body, "1.6");
  EXPECT_LT(server.streamed(), kMostTaken);
}

INSTANTIATE_TEST_SUITE_P(Floods, HugeAnswer, ::testing::ValuesIn(kFloods),
                         [](const ::testing::TestParamInfo<Flood>& flood) {
                           return std::string(flood.param.name);
                         });

// An answer that keeps coming, a byte at a time, is never silent for long: only the attempt's
// deadline ends it, and the next attempt then goes ahead.
TEST(QtWebFetch, TrickleEndsAtTheDeadlineAndTheNextAttemptGoesAhead) {
  // The whole answer would take 200 s.
  constexpr std::size_t kBytes = 1000;
  WebServer server({{"/version", response(200, "1.6")}},
                   {{"/trickle", Stream{"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                            std::to_string(kBytes) + "\r\n\r\n",
                                        kBytes, 1, 200}}});
  constexpr int kDeadlineMs = 1000;
  QtWebFetch web(kDeadlineMs);
  Outcome outcome;
  web.fetch(server.url("/trickle"), [&](std::optional<std::string> body) {
    outcome.ended = true;
    outcome.body = std::move(body);
  });
  EXPECT_TRUE(spinUntil([&] { return outcome.ended; }, 60000));
  EXPECT_EQ(outcome.body, std::nullopt);
  EXPECT_EQ(fetchOnce(web, server.url("/version")).body, "1.6");
  EXPECT_LT(server.streamed(), kBytes);
}

TEST(HelperWebFetch, CancelledFetchNeverAnswers) {
  WebServer server({{"/version", response(200, "1.6")}});
  HelperWebFetch web(kHelper);
  bool answered = false;
  web.fetch(server.url("/version"), [&](std::optional<std::string>) { answered = true; });
  web.cancelAll();
  Outcome after = fetchOnce(web, server.url("/version"));
  EXPECT_EQ(after.body, "1.6");
  EXPECT_FALSE(answered);
}

// Helper files the program cannot use: every fetch ends without an answer, later, and one line
// on stderr names the file.
struct Unusable {
  const char* name;
  // Makes it in `folder`; gives its path.
  std::function<QString(const QString& folder)> make;
};

QString withText(const QString& path, const QByteArray& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return {};
  return path;
}

const Unusable kUnusable[] = {
    {"Missing", [](const QString& f) { return f + "/perchly-fetch"; }},
    {"NotAProgram", [](const QString& f) { return withText(f + "/perchly-fetch", "not a program\n"); }},
    {"Empty", [](const QString& f) { return withText(f + "/perchly-fetch", ""); }},
    // Opening it would wait for a writer for ever.
    {"Fifo",
     [](const QString& f) {
       const QString p = f + "/perchly-fetch";
       return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0 ? p : QString();
     }},
    {"Folder",
     [](const QString& f) {
       const QString p = f + "/perchly-fetch";
       return ::mkdir(QFile::encodeName(p).constData(), 0700) == 0 ? p : QString();
     }},
    {"AProgramOfSomethingElse",
     [](const QString&) {
       return QFile::exists(QStringLiteral("/usr/bin/true")) ? QStringLiteral("/usr/bin/true")
                                                             : QStringLiteral("/bin/true");
     }},
    {"ALibraryOfSomethingElse",
     [](const QString&) {
       return QFile::exists(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"))
                  ? QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1")
                  : QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1");
     }},
    {"AnotherBuildsHelper", [](const QString&) { return kWrongHelper; }},
    // The real helper, named from the current folder: only an absolute name is opened.
    {"RelativePath",
     [](const QString&) {
       const QString relative = QDir::current().relativeFilePath(kHelper);
       return relative.contains(u'/') ? relative : QStringLiteral("./") + relative;
     }},
};

class UnusableHelper : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableHelper, EndsEveryFetchWithoutAnAnswerAndSaysSoOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = GetParam().make(dir.path());
  ASSERT_FALSE(path.isEmpty());
  WebServer server({{"/version", response(200, "1.6")}});
  HelperWebFetch web(path);

  testing::internal::CaptureStderr();
  int answers = 0;
  bool answeredAtOnce = true;
  for (int attempt = 0; attempt < 3; ++attempt) {
    Outcome outcome;
    web.fetch(server.url("/version"), [&](std::optional<std::string> body) {
      outcome.ended = true;
      outcome.body = std::move(body);
    });
    // Like a download, the failure comes from the event loop, not from inside the call.
    answeredAtOnce = answeredAtOnce && outcome.ended;
    spinUntil([&] { return outcome.ended; });
    if (outcome.ended && !outcome.body) ++answers;
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(answers, 3);
  EXPECT_FALSE(answeredAtOnce);
  EXPECT_EQ(server.requests(), 0);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(QFile::encodeName(path).toStdString()), std::string::npos) << said;
  EXPECT_NE(said.find("update check is skipped"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableHelper, ::testing::ValuesIn(kUnusable), test::CaseName<Unusable>);

// A helper put where the program looks, by another user or where another user could change
// it. The planted helper leaves a mark when its code runs; a refused one must leave none.
struct Plant {
  const char* name;
  // Lays out the plant below `base` (root's, 0755) from `helper` (a copy there anyone may
  // read); gives the path the program would open, or nothing when the layout failed.
  std::function<QString(const QString& base, const QString& helper)> make;
  bool loads;
};

void PrintTo(const Plant& param, std::ostream* os) { *os << param.name; }

// Runs a command as user nobody.
bool asNobody(const QStringList& command) {
  QProcess process;
  process.start(QStringLiteral("setpriv"),
                QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                            QStringLiteral("--clear-groups")} +
                    command);
  return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

QString folderWithMode(const QString& path, mode_t mode) {
  if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0) return {};
  return ::chmod(QFile::encodeName(path).constData(), mode) == 0 ? path : QString();
}

// Root's copy of the helper, with these mode bits.
QString rootsCopy(const QString& helper, const QString& path, mode_t mode = 0755) {
  if (!QFile::copy(helper, path)) return {};
  return ::chmod(QFile::encodeName(path).constData(), mode) == 0 ? path : QString();
}

QString symlinkTo(const QString& target, const QString& path) {
  if (target.isEmpty()) return {};
  return QFile::link(target, path) ? path : QString();
}

const QString kName = QStringLiteral("/perchly-fetch");

const Plant kPlants[] = {
    // Beside a root-owned program in a shared sticky folder, by nobody.
    {"StickyFolderByNobody",
     [](const QString& base, const QString& helper) {
       const QString shared = folderWithMode(base + "/shared", 01777);
       if (shared.isEmpty() || rootsCopy(helper, shared + "/Perchly-Blue", 0755).isEmpty()) return QString();
       return asNobody({QStringLiteral("cp"), helper, shared + kName}) ? shared + kName : QString();
     },
     false},
    // A symlink in the program's own folder to a file of nobody's.
    {"SymlinkToNobodysFile",
     [](const QString& base, const QString& helper) {
       const QString shared = folderWithMode(base + "/shared", 01777);
       const QString program = folderWithMode(base + "/program", 0755);
       if (shared.isEmpty() || program.isEmpty() ||
           !asNobody({QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mkdir -m 755 \"$1\" && cp \"$2\" \"$1/perchly-fetch\""),
                      QStringLiteral("sh"), shared + "/theirs", helper}))
         return QString();
       return symlinkTo(shared + "/theirs/perchly-fetch", program + kName);
     },
     false},
    {"OpenProgramFolderByNobody",
     [](const QString& base, const QString& helper) {
       const QString program = folderWithMode(base + "/program", 0777);
       if (program.isEmpty()) return QString();
       return asNobody({QStringLiteral("cp"), helper, program + kName}) ? program + kName : QString();
     },
     false},
    // Moved into root's folder as it was, still nobody's (as an archive unpacked by root keeps
    // its owners).
    {"NobodysFileInRootsFolder",
     [](const QString& base, const QString& helper) {
       const QString shared = folderWithMode(base + "/shared", 01777);
       const QString program = folderWithMode(base + "/program", 0755);
       if (shared.isEmpty() || program.isEmpty() || !asNobody({QStringLiteral("cp"), helper, shared + kName}))
         return QString();
       return QFile::rename(shared + kName, program + kName) ? program + kName : QString();
     },
     false},
    // Root's own files, where others could swap them.
    {"RootsHelperInOpenFolder",
     [](const QString& base, const QString& helper) {
       const QString program = folderWithMode(base + "/program", 0777);
       return program.isEmpty() ? QString() : rootsCopy(helper, program + kName);
     },
     false},
    {"GroupWritableHelper",
     [](const QString& base, const QString& helper) {
       const QString program = folderWithMode(base + "/program", 0755);
       return program.isEmpty() ? QString() : rootsCopy(helper, program + kName, 0775);
     },
     false},
    {"SymlinkIntoOpenFolder",
     [](const QString& base, const QString& helper) {
       const QString open = folderWithMode(base + "/open", 0777);
       const QString program = folderWithMode(base + "/program", 0755);
       if (open.isEmpty() || program.isEmpty()) return QString();
       return symlinkTo(rootsCopy(helper, open + "/helper"), program + kName);
     },
     false},
    {"SymlinkInOpenFolder",
     [](const QString& base, const QString& helper) {
       const QString lib = folderWithMode(base + "/lib", 0755);
       const QString program = folderWithMode(base + "/program", 0777);
       if (lib.isEmpty() || program.isEmpty()) return QString();
       return symlinkTo(rootsCopy(helper, lib + "/helper"), program + kName);
     },
     false},
    // Where only root put it: it loads, and its mark shows that the mark can be seen.
    {"RootsFolder",
     [](const QString& base, const QString& helper) {
       const QString program = folderWithMode(base + "/program", 0755);
       return program.isEmpty() ? QString() : rootsCopy(helper, program + kName);
     },
     true},
    {"SymlinkToRootsFile",
     [](const QString& base, const QString& helper) {
       const QString lib = folderWithMode(base + "/lib", 0755);
       const QString program = folderWithMode(base + "/program", 0755);
       if (lib.isEmpty() || program.isEmpty()) return QString();
       return symlinkTo(rootsCopy(helper, lib + "/helper"), program + kName);
     },
     true},
};

class PlantedHelper : public ::testing::TestWithParam<Plant> {};

TEST_P(PlantedHelper, RunsOnlyWhenOnlyRootOrTheUserCouldHavePutIt) {
  ASSERT_EQ(::geteuid(), 0u) << "the plants are made as user nobody, from root";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString base = dir.path();
  // Others may enter it, so that nobody can reach the plant's folders.
  ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0755), 0);
  const QString helper = rootsCopy(kPlantedHelper, base + "/plant");
  ASSERT_FALSE(helper.isEmpty());
  const QString path = GetParam().make(base, helper);
  ASSERT_FALSE(path.isEmpty()) << "the plant could not be laid out";
  const QString mark = base + "/mark";
  qputenv("PERCHLY_TEST_PLANTED_MARK", QFile::encodeName(mark));

  HelperWebFetch web(path);
  testing::internal::CaptureStderr();
  const Outcome outcome = fetchOnce(web, "http://127.0.0.1:1/version");
  const std::string said = testing::internal::GetCapturedStderr();
  qunsetenv("PERCHLY_TEST_PLANTED_MARK");

  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.body, std::nullopt);
  EXPECT_EQ(QFile::exists(mark), GetParam().loads) << said;
  // One line either way: why it was not started, or that the planted helper is none of ours.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(QFile::encodeName(path).toStdString()), std::string::npos) << said;
  if (!GetParam().loads) {
    EXPECT_TRUE(said.find("another user") != std::string::npos ||
                said.find("written by others") != std::string::npos)
        << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedHelper, ::testing::ValuesIn(kPlants),
                         [](const ::testing::TestParamInfo<Plant>& plant) {
                           return std::string(plant.param.name);
                         });

// A helper that hangs, floods or crashes: the attempt ends without an answer all the same, the
// helper is gone, and the next attempt goes ahead.
struct Misbehaviour {
  const char* name;
  const char* does;
  int deadlineMs;  // the attempt's: only the hang should need it
};

void PrintTo(const Misbehaviour& param, std::ostream* os) { *os << param.name; }

const Misbehaviour kMisbehaviours[] = {
    {"Hangs", "hang", 1000},
    {"Floods", "flood", 10 * 60 * 1000},
    {"Crashes", "crash", 10 * 60 * 1000},
};

class MisbehavingHelper : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(MisbehavingHelper, EndsTheAttemptWithoutAnAnswer) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString mark = dir.filePath(QStringLiteral("mark"));
  qputenv("PERCHLY_TEST_PLANTED_MARK", QFile::encodeName(mark));
  qputenv("PERCHLY_TEST_HELPER_DOES", GetParam().does);
  HelperWebFetch web(kPlantedHelper, GetParam().deadlineMs);
  testing::internal::CaptureStderr();
  Outcome outcome;
  web.fetch("http://127.0.0.1:1/version", [&](std::optional<std::string> body) {
    outcome.ended = true;
    outcome.body = std::move(body);
  });
  EXPECT_TRUE(spinUntil([&] { return outcome.ended; }, 120000));
  const std::string said = testing::internal::GetCapturedStderr();
  qunsetenv("PERCHLY_TEST_HELPER_DOES");
  qunsetenv("PERCHLY_TEST_PLANTED_MARK");
  EXPECT_TRUE(QFile::exists(mark)) << "the helper was not started";
  EXPECT_EQ(outcome.body, std::nullopt);
  // The helper is not left behind: none of the test's children is still alive.
  EXPECT_TRUE(spinUntil([] { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }, 20000));
  WebServer server({{"/version", response(200, "1.6")}});
  HelperWebFetch real(kHelper);
  EXPECT_EQ(fetchOnce(real, server.url("/version")).body, "1.6");
}

INSTANTIATE_TEST_SUITE_P(Helpers, MisbehavingHelper, ::testing::ValuesIn(kMisbehaviours),
                         [](const ::testing::TestParamInfo<Misbehaviour>& m) {
                           return std::string(m.param.name);
                         });

TEST(HelperWebFetch, FailureCancelledBeforeTheLoopRunsNeverAnswers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  HelperWebFetch web(dir.filePath(QStringLiteral("perchly-fetch")));
  testing::internal::CaptureStderr();
  int answered = 0;
  web.fetch("http://127.0.0.1:1/version", [&](std::optional<std::string>) { ++answered; });
  web.fetch("http://127.0.0.1:1/version", [&](std::optional<std::string>) {
    ++answered;
    web.cancelAll();
  });
  web.fetch("http://127.0.0.1:1/version", [&](std::optional<std::string>) { ++answered; });
  web.cancelAll();
  bool later = false;
  web.fetch("http://127.0.0.1:1/version", [&](std::optional<std::string>) { later = true; });
  spinUntil([&] { return later; });
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(later);
  EXPECT_EQ(answered, 0);
}

TEST(HelperWebFetch, HandlerThatCancelsStopsTheRestOfItsBatch) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  HelperWebFetch web(dir.filePath(QStringLiteral("perchly-fetch")));
  testing::internal::CaptureStderr();
  std::vector<int> answered;
  web.fetch("http://127.0.0.1:1/a", [&](std::optional<std::string>) {
    answered.push_back(1);
    web.cancelAll();
  });
  web.fetch("http://127.0.0.1:1/b", [&](std::optional<std::string>) { answered.push_back(2); });
  spinUntil([&] { return !answered.empty(); });
  // Once more round the loop: the second must not come.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(answered, std::vector<int>{1});
}

}  // namespace
}  // namespace perchly

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
