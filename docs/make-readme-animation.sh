#!/bin/bash
# Makes the animation the README opens with (docs/screens/zorbant.webp; a .gif on request): the headless program's every frame of docs/screens/readme-animation.script on the
# demo issue, at its time, in the screen's own colours.
# usage: docs/make-readme-animation.sh [BUILD_DIR] [OUT.gif|OUT.webp]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
out="${2:-$root/docs/screens/zorbant.webp}"
cmake --build "$build" --target zorbant zorbant_demo_issue >/dev/null
status=0
# The script stops at its last line: the run is cut there (exit code 124), which is meant.
"$build/src/app/zorbant" --headless --data "$build/issue" --clock 10:11:12 --max-time 7.8 \
  --script "$root/docs/screens/readme-animation.script" --video "$out" 2>/dev/null || status=$?
[ "$status" = 124 ] || { echo "make-readme-animation.sh: the run ended with $status" >&2; exit 1; }
echo "$out: $(stat -c %s "$out") bytes"
