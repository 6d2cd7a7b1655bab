// SPDX-License-Identifier: MIT
// perchly-fetch: one web fetch, for the program's update check (fetch_helper.h).

#include <QCoreApplication>
#include <QTimer>

#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "shell/fetch_helper.h"
#include "shell/web_fetch_qt.h"

namespace {

bool writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return perchly::kFetchHelperNoAnswer;
  QCoreApplication app(argc, argv);
  const std::string address = argv[1];
  std::optional<std::string> body;
  perchly::QtWebFetch web;
  // From the loop: the fetch may answer from inside the call.
  QTimer::singleShot(0, &app, [&] {
    web.fetch(address, [&](std::optional<std::string> answer) {
      body = std::move(answer);
      QCoreApplication::quit();
    });
  });
  QCoreApplication::exec();
  if (!writeAll(perchly::kFetchHelperGreeting)) return perchly::kFetchHelperNoAnswer;
  if (!body || !writeAll(*body)) return perchly::kFetchHelperNoAnswer;
  return perchly::kFetchHelperAnswered;
}
