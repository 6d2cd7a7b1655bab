// SPDX-License-Identifier: MIT
#pragma once
// What the benchmarks and the tests may ask of the running program from outside, all in one
// place: environment variables, each read once. Unset, none changes anything.

namespace perchly {

struct ProgramSetup;

// PERCHLY_BENCH_PAINT=1: prints "<what> <CLOCK_MONOTONIC seconds>" to stderr, for the
// benchmarks: the phases of the start ("phase main", "phase application", "phase shell",
// "phase load", "phase mapped"), the tab's first paint ("first-paint") and every paint of it
// ("paint-tab"), the labels' fonts warmed ("fonts-warm"), the start's last step done
// ("start-done"), and each timer's start ("start <name> <ms>") and tick ("tick <name>").
bool benchMarking();
void benchMark(const char* what);

// PERCHLY_BENCH_COLD_FONTS=1: the labels' fonts are never warmed, for the benchmark to compare.
bool coldLabelFonts();

// PERCHLY_VERSION_URL: the version file's address, for the tests' own server.
// PERCHLY_TEST_UPDATE_INTERVAL_MS: the time between the update check's attempts, for the tests
// only (0 or unset: the timer table's minute).
void applyTestHooks(ProgramSetup& setup);

}  // namespace perchly
