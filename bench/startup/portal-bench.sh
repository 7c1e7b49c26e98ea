#!/usr/bin/env bash
# The start-up bench on a session bus with the real settings portal (xdg-desktop-portal and its
# GTK back end, as Debian's GNOME desktop has them), in two cases side by side with the same
# probes: the portal running already, and the portal still starting for every start (it is stopped
# before each, and the bus starts it again on the first question, as for the first program after a
# login). Then, for comparison, the same probes without a session bus.
#   bench/startup/portal-bench.sh [runs] [other probe]   (from a release build: build/release)
# Needs an X display for the GTK back end: DISPLAY, or Xvfb on the first free one of
# ZENSOMAT_DISPLAYS ("170 179", default "99 199").
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-11}
# The other probe, where given, as the one argument it is; none where not.
other=()
[[ -z ${2:-} ]] || other=("$2")
bench=${ZENSOMAT_BENCH:-build/release/bench/startup/zensomat_startup_bench}
[[ -x $bench ]] || { echo "no bench at $bench (cmake --build --preset release)" >&2; exit 1; }
command -v /usr/libexec/xdg-desktop-portal >/dev/null ||
  { echo "needs xdg-desktop-portal and xdg-desktop-portal-gtk" >&2; exit 1; }

fail() {
  echo "portal-bench: $*" >&2
  exit 1
}
source scripts/ci/display.sh
work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
[[ -n ${DISPLAY:-} ]] || start_xvfb "$work/xvfb.log"

# The bus starts the portal with its own environment: the GTK back end serves GNOME.
DISPLAY=$DISPLAY XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=memory \
  dbus-daemon --session --nofork --nosyslog --print-address=1 >"$work/address" &
pids+=($!)
for _ in $(seq 50); do [[ -s $work/address ]] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")

read_setting() {
  dbus-send --session --print-reply=literal --reply-timeout=5000 \
    --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.portal.Settings.Read string:org.freedesktop.appearance string:color-scheme
}
# Stops the portal's processes, found by the bus names they own on this bus of ours; the bench
# runs it through /bin/sh, so it is a script of its own.
cat >"$work/stop-portal" <<'STOP'
for name in org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk \
  org.freedesktop.portal.Documents org.freedesktop.impl.portal.PermissionStore; do
  pid=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '{ print $2 }')
  [ -n "$pid" ] || continue
  kill "$pid" 2>/dev/null
  while kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
done
exit 0
STOP
stop_portal() { sh "$work/stop-portal"; }

read_setting >/dev/null || fail "the portal does not answer"
echo "=== session bus, portal running"
"$bench" "$runs" "${other[@]}" 2> >(grep -v QStandardPaths >&2)
echo "=== session bus, portal still starting"
ZENSOMAT_BENCH_BEFORE_RUN="sh $work/stop-portal" "$bench" "$runs" "${other[@]}" 2> >(grep -v QStandardPaths >&2)
stop_portal
echo "=== no session bus"
DBUS_SESSION_BUS_ADDRESS=disabled: "$bench" "$runs" "${other[@]}" 2> >(grep -v QStandardPaths >&2)
