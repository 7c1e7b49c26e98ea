#!/usr/bin/env bash
# The browser edition. Builds the wasm rules and the site into build/web/site and serves it on
# 127.0.0.1 for a local look (PORT, default 8080).
# Usage: scripts/web.sh [serve] | build | test
#   build  only builds
#   test   builds, runs the rules' own tests on the wasm build under node's WASI, then the browser
#          tests on Debian's Chromium, Firefox ESR and WebKitGTK
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build() {
  scripts/setup.sh web
  cmake --preset web >/dev/null
  cmake --build --preset web -j2
}

case "${1:-serve}" in
  build)
    build
    ;;
  serve)
    build
    exec node web/serve.mjs build/web/site "${PORT:-8080}"
    ;;
  test)
    build
    # Each test program once, whole: one node start a program rather than one a test case.
    for program in tests/rules/zensomat_rules_tests tests/rules/extended/zensomat_extended_tests \
                   tests/model/zensomat_model_tests; do
      echo "=== wasm32-wasi: $program"
      (cd "build/web/$(dirname "$program")" &&
        timeout 300 node --no-warnings "$root/web/wasm/run-wasi.mjs" "$(basename "$program")" |
          grep -v '^\[       OK \]\|^\[ RUN      \]') || exit 1
    done
    echo "=== browser tests (each file as it runs, then its counts)"
    # The locked packages from npm's own cache where an earlier run left them: a fresh clone then
    # needs the registry only the first time on a machine.
    (cd web && { [[ -d node_modules/playwright-core && -d node_modules/puppeteer-core &&
                    -d node_modules/axe-core ]] ||
                 npm ci --prefer-offline --no-audit --no-fund; } && timeout 2100 npm test --silent)
    ;;
  *)
    echo "usage: scripts/web.sh [serve] | build | test" >&2
    exit 2
    ;;
esac
