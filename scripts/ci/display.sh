# Sourced by the checks that run the real program on a virtual X display. Each needs a `fail`
# function that reports and exits.
#
# Background processes whose ids go into `pids` are stopped at exit, the last started first, with
# their children (dbus-run-session's: the program and its bus).
pids=()
stop_started() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_started EXIT

# Sets `bin` to the program under test: ZENSOMAT_BIN, or else the debug build, built first.
program_to_test() {
  bin=${ZENSOMAT_BIN:-}
  if [[ -z $bin ]]; then
    cmake --preset debug >/dev/null
    cmake --build --preset debug --target zensomat >/dev/null
    bin=build/debug/app/zensomat
  fi
  [[ -x $bin ]] || fail "no program at $bin"
}

# Prints the first display between :$1 and :$2 that nobody uses, or nothing.
free_display() {
  local n
  for n in $(seq "$1" "$2"); do
    if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then
      echo ":$n"
      return 0
    fi
  done
}

# Waits up to five seconds for the display $DISPLAY to answer.
wait_for_display() {
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1
}

# Starts Xvfb on a display nobody uses, logging to the file $1, with a screen of $2 (default
# 1280x1024), exports DISPLAY and waits until the server answers; the server joins `pids`.
# ZENSOMAT_DISPLAYS narrows the range searched ("120 129").
start_xvfb() {
  local log=$1 screen=${2:-1280x1024} first last display
  read -r first last <<<"${ZENSOMAT_DISPLAYS:-99 199}"
  display=$(free_display "$first" "$last")
  [[ -n $display ]] || fail "no free X display between :$first and :$last"
  Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >"$log" 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  wait_for_display || fail "Xvfb did not start on $display (see $log)"
}

# Sets width, height (the client area) and left, top (its position on the screen) of $window.
measure_window() {
  local info
  info=$(xwininfo -id "$window")
  field() { awk -F: -v k="$1" '$1 ~ k { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
  width=$(field 'Width')
  height=$(field 'Height')
  left=$(field 'Absolute upper-left X')
  top=$(field 'Absolute upper-left Y')
}

# Whether strace can trace here: a sandbox may forbid ptrace. Sets `strace_refusal` to what it
# said where it cannot.
strace_can_trace() {
  strace_refusal=$(strace -f -qq -o /dev/null true 2>&1 >/dev/null) && return 0
  strace_refusal=$(head -n 1 <<<"$strace_refusal")
  return 1
}

# Prints the processes (pid and name) still running with the environment entry $1, such as the
# HOME a program under test was given: whatever it started inherits it.
processes_with() {
  local entry
  for entry in $(grep -lsxF "$1" --null-data /proc/[0-9]*/environ); do
    entry=${entry#/proc/}
    entry=${entry%/environ}
    echo "$entry $(cat "/proc/$entry/comm" 2>/dev/null)"
  done
}

# Where a start traced by strace (process $1, writing the trace $2) that shows no window stands:
# the trace's end, and what each of the program's threads waits in (state, kernel wait channel,
# system call and its arguments).
report_stuck_start() {
  local tracer=$1 trace=$2 program task
  echo "the traced start showed no window; the trace ends:" >&2
  tail -n 20 "$trace" >&2 || true
  for program in $(pgrep -P "$tracer"); do
    for task in /proc/"$program"/task/*; do
      echo "thread ${task##*/}: $(awk '{print $3}' "$task/stat" 2>/dev/null)" \
        "wchan=$(cat "$task/wchan" 2>/dev/null) syscall=$(cat "$task/syscall" 2>/dev/null)" >&2
    done
  done
}
