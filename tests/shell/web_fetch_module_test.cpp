// The program's web fetch through the module, against a small web server of the test's own;
// and the module missing or unusable, which must end every fetch as a failed download.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "shell/web_fetch_module.h"
#include "shell/web_fetch_qt.h"
#include "support/case_names.h"

namespace perchly {
namespace {

using test::PrintTo;  // cases print as their names

const QString kModule = QStringLiteral(PERCHLY_FETCH_MODULE);
const QString kWrongModule = QStringLiteral(PERCHLY_WRONG_FETCH_MODULE);

bool spinUntil(const std::function<bool()>& done, int ms = 20000) {
  const QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

std::string response(int status, const std::string& body, const std::string& headers = {}) {
  return "HTTP/1.1 " + std::to_string(status) +
         " Whatever\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// Never answers: the request waits for as long as the server lives.
const std::string kSilence = "(silence)";

// Answers each request for a path with that path's response, on a port of the loopback.
class WebServer {
 public:
  explicit WebServer(std::map<std::string, std::string> routes) : routes_(std::move(routes)) {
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
      const auto route = routes_.find(path);
      const std::string answer = route != routes_.end() ? route->second : response(404, "none");
      if (answer == kSilence) {
        silent_.push_back(client);
        continue;
      }
      for (std::size_t sent = 0; sent < answer.size();) {
        const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      ::close(client);
    }
  }

  std::map<std::string, std::string> routes_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> requests_ = 0;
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
    {"NotHttp", "SSH-2.0-OpenSSH\r\n", std::nullopt},
};

class ThroughTheModule : public ::testing::TestWithParam<Answer> {};

TEST_P(ThroughTheModule, HandsOnOnlyAGoodAnswer) {
  WebServer server({{"/version", GetParam().response}, {"/moved", response(200, "1.7")}});
  ModuleWebFetch web(kModule);
  const Outcome outcome = fetchOnce(web, server.url("/version"));
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.body, GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Answers, ThroughTheModule, ::testing::ValuesIn(kAnswers), test::CaseName<Answer>);

TEST(ModuleWebFetch, AddressThatIsNoWebAddressIsNotFetched) {
  WebServer server({{"/version", response(200, "1.6")}});
  ModuleWebFetch web(kModule);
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

// The transfer's time-out ends it; how long it takes is not looked at here.
TEST(ModuleWebFetch, ServerThatNeverAnswersEndsWithoutAnAnswer) {
  WebServer server({{"/version", kSilence}});
  ModuleWebFetch web(kModule);
  Outcome outcome;
  web.fetch(server.url("/version"), [&](std::optional<std::string> body) {
    outcome.ended = true;
    outcome.body = std::move(body);
  });
  EXPECT_TRUE(spinUntil([&] { return outcome.ended; }, 4 * QtWebFetch::kTimeoutMs));
  EXPECT_EQ(outcome.body, std::nullopt);
}

TEST(ModuleWebFetch, CancelledFetchNeverAnswers) {
  WebServer server({{"/version", response(200, "1.6")}});
  ModuleWebFetch web(kModule);
  bool answered = false;
  web.fetch(server.url("/version"), [&](std::optional<std::string>) { answered = true; });
  web.cancelAll();
  Outcome after = fetchOnce(web, server.url("/version"));
  EXPECT_EQ(after.body, "1.6");
  EXPECT_FALSE(answered);
}

// Module files the program cannot use: every fetch ends without an answer, later, and one line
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
    {"Missing", [](const QString& f) { return f + "/perchly-fetch.so"; }},
    {"NotALibrary", [](const QString& f) { return withText(f + "/perchly-fetch.so", "not a library\n"); }},
    {"Empty", [](const QString& f) { return withText(f + "/perchly-fetch.so", ""); }},
    // Opening it would wait for a writer for ever.
    {"Fifo",
     [](const QString& f) {
       const QString p = f + "/perchly-fetch.so";
       return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0 ? p : QString();
     }},
    {"Folder",
     [](const QString& f) {
       const QString p = f + "/perchly-fetch.so";
       return ::mkdir(QFile::encodeName(p).constData(), 0700) == 0 ? p : QString();
     }},
    {"ALibraryOfSomethingElse",
     [](const QString&) {
       return QFile::exists(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"))
                  ? QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1")
                  : QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1");
     }},
    {"AnotherBuildsModule", [](const QString&) { return kWrongModule; }},
    // The real module, named from the current folder: only an absolute name is opened.
    {"RelativePath",
     [](const QString&) {
       const QString relative = QDir::current().relativeFilePath(kModule);
       return relative.contains(u'/') ? relative : QStringLiteral("./") + relative;
     }},
};

class UnusableModule : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableModule, EndsEveryFetchWithoutAnAnswerAndSaysSoOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = GetParam().make(dir.path());
  ASSERT_FALSE(path.isEmpty());
  WebServer server({{"/version", response(200, "1.6")}});
  ModuleWebFetch web(path);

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

INSTANTIATE_TEST_SUITE_P(Files, UnusableModule, ::testing::ValuesIn(kUnusable), test::CaseName<Unusable>);

TEST(ModuleWebFetch, FailureCancelledBeforeTheLoopRunsNeverAnswers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ModuleWebFetch web(dir.filePath(QStringLiteral("perchly-fetch.so")));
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

TEST(ModuleWebFetch, HandlerThatCancelsStopsTheRestOfItsBatch) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ModuleWebFetch web(dir.filePath(QStringLiteral("perchly-fetch.so")));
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
