#!/usr/bin/env bash
# The Windows program: builds Qt for Windows once into a cache in build/, cross-builds the
# program and its tests with MinGW-w64 against it, packs the portable zip and runs the tests under
# Wine, headless.
#
# Usage: scripts/cross-windows.sh [all | qt | build | zip | installers | test | install-test]
#        (default: all)
#   qt     only fills the Qt cache (about an hour of two cores, or seconds from an archive)
#   build  cross-builds the program and the tests (needs the cache)
#   zip    build, then installs into build/windows/stage and packs
#          build/windows/zensomat-windows-x86_64.zip with CPack
#   installers  zip, then the setup program build/windows/zensomat-VERSION-setup.exe (NSIS, per
#          user) and the MSI build/windows/zensomat-VERSION-x64.msi (wixl, per machine)
#   test   installers, then runs the tests under Wine, the program from the zip (light, dark as
#          -platform windows:darkmode=2 asks, and light in the dark app mode with darkmode=0),
#          and installs and removes the setup program and
#          the MSI, starting the program from their Start-menu entries with no options, light and
#          dark as the registry's app mode says
#   install-test  only the last part, with the installers as built
#   test PATTERN  zip, then only the test programs whose path under build/windows/tests matches
#          PATTERN (find -path), and not the program: "test 'rules/*'"
#   all    qt, then test
#
# ZENSOMAT_QT_WINDOWS  the cache folder (default build/qt-6.4.2-mingw64 in the clone; point it
#                      elsewhere to keep one Qt for several clones)
# ZENSOMAT_QT_WINDOWS_ARCHIVE  a packed cache (.tar.xz with its .sha256 beside it) to fill the
#                      cache from instead of building Qt; built anew when it is not the Qt this
#                      script would build
# ZENSOMAT_JOBS        parallel jobs for the builds (default 2)
# ZENSOMAT_DISPLAYS    X display numbers the program's test may use (default 99 to 199)
set -euo pipefail
cd "$(dirname "$0")/.."

qt_version=6.4.2
qt_cache=${ZENSOMAT_QT_WINDOWS:-$PWD/build/qt-$qt_version-mingw64}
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
  local work=$1 staging=$2 source found
  # The unpacked source, the first in name order; the pattern itself where there is none.
  found=("$work"/qt6-base-*/)
  if [[ ! -d ${found[0]} ]]; then
    qt_fetch_source "$work" || return 1
    found=("$work"/qt6-base-*/)
    [[ -d ${found[0]} ]] || return 1
  fi
  source=${found[0]}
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
  local dir=$1 version mkspec format option feature wanted have
  version=$(sed -n 's/^QT_VERSION = //p' "$dir/mkspecs/qconfig.pri" 2>/dev/null)
  [[ $version == "$qt_version" ]] || { say "Qt in $dir is version '${version}', not $qt_version"; return 1; }
  mkspec=$(sed -n 's/^TargetSpec=//p' "$dir/bin/target_qt.conf" 2>/dev/null)
  [[ $mkspec == win32-g++ ]] || { say "Qt in $dir is for '${mkspec}', not win32-g++"; return 1; }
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
stage=$build_dir/stage
zip_name=zensomat-windows-x86_64.zip
zip_program=$build_dir/zip/zensomat-windows-x86_64/zensomat.exe

need_qt() {
  qt_ready || fail "no Qt for Windows in $qt_cache; scripts/cross-windows.sh qt builds it"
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

# The install rules' folder (zensomat.exe, the Qt and MinGW DLLs it and its plugins load, the
# windows platform and windowsvista style plugins and Qt's German texts, and nothing else), the
# zip CPack packs from the same rules, and that zip unpacked for the desktop check.
program_zip() {
  rm -rf "${stage:?}" "${build_dir:?}/zip" "${build_dir:?}/${zip_name:?}"
  cmake --install "$build_dir" --prefix "$stage" --strip >/dev/null
  manifest_check "$stage/zensomat.exe"
  (cd "$build_dir" && cpack --config CPackConfig.cmake -G ZIP >/dev/null)
  [[ -f $build_dir/$zip_name ]] || fail "cpack made no $build_dir/$zip_name"
  mkdir -p "$build_dir/zip"
  (cd "$build_dir/zip" && cmake -E tar xf "../$zip_name")
  [[ -f $zip_program ]] || fail "$zip_name holds no ${zip_program#"$build_dir/zip/"}"
  say "$build_dir/$zip_name: $(du -k "$build_dir/$zip_name" | cut -f1) KiB, $(find "$stage" -type f | wc -l) files:"
  (cd "$stage" && find . -type f | sort | sed 's|^\./|  |')
}

# The installed files, in Windows' spelling under $INSTDIR: what the setup program packs and
# what its uninstaller removes, no more.
nsis_lists() {
  local files=$1 unfiles=$2 dir file
  : >"$files"
  while read -r dir; do
    echo "SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\"" >>"$files"
    find "$stage/$dir" -maxdepth 1 -type f | sort | while read -r file; do
      echo "File \"$PWD/$file\"" >>"$files"
    done
  done < <(cd "$stage" && find . -type d | sed 's|^\./||; s|^\.$||' | sort)
  (cd "$stage" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
    echo "Delete \"\$INSTDIR\\${file//\//\\}\""
  done >"$unfiles"
  # Deepest first, so that each is empty when its turn comes.
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r dir; do
    echo "RMDir \"\$INSTDIR\\${dir//\//\\}\""
  done >>"$unfiles"
}

# The per-user setup program (NSIS) and the per-machine MSI (wixl), both of the install folder.
installers() {
  local version started=$SECONDS
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
  [[ -n $version ]] || fail "no project version in $build_dir/CMakeCache.txt"
  setup_exe=$build_dir/zensomat-$version-setup.exe
  msi=$build_dir/zensomat-$version-x64.msi
  local work=$build_dir/installers
  rm -rf "$work" "$build_dir"/zensomat-*-setup.exe "$build_dir"/zensomat-*-x64.msi
  mkdir -p "$work"
  nsis_lists "$work/files.nsh" "$work/unfiles.nsh"
  # The uninstaller first: the setup program packs it.
  makensis -V2 -NOCD -INPUTCHARSET UTF8 -DREMOVER "-DOUTFILE=$PWD/$work/Deinstallieren.exe" \
    "-DUNFILES=$PWD/$work/unfiles.nsh" "$build_dir/app/windows/zensomat.nsi" ||
    fail "makensis could not build the uninstaller"
  makensis -V2 -NOCD -INPUTCHARSET UTF8 "-DOUTFILE=$PWD/$setup_exe" "-DFILES=$PWD/$work/files.nsh" \
    "-DREMOVER_EXE=$PWD/$work/Deinstallieren.exe" "$build_dir/app/windows/zensomat.nsi" ||
    fail "makensis could not build the setup program"
  # wixl-heat puts the files of the folder's top into a subfolder named "."; they belong straight
  # into the install folder, so that folder's lines go and its files stay.
  (cd "$stage" && find . -type f | sed 's|^\./||' | sort) |
    wixl-heat --prefix "" --directory-ref INSTALLDIR --component-group ProgramFiles \
      --var var.Stage --win64 |
    awk '/<Directory .* Name="\.">/ { match($0, /^ */); indent = substr($0, 1, RLENGTH); skip = 1; next }
         skip && $0 == indent "</Directory>" { skip = 0; next }
         { print }' >"$work/files.wxs"
  # The MSI's check for the running program, a custom action's DLL.
  x86_64-w64-mingw32-gcc -O2 -Wall -shared -static-libgcc -o "$work/running-check.dll" \
    app/windows/msi-running.c -lmsi || fail "could not build the MSI's custom action"
  # Relative paths: wixl fails on absolute ones.
  wixl --arch x64 -D "Stage=$stage" -D Win64=yes -D "Icon=$build_dir/app/windows/zensomat.ico" \
    -D "RunningCheck=$work/running-check.dll" \
    -o "$msi" "$build_dir/app/windows/zensomat.wxs" "$work/files.wxs" ||
    fail "wixl could not build the MSI"
  msi_check "$msi" "$version"
  say "$setup_exe: $(du -k "$setup_exe" | cut -f1) KiB; $msi: $(du -k "$msi" | cut -f1) KiB;" \
    "both in $((SECONDS - started)) s"
}

# wixl checks little of what it writes; msiinfo reads the package back as Windows Installer would.
msi_check() {
  local msi=$1 version=$2 tables summary
  tables=$(msiinfo tables "$msi") || fail "msiinfo cannot read $msi"
  local table
  for table in Property Directory Component File Feature FeatureComponents Shortcut Media \
    InstallExecuteSequence Upgrade Registry Icon; do
    grep -qx "$table" <<<"$tables" || fail "$msi has no $table table"
  done
  local properties
  properties=$(msiinfo export "$msi" Property)
  grep -qP "^ProductVersion\t$version\r?$" <<<"$properties" || fail "$msi is not version $version"
  grep -qP "^ALLUSERS\t1\r?$" <<<"$properties" || fail "$msi does not install per machine"
  grep -qP "^ProductLanguage\t1031\r?$" <<<"$properties" || fail "$msi is not German"
  # Read whole before grep looks: grep -q stops early, and the writer's broken pipe would count
  # as a failure.
  local directories shortcuts
  directories=$(msiinfo export "$msi" Directory)
  shortcuts=$(msiinfo export "$msi" Shortcut)
  grep -qP "^INSTALLDIR\tProgramFiles64Folder\t" <<<"$directories" ||
    fail "$msi does not install into Program Files"
  grep -qP "\tProgramMenuFolder\t" <<<"$shortcuts" || fail "$msi has no Start-menu entry"
  summary=$(msiinfo suminfo "$msi")
  # (The summary's language stays wixl's 1033 whatever the package says; the product's is 1031.)
  grep -q "Template: x64;" <<<"$summary" || fail "$msi is not for 64-bit Windows: $summary"
  # Every file the install folder has, once, and nothing else.
  local packed wanted
  packed=$(msiinfo export "$msi" File | tail -n +4 | wc -l)
  wanted=$(find "$stage" -type f | wc -l)
  ((packed == wanted)) || fail "$msi packs $packed files, the install folder has $wanted"
  say "$msi: msiinfo reads version $version, per machine, Program Files, Start menu, $packed files"
}

# --- Under Wine ---------------------------------------------------------------------------------

wine_stop() {
  local prefix=${ZENSOMAT_WINEPREFIX:-$PWD/$build_dir/wine} wine
  [[ -d $prefix ]] || return 0
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  WINEPREFIX=$prefix timeout 30 "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
  # -k only signals. A program started while that server is still going down fails to start
  # ("ShellExecuteEx failed"), so wait until it is gone.
  WINEPREFIX=$prefix timeout 30 "$(dirname "$wine")/wineserver" -w 2>/dev/null || true
}

# An installer or uninstaller, unattended. Wine itself now and then fails to start a program
# ("ShellExecuteEx failed", before the program has run); that once is Wine's and is tried again
# on a fresh server. A failure of the program itself is not retried.
wine_install() {
  local output status=0
  output=$(scripts/wine-run.sh - "$@" 2>&1) || status=$?
  ((status == 0)) && return 0
  printf '%s\n' "$output" >&2
  grep -q 'ShellExecuteEx failed' <<<"$output" || return "$status"
  say "Wine did not start $1; once more on a fresh server"
  wine_stop
  scripts/wine-run.sh - "$@"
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

wine_reg() { scripts/wine-run.sh - reg "$@"; }

# The regional settings of a German Windows ("47,5"), as a user sets them, since this machine need
# not have the German locale that Wine would take them from; and the light or dark app mode.
wine_settings() {
  local look=$1 value
  for value in "sDecimal ," "sThousand ."; do
    wine_reg add 'HKCU\Control Panel\International' /v "${value% *}" /d "${value#* }" /f \
      >/dev/null || fail "could not set the regional settings under Wine"
  done
  # Wine's dialog font is Tahoma, which fonts-wine brings; Debian's Wine does not load it from
  # there by itself and draws the program's text in a serif stand-in. Registered as any installed
  # font is.
  local font
  for font in "Tahoma:tahoma.ttf" "Tahoma Bold:tahomabd.ttf"; do
    [[ -f /usr/share/wine/fonts/${font#*:} ]] || fail "no Wine font ${font#*:} (Debian package fonts-wine)"
    wine_reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
      /v "${font%%:*} (TrueType)" /d "Z:\\usr\\share\\wine\\fonts\\${font#*:}" /f >/dev/null ||
      fail "could not register the font ${font%%:*} under Wine"
  done
  wine_reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
    /v AppsUseLightTheme /t REG_DWORD /d "$([[ $look == dark ]] && echo 0 || echo 1)" /f \
    >/dev/null || fail "could not set the app mode under Wine"
}

# The native program (ZENSOMAT_BIN, or else the debug build, built first), whose window the Windows
# one lays out alike: the Windows program under Wine tells no AT-SPI bus of its controls, so
# xvfb-smoke reads their places from the native one.
native_program() {
  if [[ -z ${native:-} ]]; then
    native=${ZENSOMAT_BIN:-}
    if [[ -z $native ]]; then
      cmake --preset debug >/dev/null
      cmake --build --preset debug --target zensomat >/dev/null
      native=$PWD/build/debug/app/zensomat
    fi
  fi
}

# The program EXE (a Unix path) with no other DLLs on the path, under Xvfb with Qt's windows
# platform and Wine's Windows theme, in LOOK (light or dark): the desktop test the Linux program
# passes, the same clicks and screenshots, the menu buttons' pixels and the contrast of the text
# at start. Screenshots go to build/windows/shots/NAME. LOOK light-in-dark: the app mode is dark
# and the program is told darkmode=0, which leaves it light.
program_smoke() {
  local exe=$1 name=$2 look=${3:-light}
  local launcher=$PWD/$build_dir/zensomat-under-wine platform=windows mode=${3:-light}
  # Qt 6.4 takes Windows' dark app mode into its palette only when told to (darkmode=2); those
  # who pass it get the dark look as well.
  [[ $look == dark ]] && platform=windows:darkmode=2
  if [[ $look == light-in-dark ]]; then
    platform=windows:darkmode=0 look=light mode=dark name=$name-darkmode0
  fi
  cat >"$launcher" <<LAUNCHER
#!/bin/sh
export QT_QPA_PLATFORM=$platform LC_ALL=de_DE.UTF-8
exec "$PWD/scripts/wine-run.sh" - "$exe"
LAUNCHER
  chmod +x "$launcher"
  say "the program from $name, $look, $platform"
  launcher_smoke "$launcher" "$name" "$look" "$mode"
}

# A Windows path of the prefix as a Unix one.
wine_unix_path() {
  local path
  path=$(scripts/wine-run.sh - winepath -u "$1" 2>/dev/null | tr -d '\r') || return 1
  [[ -n $path ]] && echo "${path%/}"
}

# The program as a user starts it from the Start menu: the target of the shortcut LINK (a Unix
# path), in the folder the shortcut names, with the shortcut's arguments (it has none) and no
# option or Qt variable besides; in LOOK, which only the registry's app mode tells it.
shortcut_smoke() {
  local link=$1 name=$2 look=$3 fields exe folder
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine
  mapfile -t fields < <(/usr/bin/python3 scripts/ci/shortcut.py "$link") ||
    fail "$link is no shortcut Windows can follow"
  ((${#fields[@]} == 3)) || fail "$link is no shortcut Windows can follow"
  [[ -z ${fields[2]} ]] || fail "the Start-menu entry passes options: ${fields[2]}"
  exe=$(wine_unix_path "${fields[0]}") || fail "no Unix path for ${fields[0]}"
  [[ -f $exe ]] || fail "the Start-menu entry leads to ${fields[0]}, which is not there"
  folder=$(dirname "$exe")
  if [[ -n ${fields[1]} ]]; then
    folder=$(wine_unix_path "${fields[1]}") || fail "no Unix path for ${fields[1]}"
  fi
  local launcher=$PWD/$build_dir/zensomat-from-start-menu
  cat >"$launcher" <<LAUNCHER
#!/bin/sh
cd "$folder" || exit 1
unset QT_QPA_PLATFORM
export LC_ALL=de_DE.UTF-8 ZENSOMAT_WINE_QT_ENV=none
exec "$PWD/scripts/wine-run.sh" - "$exe"
LAUNCHER
  chmod +x "$launcher"
  say "the program from $name's Start-menu entry (${fields[0]}, no options), $look"
  launcher_smoke "$launcher" "$name-start-menu" "$look"
}

# xvfb-smoke with LAUNCHER as the program in LOOK, after the app mode MODE (default LOOK) is set in
# the prefix.
launcher_smoke() {
  local launcher=$1 name=$2 look=$3 mode=${4:-$3}
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine
  wine_settings "$mode"
  # Wine's desktop process, started with reg.exe before there was a display, would stay on as a
  # desktop without one, and the program's window could then not be made.
  wine_stop
  native_program
  ZENSOMAT_BIN=$launcher ZENSOMAT_LAYOUT_BIN=$native ZENSOMAT_SHOTS=$build_dir/shots/$name-$look \
    ZENSOMAT_LOOK=$look timeout 300 bash scripts/ci/xvfb-smoke.sh
  # The desktop process stays on for the display that has just gone; the next installer or
  # uninstaller must not meet it.
  wine_stop
}

# The Windows path of the program the shortcut LINK starts and the folder it starts it in, as Unix
# paths: sets `target_exe` and `target_folder`.
shortcut_target() {
  local link=$1 fields
  mapfile -t fields < <(/usr/bin/python3 scripts/ci/shortcut.py "$link") ||
    fail "$link is no shortcut Windows can follow"
  ((${#fields[@]} == 3)) || fail "$link is no shortcut Windows can follow"
  [[ -z ${fields[2]} ]] || fail "the Start-menu entry passes options: ${fields[2]}"
  target_exe=$(wine_unix_path "${fields[0]}") || fail "no Unix path for ${fields[0]}"
  [[ -f $target_exe ]] || fail "the Start-menu entry leads to ${fields[0]}, which is not there"
  target_folder=$(dirname "$target_exe")
  if [[ -n ${fields[1]} ]]; then
    target_folder=$(wine_unix_path "${fields[1]}") || fail "no Unix path for ${fields[1]}"
  fi
}

# A 1920x1080 Xvfb on a free display of this check's own, for a Wine on a fresh server; the
# caller declares DISPLAY local, so its display ends with it. The exit trap stops this Xvfb and
# Wine (display.sh sets a trap of its own).
start_own_xvfb() {
  local log=$1 first last
  # shellcheck source=scripts/ci/display.sh
  source scripts/ci/display.sh
  trap 'kill "${own_xvfb:-}" 2>/dev/null; wine_stop' EXIT
  read -r first last <<<"${ZENSOMAT_DISPLAYS:-99 199}"
  DISPLAY=$(free_display "$first" "$last")
  [[ -n $DISPLAY ]] || fail "no free X display between :$first and :$last"
  export DISPLAY
  wine_stop
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$log" 2>&1 &
  own_xvfb=$!
  wait_for_display || fail "Xvfb did not start on $DISPLAY"
}

stop_own_xvfb() {
  kill "$own_xvfb" 2>/dev/null || true
  wait "$own_xvfb" 2>/dev/null || true
}

# The whole window, frame included, inside the work area at 100, 125, 150 and 200 % (LogPixels)
# on a 1920x1080 and a 1366x768 screen, the program started as from the Start-menu entry LINK.
# Without a window manager Wine draws no frame; on a Wine desktop of its own it draws the frames
# itself, and win-frame.exe, run in the same prefix, asks Windows where frame and work area are.
# Screenshots of each go to build/windows/shots/frame.
frame_check() {
  local link=$1 begun=$SECONDS size dpi answer status program
  # On a copy of the prefix: Wine's own desktop and the changed scales leave traces in a prefix
  # (the MSI's uninstall afterwards left its Start-menu entry behind), and the checks after this
  # one want the prefix as a user has it.
  local prefix=$PWD/$build_dir/wine-frame
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine
  wine_stop
  rm -rf "$prefix"
  cp -a "$ZENSOMAT_WINEPREFIX" "$prefix"
  export ZENSOMAT_WINEPREFIX=$prefix
  shortcut_target "$link"
  local probe=$PWD/$build_dir/win-frame.exe shots=$build_dir/shots/frame settings
  x86_64-w64-mingw32-gcc -municode -O2 -o "$probe" scripts/ci/win-frame.c -lgdi32 ||
    fail "cannot build win-frame.exe"
  rm -rf "$shots"
  mkdir -p "$shots"
  settings=$PWD/$build_dir/frame-settings.reg
  local DISPLAY
  start_own_xvfb "$build_dir/xvfb-frame.log"
  for size in 1920x1080 1366x768; do
    for dpi in 96 120 144 192; do
      # The scale as a user sets it, and Wine's desktop of that size for every program.
      printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x "$dpi")" '' \
        '[HKEY_CURRENT_USER\Software\Wine\Explorer]' "\"Desktop\"=\"Frame$size\"" '' \
        '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]' "\"Frame$size\"=\"$size\"" \
        >"$settings"
      scripts/wine-run.sh - regedit /S "Z:${settings//\//\\}" ||
        fail "could not set the scale under Wine"
      (cd "$target_folder" && unset QT_QPA_PLATFORM && LC_ALL=de_DE.UTF-8 ZENSOMAT_WINE_QT_ENV=none \
        exec "$OLDPWD/scripts/wine-run.sh" - "$target_exe") >"$shots/$dpi-$size.log" 2>&1 &
      program=$!
      status=0
      answer=$(timeout 120 scripts/wine-run.sh - "$probe" Zensomat | tr -d '\r') || status=$?
      import -window root -crop "$size+0+0" +repage "$shots/$dpi-$size.png" 2>/dev/null || true
      timeout 60 scripts/wine-run.sh - "$probe" Zensomat --close >/dev/null 2>&1 || true
      for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
      kill "$program" 2>/dev/null || true
      wait "$program" 2>/dev/null || true
      say "$((dpi * 100 / 96)) % on $size: $answer"
      ((status == 0)) || fail "at $((dpi * 100 / 96)) % on $size the window is not whole on the screen"
    done
    # Each size on a fresh server: Wine's desktop keeps its size while it runs.
    wine_stop
  done
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Control Panel\Desktop]' '"LogPixels"=-' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Explorer]' '"Desktop"=-' >"$settings"
  scripts/wine-run.sh - regedit /S "Z:${settings//\//\\}" ||
    fail "could not put the scale back under Wine"
  wine_stop
  stop_own_xvfb
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine
  rm -rf "$prefix"
  trap wine_stop EXIT
  say "the whole frame on the screen at every scale, in $((SECONDS - begun)) s"
}

# Waits up to a minute for every Wine process of the prefix to end (an NSIS uninstaller runs on
# as a copy of itself after the one started has returned).
wine_wait() {
  local wine
  wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
  WINEPREFIX=$ZENSOMAT_WINEPREFIX timeout 60 "$(dirname "$wine")/wineserver" -w ||
    fail "Wine's processes did not end within a minute"
}

# The program started from the shortcut LINK as shortcut_smoke starts it, on an X display of its
# own, while the silent uninstall (the rest of the arguments) runs: that must end with a status
# other than 0 and leave the folder DIR (with EXTRA besides the install folder's files), the
# shortcut and the registry key KEY. The program is then closed as its close box does.
uninstall_while_running() {
  local link=$1 dir=$2 extra=$3 key=$4 fields exe folder program status=0
  local begun=$SECONDS
  shift 4
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine
  mapfile -t fields < <(/usr/bin/python3 scripts/ci/shortcut.py "$link") ||
    fail "$link is no shortcut Windows can follow"
  exe=$(wine_unix_path "${fields[0]}") || fail "no Unix path for ${fields[0]}"
  folder=$(dirname "$exe")
  [[ -n ${fields[1]} ]] && { folder=$(wine_unix_path "${fields[1]}") || fail "no Unix path for ${fields[1]}"; }
  local closer=$PWD/$build_dir/x-window-close
  [[ -x $closer ]] || cc -O2 -o "$closer" scripts/ci/x-window-close.c -lX11 ||
    fail "cannot build the close helper"
  local DISPLAY
  start_own_xvfb "$build_dir/xvfb-running.log"
  (cd "$folder" && unset QT_QPA_PLATFORM && LC_ALL=de_DE.UTF-8 ZENSOMAT_WINE_QT_ENV=none \
    exec "$OLDPWD/scripts/wine-run.sh" - "$exe") >/dev/null 2>&1 &
  program=$!
  wait_for_window || fail "the program from $link showed no window"
  local started=$SECONDS
  wine_install "$@" || status=$?
  ((status != 0)) || fail "$1 ended with 0 while the program ran"
  same_files "$dir" "$extra"
  [[ -f $link ]] || fail "$link is gone while the program ran"
  wine_reg query "$key" >/dev/null 2>&1 || fail "$key is gone while the program ran"
  say "$(basename "$1") while the program ran: status $status in $((SECONDS - started)) s, nothing removed"
  # (msiexec's 1603 reaches Unix as its low byte, 67.)
  # shellcheck disable=SC2154 # window is set by wait_for_window
  "$closer" "$window" || fail "could not close the program's window"
  for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$program" 2>/dev/null && fail "the program did not end when its window closed"
  wait "$program" || true
  wine_stop
  stop_own_xvfb
  trap wine_stop EXIT
  say "uninstall while running, start to close: $((SECONDS - begun)) s"
}

# Every file of the install folder is in DIR, and nothing else but EXTRA.
same_files() {
  local dir=$1 extra=${2:-}
  diff <( (cd "$stage" && find . -type f; [[ -n $extra ]] && echo "./$extra") | sort) \
    <(cd "$dir" && find . -type f | sort) || fail "$dir holds other files than the install folder"
}

# Nothing of the program is left: no folder, no Start-menu entry, no registry key.
nothing_left() {
  local dir=$1 link=$2 key
  shift 2
  [[ ! -e $dir ]] || fail "$dir is still there: $(find "$dir" | head -n 5 | tr '\n' ' ')"
  [[ ! -e $link ]] || fail "$link is still there"
  for key in "$@"; do
    if wine_reg query "$key" >/dev/null 2>&1; then fail "$key is still there"; fi
  done
}

# The setup program silently (/S), as a deployment tool runs it: its files, its Start-menu entry
# and its entry under the installed apps; the installed program; the silent uninstall.
setup_check() {
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine
  local users version started=$SECONDS
  users=$ZENSOMAT_WINEPREFIX/drive_c/users/$(whoami)
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
  local dir=$users/AppData/Local/Programs/Zensomat
  local link="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zensomat.lnk"
  local key
  # shellcheck disable=SC1003 # the backslash ends the registry path; no quote is escaped
  key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\'$(app_id)
  wine_install "$PWD/$setup_exe" /S || fail "the setup program failed"
  wine_wait
  say "setup program: installed in $((SECONDS - started)) s"
  same_files "$dir" Deinstallieren.exe
  [[ -f $link ]] || fail "no Start-menu entry $link"
  local entry
  entry=$(wine_reg query "$key" 2>/dev/null | tr -d '\r') || fail "no entry $key"
  grep -qP "DisplayVersion\s+REG_SZ\s+$version$" <<<"$entry" || fail "$key lacks version $version: $entry"
  grep -qP "DisplayName\s+REG_SZ\s+Zensomat$" <<<"$entry" || fail "$key lacks its name: $entry"
  grep -qP "QuietUninstallString\s+REG_SZ\s+.*Deinstallieren.exe\S? /S$" <<<"$entry" ||
    fail "$key has no silent uninstall: $entry"
  shortcut_smoke "$link" setup light
  # By hand for now: in its first run it left the prefix so that the MSI's uninstall kept its
  # Start-menu entry; it now works on a copy, which has passed once.
  [[ ${ZENSOMAT_WINDOWS_FRAME_CHECK:-} == 1 ]] && frame_check "$link"
  shortcut_smoke "$link" setup dark
  uninstall_while_running "$link" "$dir" Deinstallieren.exe "$key" "$dir/Deinstallieren.exe" /S
  started=$SECONDS
  wine_install "$dir/Deinstallieren.exe" /S || fail "the uninstaller failed"
  wine_wait
  # The uninstaller's copy of itself removes its file and the folder just after it has ended.
  for _ in $(seq 50); do [[ -e $dir ]] || break; sleep 0.2; done
  nothing_left "$dir" "$link" "$key"
  local temp
  temp=$(find "$users/Temp" -mindepth 1 -maxdepth 1 -name '~nsu*')
  [[ -z $temp ]] || fail "the uninstaller left in %TEMP%: $temp"
  say "setup program: uninstalled in $((SECONDS - started)) s, nothing left"
}

# The MSI as school IT deploys it: msiexec /i /qn, the files in Program Files, the Start-menu
# entry for all users, the entry under the installed apps, the installed program, msiexec /x /qn.
msi_install_check() {
  export ZENSOMAT_WINEPREFIX=$PWD/$build_dir/wine
  local version started=$SECONDS code
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
  code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')
  local dir="$ZENSOMAT_WINEPREFIX/drive_c/Program Files/Zensomat"
  local link="$ZENSOMAT_WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zensomat.lnk"
  local user_link
  user_link="$ZENSOMAT_WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zensomat.lnk"
  # shellcheck disable=SC1003 # the backslash ends the registry path; no quote is escaped
  local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\'$code
  local windows_msi="Z:${PWD//\//\\}\\${msi//\//\\}"
  wine_install msiexec /i "$windows_msi" /qn || fail "msiexec /i failed"
  wine_wait
  say "MSI: installed in $((SECONDS - started)) s"
  same_files "$dir"
  # The package asks for all users' menu (ALLUSERS 1, msi_check); Wine's msiexec resolves
  # ProgramMenuFolder to the user's own menu all the same.
  if [[ ! -f $link && -f $user_link ]]; then
    say "MSI: Wine put the Start-menu entry into the user's menu, not all users'"
  else
    [[ -f $link ]] || fail "no Start-menu entry $link"
  fi
  local entry
  entry=$(wine_reg query "$key" 2>/dev/null | tr -d '\r') || fail "no entry $key"
  grep -qP "DisplayVersion\s+REG_SZ\s+$version" <<<"$entry" || fail "$key lacks version $version: $entry"
  local start_link=$link
  [[ -f $link ]] || start_link=$user_link
  shortcut_smoke "$start_link" msi dark
  uninstall_while_running "$start_link" "$dir" "" "$key" msiexec /x "$windows_msi" /qn
  started=$SECONDS
  wine_install msiexec /x "$windows_msi" /qn || fail "msiexec /x failed"
  wine_wait
  [[ ! -e $user_link ]] || fail "$user_link is still there"
  nothing_left "$dir" "$link" "$key" 'HKLM\Software\Zensomat-Team'
  say "MSI: uninstalled in $((SECONDS - started)) s, nothing left"
}

app_id() { sed -n 's/^ZENSOMAT_APP_ID:STRING=//p' "$build_dir/CMakeCache.txt"; }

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
    installers)
      program_build
      program_zip
      installers
      ;;
    test | all)
      [[ ${1:-all} == all ]] && qt_build
      program_build
      program_zip
      installers
      wine_tests "${2:-*}"
      if [[ -z ${2:-} ]]; then
        program_smoke "$PWD/$zip_program" zip light
        program_smoke "$PWD/$zip_program" zip dark
        program_smoke "$PWD/$zip_program" zip light-in-dark
        setup_check
        msi_install_check
      fi
      ;;
    install-test)
      # The installers as built last, installed and removed under Wine.
      [[ -f $build_dir/CMakeCache.txt ]] || fail "nothing built yet"
      local version
      version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
      setup_exe=$build_dir/zensomat-$version-setup.exe
      msi=$build_dir/zensomat-$version-x64.msi
      setup_check
      msi_install_check
      ;;
    *) fail "unknown step ${1}" ;;
  esac
}

main "$@"; exit
