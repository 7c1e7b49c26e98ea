#!/usr/bin/env bash
# The program as a user installs it: builds the Debian package with cpack, validates its desktop
# entry and metainfo, runs lintian, unpacks it into a scratch folder (nothing goes into the
# machine's own folders) and starts the unpacked program on a virtual X display through the Exec
# line of its desktop entry: the window must appear with WM_CLASS matching the desktop entry and
# an icon, and assistive technology must see it as "Zensomat". Then the same program where no
# session bus runs, under strace: it must start no process and create no file. Finally the
# Windows resource script and manifest are compiled with MinGW's windres. The scratch folder is
# ZENSOMAT_PACKAGE_WORK (default build/package-check).
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "package: FAILED: $*" >&2
  exit 1
}
step() { echo "--- package: $*"; }

work=${ZENSOMAT_PACKAGE_WORK:-build/package-check}
work=$(realpath -m "$work")
rm -rf "$work"
mkdir -p "$work"

source scripts/ci/display.sh

version=$(sed -n 's/^project(Zensomat VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no version in project()"

step "building the package (version $version)"
cmake --preset package >/dev/null
cmake --build --preset package -j2 >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log"
  fail "the package build failed"
}
cpack --preset package -B "$work/cpack" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  fail "cpack failed"
}
deb=$work/cpack/zensomat_${version}_amd64.deb
[[ -f $deb ]] || fail "no $deb (cpack made: $(ls "$work/cpack"))"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends

# Dependencies come from dpkg-shlibdeps: Qt's widget library at least.
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
  fail "the package's dependencies were not computed from the binary"

step "unpacking into $work/root"
root=$work/root
dpkg-deb -x "$deb" "$root"
app_id=$(basename "$(ls "$root"/usr/share/applications/*.desktop)" .desktop)
desktop=$root/usr/share/applications/$app_id.desktop
for file in usr/bin/zensomat "usr/share/applications/$app_id.desktop" \
    "usr/share/metainfo/$app_id.metainfo.xml" usr/share/man/man1/zensomat.1.gz \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    "usr/share/icons/hicolor/16x16/apps/$app_id.png" \
    "usr/share/icons/hicolor/256x256/apps/$app_id.png" \
    usr/share/doc/zensomat/copyright usr/share/doc/zensomat/changelog.gz; do
  [[ -e $root/$file ]] || fail "the package lacks /$file"
done

step "validating the desktop entry and the metainfo"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
[[ -z $(desktop-file-validate "$desktop") ]] || fail "desktop-file-validate has remarks"
# Strict: not even a remark of the info level, only pedantic ones.
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli validate"
grep -q '^Name=Zensomat$' "$desktop" || fail "the desktop entry's name is not Zensomat"
grep -q "^Icon=$app_id$" "$desktop" || fail "the desktop entry's icon is not $app_id"

step "lintian"
# No errors and no warnings; what remains at the info level is shown.
lintian --display-info --fail-on error,warning "$deb" | tee "$work/lintian.log" ||
  fail "lintian (see above)"

step "--version and man page of the unpacked program"
installed_version=$("$root/usr/bin/zensomat" --version)
[[ $installed_version == "Zensomat $version" ]] ||
  fail "--version says \"$installed_version\", not \"Zensomat $version\""
"$root/usr/bin/zensomat" --help | grep -q -- '--version' || fail "--help does not list --version"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/zensomat.1.gz" \
  2>"$work/man.log" >/dev/null
[[ ! -s $work/man.log ]] || { cat "$work/man.log"; fail "the man page has warnings"; }

start_xvfb "$work/xvfb.log"

wait_for_window() {  # log file, seconds (default 20); prints the window id
  local seconds=${2:-20}
  timeout "$seconds" xdotool search --sync --onlyvisible --name '^Zensomat$' 2>/dev/null |
    head -n 1 || fail "no window \"Zensomat\" within $seconds s (see $1)"
}

step "starting the unpacked program through its desktop entry's Exec line"
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
# Field codes (%f, %u, ...) stand for files; this program takes none.
read -r -a command <<<"${exec_line//[%][a-zA-Z]/}"
# With a session bus of its own, as on a desktop, whose accessibility bus runs before the
# program starts; stopping dbus-run-session stops the program and the buses.
bus_address=$work/session-bus-address
rm -f "$bus_address"
# shellcheck disable=SC2016 # a script of its own, expanded by the inner bash
in_session='timeout 20 /usr/bin/python3 scripts/ci/atspi-names.py >/dev/null
  echo "$DBUS_SESSION_BUS_ADDRESS" >"$0"
  exec "$@"'
PATH=$root/usr/bin:$PATH XDG_DATA_DIRS=$root/usr/share:/usr/share \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- bash -c "$in_session" "$bus_address" \
  "${command[@]}" >"$work/desktop-start.log" 2>&1 &
pids+=($!)
window=$(wait_for_window "$work/desktop-start.log")
[[ -n $window ]] || fail "no window \"Zensomat\""
wm_class=$(xprop -id "$window" WM_CLASS)
echo "package: $wm_class"
[[ $wm_class == "WM_CLASS(STRING) = \"$app_id\", \"Zensomat\"" ]] ||
  fail "WM_CLASS does not name the desktop entry $app_id"
grep -q "^StartupWMClass=$app_id$" "$desktop" || fail "StartupWMClass is not $app_id"
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
echo "package: window icons: $icons"
# Qt leaves out sizes above 128 px, to keep the property within what an X request may carry.
[[ $icons == *"Icon (16 x 16)"* && $icons == *"Icon (128 x 128)"* ]] ||
  fail "the window has no icon at 16 and 128 px"
sleep 0.5
import -window "$window" "$work/installed-window.png" || fail "screenshot failed"
names=$(DBUS_SESSION_BUS_ADDRESS=$(cat "$bus_address") timeout 20 /usr/bin/python3 \
  scripts/ci/atspi-names.py) || fail "AT-SPI could not be asked (see $work/desktop-start.log)"
echo "package: AT-SPI applications: $names"
grep -qx Zensomat <<<"$names" ||
  fail "assistive technology does not see an application \"Zensomat\""
pid=$(xdotool getwindowpid "$window")
kill "$pid"
wait "${pids[-1]}" 2>/dev/null || true
unset 'pids[-1]'

step "without a session bus: no process started, no file created"
home=$work/no-bus/home
runtime=$work/no-bus/runtime
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
trace=$work/no-bus/strace.log
traced=execve,fork,vfork,open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2
traced+=,link,linkat,symlink,symlinkat,unlink,unlinkat,bind
# A sandbox may forbid ptrace: there the start goes untraced, and only what it leaves behind
# (files under HOME and XDG_RUNTIME_DIR, processes with its HOME) is checked.
tracer=(strace -f -qq -o "$trace" -e trace="$traced")
if ! strace_can_trace; then
  echo "package: strace cannot trace here ($strace_refusal); the start goes untraced"
  tracer=()
fi
traced_start() {
  rm -f "$trace"
  env -i HOME="$home" XDG_RUNTIME_DIR="$runtime" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
    LANG=de_DE.UTF-8 "${tracer[@]}" \
    "$root/usr/bin/zensomat" >"$work/no-bus/zensomat.log" 2>&1 &
  pids+=($!)
}
# strace slows the start. Twice in some thirty runs a traced start showed nothing for a minute
# while the same program without strace never failed to start, so a start that shows nothing is
# reported and tried once more.
window=
for attempt in 1 2; do
  traced_start
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Zensomat$' 2>/dev/null |
    head -n 1) || true
  [[ -z $window ]] || break
  report_stuck_start "${pids[-1]}" "$trace"
  pkill -KILL -P "${pids[-1]}" 2>/dev/null || true  # strace, ended, would let its program go on
  kill "${pids[-1]}" 2>/dev/null || true
  wait "${pids[-1]}" 2>/dev/null || true
  unset 'pids[-1]'
  ((attempt == 1)) || exit 1
  echo "package: trying the traced start once more" >&2
done
[[ -n $window ]] || fail "no window \"Zensomat\" without a session bus"
sleep 1
kill "$(xdotool getwindowpid "$window")"
wait "${pids[-1]}" 2>/dev/null || true
unset 'pids[-1]'
[[ -z $(processes_with "HOME=$home") ]] ||
  fail "processes left with the program's HOME: $(processes_with "HOME=$home" | tr '\n' ' ')"
[[ -z $(find "$home" "$runtime" -mindepth 1) ]] ||
  fail "the program wrote into HOME or XDG_RUNTIME_DIR"
if ((${#tracer[@]} == 0)); then
  echo "package: no bus: nothing written into HOME or XDG_RUNTIME_DIR, nothing left"
else
  # The trace must have seen the program at work, or its silence proves nothing.
  grep -q 'openat(.*libQt6Widgets' "$trace" || fail "strace did not trace the program"
  [[ $(grep -c 'execve(' "$trace") -eq 1 ]] || {
    grep 'execve(' "$trace"
    fail "the program started another program"
  }
  ! grep -qE '(v?fork)\(' "$trace" || fail "the program forked"
  changes='O_CREAT|O_WRONLY|O_RDWR|O_TRUNC|creat\(|mkdir|rename|link(at)?\(|symlink|unlink|bind\('
  created=$(grep -E "$changes" "$trace" | grep -vE '= -1 E' || true)
  [[ -z $created ]] || {
    echo "$created"
    fail "the program created, renamed or removed files"
  }
  echo "package: no bus: one program, no file"
fi

step "Windows resources with MinGW"
cmake --build --preset package --target zensomat_windows_resources >"$work/windres.log" 2>&1 || {
  cat "$work/windres.log"
  fail "the Windows resource script does not compile"
}
resources=$(find build/package -name zensomat.res.o)
rc=$(x86_64-w64-mingw32-windres -J coff -O rc -i "$resources")
major=${version%%.*}
minor=${version#*.}
minor=${minor%%.*}
grep -q "FILEVERSION $major, *$minor, *0, *0" <<<"$rc" ||
  fail "the version resource is not $version"
grep -q 'ICON' <<<"$rc" || fail "no icon resource"
for text in PerMonitorV2 asInvoker Microsoft.Windows.Common-Controls; do
  grep -aq "$text" "$resources" || fail "the manifest lacks $text"
done
echo "package: OK, files in $work"
