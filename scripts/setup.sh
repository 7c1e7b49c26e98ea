#!/usr/bin/env bash
# Installs, with apt-get, whatever of the project's packages this Debian 12 machine lacks.
# Usage: scripts/setup.sh run | package | test | windows | web
# Quick when everything is there: it only asks dpkg.
set -euo pipefail

# librsvg2-bin renders the icon; qt6-translations-l10n gives Qt's own texts in German.
build_packages=(g++ cmake ninja-build qt6-base-dev libgl-dev fonts-noto-core fonts-noto-color-emoji
                librsvg2-bin qt6-translations-l10n)
# cpack's Debian package: dpkg-shlibdeps computes the dependencies, file finds the binaries.
package_packages=(dpkg-dev file)
# The last line is the screen reader check: Orca reads through Speech Dispatcher, in German, so it
# needs the locale's sources (locales) to compile de_DE.UTF-8; it reads the site in Chromium and in
# Firefox ESR, whose pupils' screen reader support differs. The habits' checks: clang-format-14
# (the version whose line breaks the sources follow) and shellcheck.
test_packages=(libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-14-dev
               g++-aarch64-linux-gnu qemu-user libboost-dev
               xvfb xdotool x11-utils imagemagick dbus-x11 xauth
               lintian desktop-file-utils appstream binutils-mingw-w64-x86-64 icoutils strace
               at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi xclip libx11-dev libxtst-dev
               python3-pytest python3-pil
               dbus-daemon openbox qt6-gtk-platformtheme
               orca speech-dispatcher locales firefox-esr
               clang-format-14 shellcheck)
# The browser edition: clang-14 for wasm32-wasi with its C and C++ libraries, GoogleTest's sources
# for its tests, Chromium for the browser tests, rsvg-convert for the icons. Node.js 18 or later with
# npm runs the tests: the machine's own, or Debian's where it has none (below). The tests measure
# every text against its box, so they need the one font they were measured in: Noto Sans.
# Firefox ESR (driven over WebDriver BiDi) and WebKitGTK (webkit2gtk-driver's WebKitWebDriver
# starts libwebkit2gtk's MiniBrowser) run the same tests as Chromium: every iPhone's browser is
# WebKit, and each engine cuts and wraps text its own way. MiniBrowser needs an X display: xvfb.
web_packages=(clang lld wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
              libclang-rt-14-dev-wasm32 cmake ninja-build googletest chromium librsvg2-bin
              fonts-noto-core firefox-esr webkit2gtk-driver xvfb xauth)
# The Windows program: the cross compilers, Wine to test it, and dpkg-dev for the Qt source;
# makensis for the setup program, wixl for the MSI and msiinfo to look into it; fonts-wine gives
# Wine a sans-serif UI font (Tahoma's stand-in) instead of a serif fallback in the screenshots.
windows_packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 dpkg-dev
                  nsis wixl msitools fonts-wine)

wanted=("${build_packages[@]}")
case "${1:-run}" in
  web) wanted=("${web_packages[@]}") ;;
  package) wanted+=("${package_packages[@]}") ;;
  test) wanted+=("${package_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
  windows) wanted+=("${package_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}") ;;
esac

# One dpkg-query for all of them: one a package takes seconds on a busy machine.
declare -A installed=()
while read -r package status; do
  [[ $status == 'install ok installed' ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)
missing=()
for package in "${wanted[@]}"; do
  [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done
# Node.js from wherever the machine has it (Debian's, NodeSource's, nvm's); Debian's where none.
case "${1:-run}" in
  web | test)
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
    ;;
esac

# Debian 12's own Node.js is 18; the browser tests need nothing newer.
node_new_enough() {
  if command -v node >/dev/null &&
    ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
    echo "setup: the browser tests need Node.js 18 or later; $(command -v node) is $(node --version)" >&2
    exit 1
  fi
}

if [[ ${#missing[@]} -eq 0 ]]; then
  node_new_enough
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt-get may hold the lock (an unattended upgrade, a second set-up): wait for it.
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
node_new_enough
