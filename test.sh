#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs the tests with ctest, by a preset of
# CMakePresets.json (configure, build and test presets of one name):
#   ./test.sh                 dev: build/, every test (behaviour, INI, artwork, end-to-end)
#   ./test.sh --sanitize      sanitize: build-sanitize/ with AddressSanitizer and
#                             UndefinedBehaviorSanitizer, the unit, behaviour and INI tests
#                             (no end-to-end tests, no fuzzer); any finding fails
#   ./test.sh --preset NAME   any of them: dev, ci, sanitize, ci-sanitize (.ci/run takes ci*)
# CTEST_PARALLEL_LEVEL, if set, is how many tests run at once (else one per core).
# Installing needs root or sudo only when a package is missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/deps.sh

preset=dev
case "${1:-}" in
  "") ;;
  --sanitize) [ $# -eq 1 ] || set -- --usage; preset=sanitize ;;
  --preset) [ $# -eq 2 ] || set -- --usage; preset="${2:-}" ;;
  *) set -- --usage ;;
esac
if [ "${1:-}" = --usage ]; then
  echo "usage: $0 [--sanitize | --preset dev|ci|sanitize|ci-sanitize]" >&2
  exit 2
fi

perchly_install "${perchly_build_packages[@]}" "${perchly_test_packages[@]}" "${perchly_packaging_packages[@]}"
cmake --preset "$preset"
cmake --build --preset "$preset"
exec ctest --preset "$preset" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
