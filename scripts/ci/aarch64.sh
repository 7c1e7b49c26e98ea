#!/usr/bin/env bash
# The rules cross-built for AArch64 (long double is the 128-bit quad there, so the software type
# is in force) and tested under qemu-user.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset aarch64 >/dev/null
cmake --build --preset aarch64 -j2
ctest --preset aarch64 -j2
