#!/usr/bin/env bash
# The Windows program: cross-built, packed (zip, setup program, MSI), installed and tested under
# Wine. Needs the Qt for Windows that scripts/cross-windows.sh builds once (an hour of two cores,
# too long for a CI run): from the cache, or unpacked from ZENSOMAT_QT_WINDOWS_ARCHIVE.
set -euo pipefail
cd "$(dirname "$0")/../.."
qt_cache=${ZENSOMAT_QT_WINDOWS:-$PWD/build/qt-6.4.2-mingw64}
if [[ ! -f $qt_cache/lib/cmake/Qt6/Qt6Config.cmake && ! -f ${ZENSOMAT_QT_WINDOWS_ARCHIVE:-/nonexistent} ]]; then
  echo "windows: skipped: no Qt for Windows in $qt_cache and no ZENSOMAT_QT_WINDOWS_ARCHIVE" \
    "(scripts/cross-windows.sh qt builds it once)"
  # CTest's SKIP_RETURN_CODE: reported as skipped, not as passed.
  exit 77
fi
# The cache from the archive, every test program, the packages, then the program from each.
# A fresh cross build takes 10 to 25 minutes of two cores, the checks under Wine about 7.
timeout 3600 scripts/cross-windows.sh all
