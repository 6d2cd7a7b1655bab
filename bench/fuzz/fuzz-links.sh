#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Random fuzzing of the INI reader and editor, as long as you like; never run by ctest.
#
#   bench/fuzz/fuzz-links.sh [SECONDS] [BUILD_DIR]      (600 seconds, build/ by default)
#
# Works on a scratch copy of the kept corpus, with a fresh seed and comparison tracing on. A
# failing input lands in the scratch folder as crash-*; keep it in tests/links/fuzz/corpus/ and
# as a unit test once its fault is fixed. New inputs that add coverage are left in the scratch
# copy; merge the useful ones with -merge=1 if the kept corpus should grow.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds=${1:-600}
build=${2:-build}
[ -x "$build/bin/fuzz-links-ini" ] || { echo "no $build/bin/fuzz-links-ini: build first (it needs clang++)" >&2; exit 2; }
fuzzer=$(realpath "$build/bin/fuzz-links-ini")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-links-XXXXXX")
cp -r tests/links/fuzz/corpus "$scratch/corpus"
echo "scratch folder: $scratch"
cd "$scratch"
ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$scratch/" corpus
