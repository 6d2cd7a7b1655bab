// SPDX-License-Identifier: MIT
// A fetch helper someone else put where the program looks, or one that misbehaves: it leaves a
// mark when it runs, so a test sees whether it was started, and then does what
// PERCHLY_TEST_HELPER_DOES says: nothing (no greeting), "hang", "flood" (its greeting and
// answer without end) or "crash" (its greeting and an answer, then a crash).

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/fetch_helper.h"

namespace {

bool writeAll(const std::string& text) {
  return ::write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

}  // namespace

int main() {
  if (const char* mark = std::getenv("PERCHLY_TEST_PLANTED_MARK")) {
    const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
  }
  const char* does = std::getenv("PERCHLY_TEST_HELPER_DOES");
  const std::string what = does ? does : "";
  const std::string greeting(perchly::kFetchHelperGreeting);
  if (what == "hang") {
    for (;;) ::pause();
  }
  if (what == "flood") {
    const std::string chunk(64 * 1024, '1');
    if (!writeAll(greeting)) return 1;
    while (writeAll(chunk)) {
    }
    return 1;
  }
  if (what == "crash") {
    writeAll(greeting + "1.6");
    std::raise(SIGSEGV);
  }
  return perchly::kFetchHelperAnswered;
}
