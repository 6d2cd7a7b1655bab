#pragma once
// What the benchmarks and the tests may ask of the running program from outside, in one place.

namespace perchly {

// With PERCHLY_BENCH_PAINT=1: prints "<what> <CLOCK_MONOTONIC seconds>" to stderr, for the
// benchmarks: the phases of the start, the tab's paints, and each timer's start ("start <name>
// <ms>") and tick ("tick <name>").
bool benchMarking();
void benchMark(const char* what);

}  // namespace perchly
