#!/usr/bin/env bash
# Builds the program (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset release -DZENSOMAT_BUILD_TESTS=OFF -DZENSOMAT_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release --target zensomat
exec build/release/app/zensomat "$@"
