#!/usr/bin/env bash
# Runs a Windows program under Wine, headless and unattended: a scratch prefix of its own (made on
# first use), no Mono or Gecko installer, no Wine debug chatter, and the Qt and MinGW runtime DLLs
# on the search path. The cross build starts its test programs through this.
# Usage: scripts/wine-run.sh QT_DIR PROGRAM [ARGUMENTS...]
#   QT_DIR "-" puts nothing on the search path: the program must bring its DLLs itself.
# ZENSOMAT_WINEPREFIX  the prefix (default: ~/.cache/zensomat/wine)
# ZENSOMAT_WINE_QT_ENV  "none": hand the program no QT_* variable (see below)
set -euo pipefail

qt_dir=$1
shift

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[[ -x $wine ]] || { echo "wine-run: no wine64 (Debian package wine64)" >&2; exit 127; }

export WINEPREFIX=${ZENSOMAT_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zensomat/wine}
export WINEARCH=win64
# No Mono or Gecko; and no winemenubuilder, which would copy the installers' Start-menu entries
# into this machine's own menu.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export WINEDEBUG=${WINEDEBUG:--all}
if [[ $qt_dir != - ]]; then
  runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
  threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
  export WINEPATH="$qt_dir/bin;$runtime;$threads"
  export QT_PLUGIN_PATH=$qt_dir/plugins
fi

# ZENSOMAT_WINE_QT_ENV=none: the program gets no QT_* variable at all, as one started from the
# Start menu does.
if [[ ${ZENSOMAT_WINE_QT_ENV:-} != none ]]; then
  # Qt's offscreen platform on Windows takes its fonts from one folder, not from the system: the
  # Noto fonts the Linux tests draw with.
  export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/noto}
  # Without a console Qt sends its messages to the debugger, where nobody reads them.
  export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}

  # Wine keeps the Unix side's QT_* variables away from Windows programs (a Linux Qt's settings
  # would mislead a Windows Qt) and hands WINEQT_* on as QT_* instead. Without this a Windows
  # program never sees QT_QPA_PLATFORM=offscreen: it opens real windows and waits.
  while IFS= read -r name; do
    export "WINE$name=${!name}"
  done < <(compgen -e | grep '^QT_' || true)
fi

# Tests start in parallel; the first one makes the prefix, the others wait for it.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
      timeout 300 "$wine" wineboot --init >/dev/null 2>&1 || true
      timeout 60 "$(dirname "$wine")/wineserver" -w 2>/dev/null || true
    fi
  ) 9>"$WINEPREFIX.lock"
fi

exec "$wine" "$@"
