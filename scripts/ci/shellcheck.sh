#!/usr/bin/env bash
# Runs shellcheck on every tracked shell script: the .sh files and whatever else starts with a
# shell's #! line (.ci/run). A finding where the fix would be wrong is disabled at its line with the
# reason (# shellcheck disable=SCxxxx # why), never here for all scripts.
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v shellcheck >/dev/null ||
  { echo "shellcheck: not installed (scripts/setup.sh test installs it)" >&2; exit 1; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "shellcheck: not a git checkout: the tracked scripts are what is checked" >&2; exit 1; }

scripts=()
shebang='^#!.*[/ ](ba|da)?sh( |$)'
while IFS= read -r -d '' file; do
  [[ -f $file ]] || continue
  first=
  [[ $file == *.sh ]] || IFS= read -r first <"$file" || true
  [[ $file == *.sh || $first =~ $shebang ]] && scripts+=("$file")
done < <(git ls-files -z)
((${#scripts[@]} > 0)) || { echo "shellcheck: no scripts found" >&2; exit 1; }
if ! shellcheck --format=gcc "${scripts[@]}"; then
  echo "shellcheck: findings in the scripts above (of ${#scripts[@]} checked)"
  exit 1
fi
echo "shellcheck: ${#scripts[@]} scripts clean"
