// SPDX-License-Identifier: MIT
// The update check's fetch against a server that trickles its answer, byte by byte: the event
// loop must go on meanwhile. A 1 ms timer runs throughout; the longest gap between its ticks is
// the longest the program could not answer. The fetch is the program's: the helper beside this
// benchmark, started for each fetch. Run: build/bin/bench-update-fetch
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "shell/web_fetch_helper.h"

namespace {

constexpr int kTrickleMs = 300;
// The event loop ticks this long before the first fetch.
constexpr int kFirstFetchMs = 50;

// Answers one request with "1.6", one byte every kTrickleMs, headers first.
int trickleServer(std::thread& thread) {
  int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(listener, 1) != 0) return -1;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  thread = std::thread([listener] {
    int c = ::accept(listener, nullptr, nullptr);
    char buf[2048];
    [[maybe_unused]] ssize_t got = ::read(c, buf, sizeof buf);
    const char head[] = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 3\r\n\r\n";
    [[maybe_unused]] ssize_t sent = ::write(c, head, sizeof head - 1);
    for (char ch : {'1', '.', '6'}) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kTrickleMs));
      sent = ::write(c, &ch, 1);
    }
    ::close(c);
    ::close(listener);
  });
  return ntohs(addr.sin_port);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::thread server;
  int port = trickleServer(server);
  if (port < 0) return 1;
  perchly::HelperWebFetch web;
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longest = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    qint64 now = clock.nsecsElapsed();
    if (last != 0 && now - last > longest) longest = now - last;
    last = now;
  });
  tick.start(1);
  std::string answer = "(none)";
  // The first fetch is made from a timer tick, as the update check makes it, so the start of
  // the helper counts among the gaps; how long that call took is printed on its own.
  qint64 firstCallNs = 0;
  QTimer::singleShot(kFirstFetchMs, &app, [&] {
    const qint64 before = clock.nsecsElapsed();
    web.fetch("http://127.0.0.1:" + std::to_string(port) + "/download/Perchly/version",
              [&](std::optional<std::string> body) {
                if (body) answer = *body;
                app.quit();
              });
    firstCallNs = clock.nsecsElapsed() - before;
  });
  app.exec();
  server.join();
  std::printf(
      "answer %s after %.0f ms; the first fetch call %.2f ms; longest event-loop gap %.2f ms (target: none "
      "over 16 ms)\n",
      answer.c_str(), static_cast<double>(clock.nsecsElapsed()) / 1e6, static_cast<double>(firstCallNs) / 1e6,
      static_cast<double>(longest) / 1e6);
  return 0;
}
