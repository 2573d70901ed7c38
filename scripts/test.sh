#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test under ctest:
# the normal build (engine, files, command line, windows) and the sanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --sanitize

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc 2>/dev/null || echo 2)

echo "== tests (RelWithDebInfo)"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
