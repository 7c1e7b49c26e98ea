#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan) and runs each for a bounded time, the number
# reader once more with inputs of up to a megabyte. Exits non-zero when any target finds a crash
# or a wrong result; the input that did it is kept under <build>/fuzz-artifacts/.
#
# FUZZ_SECONDS sets the time per run (default 20). ZENSOMAT_FUZZ_BUILD_DIR builds somewhere other
# than the preset's build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${FUZZ_SECONDS:-20}
if [[ -n "${ZENSOMAT_FUZZ_BUILD_DIR:-}" ]]; then
  build=$ZENSOMAT_FUZZ_BUILD_DIR
  cmake --preset fuzz -B "$build" >/dev/null
  cmake --build "$build" -j2
else
  build=build/fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
fi

work=$build/fuzz-work
artifacts=$build/fuzz-artifacts
rm -rf "$work"
mkdir -p "$work" "$artifacts"

# Seeds are written here rather than kept as binary files. Byte 0 of a reader input picks the
# separators: 0x00 German (, .), 0x05 English (. ,), 0x09 Swiss (. '), 0x0C French (, U+202F),
# 0x04 both ","; with 0x80 added the rest is one alphabet index per byte instead of UTF-16.
utf16_seed() {  # file, separator byte, text
  { printf '%b' "\\x$2"; printf '%s' "$3" | iconv -f UTF-8 -t UTF-16LE; } >"$1"
}
hex_seed() {  # file, bytes as hex pairs
  local i escaped=
  for ((i = 0; i < ${#2}; i += 2)); do escaped+="\\x${2:i:2}"; done
  printf '%b' "$escaped" >"$1"
}

parse=$work/parse
mkdir -p "$parse"
n=0
for sep in 00 05 09 0c 04; do
  for text in "1.000" "2.5" "2,5" "5," ",5" "-1,5E-5" "+38" "1,2,3" "abc" "  38  " "" \
      "1e400" "-1e-400" "0e999999999999999999" "4,9406564584124654E-324" \
      "2,2250738585072011e-308" "179769313486231580793728971405301e276" "1 000 000,25" \
      "1'234'567.89" "١٢٣" "１２" "0,1e+2" "e5" "-" "+-1"; do
    utf16_seed "$parse/seed$((n++))" "$sep" "$text"
  done
done

general=$work/general
mkdir -p "$general"
# Mode 0 (Compose): kind and sign byte, significand, exponent. Mode 1: a double. Mode 2: a
# quotient of two 32-bit integers (41/18, 60001/10001).
hex_seed "$general/finite" 0000f30000000000000080c0ff00
hex_seed "$general/subnormal" 0000230100000000000000000000
hex_seed "$general/negative_nan" 0000120000000000000000000000
hex_seed "$general/sum" 0501343333333333d33f00000000
hex_seed "$general/quotient" 000229000000120000000000000000
hex_seed "$general/quotient_long" 0502619a0000112700000000000000

fixed=$work/fixed
mkdir -p "$fixed"
# Byte 1: decimals in the low five bits, the way of building the value in the top three.
hex_seed "$fixed/thirty_eight" 000200000000000043400000
hex_seed "$fixed/halfway" 0000000000000000803b4000
hex_seed "$fixed/page" 05228c3b000000000000
hex_seed "$fixed/turning" 0040c800000000000000

# A megabyte of digits in alphabet mode, and one with separators in between.
long=$work/long
mkdir -p "$long"
{ printf '\x80'; head -c 1000000 /dev/zero | tr '\0' '\007'; } >"$long/digits"
{ printf '\x80'; for _ in $(seq 2000); do printf '\001\025\002\003\004\024\005\006'; done; } \
  >"$long/grouped"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Two runs at a time, one per core.
failed=0
run() {  # name, target, corpus, extra libFuzzer options...
  local name=$1 target=$2 corpus=$3
  shift 3
  "$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$@" >"$work/$name.log" 2>&1
}
report() {  # name, exit status
  if [[ $2 -eq 0 ]]; then
    echo "--- $1: passed, $(grep -oP 'number_of_executed_units:\s*\K[0-9]+' "$work/$1.log") inputs"
  else
    echo "FAILED: $1 (log below, input in $artifacts)"
    grep -v '^#[0-9]' "$work/$1.log" | tail -n 60 || true
    failed=1
  fi
}
pair() {  # two run argument lists, separated by "--"
  local first=() second=()
  while [[ $1 != -- ]]; do first+=("$1"); shift; done
  shift
  second=("$@")
  echo "--- ${first[0]} and ${second[0]}: ${seconds}s"
  run "${first[@]}" & local first_pid=$!
  run "${second[@]}" & local second_pid=$!
  local status=0
  wait "$first_pid" || status=$?
  report "${first[0]}" "$status"
  status=0
  wait "$second_pid" || status=$?
  report "${second[0]}" "$status"
}

pair parse fuzz_parse_locale_number "$parse" -max_len=4096 -timeout=5 -- \
  parse-long fuzz_parse_locale_number "$long" -max_len=2100000 -timeout=20 -rss_limit_mb=4096
pair general fuzz_float_to_general_text "$general" -max_len=64 -timeout=5 -- \
  fixed fuzz_float_to_fixed_text "$fixed" -max_len=64 -timeout=5

exit "$failed"
