#!/usr/bin/env bash
# The program as a blind pupil meets it: Debian's Orca reads it through Speech Dispatcher, on a
# virtual X display with a session bus and the AT-SPI bus, while orca.py presses the keys through
# xdotool and checks what Orca says (orca-session.sh sets the session up). ZENSOMAT_BIN names an
# already built program; without it the debug build is used. Logs in ZENSOMAT_ORCA_LOG (default
# build/orca): spoken.txt is the speech, orca-debug.txt what Orca did.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "orca: FAILED: $*" >&2
  exit 1
}

source scripts/ci/display.sh
source scripts/ci/orca-session.sh
program_to_test
ZENSOMAT_BIN_RESOLVED=$(realpath "$bin")
export ZENSOMAT_BIN_RESOLVED
orca_session orca "${ZENSOMAT_ORCA_LOG:-build/orca}"

# shellcheck disable=SC2016 # run by the session's bash
orca_run 240 '
  QT_MESSAGE_PATTERN="%{time hh:mm:ss.zzz} %{message}" QT_QPA_PLATFORM=xcb "$ZENSOMAT_BIN_RESOLVED" >"$LOGS/zensomat.log" 2>&1 &
  started+=($!)
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Zensomat$" | head -n 1)
  [[ -n $window ]] || { echo "orca: no window within 20 s" >&2; exit 1; }
  # No window manager: give the window the keyboard, as a desktop would when it opens.
  xdotool windowfocus --sync "$window"
  timeout 200 /usr/bin/python3 scripts/ci/orca.py "$LOGS/spoken.txt"
'
