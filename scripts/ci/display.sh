# shellcheck shell=bash
# Sourced by the checks that run the real program on a virtual X display. Each needs a `fail`
# function that reports and exits.
#
# Background processes whose ids go into `pids` are stopped by stop_started, the last started
# first, with their children (dbus-run-session's: the program and its bus), and at exit. Shared
# services a check started itself through `need` are stopped at exit after them; commands in
# `at_exit` run last.
pids=()
own_services=()
at_exit=()
stop_started() {
  local pid i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
on_exit() {
  local i
  stop_started
  for ((i = ${#own_services[@]} - 1; i >= 0; i--)); do
    scripts/ci/fixture.sh stop "${own_services[i]}" "$services_dir" || true
  done
  [[ -n ${services_dir:-} ]] && rm -rf "$services_dir"
  for ((i = ${#at_exit[@]} - 1; i >= 0; i--)); do
    eval "${at_exit[i]}" || true
  done
}
trap on_exit EXIT

# Puts the shared service $1 (display, session-bus, atspi-bus, portal-bus; see fixture.sh) at the
# check's disposal and exports the variables that lead to it: CTest's fixture where one runs
# (ZENSOMAT_FIXTURES names its directory), otherwise one of the check's own, stopped at exit.
need() {
  local name=$1
  if [[ -n ${ZENSOMAT_FIXTURES:-} && -f $ZENSOMAT_FIXTURES/$name.env ]]; then
    # shellcheck source=/dev/null # written by fixture.sh when the service starts
    source "$ZENSOMAT_FIXTURES/$name.env"
    return 0
  fi
  [[ -n ${services_dir:-} ]] || services_dir=$(mktemp -d)
  if [[ -f $services_dir/$name.env ]]; then
    # shellcheck source=/dev/null # written by fixture.sh when the service starts
    source "$services_dir/$name.env"
    return 0
  fi
  scripts/ci/fixture.sh start "$name" "$services_dir" || fail "could not start $name"
  own_services+=("$name")
  # shellcheck source=/dev/null # written by fixture.sh just now
  source "$services_dir/$name.env"
}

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

# Sets and exports the variable $1 to a program the checks use: as given (CTest gives it built),
# or else the debug build's target $2, built first, at build/debug/$3.
tool_to_test() {
  local variable=$1 target=$2 path=$3
  if [[ -z ${!variable:-} ]]; then
    cmake --preset debug >/dev/null
    cmake --build --preset debug --target "$target" >/dev/null
    printf -v "$variable" '%s' "build/debug/$path"
  fi
  [[ -x ${!variable} ]] || fail "no $target at ${!variable}"
  export "${variable?}"
}
# ZENSOMAT_FAKE_PORTAL: the fake settings portal.
fake_portal_to_test() {
  tool_to_test ZENSOMAT_FAKE_PORTAL zensomat_fake_portal tests/desktop/zensomat_fake_portal
}
# ZENSOMAT_MENU_COLOURS: the tool that prints the menu buttons' colours of a look.
menu_colours_to_test() {
  tool_to_test ZENSOMAT_MENU_COLOURS zensomat_menu_colours tests/desktop/zensomat_menu_colours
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

# Exports DISPLAY for a screen of $2 (default 1920x1080): the shared display (`need display`) for
# that size; for another, Xvfb started on a display nobody uses, logging to the file $1, which
# joins `pids`. Waits until the server answers. ZENSOMAT_DISPLAYS narrows the range searched
# ("120 129").
start_xvfb() {
  local log=$1 screen=${2:-1920x1080} first last display
  if [[ $screen == 1920x1080 ]]; then
    need display
    wait_for_display || fail "the display $DISPLAY does not answer"
    return 0
  fi
  read -r first last <<<"${ZENSOMAT_DISPLAYS:-99 199}"
  display=$(free_display "$first" "$last")
  [[ -n $display ]] || fail "no free X display between :$first and :$last"
  # No reset when the last client leaves: a client connecting during one is dropped.
  Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >"$log" 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  wait_for_display || fail "Xvfb did not start on $display (see $log)"
}

# Waits up to 20 seconds for a shown window named "Zensomat"; sets `window`. Searched again until
# one answers: a search dies on an X error when a window it is looking at vanishes meanwhile, as
# Wine's short-lived helper windows do.
wait_for_window() {
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Zensomat$' 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && return 0
    sleep 0.2
  done
  return 1
}

# Writes the controls of the program's window (`width` pixels wide) to the file $1, as the program
# tells a screen reader through AT-SPI (atspi.py): one a line, "ROLE<tab>NAME<tab>x y w h" in
# pixels of the window. The program must run with its accessibility bridge (`need atspi-bus`,
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1).
read_controls() {
  /usr/bin/python3 scripts/ci/atspi.py controls "$width" >"$1"
}

# Sets rx, ry, rw, rh: the first control in the list $1 (read_controls) named $2 ("*": any name)
# of the role $3.
control_in() {
  local rect
  rect=$(awk -F'\t' -v name="$2" -v role="$3" \
    '$1 == role && (name == "*" || $2 == name) { print $3; exit }' "$1")
  [[ -n $rect ]] || fail "no control \"$2\" ($3) in the program's window"
  # shellcheck disable=SC2034 # rx, ry, rw, rh are the caller's
  read -r rx ry rw rh <<<"$rect"
}

# Sets width, height (the client area) and left, top (its position on the screen) of $window.
# shellcheck disable=SC2034 # height, left, top are the caller's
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
  while read -r entry; do
    entry=${entry#/proc/}
    entry=${entry%/environ}
    echo "$entry $(cat "/proc/$entry/comm" 2>/dev/null)"
  done < <(grep -lsxF "$1" --null-data /proc/[0-9]*/environ)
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
