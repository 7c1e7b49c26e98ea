#!/usr/bin/env bash
# The Windows program: builds Qt for Windows once into a cache outside the clone, cross-builds the
# program and its tests with MinGW-w64 against it, packs the portable zip and runs the tests under
# Wine, headless.
#
# Usage: scripts/windows.sh [all | qt | build | zip | test]   (default: all)
#   qt     only fills the Qt cache (about an hour of two cores, or seconds from an archive)
#   build  cross-builds the program and the tests (needs the cache)
#   zip    build, then packs build/windows/zensomat-windows-x86_64.zip
#   test   zip, then runs the tests and the program under Wine
#   test PATTERN  zip, then only the test programs whose path under build/windows/tests matches
#          PATTERN (find -path), and not the program: "test 'rules/*'"
#   all    qt, then test
#
# ZENSOMAT_QT_WINDOWS  the cache folder (default /var/cache/zensomat/qt-6.4.2-mingw64)
# ZENSOMAT_QT_WINDOWS_ARCHIVE  a packed cache (.tar.xz with its .sha256 beside it) to fill the
#                      cache from instead of building Qt; built anew when it is not the Qt this
#                      script would build
# ZENSOMAT_JOBS        parallel jobs for the builds (default 2)
# ZENSOMAT_DISPLAYS    X display numbers the program's test may use (default 99 to 199)
set -euo pipefail
cd "$(dirname "$0")/.."

qt_version=6.4.2
qt_cache=${ZENSOMAT_QT_WINDOWS:-/var/cache/zensomat/qt-$qt_version-mingw64}
qt_archive=${ZENSOMAT_QT_WINDOWS_ARCHIVE:-}
jobs=${ZENSOMAT_JOBS:-2}
toolchain=$PWD/cmake/x86_64-w64-mingw32.cmake

say() { echo "windows: $*"; }
fail() {
  echo "windows: FAILED: $*" >&2
  exit 1
}

# --- Qt for Windows ------------------------------------------------------------------------------

# How Qt is configured, beyond where it goes and which host Qt it uses. The cache records these,
# so that a cache made with other options counts as missing.
# Only the modules the program and its tests use. Debian's source lacks src/3rdparty/wintab,
# hence no tablet events; 6.4.2's windows platform plugin does not compile without OpenGL, and
# does not link without Direct2D unless DirectWrite 3 is off too (QtGui then leaves out the
# DirectWrite font database the plugin asks for). The plugin uses the GDI font database.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_opengl=ON -DINPUT_opengl=desktop -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
)
qt_record=zensomat-qt-options.txt

# The machine's own Debian entries, as source entries: the same archive, so the very Qt the host
# has. Written to a private apt state so the machine's own apt configuration stays untouched.
qt_fetch_source() {
  local work=$1 apt=$1/apt
  mkdir -p "$apt/lists/partial" "$apt/archives/partial"
  local entries=/etc/apt/sources.list.d/debian.sources
  if [[ -f $entries ]]; then
    sed -e 's/^Types:.*/Types: deb-src/' "$entries" >"$apt/debian-src.sources"
  elif [[ -f /etc/apt/sources.list ]]; then
    # A machine with one-line entries instead.
    sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt/debian-src.list"
  fi
  local list
  list=$(ls "$apt"/debian-src.* 2>/dev/null) || fail "no Debian entry in /etc/apt to derive a source entry from"
  local options=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$apt/none"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=root")
  apt-get "${options[@]}" -qq update
  # The host's version exactly: its moc, rcc and uic generate the code this Qt compiles.
  local version
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
  (cd "$work" && apt-get "${options[@]}" -qq source --only-source "qt6-base=$version")
}

# Each step checked by hand: called on the left of ||, a function runs without set -e.
qt_configure_build_install() {
  local work=$1 staging=$2 source
  source=$(ls -d "$work"/qt6-base-*/ 2>/dev/null | head -n 1) || true
  if [[ -z $source ]]; then
    qt_fetch_source "$work" || return 1
    source=$(ls -d "$work"/qt6-base-*/ | head -n 1) || return 1
  fi
  # The build folder remembers its toolchain file by path, so it gets a copy of its own that
  # outlives the clone this build was started from. A build begun with another copy starts over.
  local toolchain_copy=$work/x86_64-w64-mingw32.cmake
  if ! cmp -s "$toolchain" "$toolchain_copy" ||
    ! grep -qsF "$toolchain_copy" "$work"/build/CMakeFiles/*/CMakeSystem.cmake; then
    rm -rf "$work/build"
    cp "$toolchain" "$toolchain_copy" || return 1
  fi
  cmake -G Ninja -S "$source" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_copy" \
    -DCMAKE_INSTALL_PREFIX="$qt_cache" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${qt_options[@]}" || return 1
  nice -n 19 cmake --build "$work/build" -j "$jobs" || return 1
  DESTDIR=$staging cmake --install "$work/build"
}

# Whether the Qt in DIR is the one this script builds, from its own files: the version, the
# target (MinGW for 64-bit Windows) and each feature the options switch. Says what differs.
qt_matches() {
  local dir=$1 version spec format option feature wanted have
  version=$(sed -n 's/^QT_VERSION = //p' "$dir/mkspecs/qconfig.pri" 2>/dev/null)
  [[ $version == "$qt_version" ]] || { say "Qt in $dir is version '${version}', not $qt_version"; return 1; }
  spec=$(sed -n 's/^TargetSpec=//p' "$dir/bin/target_qt.conf" 2>/dev/null)
  [[ $spec == win32-g++ ]] || { say "Qt in $dir is for '${spec}', not win32-g++"; return 1; }
  format=$(x86_64-w64-mingw32-objdump -f "$dir/bin/Qt6Core.dll" 2>/dev/null |
    sed -n 's/.*file format //p')
  [[ $format == pei-x86-64 ]] || { say "Qt6Core.dll in $dir is '${format}', not pei-x86-64"; return 1; }
  for option in "${qt_options[@]}"; do
    [[ $option =~ ^-DFEATURE_([a-z0-9_]+)=(ON|OFF)$ ]] || continue
    feature=${BASH_REMATCH[1]}
    wanted=$([[ ${BASH_REMATCH[2]} == ON ]] && echo 1 || echo -1)
    have=$(grep -rhs "^#define QT_FEATURE_$feature " "$dir/include" | head -n 1 | awk '{ print $3 }')
    [[ $have == "$wanted" ]] || { say "Qt in $dir has feature $feature '${have}', not $wanted"; return 1; }
  done
}

qt_record_options() {
  printf '%s\n' "${qt_options[@]}" >"$1/$qt_record"
}

# The cache is ready when it was made with today's options. A cache from before the options were
# recorded is taken when its own files show it is the same Qt.
qt_ready() {
  [[ -f $qt_cache/lib/cmake/Qt6/Qt6Config.cmake ]] || return 1
  if [[ -f $qt_cache/$qt_record ]]; then
    if [[ $(cat "$qt_cache/$qt_record") == "$(printf '%s\n' "${qt_options[@]}")" ]]; then
      return 0
    fi
    say "Qt in $qt_cache was configured with other options"
    return 1
  fi
  qt_matches "$qt_cache" || return 1
  qt_record_options "$qt_cache"
}

# Fills the cache from the archive, when its checksum holds and it is the Qt the script builds.
qt_from_archive() {
  local archive=$1 parent=$2 sums=$1.sha256 unpacked=$2/qt-$qt_version-mingw64.unpacked
  [[ -f $archive ]] || { say "no archive $archive"; return 1; }
  [[ -f $sums ]] || { say "no checksum $sums beside the archive"; return 1; }
  local expected actual
  expected=$(awk '{ print $1; exit }' "$sums")
  actual=$(sha256sum "$archive" | awk '{ print $1 }')
  [[ -n $expected && $expected == "$actual" ]] || { say "$archive does not match $sums"; return 1; }
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  tar -xJf "$archive" -C "$unpacked" || { say "$archive does not unpack"; rm -rf "$unpacked"; return 1; }
  local top
  top=$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d)
  if [[ $(wc -l <<<"$top") -ne 1 || ! -f $top/lib/cmake/Qt6/Qt6Config.cmake ]] || ! qt_matches "$top"; then
    say "$archive is not the Qt this script builds"
    rm -rf "$unpacked"
    return 1
  fi
  qt_record_options "$top"
  rm -rf "$qt_cache"
  mv "$top" "$qt_cache"
  rm -rf "$unpacked"
}

qt_build() {
  if qt_ready; then
    say "Qt $qt_version for Windows is in $qt_cache"
    return
  fi
  local parent
  parent=$(dirname "$qt_cache")
  mkdir -p "$parent"
  # Two builds in one work folder would spoil each other.
  exec 8>"$parent/qt-$qt_version-mingw64.lock"
  flock -n 8 || fail "another Qt build for Windows is running (see $parent)"
  if [[ -n $qt_archive ]]; then
    local started=$SECONDS
    if qt_from_archive "$qt_archive" "$parent"; then
      say "Qt $qt_version for Windows unpacked from $qt_archive into $qt_cache in $((SECONDS - started)) s"
      return
    fi
    say "building Qt instead"
  fi
  command -v dpkg-source >/dev/null || fail "apt-get source needs dpkg-dev"
  local work=$parent/qt-$qt_version-mingw64.work
  local staging=$parent/qt-$qt_version-mingw64.staging
  local log=$parent/qt-$qt_version-mingw64.log
  rm -rf "$staging"
  mkdir -p "$work"
  say "building Qt $qt_version for Windows into $qt_cache (log: $log)"
  echo "=== $(date -u) building" >>"$log"
  local started=$SECONDS
  qt_configure_build_install "$work" "$staging" >>"$log" 2>&1 || fail "the Qt build stopped; see $log"
  qt_record_options "$staging$qt_cache"
  # Renamed into place only when complete, so a half-built cache never counts as present.
  rm -rf "$qt_cache"
  mv "$staging$qt_cache" "$qt_cache"
  rm -rf "$staging"
  # The sources and objects (about 2 GB) are of no use once Qt is installed.
  rm -rf "$work"
  say "Qt built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
}

# --- The program ------------------------------------------------------------------------------

build_dir=build/windows
zip_name=zensomat-windows-x86_64.zip

need_qt() {
  qt_ready || fail "no Qt for Windows in $qt_cache; scripts/windows.sh qt builds it"
}

# Qt's own German texts: the Qt built here has no translations of its own, and the .qm files
# of Debian's Qt of the same version serve any platform. Where the tests' Qt looks for them.
qt_translations() {
  local host=/usr/share/qt6/translations/qtbase_de.qm
  [[ -f $host ]] || fail "no $host (Debian package qt6-translations-l10n)"
  if ! cmp -s "$host" "$qt_cache/translations/qtbase_de.qm"; then
    mkdir -p "$qt_cache/translations"
    cp "$host" "$qt_cache/translations/"
  fi
}

program_build() {
  need_qt
  qt_translations
  local started=$SECONDS
  cmake --preset windows -DZENSOMAT_WINDOWS_QT_DIR="$qt_cache" >/dev/null
  cmake --build --preset windows -j "$jobs"
  say "cross-built in $((SECONDS - started)) s"
}

# The DLLs a Windows binary imports that come from Qt or the MinGW runtime, and theirs in turn;
# everything else it imports is Windows' own.
dll_closure() {
  local runtime threads
  runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
  local -A seen=()
  local queue=("$@") file name found
  while ((${#queue[@]})); do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r name; do
      [[ -n ${seen[${name,,}]:-} ]] && continue
      seen[${name,,}]=1
      found=$(find "$qt_cache/bin" "$runtime" "$threads" -maxdepth 1 -iname "$name" -print -quit)
      if [[ -n $found ]]; then
        echo "$found"
        queue+=("$found")
      fi
    done < <(x86_64-w64-mingw32-objdump -p "$file" | awk '/DLL Name:/ { print $3 }')
  done
}

# What the program's manifest promises Windows: per-monitor DPI awareness v2 and no elevation.
# Wine acts on neither, so the embedded text is what can be checked here.
manifest_check() {
  local exe=$1
  if ! grep -aq '<assembly' "$exe"; then
    say "zensomat.exe embeds no manifest"
    return
  fi
  grep -aq 'PerMonitorV2' "$exe" || fail "zensomat.exe's manifest lacks per-monitor DPI awareness v2"
  grep -aEq "level=[\"']asInvoker" "$exe" || fail "zensomat.exe's manifest does not ask for asInvoker"
  say "zensomat.exe's manifest: PerMonitorV2, asInvoker"
}

# zensomat.exe, the Qt and MinGW DLLs it needs, the windows platform and the windowsvista style
# plugins and Qt's German texts, and nothing else: unpacked anywhere, it runs.
program_zip() {
  local stage=$build_dir/zip/zensomat
  rm -rf "$build_dir/zip" "$build_dir/$zip_name"
  mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
  cp "$build_dir/app/zensomat.exe" "$stage/"
  cp "$qt_cache/translations/qtbase_de.qm" "$stage/translations/"
  manifest_check "$stage/zensomat.exe"
  cp "$qt_cache/plugins/platforms/qwindows.dll" "$stage/platforms/"
  cp "$qt_cache/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
  local dll
  while read -r dll; do
    cp "$dll" "$stage/"
  done < <(dll_closure "$stage/zensomat.exe" "$stage/platforms/qwindows.dll" \
    "$stage/styles/qwindowsvistastyle.dll")
  x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.dll "$stage"/*/*.dll "$stage/zensomat.exe"
  (cd "$build_dir/zip" && cmake -E tar cf "../$zip_name" --format=zip zensomat)
  say "$build_dir/$zip_name: $(du -k "$build_dir/$zip_name" | cut -f1) KiB, $(find "$stage" -type f | wc -l) files:"
  (cd "$stage" && find . -type f | sort | sed 's|^\./|  |')
}

# --- Under Wine ---------------------------------------------------------------------------------

wine_stop() {
  local prefix=$PWD/$build_dir/wine wine
  [[ -d $prefix ]] || return 0
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  WINEPREFIX=$prefix timeout 30 "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
}

# The test programs under PATTERN (a find -path pattern; default: all of them).
wine_tests() {
  local pattern=${1:-*} started=$SECONDS failed=() program
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine QT_QPA_PLATFORM=offscreen
  # Each test program runs whole in one Wine process: a process per test case costs a Wine
  # start-up each.
  for program in $(find "$build_dir/tests" -path "$build_dir/tests/$pattern" -name '*_tests.exe' | sort); do
    say "$(basename "$program")"
    if ! timeout 600 scripts/wine-run.sh "$qt_cache" "$program" --gtest_brief=1; then
      failed+=("$(basename "$program")")
    fi
  done
  say "tests under Wine in $((SECONDS - started)) s"
  ((${#failed[@]} == 0)) || fail "under Wine: ${failed[*]}"
}

# The program from the unpacked zip, with no other DLLs on the path, under Xvfb with Qt's windows
# platform and the regional settings of a German Windows: the desktop test the Linux program
# passes, the same clicks and the same screenshots.
program_smoke() {
  local launcher=$PWD/$build_dir/zensomat-under-wine
  cat >"$launcher" <<LAUNCHER
#!/bin/sh
export QT_QPA_PLATFORM=windows LC_ALL=de_DE.UTF-8
exec "$PWD/scripts/wine-run.sh" - "$PWD/$build_dir/zip/zensomat/zensomat.exe"
LAUNCHER
  chmod +x "$launcher"
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine
  # A German Windows writes "47,5": its regional settings, as a user sets them, since this
  # machine need not have the German locale that Wine would take them from.
  local value
  for value in "sDecimal ," "sThousand ."; do
    scripts/wine-run.sh - reg add 'HKCU\Control Panel\International' /v "${value% *}" \
      /d "${value#* }" /f >/dev/null || fail "could not set the regional settings under Wine"
  done
  # Wine's desktop process, started with reg.exe before there was a display, would stay on as a
  # desktop without one, and the program's window could then not be made.
  wine_stop
  ZENSOMAT_BIN=$launcher ZENSOMAT_SHOTS=$build_dir/shots timeout 300 bash scripts/ci/xvfb-smoke.sh
}

# A function, so bash has read the whole script before it runs: editing it during the long Qt
# build does not change what a running build does next.
main() {
  scripts/setup.sh windows
  trap wine_stop EXIT
  case ${1:-all} in
    qt) qt_build ;;
    build) program_build ;;
    zip)
      program_build
      program_zip
      ;;
    test | all)
      [[ ${1:-all} == all ]] && qt_build
      program_build
      program_zip
      wine_tests "${2:-*}"
      [[ -n ${2:-} ]] || program_smoke
      ;;
    *) fail "unknown step ${1}" ;;
  esac
}

main "$@"; exit
