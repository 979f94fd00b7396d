#!/bin/bash
# Brings the golden tours' frame logs (tests/golden/*.frames) up to date after an intended change
# of what the program shows: replays every tour (or the ones named) on the build and writes the
# frames it shows. With --game, the game's tour (game.script) is first played anew by the
# autopilot, for a change that alters how the game runs. Look at what changed before committing:
# `git diff --stat tests/golden` and, for a tour, the frames around the first changed line
# (`golden_tours ... --frame N TOUR` writes frame N as a PNG).
# usage: scripts/update-golden.sh [--build DIR] [--game] [TOUR...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"
game=0
tours=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --game) game=1; shift ;;
    -*) echo "update-golden.sh: unknown option $1; see the head of this script" >&2; exit 2 ;;
    *) tours+=("$1"); shift ;;
  esac
done
golden="$root/tests/golden"
cmake --build "$build" --target golden_tours game_autopilot zorbant_demo_issue >/dev/null
if [ ${#tours[@]} -eq 0 ]; then
  for script in "$golden"/*.script; do tours+=("$(basename "$script" .script)"); done
fi
if [ "$game" = 1 ]; then
  "$build/tests/golden/game_autopilot" --issue "$build/issue" --start "$golden/game_start.txt" \
    --end "$golden/game_end.txt" --levels 2 --out "$golden/game.script"
fi
"$build/tests/golden/golden_tours" --issue "$build/issue" --golden "$golden" --update "${tours[@]}"
