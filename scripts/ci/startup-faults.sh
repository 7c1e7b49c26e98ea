#!/usr/bin/env bash
# The real program under faults its desktop can hand it, on a virtual X display: a session bus
# that takes connections and never answers, a stopped dbus-daemon, DBUS_SESSION_BUS_ADDRESS=
# autolaunch: under strace, a portal that answers late, a portal flooding colour-scheme changes and
# a 10 MB paste. In each the window appears in the usual time, the program closes cleanly when its
# window is closed, memory stays bounded, and key presses (sent through XTest, as a keyboard sends
# them) show on screen within 100 ms as a rule and none after half a second. ZENSOMAT_BIN names
# an already built program; without it the debug build is used. Logs go to ZENSOMAT_SHOTS (default
# build/startup-faults).
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "startup-faults: FAILED: $*" >&2
  exit 1
}

source scripts/ci/display.sh
program_to_test
logs=${ZENSOMAT_SHOTS:-build/startup-faults}
mkdir -p "$logs"
rm -f "$logs"/*
fake_portal_to_test
closer=$logs/x-window-close
cc -O2 -Wall -o "$closer" scripts/ci/x-window-close.c -lX11 || fail "cannot build the close helper"
key_latency=$logs/x-key-latency
cc -O2 -Wall -o "$key_latency" scripts/ci/x-key-latency.c -lXtst -lX11 ||
  fail "cannot build the key helper"
work=$(mktemp -d)
# A stopped process takes no SIGTERM, so everything started goes on first.
trap 'kill -CONT "${pids[@]}" 2>/dev/null; on_exit; rm -rf "$work"' EXIT

start_xvfb "$logs/xvfb.log"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts the program with the environment given (env's arguments), behind the words in `prefix`;
# records its pid in `app`.
prefix=()
start_program() {
  name=$1
  shift
  env "$@" QT_QPA_PLATFORM=xcb "${prefix[@]}" "$bin" >"$logs/$name.log" 2>&1 &
  app=$!
  pids+=("$app")
  started=$(now_ms)
}

# Waits up to $1 s for the window; sets `window` and `took` (ms since the start). Where the
# program ends first, `ended` says how, with the end of its log.
await_window() {
  local until=$(($(now_ms) + $1 * 1000))
  window=
  ended="no window within $1 s"
  while (($(now_ms) < until)); do
    window=$(xdotool search --onlyvisible --name '^Zensomat$' 2>/dev/null | head -n 1 || true)
    [[ -n $window ]] && break
    if ! kill -0 "$app" 2>/dev/null; then
      local status=0
      wait "$app" || status=$?
      ended="ended with status $status before its window: $(tail -n 3 "$logs/$name.log" | tr '\n' ' ')"
      return 1
    fi
    sleep 0.02
  done
  took=$(($(now_ms) - started))
  [[ -n $window ]]
}

# Closes the window as its close box does; the program must end at once and with status 0.
close_program() {
  "$closer" "$window"
  local status=0
  timeout 10 tail --pid="$app" -f /dev/null || fail "$1: still running 10 s after its window closed"
  wait "$app" || status=$?
  ((status == 0)) || fail "$1: ended with status $status after its window closed"
}

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$app/status"; }

# A start, then a clean close; `took` is the best of up to three starts, as the usual time is the
# best of three: a busy machine holds up one start by seconds now and then, a fault every start.
check_start() {
  local name=$1 best=999999
  shift
  for _ in 1 2 3; do
    start_program "$name" "$@"
    await_window 20 || fail "$name: $ended (see $logs/$name.log)"
    echo "startup-faults: $name: window after $took ms"
    close_program "$name"
    ((took < best)) && best=$took
    ((best <= allowed)) && break
  done
  took=$best
}

# The usual time: without a bus, the best of three.
usual=999999
for _ in 1 2 3; do
  start_program usual DBUS_SESSION_BUS_ADDRESS=disabled:
  await_window 20 || fail "without a bus: $ended (see $logs/usual.log)"
  ((took < usual)) && usual=$took
  close_program usual
done
echo "startup-faults: usual time to the window: $usual ms"
# The bus check waits 150 ms at most; the rest is room for a machine that is busy otherwise.
# Before, a silent bus kept the window away for good.
allowed=$((2 * usual + 1000))

# A bus that takes the connection and never answers.
python3 - "$work/silent" <<'PY' &
import os, socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
held = []
while True:
    held.append(server.accept())
PY
pids+=($!)
for _ in $(seq 50); do [[ -S $work/silent ]] && break; sleep 0.1; done
check_start silent-bus DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent"
((took <= allowed)) || fail "silent bus: window after $took ms, usual $usual ms"

# A real dbus-daemon, stopped.
dbus-daemon --session --nofork --nosyslog --print-address=1 >"$work/address" 2>/dev/null &
daemon=$!
pids+=("$daemon")
for _ in $(seq 50); do [[ -s $work/address ]] && break; sleep 0.1; done
kill -STOP "$daemon"
check_start stopped-bus DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$work/address")"
kill -CONT "$daemon"
((took <= allowed)) || fail "stopped bus: window after $took ms, usual $usual ms"

# autolaunch: libdbus would start a bus of its own (dbus-launch, a daemon, files under ~/.dbus).
# The program runs with a HOME of its own, which every process it starts inherits: the window
# comes in the usual time, and afterwards no process has that HOME and nothing is under it.
mkdir -p "$work/home"
autolaunch=(-u XDG_RUNTIME_DIR HOME="$work/home" DBUS_SESSION_BUS_ADDRESS=autolaunch:)
check_start autolaunch "${autolaunch[@]}"
((took <= allowed)) || fail "autolaunch: window after $took ms, usual $usual ms"
left_over=$(processes_with "HOME=$work/home")
[[ -z $left_over ]] || fail "autolaunch: processes left: ${left_over//$'\n'/, }"
[[ -z $(ls -A "$work/home") ]] || fail "autolaunch: files under HOME: $(ls -A "$work/home")"
echo "startup-faults: autolaunch: nothing under HOME, nothing left"

# Once more under strace, where it can trace (a sandbox may forbid ptrace): one program started,
# nothing written anywhere. strace slows the start, and now and then a traced start shows no
# window where the same start untraced always does, so such a start is reported and tried again.
if strace_can_trace; then
  trace=$logs/autolaunch.strace
  # shellcheck disable=SC2054 # strace's lists are comma-separated
  prefix=(strace -f -qq -o "$trace" -e status=successful
    -e trace=execve,openat,creat,mkdir,mkdirat,rename,renameat2,link,symlink,unlink,unlinkat)
  for attempt in 1 2; do
    start_program autolaunch-traced "${autolaunch[@]}"
    await_window 30 && break
    report_stuck_start "$app" "$trace"
    ((attempt == 1)) || fail "autolaunch under strace: $ended (see $logs/autolaunch-traced.log)"
    pkill -KILL -P "$app" 2>/dev/null || true  # strace, ended, would let its program go on
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    echo "startup-faults: autolaunch: trying the traced start once more" >&2
  done
  prefix=()
  echo "startup-faults: autolaunch: window after $took ms under strace"
  close_program autolaunch-traced
  started_programs=$(grep -c 'execve(' "$trace" || true)
  ((started_programs == 1)) || fail "autolaunch: $started_programs programs started (see $trace)"
  if grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|mkdir|rename|link\(|symlink' "$trace" |
    grep -vE '"/dev/(null|tty|dri/|shm/)|memfd:|"/proc/self/' >"$work/written"; then
    fail "autolaunch: written: $(head -n 3 "$work/written")"
  fi
  [[ -z $(processes_with "HOME=$work/home") ]] || fail "autolaunch: processes left under strace"
  echo "startup-faults: autolaunch: one program, nothing written"
else
  echo "startup-faults: autolaunch: strace cannot trace here ($strace_refusal)"
fi

# A private bus that starts no services, with the fake portal on it.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nosyslog --print-address=1 >"$work/portal-bus" &
pids+=($!)
for _ in $(seq 50); do [[ -s $work/portal-bus ]] && break; sleep 0.1; done
bus_address=$(head -n 1 "$work/portal-bus")

# Starts the fake portal answering $1 after $2 ms; commands go to it through a fifo.
start_portal() {
  rm -f "$work/portal-in"
  mkfifo "$work/portal-in"
  DBUS_SESSION_BUS_ADDRESS=$bus_address QT_QPA_PLATFORM=offscreen \
    "$ZENSOMAT_FAKE_PORTAL" "$1" "$2" <"$work/portal-in" >"$work/portal-out" 2>&1 &
  portal=$!
  pids+=("$portal")
  exec {portal_in}>"$work/portal-in"
  for _ in $(seq 50); do grep -q ready "$work/portal-out" 2>/dev/null && return 0; sleep 0.1; done
  fail "the fake portal did not start"
}
stop_portal() {
  echo quit >&"$portal_in"
  exec {portal_in}>&-
  wait "$portal" 2>/dev/null || true
}

# The window's background, light or dark, from a pixel of the page.
background() {
  import -window "$window" -crop 1x1+4+4 +repage -colorspace Gray -format '%[fx:mean>0.5?1:0]' info: |
    sed 's/1/light/;s/0/dark/'
}

# The average page, whose result is worked out anew on every change of a count: the page key
# puts the keyboard in its first box, where Up and Down change the count, so every press shows in
# the result's panel (its inside, in window coordinates, without the frame).
average_page() {
  xdotool mousemove --sync $((left + 212)) $((top + 4)) click 1
  xdotool key --clearmodifiers alt+3
  sleep 0.3
}
result_panel=(14 40 396 24)
# Presses Up and Down by turns, $2 times, $3 ms apart, on the window's keyboard; each press must
# show within $4 ms. The answers go to $logs/$1.keys.
answers_keys() {
  local name=$1 presses=$2 apart=$3 bound=$4 worst
  "$key_latency" "$window" "${result_panel[@]}" "$presses" "$apart" Up Down >"$logs/$name.keys" ||
    fail "$name: a key press went unanswered (see $logs/$name.keys)"
  read -r _ median _ worst < <(tail -n 1 "$logs/$name.keys")
  echo "startup-faults: $name: $presses key presses answered in $median ms (median), $worst ms at most"
  # The median is how the program answers. On a busy machine one press now and then waits that
  # long for a core (104 and 119 ms at load 45, with medians of 2 and 9 ms, also without the
  # flood): the slowest only has to stay clear of a program that has stopped answering.
  awk -v m="$median" -v b="$bound" 'BEGIN { exit !(m <= b) }' ||
    fail "$name: key presses took $median ms as a rule, more than $bound ms (see $logs/$name.keys)"
  local slowest=$((5 * bound))
  awk -v w="$worst" -v b="$slowest" 'BEGIN { exit !(w <= b) }' ||
    fail "$name: a key press took $worst ms, more than $slowest ms (see $logs/$name.keys)"
}

# A dark desktop whose portal is still starting: the window comes in the usual time, answers keys
# while the answer is awaited, and turns dark when it comes.
start_portal 1 700
start_program late-portal DBUS_SESSION_BUS_ADDRESS="$bus_address"
await_window 20 || fail "late portal: $ended (see $logs/late-portal.log)"
echo "startup-faults: late portal: window after $took ms"
((took <= allowed + 150)) || fail "late portal: window after $took ms, usual $usual ms"
measure_window
average_page
answers_keys late-portal 6 50 100
sleep 1.5
[[ $(background) == dark ]] || fail "late portal: the window is not dark after the late answer"
close_program late-portal
stop_portal

# A portal flooding changes, dark and light by turns, 10,000 a second for 8 s, ending on dark,
# while a person presses keys on the average page and then types a maximum on the points table.
start_portal 2 0
start_program flood DBUS_SESSION_BUS_ADDRESS="$bus_address" LANG=de_DE.UTF-8
await_window 20 || fail "flood: $ended (see $logs/flood.log)"
measure_window
sleep 0.5
before=$(resident_kib)
import -window "$window" "$logs/flood-before.png"
average_page
answers_keys no-flood 10 100 100
(
  for _ in $(seq 80); do
    echo "flood 1000"
    sleep 0.1
  done
  echo "flood 1001"
) >&"$portal_in" &
flooding=$!
pids+=("$flooding")
sleep 0.2
(
  while kill -0 "$flooding" 2>/dev/null; do
    resident_kib
    sleep 0.1
  done
) >"$work/flood-resident" &
sampler=$!
answers_keys flood 30 150 100
wait "$flooding" || true
wait "$sampler" || true
peak=$(sort -n "$work/flood-resident" | tail -n 1)
((peak > before)) || peak=$before
xdotool mousemove --sync $((left + 212)) $((top + 4)) click 1
xdotool key --clearmodifiers alt+2
sleep 0.3
xdotool mousemove --sync $((left + 212)) $((top + 288 + 38 + 16)) click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 50
xdotool key Return
sleep 2
after=$(resident_kib)
[[ $(background) == dark ]] || fail "flood: the last change (dark) is not in force"
import -window "$window" "$logs/flood-after.png"
echo "startup-faults: flood: resident $before KiB before, $peak KiB at most, $after KiB after"
((peak - before < 20480)) || fail "flood: memory grew by $((peak - before)) KiB"
close_program flood
stop_portal

# Ten megabytes on the clipboard, pasted into the points table's box.
head -c 10485760 /dev/zero | tr '\0' 7 >"$work/paste"
start_program paste DBUS_SESSION_BUS_ADDRESS=disabled:
await_window 20 || fail "paste: $ended (see $logs/paste.log)"
measure_window
xclip -selection clipboard -quiet -loops 0 <"$work/paste" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
before=$(resident_kib)
xdotool mousemove --sync $((left + 212)) $((top + 288 + 38 + 16)) click 1
xdotool key --clearmodifiers ctrl+a ctrl+v
sleep 2
xdotool key Return
sleep 1
after=$(resident_kib)
echo "startup-faults: paste: resident $before KiB before, $after KiB after"
((after - before < 20480)) || fail "paste: memory grew by $((after - before)) KiB"
kill -0 "$app" || fail "paste: the program ended"
close_program paste

echo "startup-faults: OK"
