#!/usr/bin/env bash
# Takes the README's screenshot: the window on a virtual X display (Xvfb) with the bundled
# example text and script, after a wash (F12, then Enter closes the Result Page).
# Usage: scripts/screenshot.sh [OUTPUT.png]   (default docs/screenshot.png; needs a build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/screenshot.png}
program=$root/build/app/ostrelvane
[[ -x "$program" ]] || { echo "build the program first (./scripts/build.sh)"; exit 2; }
for tool in xvfb-run import xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install xvfb imagemagick xdotool"; exit 2; }
done

export ROOT=$root PROGRAM=$program OUT=$out
xvfb-run -a -s "-screen 0 1000x700x24" bash -c '
  set -eu
  runtime=$(mktemp -d); export XDG_RUNTIME_DIR=$runtime
  "$PROGRAM" --script "$ROOT/examples/legacy-page.script.txt" "$ROOT/examples/legacy-page.html" &
  pid=$!
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --name "^Ostrelvane 0.6.0$" 2>/dev/null | head -n 1) && [[ -n "$window" ]] && break
    sleep 0.2
  done
  [[ -n "$window" ]] || { echo "the window did not appear"; kill $pid; exit 1; }
  sleep 1
  xdotool windowfocus --sync "$window" key F12
  sleep 1
  xdotool key Return
  sleep 1
  import -window "$window" "$OUT"
  kill $pid; wait $pid 2>/dev/null || true
  rm -rf "$runtime"'
echo "screenshot written to $out"
