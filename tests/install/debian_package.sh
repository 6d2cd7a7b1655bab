#!/usr/bin/env bash
# Builds the Debian package from the build folder's install rules into a folder of its own and
# runs lintian on it: any error fails. Skipped (77) when the tools are missing.
set -euo pipefail
build="$1"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/deps.sh installs the packaging tools)"
    exit 77
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; exit 1; }
shopt -s nullglob
debs=("$work"/perchly-blue_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package, found ${#debs[@]}"; cat "$work/cpack.log"; exit 1; }
deb="${debs[0]}"
dpkg-deb -f "$deb" Package Version Depends Maintainer Section
[ "$(dpkg-deb -f "$deb" Version)" = "1.5" ] || { echo "the package's version is not 1.5"; exit 1; }
dpkg-deb -f "$deb" Depends >"$work/depends"
grep -q libqt6widgets6 "$work/depends" || { echo "Depends lacks the Qt libraries"; exit 1; }
dpkg-deb -c "$deb" >"$work/contents"
grep -q "./usr/bin/perchly-blue -> ../lib/perchly-blue/Perchly-Blue" "$work/contents" || {
  echo "the package lacks the command's link"; exit 1; }
grep -q "./usr/lib/perchly-blue/data/links/plink.dat.starter$" "$work/contents" || {
  echo "the package lacks the starter links"; exit 1; }
if grep -q "./usr/lib/perchly-blue/data/links/plink.dat$" "$work/contents"; then
  echo "the package ships a link file in the program folder, where root's saves would land"; exit 1
fi
lintian --info "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then
  echo "lintian reports errors"
  exit 1
fi
