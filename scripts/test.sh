#!/usr/bin/env bash
# Builds everything (debug) and runs every test, then the browser edition's: the rules' tests on
# the wasm build under node, and the site's tests in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug
scripts/web.sh test
