#include "shell/test_hooks.h"

#include <QtGlobal>

#include <cstdio>
#include <ctime>

namespace perchly {

bool benchMarking() {
  static const bool on = qEnvironmentVariableIntValue("PERCHLY_BENCH_PAINT") == 1;
  return on;
}

void benchMark(const char* what) {
  if (!benchMarking()) return;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::fprintf(stderr, "%s %.6f\n", what,
               static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9);
  std::fflush(stderr);
}

}  // namespace perchly
