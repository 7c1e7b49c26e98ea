#!/usr/bin/env bash
# The Windows program: cross-built, zipped and tested under Wine, when this machine has the Qt for
# Windows that scripts/windows.sh builds once (half an hour of two cores, too long for a CI run).
set -euo pipefail
cd "$(dirname "$0")/../.."
qt_cache=${ZENSOMAT_QT_WINDOWS:-/var/cache/zensomat/qt-6.4.2-mingw64}
if [[ ! -f $qt_cache/lib/cmake/Qt6/Qt6Config.cmake ]]; then
  echo "windows: skipped: no Qt for Windows in $qt_cache (scripts/windows.sh qt builds it once)"
  exit 0
fi
# Every test program, then the program from the zip under Xvfb.
timeout 2400 scripts/windows.sh test
