#!/usr/bin/env bash
# Sets up, builds and runs the main job: washes the bundled example page with the bundled
# example script and prints the report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
"$root/build/cli/ostrelvane-cli" wash --report "$root/examples/legacy-page.script.txt" \
  "$root/examples/legacy-page.html" >"$root/build/legacy-page.washed.html"
echo "washed text written to build/legacy-page.washed.html"
