#!/usr/bin/env bash
# The browser edition as a blind pupil meets it: Debian's Orca reads the built site in Debian's
# Chromium and then in its Firefox ESR (ZENSOMAT_ORCA_BROWSERS picks) through Speech Dispatcher, on
# a virtual X display of its own, while orca-web.py presses the keys through xdotool and checks what
# Orca says. The same set-up as orca.sh: Speech Dispatcher's generic module appends each utterance
# to a file, Orca runs in a process namespace of its own. ZENSOMAT_WEB_SITE names a built site
# (default build/web/site, built first); logs in ZENSOMAT_ORCA_WEB_LOG (default build/orca-web):
# spoken.txt is the speech, orca-debug.txt what Orca did.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "orca-web: FAILED: $*" >&2
  exit 1
}

for tool in orca speech-dispatcher xdotool Xvfb dbus-run-session localedef chromium firefox-esr node; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup.sh test installs it"
done

orca_alone=(unshare --pid --fork --mount-proc --kill-child)
if ! "${orca_alone[@]}" true 2>/dev/null; then
  orca_alone=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
  "${orca_alone[@]}" true 2>/dev/null ||
    fail "unshare cannot give Orca a process namespace of its own here"
fi
export ORCA_ALONE="${orca_alone[*]}"

source scripts/ci/display.sh
site=${ZENSOMAT_WEB_SITE:-}
if [[ -z $site ]]; then
  scripts/web.sh build >/dev/null
  site=build/web/site
fi
[[ -f $site/index.html ]] || fail "no site at $site"
site=$(realpath "$site")
logs=${ZENSOMAT_ORCA_WEB_LOG:-build/orca-web}
rm -rf "$logs"
mkdir -p "$logs"
logs=$(realpath "$logs")

session=$logs/session
mkdir -p "$session/home" "$session/run" "$session/speechd/modules" "$session/speechd-log" \
  "$session/chromium"
chmod 700 "$session/run"

if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  unset LOCPATH
else
  mkdir -p "$session/locale"
  localedef -i de_DE -f UTF-8 "$session/locale/de_DE.UTF-8" >"$logs/localedef.log" 2>&1 ||
    fail "could not compile de_DE.UTF-8 (see $logs/localedef.log)"
  export LOCPATH=$session/locale
fi

cat >"$session/speechd/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "$session/run/speechd.sock"
Timeout 0
LogLevel 3
LogDir "$session/speechd-log"
DefaultLanguage "de"
AudioOutputMethod "alsa"
AudioALSADevice "null"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
CONF
cat >"$session/speechd/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $logs/spoken.txt"
GenericStripPunctChars ""
AddVoice "de" "male1" "de"
GenericLanguage "de" "de" "utf-8"
CONF
printf 'pcm.!default { type null }\n' >"$session/home/.asoundrc"
: >"$logs/spoken.txt"

# A display of its own, never the shared one: the browser's window is the only one on it.
start_xvfb "$logs/xvfb.log" 1280x1024

export HOME=$session/home XDG_CONFIG_HOME=$session/home/.config
export XDG_DATA_HOME=$session/home/.local/share XDG_CACHE_HOME=$session/home/.cache
export XDG_RUNTIME_DIR=$session/run
export LANG=de_DE.UTF-8 LC_ALL='' LANGUAGE=''
export SPEECHD_ADDRESS=unix_socket:$session/run/speechd.sock
export LOGS=$logs SESSION=$session SITE=$site

# shellcheck disable=SC2016 # a script of its own, expanded by the inner bash
timeout 600 dbus-run-session -- bash -c '
  set -u
  started=()
  stop() {
    local i pid
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
      pid=${started[i]}
      kill "$pid" 2>/dev/null
      for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
    done
  }
  trap stop EXIT
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$LOGS/at-spi.log" 2>&1 &
  started+=($!)
  speech-dispatcher -s -t 0 -C "$SESSION/speechd" -c unix_socket -S "$SESSION/run/speechd.sock" \
    -L "$SESSION/speechd-log" >"$LOGS/speech-dispatcher.log" 2>&1 &
  started+=($!)
  for _ in $(seq 50); do [[ -S $SESSION/run/speechd.sock ]] && break; sleep 0.1; done
  # Port 0: the system gives one nobody uses; the server prints its address.
  node web/serve.mjs "$SITE" "${ZENSOMAT_WEB_PORT:-0}" >"$LOGS/serve.log" 2>&1 &
  started+=($!)
  for _ in $(seq 50); do [[ -s $LOGS/serve.log ]] && break; sleep 0.1; done
  url=$(head -n 1 "$LOGS/serve.log")
  [[ $url == http://* ]] || { echo "orca-web: the server did not start" >&2; exit 1; }
  $ORCA_ALONE orca --debug-file="$LOGS/orca-debug.txt" >"$LOGS/orca.log" 2>&1 &
  started+=($!)
  for _ in $(seq 300); do [[ -s $LOGS/spoken.txt ]] && break; sleep 0.1; done
  [[ -s $LOGS/spoken.txt ]] || { echo "orca-web: Orca said nothing within 30 s" >&2; exit 1; }
  export ZENSOMAT_WEB_URL=$url
  timeout 560 /usr/bin/python3 scripts/ci/orca-web.py "$LOGS/spoken.txt"
' 2>&1 | grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' |
  tee "$logs/orca-web-check.log"
status=${PIPESTATUS[0]}
((status == 0)) || fail "see $logs/orca-web-check.log, $logs/spoken.txt and $logs/orca-debug.txt"
