#!/usr/bin/env bash
# Builds everything (debug) and runs every test, then the browser edition's: the rules' tests on
# the wasm build under node, and the site's tests in Chromium, Firefox ESR and WebKitGTK. Says each step as it starts and ends
# with one line of passed, failed and skipped tests.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { echo "=== $* ($(date +%T))"; }
results=$PWD/build/debug/Testing/results
step "set-up: the packages the tests need (scripts/setup.sh test)"
scripts/setup.sh test
step "build: the debug preset"
cmake --preset debug >/dev/null
cmake --build --preset debug
rm -rf "$results"
mkdir -p "$results"
# The browser edition's check (scripts/web.sh test, as CTest has it) runs whatever the unit
# tests said.
status=0
step "unit suites: ctest --preset debug"
ctest --preset debug --output-junit "$results/units.xml" || status=1
# Verbose: the browser check prints each test file and its counts as it goes, minutes of them.
step "browser edition: ctest -L web (the wasm build, then each browser test file)"
ctest --test-dir build/debug -L '^web$' --no-tests=error --verbose \
  --output-junit "$results/web.xml" || status=1
scripts/ctest-summary.sh tests "$results/units.xml" "$results/web.xml"
exit $status
