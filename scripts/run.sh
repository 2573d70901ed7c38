#!/usr/bin/env bash
# Sets up, builds and opens the desktop program with the bundled example page in the text pane
# and the bundled example script in the script pane (F12 washes, F11 computes checksums).
# Without a display it says how to get one and runs the same wash on the command line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"

text="$root/examples/legacy-page.html"
script="$root/examples/legacy-page.script.txt"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<HINT
run: no display found, so the window cannot open here. Either run this on a desktop, or give
the program a virtual display (it then runs unseen until it is ended, e.g. with Ctrl+C):
  xvfb-run -a $0
  QT_QPA_PLATFORM=offscreen $0
run: meanwhile, the same wash on the command line:
HINT
  "$root/build/cli/ostrelvane-cli" wash --report "$script" "$text" >"$root/build/legacy-page.washed.html"
  echo "washed text written to build/legacy-page.washed.html"
  exit 0
fi

exec "$root/build/app/ostrelvane" --script "$script" "$text"
