#!/usr/bin/env bash
# Starts or stops one of the services the desktop checks share, for CTest's fixtures or for a
# check run on its own (display.sh's `need`):
#   fixture.sh start|stop display|session-bus|atspi-bus|portal-bus DIR
# A started service leaves DIR/NAME.env, the variables that lead to it (sourced by the checks),
# and DIR/NAME.pids; stop ends those processes, newest first, and removes both files. Services run
# in sessions of their own with their output in DIR/NAME.log, so they outlive the call that
# started them and hold no terminal or pipe of it.
#   display      Xvfb, 1920x1080, on a free display of ZENSOMAT_DISPLAYS ("120 129"; default
#                99 to 199): DISPLAY
#   session-bus  a session bus as a desktop has one: DBUS_SESSION_BUS_ADDRESS
#   atspi-bus    the accessibility bus, registered on the session bus (session-bus started in
#                DIR, or else the one DBUS_SESSION_BUS_ADDRESS names)
#   portal-bus   a bus of its own with the fake settings portal on it, answering "no preference"
#                until told otherwise (needs ZENSOMAT_FAKE_PORTAL): ZENSOMAT_PORTAL_BUS, and
#                ZENSOMAT_PORTAL_INPUT, where a line "0", "1" or "2" changes its answer
set -euo pipefail
cd "$(dirname "$0")/../.."
action=${1:?start or stop} name=${2:?service} dir=${3:?state directory}
mkdir -p "$dir"
dir=$(realpath "$dir")
env_file=$dir/$name.env pid_file=$dir/$name.pids log=$dir/$name.log

fail() {
  echo "fixture $name: FAILED: $*" >&2
  stop
  exit 1
}

stop() {
  local pid
  if [[ -f $pid_file ]]; then
    for pid in $(tac "$pid_file"); do
      kill "$pid" 2>/dev/null || true
    done
    for pid in $(tac "$pid_file"); do
      for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      kill -KILL "$pid" 2>/dev/null || true
    done
  fi
  rm -f "$env_file" "$pid_file"
}

# Runs a service in a session of its own; its id joins the pid file.
detach() {
  setsid "$@" </dev/null >>"$log" 2>&1 &
  echo $! >>"$pid_file"
}

# A session bus; prints its address, its daemon joins the pid file.
start_bus_daemon() {
  local out
  out=$(timeout 10 dbus-daemon --session --fork --nosyslog --print-address=1 --print-pid=1) ||
    fail "dbus-daemon did not start"
  echo "${out##*$'\n'}" >>"$pid_file"
  echo "${out%%$'\n'*}"
}

require() {
  [[ -f $dir/$1.env ]] || fail "needs $1"
  # shellcheck source=/dev/null # written when the service $1 started
  source "$dir/$1.env"
}

start() {
  stop
  : >"$log"
  case $name in
    display)
      source scripts/ci/display.sh
      local first last display
      read -r first last <<<"${ZENSOMAT_DISPLAYS:-99 199}"
      display=$(free_display "$first" "$last")
      [[ -n $display ]] || fail "no free X display between :$first and :$last"
      # No reset when the last client leaves: a client connecting during one is dropped.
      detach Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -noreset
      DISPLAY=$display wait_for_display || fail "Xvfb did not start on $display: $(cat "$log")"
      printf 'export DISPLAY=%s\nexport ZENSOMAT_FIXTURE_SCREEN=1920x1080\n' "$display" >"$env_file"
      ;;
    session-bus)
      printf 'export DBUS_SESSION_BUS_ADDRESS=%q\n' "$(start_bus_daemon)" >"$env_file"
      ;;
    atspi-bus)
      # The session bus started beside it, or else the one in force.
      if [[ -f $dir/session-bus.env || -z ${DBUS_SESSION_BUS_ADDRESS:-} ]]; then
        require session-bus
      fi
      # Its socket in a folder of its own: without XDG_RUNTIME_DIR the launcher takes
      # ~/.cache/at-spi/bus, which every accessibility bus of the user shares, so that another
      # check's launcher took it over or removed it at its end, and this check's programs were
      # cut off from their readers.
      local runtime=$dir/atspi-runtime
      mkdir -p "$runtime"
      chmod 700 "$runtime"
      detach env XDG_RUNTIME_DIR="$runtime" /usr/libexec/at-spi-bus-launcher --launch-immediately
      a11y_address() {
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
          org.a11y.Bus.GetAddress >/dev/null 2>&1
      }
      for _ in $(seq 100); do
        a11y_address && break
        sleep 0.1
      done
      a11y_address || fail "the accessibility bus did not start"
      # The session bus is the one that leads to it.
      printf 'export DBUS_SESSION_BUS_ADDRESS=%q\n' "$DBUS_SESSION_BUS_ADDRESS" >"$env_file"
      ;;
    portal-bus)
      local portal=${ZENSOMAT_FAKE_PORTAL:?the fake portal program} address input=$dir/portal.in
      [[ -x $portal ]] || fail "no fake portal at $portal"
      address=$(start_bus_daemon)
      rm -f "$input"
      mkfifo "$input"
      # The portal reads lines from the pipe; a writer that never writes keeps it from seeing the
      # end of its input between two checks' lines.
      DBUS_SESSION_BUS_ADDRESS=$address QT_QPA_PLATFORM=offscreen \
        setsid "$portal" 0 <"$input" >>"$log" 2>&1 &
      echo $! >>"$pid_file"
      setsid sleep infinity >"$input" 2>/dev/null </dev/null &
      echo $! >>"$pid_file"
      for _ in $(seq 50); do
        grep -q '^ready' "$log" && break
        sleep 0.1
      done
      grep -q '^ready' "$log" || fail "the fake portal did not start: $(cat "$log")"
      printf 'export ZENSOMAT_PORTAL_BUS=%q ZENSOMAT_PORTAL_INPUT=%q\n' "$address" "$input" \
        >"$env_file"
      ;;
    *) fail "no such service" ;;
  esac
}

case $action in
  start) start ;;
  stop) stop ;;
  *) fail "start or stop, not $action" ;;
esac
