#!/usr/bin/env bash
# One line of the CTest results in the JUnit files given (ctest --output-junit): passed, failed and
# skipped, after a word and a colon (the first argument).
# Usage: scripts/ctest-summary.sh WORD FILE...
set -euo pipefail
word=$1
shift
passed=0 failed=0 skipped=0
for file in "$@"; do
  [[ -f $file ]] || continue
  # <testsuite ... tests="N" failures="N" disabled="N" skipped="N" ...>
  read -r tests failures disabled skips < <(sed -n 's/.*<testsuite [^>]*tests="\([0-9]*\)" failures="\([0-9]*\)" disabled="\([0-9]*\)" skipped="\([0-9]*\)".*/\1 \2 \3 \4/p' "$file" | head -1) || continue
  failed=$((failed + failures))
  skipped=$((skipped + disabled + skips))
  passed=$((passed + tests - failures - disabled - skips))
done
echo "$word: $passed passed, $failed failed, $skipped skipped"
