#!/usr/bin/env bash
# The rules with the software extended type on x86: forced by the option, and again with long
# double as a plain double (-mlong-double-64, as MSVC has it), where it is chosen by itself. Both
# builds use the two-halves 128-bit integer, as MSVC has no __int128.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset soft-extended >/dev/null
cmake --build --preset soft-extended -j2
ctest --preset soft-extended -j2

cmake -S . -B build/long-double-64 -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZENSOMAT_BUILD_UI=OFF \
  -DZENSOMAT_PORTABLE_INT128=ON -DCMAKE_CXX_FLAGS=-mlong-double-64 >/dev/null
cmake --build build/long-double-64 -j2
ctest --test-dir build/long-double-64 --output-on-failure -j2
