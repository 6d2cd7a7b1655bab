#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the names ctest lists for a build: each starts with its folder under tests/ (or
# "tests." for checks of the whole suite, like this one), is at most 110 characters of
# letters, digits and "_./-", and is listed once; printed values, raw bytes and addresses,
# which change from build to build, fail. With a second build folder, the two lists must
# also be the same (two clean builds name their tests alike).
#   tests/check_test_names.sh [CTEST] BUILD [OTHER_BUILD]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ctest=ctest
if [ $# -ge 1 ] && [ -x "$1" ] && [ ! -d "$1" ]; then ctest=$1; shift; fi
[ $# -ge 1 ] || { echo "usage: $0 [CTEST] BUILD [OTHER_BUILD]" >&2; exit 2; }
max=110

names_of() {
  "$ctest" --test-dir "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p'
}

folders="tests"
for d in "$here"/*/; do folders="$folders|$(basename "$d")"; done

names=$(names_of "$1")
[ -n "$names" ] || { echo "$1: ctest lists no tests" >&2; exit 1; }
status=0
bad=$(grep -Ev "^($folders)\." <<<"$names" || true)
[ -z "$bad" ] || { printf 'not starting with its folder under tests/:\n%s\n' "$bad"; status=1; }
bad=$(grep -Ev '^[A-Za-z0-9_./-]+$' <<<"$names" || true)
[ -z "$bad" ] || { printf 'with characters other than letters, digits and _./- :\n%s\n' "$bad"; status=1; }
bad=$(awk -v max=$max 'length($0) > max' <<<"$names")
[ -z "$bad" ] || { printf 'longer than %d characters:\n%s\n' "$max" "$bad"; status=1; }
bad=$(sort <<<"$names" | uniq -d)
[ -z "$bad" ] || { printf 'listed more than once:\n%s\n' "$bad"; status=1; }
if [ $# -ge 2 ]; then
  if ! diff <(sort <<<"$names") <(names_of "$2" | sort); then
    echo "the names differ between $1 and $2"
    status=1
  fi
fi
[ "$status" -ne 0 ] || echo "$(wc -l <<<"$names") test names, all short and stable"
exit "$status"
