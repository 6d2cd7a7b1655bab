#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package on a fresh Debian system, as a new user meets it: a bookworm chroot made
# with mmdebstrap, the package installed with apt (which pulls its dependencies), the tab started
# as an ordinary user under Xvfb and found docked at the screen's right edge, then removed and
# purged, and nothing of it left. Needs root, mmdebstrap and Debian's mirror; run by hand:
#   sudo tests/install/fresh_system.sh ../perchly-blue_1.5_amd64.deb
set -euo pipefail
deb="$(realpath "$1")"
[ "$(id -u)" -eq 0 ] || { echo "needs root (chroot)"; exit 77; }
command -v mmdebstrap >/dev/null || { echo "skipped: mmdebstrap is not installed"; exit 77; }
work="$(mktemp -d)"
root="$work/root"
# Only a fresh proc is mounted in the chroot (its /dev holds mmdebstrap's own nodes): nothing of
# the host's is ever below the folder that is removed, and the removal never crosses a mount.
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  if grep -q " $work/" /proc/mounts; then
    echo "left in place, something is still mounted below it: $work"
    return
  fi
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

mmdebstrap --variant=apt --include=xvfb,openbox,x11-utils,xdotool bookworm "$root" \
  http://deb.debian.org/debian >"$work/mmdebstrap.log" 2>&1 || { tail -n 30 "$work/mmdebstrap.log"; exit 1; }
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/perchly-blue.deb"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

in_root apt-get update -qq >"$work/install.log" 2>&1
in_root apt-get install -y /tmp/perchly-blue.deb >>"$work/install.log" 2>&1 || {
  cat "$work/install.log"; exit 1; }
echo "installed: $(in_root dpkg-query -W -f='${Package} ${Version} ${Status}' perchly-blue)"

# Started as a user with a home of their own, under a private X server and window manager.
in_root useradd --create-home tester
cat >"$root/tmp/start.sh" <<'EOF'
set -eu
export HOME=/home/tester XDG_RUNTIME_DIR=/tmp/tester-runtime DISPLAY=:7
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
xvfb=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable >/tmp/openbox.log 2>&1 &
wm=$!
sleep 1
perchly-blue >/tmp/tab.log 2>&1 &
program=$!
tab=""
for _ in $(seq 300); do
  tab="$(xdotool search --onlyvisible --name '^Perchly-Blue$' 2>/dev/null | head -n1)" && [ -n "$tab" ] && break
  sleep 0.1
done
[ -n "$tab" ] || { echo "no tab window"; cat /tmp/tab.log; exit 1; }
for _ in $(seq 100); do
  x="$(xwininfo -id "$tab" | sed -n 's/.*Absolute upper-left X: *//p')"
  [ "$x" = "1274" ] && break
  sleep 0.1
done
echo "the tab docked at x=$x"
[ "$x" = "1274" ] || { echo "the tab is not docked at the right edge"; cat /tmp/tab.log; exit 1; }
echo "links file: $(perchly-blue --link-file)"
kill "$program"; wait "$program" || true
kill "$wm" "$xvfb"
EOF
in_root su tester -s /bin/sh -c "sh /tmp/start.sh"

in_root apt-get remove -y -qq perchly-blue >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; exit 1; }
[ ! -e "$root/usr/lib/perchly-blue" ] || { echo "the program folder is left after remove"; exit 1; }
# With no conffiles, remove leaves no "rc" state; purge has work only when dpkg still knows it.
if in_root dpkg-query -W perchly-blue >/dev/null 2>&1; then
  in_root apt-get purge -y -qq perchly-blue >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; exit 1; }
fi
status="$(in_root dpkg-query -W -f='${Status}' perchly-blue 2>/dev/null || true)"
case "$status" in "" | "unknown ok not-installed") ;; *) echo "after purge: $status"; exit 1 ;; esac
in_root apt-get autoremove --purge -y -qq >"$work/autoremove.log" 2>&1 || { cat "$work/autoremove.log"; exit 1; }
# Nothing of the program is left outside the user's own home (a user's data stays theirs).
left="$(in_root find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /home \) -prune \
  -o \( -iname '*perchly*' -o -iname '*PerchlyBlue*' \) -print)"
if [ -n "$left" ]; then
  echo "left after purge:"
  echo "$left"
  exit 1
fi
in_root userdel --remove tester 2>/dev/null || true
echo "removed and purged: nothing of the package is left"
