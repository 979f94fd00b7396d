#!/bin/bash
# The window's figures under Xvfb: start to first frame, menu passes per second, page turns
# against their nominal 868 ms, processor use while the main menu and the reader sit idle, and
# the cost of presenting one frame. Run it on an optimised build:
#
#   bench/window_figures.sh BUILD_DIR [ISSUE_DIR]
#
# It starts its own Xvfb (xvfb-run -a); needs xvfb-run and xdotool.
set -u
build=$(cd "${1:?usage: window_figures.sh BUILD_DIR [ISSUE_DIR]}" && pwd)
issue=${2:-$build/issue}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${DISPLAY:-}" ] || [ -z "${ZORBANT_FIGURES_INNER:-}" ]; then
  export ZORBANT_FIGURES_INNER=1
  exec timeout 600 xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" "$0" "$@"
fi
export SDL_VIDEODRIVER=x11
zorbant=$build/src/app/zorbant
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

ticks_per_second=$(getconf CLK_TCK)
# Processor seconds (user and system) of a process so far.
processor_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Processor use of the running program over SECONDS, as a percentage of one core.
idle_use() {
  local pid=$1 seconds=$2 before after
  before=$(processor_ticks "$pid")
  sleep "$seconds"
  after=$(processor_ticks "$pid")
  awk -v a="$after" -v b="$before" -v s="$seconds" -v t="$ticks_per_second" \
    'BEGIN {printf "%.2f %% of one core", (a - b) / t / s * 100}'
}

window_of() { timeout 15 xdotool search --sync --onlyvisible --name '^Zorbant' | head -1; }

echo "== machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) threads; $(date -u '+%Y-%m-%d %H:%M UTC')"

echo "== start to first frame shown (--scale 1, five runs)"
for _ in 1 2 3 4 5; do
  "$build/bench/first_frame_probe" "$zorbant" --data "$issue" --scale 1 2>/dev/null
done

echo "== main menu passes per second (nominal 70.086)"
"$build/bench/pacing_probe" "$issue" passes 20 | grep "^menu passes"

echo "== page turns (nominal 434 waits of 2 ms = 868 ms, plus the drawing)"
"$build/bench/pacing_probe" "$issue" turns 5 | grep "^page turn"

for scale in 1 3; do
  echo "== processor use, idle main menu, --scale $scale (10 s)"
  "$zorbant" --data "$issue" --scale "$scale" --stats >/dev/null 2>stats.txt &
  pid=$!
  wid=$(window_of)
  sleep 3
  idle_use "$pid" 10
  echo
  echo "== processor use, idle reader, --scale $scale (10 s)"
  xdotool mousemove --window "$wid" $((60 * scale)) $((61 * scale))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  # Away from the window, so that nothing moves while measuring.
  sleep 3
  idle_use "$pid" 10
  echo
  xdotool key --window "$wid" Escape
  sleep 2.5
  xdotool key --window "$wid" Escape
  wait "$pid"
  sed 's/^/   /' stats.txt
done

echo "== presenting one frame (Google Benchmark)"
"$build/bench/window_present_bench" --benchmark_min_time=0.5 2>&1 | grep -E "^BM_|^-|Benchmark"
