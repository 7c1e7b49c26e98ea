#!/usr/bin/env bash
# One line of the CTest results in the JUnit files given (ctest --output-junit): passed, failed and
# skipped, after a word and a colon (the first argument); then, where some failed, one line naming
# them, so that the end of a long log says which.
# Usage: scripts/ctest-summary.sh WORD FILE...
set -euo pipefail
word=$1
shift
passed=0 failed=0 skipped=0
# The number in attribute $1 of the file's <testsuite ...> head, which CTest writes over several
# lines, one attribute a line.
attribute() {
  awk -v name="$1" '
    /<testsuite/ { head = 1 }
    head {
      if (match($0, name "=\"[0-9]+\"")) { value = substr($0, RSTART + length(name) + 2); print value + 0; exit }
      if (index($0, ">")) exit
    }' "$2"
}
for file in "$@"; do
  [[ -f $file ]] || continue
  tests=$(attribute tests "$file")
  [[ -n $tests ]] || continue
  failures=$(attribute failures "$file")
  skips=$(($(attribute disabled "$file") + $(attribute skipped "$file")))
  failed=$((failed + failures))
  skipped=$((skipped + skips))
  passed=$((passed + tests - failures - skips))
done
echo "$word: $passed passed, $failed failed, $skipped skipped"
# CTest writes each test's head on one line: <testcase name="..." classname="..." ... status="fail">.
names=$(for file in "$@"; do if [[ -f $file ]]; then cat "$file"; fi; done |
  sed -n 's/^[[:space:]]*<testcase name="\([^"]*\)".* status="fail".*/\1/p' | tr '\n' ' ')
if [[ -n $names ]]; then echo "$word failing: ${names% }"; fi
