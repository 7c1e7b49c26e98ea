#!/usr/bin/env bash
# The browser edition as a blind pupil meets it: Debian's Orca reads the built site in Debian's
# Chromium and then in its Firefox ESR (ZENSOMAT_ORCA_BROWSERS picks) through Speech Dispatcher, on
# a virtual X display of its own, while orca-web.py presses the keys through xdotool and checks what
# Orca says (orca-session.sh sets the session up, as for orca.sh). ZENSOMAT_WEB_SITE names a built
# site (default build/web/site, built first); logs in ZENSOMAT_ORCA_WEB_LOG (default
# build/orca-web): spoken.txt is the speech, orca-debug.txt what Orca did.
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() {
  echo "orca-web: FAILED: $*" >&2
  exit 1
}

source scripts/ci/display.sh
source scripts/ci/orca-session.sh
site=${ZENSOMAT_WEB_SITE:-}
if [[ -z $site ]]; then
  scripts/web.sh build >/dev/null
  site=build/web/site
fi
[[ -f $site/index.html ]] || fail "no site at $site"
SITE=$(realpath "$site")
export SITE
# A display of its own, never the shared one: the browser's window is the only one on it.
orca_session orca-web "${ZENSOMAT_ORCA_WEB_LOG:-build/orca-web}" 1280x1024 chromium firefox-esr node
mkdir -p "$SESSION/chromium"

# shellcheck disable=SC2016 # run by the session's bash
orca_run 600 '
  # Port 0: the system gives one nobody uses; the server prints its address.
  node web/serve.mjs "$SITE" "${ZENSOMAT_WEB_PORT:-0}" >"$LOGS/serve.log" 2>&1 &
  started+=($!)
  for _ in $(seq 50); do [[ -s $LOGS/serve.log ]] && break; sleep 0.1; done
  url=$(head -n 1 "$LOGS/serve.log")
  [[ $url == http://* ]] || { echo "orca-web: the server did not start" >&2; exit 1; }
  export ZENSOMAT_WEB_URL=$url
  timeout 560 /usr/bin/python3 scripts/ci/orca-web.py "$LOGS/spoken.txt"
'
