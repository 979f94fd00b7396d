#!/bin/bash
# Zorbant beside DOSBox on the same X server and at the same window size: processor use of the
# idle main menu and the idle article (program and X server apart), against two tiny DOS
# programs written here byte by byte: one sets mode 13h, waits for each vertical retrace on
# port 3DAh and writes one pixel a frame; the other only loops (jmp $). Also the headless
# machine's virtual time per wall time. Three runs of each, medians; the table goes to stdout
# and, with --write, into bench/RESULTS.md.
#
#   bench/anchor/anchor.sh BUILD_DIR [--write]
#
# Run it on an optimised build (-DCMAKE_BUILD_TYPE=Release). Installs dosbox, xvfb and xdotool
# with apt-get when they are missing: they are tools of this benchmark only.
set -u
build=$(cd "${1:?usage: anchor.sh BUILD_DIR [--write]}" && pwd)
write=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
zorbant=$build/src/app/zorbant
issue=$build/issue
runs=3
seconds=10

need=()
command -v dosbox >/dev/null || need+=(dosbox)
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing ${need[*]} (benchmark tools)" >&2
  apt-get install -y "${need[@]}" >/dev/null || { echo "anchor.sh: apt-get could not install ${need[*]}; install them and run again" >&2; exit 1; }
fi

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The DOS programs, as bytes.
#   retrace.com: mov ax,13h / int 10h / mov ax,0A000h / mov es,ax / xor di,di / mov dx,3DAh
#   l: in al,dx / test al,8 / jnz l          (out of any retrace)
#   m: in al,dx / test al,8 / jz m           (to the start of the next)
#      mov byte [es:di],0Fh / inc di / jmp l (one pixel a frame)
mkdir -p "$work/dos"
printf '\xB8\x13\x00\xCD\x10\xB8\x00\xA0\x8E\xC0\x31\xFF\xBA\xDA\x03\xEC\xA8\x08\x75\xFB\xEC\xA8\x08\x74\xFB\x26\xC6\x05\x0F\x47\xEB\xEF' >"$work/dos/retrace.com"
printf '\xEB\xFE' >"$work/dos/loop.com"  # jmp $

ticks_per_second=$(getconf CLK_TCK)
processor_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts an Xvfb of its own for one measurement, on the first free display from 170 on.
start_x() {
  local display
  for display in $(seq 170 260); do
    [ -e "/tmp/.X$display-lock" ] && continue
    Xvfb ":$display" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$display"
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      xdotool getmouselocation >/dev/null 2>&1 && return
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  done
  echo "anchor.sh: no X server could be started" >&2
  exit 1
}
stop_all() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  program_pid=
  kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

# Percent of a core used by the program and by the X server over $seconds: "program x_server".
measure() {
  local p0 x0 p1 x1
  p0=$(processor_ticks "$program_pid") x0=$(processor_ticks "$xvfb_pid")
  sleep "$seconds"
  p1=$(processor_ticks "$program_pid") x1=$(processor_ticks "$xvfb_pid")
  awk -v p="$((p1 - p0))" -v x="$((x1 - x0))" -v s="$seconds" -v t="$ticks_per_second" \
    'BEGIN {printf "%.2f %.2f\n", p / t / s * 100, x / t / s * 100}'
}

window_of() { timeout 15 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }

# DOSBox on a program at a window size: scale 1 (320x240) or 3 (960x720), aspect corrected,
# surface output, no sound.
run_dosbox() {
  local program=$1 scale=$2 scaler=normal3x
  [ "$scale" = 1 ] && scaler=none
  cat >"$work/dosbox.conf" <<CONF
[sdl]
fullscreen=false
output=surface
[render]
frameskip=0
aspect=true
scaler=$scaler forced
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work/dos"
c:
$program
CONF
  SDL_AUDIODRIVER=dummy dosbox -conf "$work/dosbox.conf" -noconsole >/dev/null 2>&1 &
  program_pid=$!
  window_of 'DOSBox' >/dev/null
  sleep 3
}

# Zorbant at a scale, optionally with the first article opened.
run_zorbant() {
  local scale=$1 article=$2 wid
  SDL_VIDEODRIVER=x11 "$zorbant" --data "$issue" --scale "$scale" >/dev/null 2>&1 &
  program_pid=$!
  wid=$(window_of '^Zorbant')
  sleep 3
  if [ "$article" = article ]; then
    xdotool mousemove --window "$wid" $((60 * scale)) $((61 * scale))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 3
  fi
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# One figure: runs of a starter, each on a fresh X server; prints "program x_server" medians.
figure() {
  local name=$1; shift
  : >"$work/$name"
  for _ in $(seq "$runs"); do
    start_x
    "$@"
    if kill -0 "$program_pid" 2>/dev/null; then
      measure >>"$work/$name"
    else
      echo "anchor.sh: $name: the program ended before it was measured" >&2
    fi
    stop_all
  done
  echo "$(cut -d' ' -f1 "$work/$name" | median) $(cut -d' ' -f2 "$work/$name" | median)"
}

echo "== $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) threads; $(date -u '+%Y-%m-%d %H:%M UTC'); $(dosbox -version 2>/dev/null | head -1)" >&2
declare -A use
for case in "zorbant_menu_1:run_zorbant 1 menu" "dosbox_retrace_1:run_dosbox retrace 1" \
            "zorbant_menu_3:run_zorbant 3 menu" "dosbox_retrace_3:run_dosbox retrace 3" \
            "zorbant_article_3:run_zorbant 3 article" "dosbox_loop_3:run_dosbox loop 3"; do
  name=${case%%:*}
  # shellcheck disable=SC2086
  use[$name]=$(figure "$name" ${case#*:})
  echo "   $name: ${use[$name]} (program, X server: % of a core)" >&2
done

# The headless machine: virtual time per wall time from the run's own figures (--stats: the
# frames shown times their mean period, over the wall time), in the main menu (600 s) and
# across the four golden tours of the demo issue (menus by keys and by mouse, the reader, the
# game), their times added up.
headless_rate() {
  local virtual_ms=0 wall_s=0 line
  for script in "$@"; do
    line=$("$zorbant" --headless --data "$issue" --script "$script" --max-time 900 --stats 2>&1 >/dev/null | tail -1)
    virtual_ms=$(awk -v v="$virtual_ms" -v l="$line" 'BEGIN {
      split(l, w, " "); for (i = 1; i <= length(w); ++i) { if (w[i] == "frames") f = w[i - 1]; if (w[i] == "period") p = w[i + 1] }
      printf "%.3f", v + f * p }')
    wall_s=$(awk -v v="$wall_s" -v l="$line" 'BEGIN { split(l, w, " "); printf "%.4f", v + w[4] }')
  done
  awk -v v="$virtual_ms" -v w="$wall_s" 'BEGIN {printf "%.0f\n", v / 1000 / w}'
}
echo "wait 600000" >"$work/menu.script"
menu_rate=$(for _ in $(seq "$runs"); do headless_rate "$work/menu.script"; done | median)
tour_rate=$(for _ in $(seq "$runs"); do headless_rate "$here"/../../tests/golden/*.script; done | median)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
sum() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a + b}'; }
read -r zm1 zx1 <<<"${use[zorbant_menu_1]}"
read -r dm1 dx1 <<<"${use[dosbox_retrace_1]}"
read -r zm3 zx3 <<<"${use[zorbant_menu_3]}"
read -r dm3 dx3 <<<"${use[dosbox_retrace_3]}"
read -r za3 zax3 <<<"${use[zorbant_article_3]}"
read -r dl3 dlx3 <<<"${use[dosbox_loop_3]}"
table=$(cat <<TABLE
| figure | Zorbant | DOSBox | ratio |
|---|---|---|---|
| idle main menu, % of a core, \`--scale 1\` | $zm1 | $dm1 | $(ratio "$zm1" "$dm1") |
| idle main menu, program and X server together, \`--scale 1\` | $(sum "$zm1" "$zx1") (X server $zx1) | $(sum "$dm1" "$dx1") (X server $dx1) | $(ratio "$(sum "$zm1" "$zx1")" "$(sum "$dm1" "$dx1")") |
| idle main menu, default size 960x720 | $zm3 | $dm3 | $(ratio "$zm3" "$dm3") |
| idle main menu, program and X server together, default size | $(sum "$zm3" "$zx3") (X server $zx3) | $(sum "$dm3" "$dx3") (X server $dx3) | $(ratio "$(sum "$zm3" "$zx3")" "$(sum "$dm3" "$dx3")") |
| idle article, default size (DOSBox: \`jmp \$\`) | $za3 (X server $zax3) | $dl3 (X server $dlx3) | $(ratio "$za3" "$dl3") |
| headless, virtual time per wall time, main menu | ${menu_rate}x | | |
| headless, virtual time per wall time, the four golden tours | ${tour_rate}x | | |
TABLE
)
echo "$table"
if [ "$write" = --write ]; then
  results="$here/../RESULTS.md"
  start='<!-- anchor table: bench/anchor/anchor.sh -->'
  end='<!-- end of anchor table -->'
  block="$start
Measured $(date -u '+%Y-%m-%d') by \`bench/anchor/anchor.sh\`: $runs runs of ${seconds} s each, medians, each run on an
Xvfb of its own (1920x1200, 24-bit), DOSBox $(dosbox -version 2>/dev/null | grep -o '[0-9][0-9.]*' | head -1) with surface output, aspect correction, no sound.

$table
$end"
  if grep -qF "$start" "$results"; then
    awk -v s="$start" -v e="$end" -v b="$block" \
      '$0 == s {print b; skip = 1; next} $0 == e {skip = 0; next} !skip' "$results" >"$work/results"
    cat "$work/results" >"$results"
  else
    printf '\n## Beside DOSBox\n\n%s\n' "$block" >>"$results"
  fi
fi
