#!/usr/bin/env bash
# Builds everything (debug) and runs every test, then the browser edition's: the rules' tests on
# the wasm build under node, and the site's tests in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug
# The browser edition's check (scripts/web.sh test, as CTest has it) runs whatever the unit
# tests said.
status=0
ctest --preset debug || status=1
ctest --test-dir build/debug -L '^web$' --no-tests=error --output-on-failure || status=1
exit $status
