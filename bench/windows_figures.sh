#!/bin/bash
# The Win32 window's figures under Wine and Xvfb: start to first frame, the retrace period and
# the frames shown per second on the main menu, and processor use while the main menu and the
# reader sit idle (the program's own and the Wine server's, which carries its messages and waits).
#
#   bench/windows_figures.sh HOST_BUILD ZORBANT_EXE
#
# HOST_BUILD gives bench/first_frame_probe and the demo issue; ZORBANT_EXE is the cross-built
# program (scripts/windows-build.sh, or HOST_BUILD/windows-dist/unpacked/zorbant/zorbant.exe as
# the test windows.build leaves it). It starts its own Xvfb and Wine prefix.
set -u
build=$(cd "${1:?usage: windows_figures.sh HOST_BUILD ZORBANT_EXE}" && pwd)
exe=$(realpath "${2:?usage: windows_figures.sh HOST_BUILD ZORBANT_EXE}")
issue=$build/issue

if [ -z "${DISPLAY:-}" ] || [ -z "${ZORBANT_FIGURES_INNER:-}" ]; then
  export ZORBANT_FIGURES_INNER=1
  exec timeout 900 xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" "$0" "$@"
fi
work=$(mktemp -d)
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all
mkdir -p "$HOME"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1
winpath() { printf 'Z:%s' "${1//\//\\}"; }
data=$(winpath "$issue")

ticks_per_second=$(getconf CLK_TCK)
processor_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The Wine server of this prefix (others may run on the machine): it works in a folder named
# after the prefix's device and inode.
server_pid() {
  local name pid
  name="$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))"
  for pid in $(pgrep -x 'wineserver|wineserver64'); do
    [ "$(basename "$(readlink "/proc/$pid/cwd")")" = "$name" ] && echo "$pid"
  done | tail -1
}

# Processor use of the program and of the Wine server over SECONDS, in % of one core.
idle_use() {
  local pid=$1 seconds=$2 server b1 b2 a1 a2
  server=$(server_pid)
  [ -n "$server" ] || { echo "no Wine server found"; return; }
  b1=$(processor_ticks "$pid") b2=$(processor_ticks "$server")
  sleep "$seconds"
  a1=$(processor_ticks "$pid") a2=$(processor_ticks "$server")
  awk -v a1="$a1" -v b1="$b1" -v a2="$a2" -v b2="$b2" -v s="$seconds" -v t="$ticks_per_second" \
    'BEGIN {printf "program %.2f %%, wine server %.2f %% of one core", (a1 - b1) / t / s * 100,
            (a2 - b2) / t / s * 100}'
}

window_of() { timeout 30 xdotool search --sync --onlyvisible --name '^Zorbant' | head -1; }

# first_frame_probe ends its command with SIGINT, which Wine's windows programs do not take:
# this stand-in closes the window instead.
cat >run_wine.sh <<'INNER'
#!/bin/bash
wine "$@" >/dev/null 2>&1 &
child=$!
trap 'xdotool search --name "^Zorbant" key alt+F4 2>/dev/null; wait $child; exit 0' INT
wait $child
INNER
chmod +x run_wine.sh

echo "== machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) threads; $(wine --version); $(date -u '+%Y-%m-%d %H:%M UTC')"
timeout 240 wineboot -i >/dev/null 2>&1
wineserver -w

echo "== start to first frame shown, Wine server not running (--scale 1)"
"$build/bench/first_frame_probe" ./run_wine.sh "$exe" --data "$data" --scale 1
echo "== start to first frame shown, Wine server running (--scale 1, five runs)"
wineserver -p
for _ in 1 2 3 4 5; do
  "$build/bench/first_frame_probe" ./run_wine.sh "$exe" --data "$data" --scale 1
done

for scale in 1 3; do
  echo "== idle main menu, then idle reader, --scale $scale (10 s each)"
  wine "$exe" --data "$data" --scale "$scale" --stats >/dev/null 2>stats.txt &
  pid=$!
  wid=$(window_of)
  sleep 3
  echo "   menu: $(idle_use "$pid" 10)"
  xdotool mousemove --window "$wid" $((60 * scale)) $((61 * scale))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 3
  echo "   reader: $(idle_use "$pid" 10)"
  xdotool key --window "$wid" Escape
  sleep 2.5
  xdotool key --window "$wid" Escape
  wait "$pid"
  sed 's/^/   /' stats.txt
done

echo "== main menu for 20 s: frames shown, retrace period (nominal 14.268 ms = 70.086 Hz)"
wine "$exe" --data "$data" --scale 1 --stats >/dev/null 2>stats.txt &
pid=$!
wid=$(window_of)
sleep 20
xdotool key --window "$wid" Escape
wait "$pid"
sed 's/^/   /' stats.txt
