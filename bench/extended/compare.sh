#!/usr/bin/env bash
# Runs the x87 and the software build of the benchmark one after the other, each with ten
# repetitions, and prints the medians side by side with their ratio.
# Usage: bench/extended/compare.sh BUILD_DIR
set -euo pipefail
build="${1:?build directory}"
out="$(mktemp -d)"
for variant in zensomat_extended_bench zensomat_extended_bench_soft; do
  "$build/bench/extended/$variant" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
    --benchmark_out="$out/$variant.json" --benchmark_out_format=json >/dev/null
done
python3 - "$out" <<'PY'
import json, sys
def medians(name):
    data = json.load(open(f"{sys.argv[1]}/{name}.json"))
    return {b["run_name"]: b["real_time"] for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
x87, soft = medians("zensomat_extended_bench"), medians("zensomat_extended_bench_soft")
print(f"{'benchmark':<22}{'x87 ns':>12}{'software ns':>14}{'ratio':>8}")
for name, time in x87.items():
    print(f"{name:<22}{time:>12.1f}{soft[name]:>14.1f}{soft[name] / time:>8.2f}")
PY
rm -rf "$out"
