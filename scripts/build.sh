#!/usr/bin/env bash
# Configures and builds the program into build/ (Release with debug info).
# With --sanitize also builds the std-only layers and their tests with ASan and UBSan into build-asan/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs"

if [[ "${1:-}" == "--sanitize" ]]; then
  cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DOSTRELVANE_SANITIZE=ON -DOSTRELVANE_GUI=OFF -DOSTRELVANE_BENCH=OFF >/dev/null
  cmake --build "$root/build-asan" -j "$jobs"
fi
