#!/usr/bin/env bash
# The program as a blind pupil meets it: Debian's Orca reads it through Speech Dispatcher, on a
# virtual X display with a session bus and the AT-SPI bus, while orca.py presses the keys through
# xdotool and checks what Orca says. Speech Dispatcher's generic module writes each utterance to a
# file instead of a voice; sound goes to ALSA's null device. ZENSOMAT_BIN names an already built
# program; without it the debug build is used. Logs in ZENSOMAT_ORCA_LOG (default build/orca):
# spoken.txt is the speech, orca-debug.txt what Orca did.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "orca: FAILED: $*" >&2
  exit 1
}

for tool in orca speech-dispatcher xdotool Xvfb dbus-run-session localedef; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup.sh test installs it"
done

# Orca ends or refuses every other Orca of the same user that it can see (pgrep -u), another
# check's or the user's own: in a PID namespace of its own it sees none but itself. Where the user
# may not make one, a user namespace lets it (root inside, the user outside).
orca_alone=(unshare --pid --fork --mount-proc --kill-child)
if ! "${orca_alone[@]}" true 2>/dev/null; then
  orca_alone=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
  "${orca_alone[@]}" true 2>/dev/null ||
    fail "unshare cannot give Orca a process namespace of its own here"
fi
export ORCA_ALONE="${orca_alone[*]}"

source scripts/ci/display.sh
program_to_test
logs=${ZENSOMAT_ORCA_LOG:-build/orca}
rm -rf "$logs"
mkdir -p "$logs"
logs=$(realpath "$logs")
bin=$(realpath "$bin")

# A home of its own: Orca's and Speech Dispatcher's settings, caches and sockets stay in the log
# folder, whatever the machine's user has set up.
session=$logs/session
mkdir -p "$session/home" "$session/run" "$session/speechd/modules" "$session/speechd-log"
chmod 700 "$session/run"

# Orca and Speech Dispatcher speak German only in a German locale, which a build machine may not
# have compiled.
if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  unset LOCPATH
else
  mkdir -p "$session/locale"
  localedef -i de_DE -f UTF-8 "$session/locale/de_DE.UTF-8" >"$logs/localedef.log" 2>&1 ||
    fail "could not compile de_DE.UTF-8 (see $logs/localedef.log)"
  export LOCPATH=$session/locale
fi

# Speech Dispatcher with one output module: the generic one, whose "synthesis" appends the text
# to spoken.txt, one line per piece it is handed. Punctuation is kept as Orca sends it.
cat >"$session/speechd/speechd.conf" <<EOF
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
EOF
cat >"$session/speechd/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $logs/spoken.txt"
GenericStripPunctChars ""
AddVoice "de" "male1" "de"
GenericLanguage "de" "de" "utf-8"
EOF
# Any sound (Orca's own cues) goes nowhere.
printf 'pcm.!default { type null }\n' >"$session/home/.asoundrc"
: >"$logs/spoken.txt"

start_xvfb "$logs/xvfb.log"

export HOME=$session/home XDG_CONFIG_HOME=$session/home/.config
export XDG_DATA_HOME=$session/home/.local/share XDG_CACHE_HOME=$session/home/.cache
export XDG_RUNTIME_DIR=$session/run
export LANG=de_DE.UTF-8 LC_ALL='' LANGUAGE=''
export SPEECHD_ADDRESS=unix_socket:$session/run/speechd.sock
export ZENSOMAT_BIN_RESOLVED=$bin LOGS=$logs SESSION=$session

# Inside one session bus: the AT-SPI bus, Speech Dispatcher, Orca, the program, then the driver.
# Each is stopped by its id at the end, the last started first; the bus goes with the session.
# shellcheck disable=SC2016 # a script of its own, expanded by the inner bash
timeout 240 dbus-run-session -- bash -c '
  set -u
  started=()
  stop() {
    local i pid
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
      pid=${started[i]}
      kill "$pid" 2>/dev/null
      # Orca does not always end on TERM once it has lost the program it was reading.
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
  # Killing unshare kills Orca with it (--kill-child).
  $ORCA_ALONE orca --debug-file="$LOGS/orca-debug.txt" >"$LOGS/orca.log" 2>&1 &
  started+=($!)
  # Orca is up once it has said so.
  for _ in $(seq 300); do [[ -s $LOGS/spoken.txt ]] && break; sleep 0.1; done
  [[ -s $LOGS/spoken.txt ]] || { echo "orca: Orca said nothing within 30 s" >&2; exit 1; }
  QT_MESSAGE_PATTERN="%{time hh:mm:ss.zzz} %{message}" QT_QPA_PLATFORM=xcb "$ZENSOMAT_BIN_RESOLVED" >"$LOGS/zensomat.log" 2>&1 &
  started+=($!)
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Zensomat$" | head -n 1)
  [[ -n $window ]] || { echo "orca: no window within 20 s" >&2; exit 1; }
  # No window manager: give the window the keyboard, as a desktop would when it opens.
  xdotool windowfocus --sync "$window"
  timeout 200 /usr/bin/python3 scripts/ci/orca.py "$LOGS/spoken.txt"
' 2>&1 | grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' |
  tee "$logs/orca-check.log"
status=${PIPESTATUS[0]}
((status == 0)) || fail "see $logs/orca-check.log, $logs/spoken.txt and $logs/orca-debug.txt"
