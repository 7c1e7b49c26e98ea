#!/usr/bin/env bash
# The differential test of the extended type with millions of cases an operation, against the x87
# unit; ZENSOMAT_SOAK_SEED picks another sample.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset soft-extended >/dev/null
cmake --build --preset soft-extended -j2 --target zensomat_extended_soak
build/soft-extended/tests/rules/extended/zensomat_extended_soak
