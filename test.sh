#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (behaviour, INI, end-to-end) with ctest.
#   ./test.sh --sanitize   instead builds in build-sanitize/ with AddressSanitizer and
#                          UndefinedBehaviorSanitizer and runs the unit, behaviour and INI tests
#                          there (no end-to-end tests, no fuzzer); any finding fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/deps.sh

sanitize=""
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=yes ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac

perchly_install "${perchly_build_packages[@]}" "${perchly_test_packages[@]}" "${perchly_packaging_packages[@]}"
if [ -n "$sanitize" ]; then
  cmake --preset sanitize
  cmake --build --preset sanitize
  exec ctest --preset sanitize -j "$(nproc)"
fi
perchly_build
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=$?
exit "$status"
