#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building, running and testing need, from Debian's packages. Sourced by
# run.sh, test.sh and .ci/run; works as root or as a user with sudo, never prompts.

perchly_build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libx11-dev libcanberra-dev
  fonts-liberation fontconfig
  qt6-l10n-tools
)
perchly_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb openbox xdotool wmctrl x11-utils x11-xserver-utils imagemagick python3 python3-pil procps xauth
  dbus dbus-daemon at-spi2-core python3-pyatspi python3-dbus python3-gi qt6-translations-l10n
)
perchly_run_packages=(xvfb openbox x11-utils xdotool imagemagick xauth qt6-translations-l10n)
# The desktop's validators and the Debian package's tools (run.sh --install, the install tests).
perchly_packaging_packages=(appstream desktop-file-utils lintian dpkg-dev debhelper)
# bench/startup/instructions.py counts instructions with callgrind; nothing installs this list.
perchly_bench_packages=(valgrind)
# .ci/run also checks the format of the tracked sources and runs clang-tidy over them.
perchly_ci_packages=(clang-format clang-tidy git)

perchly_install() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds in build/ by the preset dev (CMakePresets.json); the arguments go to
# the build (e.g. --target Perchly-Blue).
perchly_build() {
  cmake --preset dev
  cmake --build --preset dev "$@"
}
