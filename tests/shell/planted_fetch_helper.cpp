// A fetch module someone else put where the program looks: it passes every check a loader
// makes after opening it, and its constructor leaves a mark, so a test sees whether its code ran.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "shell/fetch_module.h"

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

__attribute__((constructor)) void leaveMark() {
  const char* mark = std::getenv("PERCHLY_TEST_PLANTED_MARK");
  if (!mark) return;
  const int fd = ::open(mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

}  // namespace

EXPORTED int perchly_fetch_interface() { return perchly::kFetchInterface; }

EXPORTED perchly::WebFetch* perchly_fetch_create() { return nullptr; }
