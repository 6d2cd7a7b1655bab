#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian source and binary packages from debian/ (dpkg-buildpackage, in a copy of the
# source tree) and checks them: lintian reports no error and no warning on either, the
# maintainer scripts leave the private module alone, Installed-Size is what the files take, and
# the dependencies name what the program opens at run time. Skipped (77) without the tools.
set -euo pipefail
source_dir="$1"
for tool in dpkg-buildpackage dh dpkg-deb lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/deps.sh installs the packaging tools)"
    exit 77
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/perchly-blue"
# The tree as a fresh clone has it: no build folders, no repository.
tar -C "$source_dir" --exclude=./build --exclude='./build-*' --exclude=./.git --exclude='./obj-*' -cf - . |
  tar -C "$work/perchly-blue" -xf -
(cd "$work/perchly-blue" &&
  DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc >"$work/build.log" 2>&1) || {
  tail -n 60 "$work/build.log"; exit 1; }

deb="$work/perchly-blue_1.5_amd64.deb"
[ -f "$deb" ] || { echo "no package perchly-blue_1.5_amd64.deb"; ls "$work"; exit 1; }
fail() { echo "$*"; exit 1; }
dpkg-deb -f "$deb" Package Version Depends Recommends Installed-Size

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libx11-6 fonts-liberation; do
  case "$depends" in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done

dpkg-deb -c "$deb" >"$work/contents"
grep -q "./usr/bin/perchly-blue -> ../lib/perchly-blue/Perchly-Blue" "$work/contents" ||
  fail "the package lacks the command's link"
grep -q "./usr/lib/perchly-blue/data/links/plink.dat.starter$" "$work/contents" ||
  fail "the package lacks the starter links"
if grep -q "./usr/lib/perchly-blue/data/links/plink.dat$" "$work/contents"; then
  fail "the package ships a link file in the program folder, where root's saves would land"
fi

mkdir "$work/control"
dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm preinst prerm triggers; do
  if [ -f "$work/control/$script" ] && grep -q ldconfig "$work/control/$script"; then
    fail "$script runs ldconfig for a private module"
  fi
done

# Installed-Size is in KiB; the files' own sizes, rounded up per file, as dpkg-gencontrol counts.
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
files_kib="$(find "$work/tree" -type f -printf '%s\n' | awk '{ k += int(($1 + 1023) / 1024) } END { print k }')"
declared="$(dpkg-deb -f "$deb" Installed-Size)"
[ "$declared" -ge "$files_kib" ] && [ "$declared" -le $((files_kib + files_kib / 10 + 64)) ] ||
  fail "Installed-Size $declared KiB for $files_kib KiB of files"

lintian "$work/perchly-blue_1.5_amd64.changes" >"$work/lintian.log" 2>&1 || true
grep -v '^running with root privileges' "$work/lintian.log" || true
if grep -qE '^(E|W):' "$work/lintian.log"; then
  fail "lintian reports errors or warnings"
fi
echo "the source and binary packages are lintian clean"
