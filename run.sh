#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and starts Perchly-Blue. Without a display it starts a
# private X server, lets the tab settle, saves a screenshot to build/screenshot.png and stops.
#   ./run.sh --install [PREFIX]   instead builds and installs into PREFIX (default /usr/local)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source scripts/deps.sh

if [ "${1:-}" = "--install" ]; then
  prefix="${2:-/usr/local}"
  perchly_install "${perchly_build_packages[@]}"
  perchly_build
  cmake --install build --prefix "$prefix"
  echo "Installed Perchly-Blue in $prefix: start it with $prefix/bin/perchly-blue"
  echo "(the program folder is $prefix/lib/perchly-blue)"
  exit 0
fi
[ $# -eq 0 ] || { echo "usage: $0 [--install [PREFIX]]" >&2; exit 2; }

perchly_install "${perchly_build_packages[@]}" "${perchly_run_packages[@]}"
perchly_build --target Perchly-Blue
program="$PWD/build/bin/Perchly-Blue"

if [ -n "${DISPLAY:-}" ]; then
  exec "$program"
fi

# --- no display: a private Xvfb with openbox, then a screenshot -------------------------
work="$(mktemp -d)"
pids=()
cleanup() {
  local i
  for (( i=${#pids[@]}-1; i>=0; i-- )); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

exec 3>"$work/displayfd"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/displayfd" ] && break
  sleep 0.1
done
[ -s "$work/displayfd" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/displayfd")"

mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

"$program" >"$work/program.log" 2>&1 &
pids+=($!)
program_pid=$!
# The window manager lists a window once it has been mapped.
tab_mapped() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" WM_NAME 2>/dev/null | grep -q '"Perchly-Blue"' && return 0
  done
  return 1
}
mapped=""
for _ in $(seq 150); do
  if tab_mapped; then mapped=yes; break; fi
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$mapped" ]; then
  echo "Perchly-Blue did not show its window:" >&2
  cat "$work/program.log" >&2
  exit 1
fi
sleep 2  # let it dock and draw
import -window root build/screenshot.png
echo "Screenshot of the docked tab: $PWD/build/screenshot.png"
# Then open it as a user would: a click on the strip, a second's pause, the slide and growth.
read -r width _ < <(xdpyinfo 2>/dev/null | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}') || true
if [ -n "${width:-}" ] && command -v xdotool >/dev/null; then
  xdotool mousemove "$((width - 3))" 40 click 1
  sleep 3.5
  xdotool mousemove 1 1
  import -window root build/screenshot-open.png
  echo "Screenshot of the open tab:   $PWD/build/screenshot-open.png"
fi
