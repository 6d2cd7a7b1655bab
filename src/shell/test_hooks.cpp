// SPDX-License-Identifier: MIT
#include "shell/test_hooks.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <ctime>

#include "app/program.h"

namespace perchly {

bool benchMarking() {
  static const bool on = qEnvironmentVariableIntValue("PERCHLY_BENCH_PAINT") == 1;
  return on;
}

void benchMark(const char* what) {
  if (!benchMarking()) return;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Whole numbers: a mark costs the start it measures next to nothing.
  std::fprintf(stderr, "%s %lld.%06ld\n", what, static_cast<long long>(ts.tv_sec), ts.tv_nsec / 1000);
  std::fflush(stderr);
}

bool coldLabelFonts() {
  static const bool cold = qEnvironmentVariableIntValue("PERCHLY_BENCH_COLD_FONTS") == 1;
  return cold;
}

void applyTestHooks(ProgramSetup& setup) {
  if (QString url = qEnvironmentVariable("PERCHLY_VERSION_URL"); !url.isEmpty())
    setup.versionFile = url.toStdString();
  setup.updateIntervalMs = qEnvironmentVariableIntValue("PERCHLY_TEST_UPDATE_INTERVAL_MS");
}

}  // namespace perchly
