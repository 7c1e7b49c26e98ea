#!/usr/bin/env bash
# Every tracked C and C++ file (the .h.in templates too) as clang-format 14 writes it with the
# project's .clang-format. Another clang-format version breaks lines differently, so only 14 counts.
# Names each file that differs with the lines that would change; the fix is
#   clang-format-14 -i FILE...
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v clang-format-14 >/dev/null ||
  { echo "format: no clang-format-14 (scripts/setup.sh test installs it)" >&2; exit 1; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
  { echo "format: not a git checkout: the tracked files are what is checked" >&2; exit 1; }

mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h' '*.c')
mapfile -d '' templates < <(git ls-files -z -- '*.h.in')
((${#sources[@]} > 0)) || { echo "format: no C++ files found" >&2; exit 1; }
# One call for all sources, quick; each file on its own only where some differ.
suspects=("${templates[@]}")
if ! clang-format-14 --style=file --dry-run --Werror "${sources[@]}" 2>/dev/null; then
  suspects+=("${sources[@]}")
fi
failing=()
for file in "${suspects[@]}"; do
  # A template formats as the header it becomes.
  formatted=$(clang-format-14 --style=file --assume-filename="${file%.in}" <"$file"; echo .)
  original=$(cat "$file"; echo .)
  [[ $formatted == "$original" ]] && continue
  failing+=("$file")
  diff -u --label "$file" --label "$file (clang-format-14)" "$file" <(printf %s "${formatted%.}") ||
    true
done
total=$((${#sources[@]} + ${#templates[@]}))
if ((${#failing[@]} > 0)); then
  echo "format: ${#failing[@]} of $total files differ from .clang-format: ${failing[*]}"
  echo "format: clang-format-14 -i ${failing[*]}"
  exit 1
fi
echo "format: $total files as .clang-format has them"
