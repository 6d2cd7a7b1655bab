#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (behaviour, INI, end-to-end) with ctest.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/deps.sh

perchly_install "${perchly_build_packages[@]}" "${perchly_test_packages[@]}"
perchly_build
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" || status=$?
exit "$status"
