#!/usr/bin/env bash
# The program as a screen reader and a keyboard-only user meet it: on a virtual X display with a
# session bus and the AT-SPI bus (CTest's fixtures, or the check's own), the pytest tests in
# test_accessibility.py start it, read the tree, switch pages with the shortcuts, type and step,
# copy the points table and read the clipboard. ZENSOMAT_BIN names an already built program;
# without it the debug build is used. Log in ZENSOMAT_A11Y_LOG (default build/accessibility).
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "accessibility: FAILED: $*" >&2
  exit 1
}

source scripts/ci/display.sh
program_to_test
logs=${ZENSOMAT_A11Y_LOG:-build/accessibility}
mkdir -p "$logs"
bin=$(realpath "$bin")

start_xvfb "$logs/xvfb.log"
# The session bus with the AT-SPI bus on it; the tests start the program with its bridge on.
need session-bus
need atspi-bus
export ZENSOMAT_BIN=$bin

set +e
PYTHONDONTWRITEBYTECODE=1 timeout 150 \
  /usr/bin/python3 -m pytest -p no:cacheprovider -v -s scripts/ci/test_accessibility.py 2>&1 |
  grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' |
  tee "$logs/accessibility.log"
status=${PIPESTATUS[0]}
set -e
((status == 0)) || fail "see $logs/accessibility.log"
echo "accessibility: OK"
