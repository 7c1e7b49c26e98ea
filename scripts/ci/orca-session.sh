# shellcheck shell=bash
# Sourced by the Orca checks (orca.sh: the program; orca-web.sh: the site in Chromium), after
# display.sh and with a `fail` function: Debian's Orca reading through Speech Dispatcher, whose
# generic module appends each utterance to LOGS/spoken.txt instead of speaking it; sound goes to
# ALSA's null device. orca-debug.txt in the logs is what Orca did.

# orca_session NAME LOGS [SCREEN] [TOOL...]: checks that Orca's tools and the TOOLs are there,
# gives the session a home, runtime folder, German locale and Speech Dispatcher of its own in
# LOGS/session (the machine user's settings stay out of it), starts the display (start_xvfb with
# SCREEN) and exports what orca_run and the drivers read: ORCA_CHECK, LOGS, SESSION.
orca_session() {
  local name=$1 logs=$2 screen=${3:-1920x1080}
  shift $(($# < 3 ? $# : 3))
  local tool
  for tool in orca speech-dispatcher xdotool Xvfb dbus-run-session localedef unshare "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing; scripts/setup.sh test installs it"
  done

  # Orca ends or refuses every other Orca of the same user that it can see (pgrep -u), another
  # check's or the user's own: in a PID namespace of its own it sees none but itself. Where the
  # user may not make one, a user namespace lets it (root inside, the user outside).
  local alone=(unshare --pid --fork --mount-proc --kill-child)
  if ! "${alone[@]}" true 2>/dev/null; then
    alone=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
    "${alone[@]}" true 2>/dev/null ||
      fail "unshare cannot give Orca a process namespace of its own here"
  fi
  export ORCA_ALONE="${alone[*]}"

  rm -rf "$logs"
  mkdir -p "$logs"
  logs=$(realpath "$logs")
  local session=$logs/session
  mkdir -p "$session/home" "$session/run" "$session/speechd/modules" "$session/speechd-log"
  chmod 700 "$session/run"

  # Orca and Speech Dispatcher speak German only in a German locale, which a build machine may
  # not have compiled.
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
  # Any sound (Orca's own cues) goes nowhere.
  printf 'pcm.!default { type null }\n' >"$session/home/.asoundrc"
  : >"$logs/spoken.txt"

  start_xvfb "$logs/xvfb.log" "$screen"

  export HOME=$session/home XDG_CONFIG_HOME=$session/home/.config
  export XDG_DATA_HOME=$session/home/.local/share XDG_CACHE_HOME=$session/home/.cache
  export XDG_RUNTIME_DIR=$session/run
  export LANG=de_DE.UTF-8 LC_ALL='' LANGUAGE=''
  export SPEECHD_ADDRESS=unix_socket:$session/run/speechd.sock
  export ORCA_CHECK=$name LOGS=$logs SESSION=$session
}

# The start of the session, run by a bash inside its own session bus: the AT-SPI bus, Speech
# Dispatcher, then Orca, until it has said something. The client's code follows it; each process
# whose id goes into `started` is stopped by it at the end, the last started first; the bus goes
# with the session.
# shellcheck disable=SC2016 # a script of its own, expanded by the inner bash
orca_inside='
  set -u
  started=()
  stop() {
    local i pid
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
      pid=${started[i]}
      kill "$pid" 2>/dev/null
      # Orca does not always end on TERM once it has lost what it was reading.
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
  [[ -s $LOGS/spoken.txt ]] || { echo "$ORCA_CHECK: Orca said nothing within 30 s" >&2; exit 1; }
'

# orca_run SECONDS CLIENT: the session (orca_session first) for at most SECONDS, with the bash
# code CLIENT run in it once Orca is up: it starts what Orca is to read, adding each process's id
# to `started`, and ends with the driver, whose status is the check's. The output, but for the
# buses' chatter, also goes to LOGS/ORCA_CHECK-check.log.
orca_run() {
  local seconds=$1 client=$2 status
  timeout "$seconds" dbus-run-session -- bash -c "$orca_inside$client" 2>&1 |
    grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' |
    tee "$LOGS/$ORCA_CHECK-check.log"
  status=${PIPESTATUS[0]}
  ((status == 0)) ||
    fail "see $LOGS/$ORCA_CHECK-check.log, $LOGS/spoken.txt and $LOGS/orca-debug.txt"
}
