#!/bin/bash
# One end-to-end case of the Windows build under Wine: the packed zorbant.exe against the
# desktop build (headless shots byte for byte), and its Win32 window under Xvfb driven with
# xdotool.
# usage: windows_e2e.sh CASE DIST HOST_ZORBANT HOST_ISSUE TOOLS_DIR
#   DIST: what build_for_tests.sh made; TOOLS_DIR: window_matches_shot and send_window_close
set -u
case_name=$1 dist=$2 host_zorbant=$3 host_issue=$4 tools=$5
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
exe="$dist/unpacked/zorbant/zorbant.exe"
if ! command -v wine >/dev/null; then
  echo "SKIPPED: Wine is not installed (apt-get install wine wine64): the Windows build is not tested"
  exit 77
fi
if [ ! -f "$exe" ]; then
  echo "SKIPPED: $exe is missing (the test windows.build made none: MinGW-w64 or Wine is missing)"
  exit 77
fi
export HOME="$dist/home" WINEPREFIX="$dist/prefix" WINEDEBUG=-all
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  # The prefix's server and its helpers belong to this case's X display: gone before the next.
  wineserver -k 2>/dev/null
  timeout 20 wineserver -w 2>/dev/null
  # Settings a window kept would start the next case's window differently.
  rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/zorbant/zorbant.conf
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1

fail() {
  echo "FAIL ($case_name): $*" >&2
  for file in out.txt err.txt; do
    [ -f "$file" ] && { echo "--- $file"; cat "$file"; }
  done
  exit 1
}

# A Unix path as Wine's drive Z: names it.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# The script with a shot every 40 ms of its waits (and its own shots left as they are).
every_frame() {
  awk '/^#/ {next} $1=="wait" {ms=$2; while (ms>0) {s=ms<40?ms:40; ms-=s; print "wait " s;
       printf "shot f%05d.png\n", n++} next} {print}' "$1"
}

# Runs a headless script on both builds and fails unless shots, state dumps, console text and
# exit code are the same, byte for byte.
same_as_desktop() {
  local name=$1 script=$2
  mkdir -p "linux/$name" "windows/$name"
  "$host_zorbant" --headless --data "$host_issue" --script "$script" --shots "linux/$name" \
    --clock 10:11:12 --max-time 120 --frames "linux/$name/frames.txt" >"linux/$name.out" 2>&1
  local linux_code=$?
  timeout 120 wine "$exe" --headless --script "$(winpath "$work/$script")" \
    --shots "$(winpath "$work/windows/$name")" --clock 10:11:12 --max-time 120 \
    --frames "$(winpath "$work/windows/$name/frames.txt")" >"windows/$name.out" 2>&1
  local windows_code=$?
  [ "$linux_code" = "$windows_code" ] ||
    fail "$name: exit code $windows_code on Windows, $linux_code on Linux"
  cmp -s "linux/$name.out" "windows/$name.out" ||
    fail "$name: the console text differs: $(diff "linux/$name.out" "windows/$name.out" | head -12)"
  local shots
  shots=$(ls "linux/$name" | wc -l)
  [ "$shots" -gt 0 ] || fail "$name: the desktop build wrote no shots"
  diff -r "linux/$name" "windows/$name" >diff.txt || fail "$name: shots differ: $(head -5 diff.txt)"
  echo "$name: $shots files the same"
}

# How long one step may take before the case gives up on it: many times what it takes on an
# idle machine, for a loaded or slow one; a passing run never waits for the whole of it.
patience=30

# within SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds, for at most SECONDS.
within() {
  local until=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# Starts the window (extra options after the first) and waits for it and the first menu.
start() {
  wine "$exe" --data "$(winpath "$dist/unpacked/zorbant/issue")" "$@" >out.txt 2>err.txt &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Zorbant' 2>/dev/null | head -1)
  [ -n "$wid" ] || fail "no window appeared"
  sleep 3  # start-up and the page turn onto page 1
}

# Waits for the program to end and sets code.
finish() {
  within "$patience" ended || fail "the program did not end"
  wait "$pid"
  code=$?
  pid=
}

ended() { ! kill -0 "$pid" 2>/dev/null; }

key() { xdotool key --window "$wid" "$@"; }

# A click the program's polling cannot miss: the button stays down for a few frames.
click_at() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

# Ctrl+F5 and the Unix path of the screenshot it wrote (named on standard error once written).
shot() {
  saved_before=$(saved_count)
  key ctrl+F5
  within "$patience" saved_more || fail "Ctrl+F5 wrote no screenshot"
  local name
  name=$(grep "screenshot saved as" err.txt | tail -1 | sed 's/.*screenshot saved as //' | tr -d '\r')
  [ -n "$name" ] || fail "Ctrl+F5 wrote no screenshot"
  winepath -u "$name" 2>/dev/null
}

saved_count() { grep -c "screenshot saved as" err.txt; }
saved_more() { [ "$(saved_count)" -gt "$saved_before" ]; }

# Screenshots until two in a row are the same and `width` pixels wide: the screen at rest
# after a change (an article opened, closed), however long the change takes.
settled_shot() {
  local file last= until=$((SECONDS + patience))
  while [ "$SECONDS" -lt "$until" ]; do
    file=$(shot)
    if [ -n "$file" ] && [ "$(png_width "$file")" = "$1" ]; then
      [ -n "$last" ] && cmp -s "$last" "$file" && { echo "$file"; return 0; }
      last=$file
    fi
    sleep 0.3
  done
  return 1
}

# Screenshots until one is `width` pixels wide (the screen changed mode).
wait_width() {
  local file until=$((SECONDS + patience))
  while [ "$SECONDS" -lt "$until" ]; do
    file=$(shot)
    [ -n "$file" ] && [ "$(png_width "$file")" = "$1" ] && return 0
    sleep 0.3
  done
  return 1
}

window_size() { xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}'; }
window_size_is() { [ "$(window_size)" = "$1" ]; }
window_size_not() { [ "$(window_size)" != "$1" ]; }

png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }

exit_text_shown() { grep -q "Bootdiskette" out.txt; }

# The menu as the headless machine shows it once the page has turned.
menu_shot() {
  printf 'wait 3000\nshot menu.png\n' >menu.script
  "$host_zorbant" --headless --data "$host_issue" --script menu.script --max-time 4 \
    >/dev/null 2>&1
  [ -f menu.png ] || fail "the desktop build made no menu shot"
}

case "$case_name" in
  unit)
    [ -f "${WIN32_TESTS:-}" ] || fail "the Win32 backend's tests were not built (${WIN32_TESTS:-})"
    timeout 120 wine "$WIN32_TESTS" >out.txt 2>err.txt || fail "the Win32 backend's tests failed"
    tail -1 out.txt
    ;;
  headless_tours)
    cp "$root/docs/screens/readme-shots.script" readme.script
    same_as_desktop readme readme.script
    every_frame "$here/tour.script" >tour.script
    same_as_desktop tour tour.script
    ;;
  unicode_paths)
    # Letters outside every ANSI code page: only the wide-character API reaches these names.
    folder="$work/Zörbant Журнал ☃"
    mkdir -p "$folder" "$work/elsewhere" "$work/Bilder ß Ж" "$work/Ausgabe Ω"
    cp -r "$dist/unpacked/zorbant/." "$folder/"
    cp -r "$host_issue/." "$work/Ausgabe Ω/"
    printf 'wait 3000\nshot menü Ω.png\nkey Esc\nwait 2000\n' >"$work/Skript ñ Ω.txt"
    printf 'wait 3000\nshot menu.png\nkey Esc\nwait 2000\n' >linux.script
    "$host_zorbant" --headless --data "$host_issue" --script linux.script >linux.out 2>&1
    # The issue beside the program, wherever it is started from.
    (cd "$work/elsewhere" && timeout 60 wine "$folder/zorbant.exe" --headless \
      --script "$(winpath "$work/Skript ñ Ω.txt")" --shots "$(winpath "$work/Bilder ß Ж")" \
      >"$work/beside.out" 2>&1) || fail "the run beside the program failed: $(cat beside.out)"
    cmp -s "$work/Bilder ß Ж/menü Ω.png" menu.png ||
      fail "no shot, or another one, under a name in Cyrillic and Greek"
    cmp -s beside.out linux.out || fail "the console text differs"
    rm "$work/Bilder ß Ж/menü Ω.png"
    # An issue given by a name of that kind.
    timeout 60 wine "$folder/zorbant.exe" --headless --data "$(winpath "$work/Ausgabe Ω")" \
      --script "$(winpath "$work/Skript ñ Ω.txt")" --shots "$(winpath "$work/Bilder ß Ж")" \
      >data.out 2>&1 || fail "the run with --data failed: $(cat data.out)"
    cmp -s "$work/Bilder ß Ж/menü Ω.png" menu.png || fail "the issue under --data showed another menu"
    ;;
  window_settings)
    # Alt+Enter is kept in %APPDATA%\zorbant\zorbant.conf, and the next start is in full screen.
    conf="$WINEPREFIX/drive_c/users"  # the file is in */AppData/Roaming/zorbant below it
    rm -f "$conf"/*/AppData/Roaming/zorbant/zorbant.conf
    start --scale 1
    key alt+Return
    sleep 1.5
    key Escape
    finish
    grep -q "^fullscreen = yes" "$conf"/*/AppData/Roaming/zorbant/zorbant.conf ||
      fail "full screen was not kept in %APPDATA%\\zorbant\\zorbant.conf"
    start --scale 1
    [ "$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')" != 320x240 ] ||
      fail "the kept full screen was not taken at the next start"
    key alt+Return
    sleep 1.5
    key Escape
    finish
    grep -q "^fullscreen = no" "$conf"/*/AppData/Roaming/zorbant/zorbant.conf ||
      fail "leaving full screen was not kept"
    ;;
  window_menu)
    menu_shot
    # The 4:3 picture, smoothed from the sharp stage, and square pixels at a whole scale.
    start --scale 1
    "$tools/window_matches_shot" "$wid" menu.png || fail "the window does not show the menu"
    key Escape
    finish
    start --scale 2 --no-aspect
    "$tools/window_matches_shot" "$wid" menu.png --no-aspect --exact ||
      fail "the window at scale 2 without the 4:3 shape does not show the menu pixel for pixel"
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    ;;
  window_keys_and_clicks)
    start --scale 1
    key Return  # the first title is selected at the start
    first=$(settled_shot 640) || fail "Enter did not open the selected article"
    grep -q 'screenshot saved as .*\\Pictures\\Zorbant\\zorbant-[0-9]*\.png' err.txt ||
      fail "the screenshot is not in the Pictures folder's Zorbant folder"
    key Escape
    wait_width 320 || fail "Esc in the reader did not return to the menu"
    sleep 2.5  # the page turn back onto the menu
    # Alt+Enter: the window covers the monitor, and comes back to its size.
    key alt+Return
    within "$patience" window_size_not 320x240 || fail "Alt+Enter did not go to full screen"
    key alt+Return
    within "$patience" window_size_is 320x240 ||
      fail "Alt+Enter again did not bring the window back to its size"
    sleep 0.5
    key Down  # an extended key: 0 and scan code 80
    sleep 0.3
    key Return
    second=$(settled_shot 640) || fail "Down and Enter opened no article"
    key Escape
    wait_width 320 || fail "Esc did not close the second article"
    sleep 2.5
    # The second title by mouse: screen row 66, window row 79 (1.2 window rows a screen row).
    click_at 60 79
    clicked=$(settled_shot 640) || fail "a click on the second title opened no article"
    cmp -s "$first" "$second" && fail "Down did not move the selection"
    cmp -s "$second" "$clicked" || fail "a click on the second title opened another article"
    key Escape
    wait_width 320 || fail "Esc did not close the article opened by the click"
    sleep 2.5
    # A press and release in one go, between two of the program's polls: kept until it has
    # read them (the click latch).
    xdotool mousemove --window "$wid" 60 61
    sleep 0.3
    xdotool mousedown 1 mouseup 1
    wait_width 640 || fail "a quick click on the first title was lost"
    key Escape
    sleep 2.5
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    ;;
  window_close)
    start --scale 1
    if [ -x "$tools/send_window_close" ]; then
      "$tools/send_window_close" "$wid" || fail "could not ask the window to close"
    else
      key alt+F4
    fi
    finish
    [ "$code" = 255 ] || fail "exit code $code, expected 255"
    exit_text_shown && fail "the exit text was written"
    start --scale 1
    key alt+F4
    finish
    [ "$code" = 255 ] || fail "Alt+F4: exit code $code, expected 255"
    ;;
  window_ctrl_break)
    start --scale 1
    key ctrl+Pause
    finish
    [ "$code" = 255 ] || fail "Ctrl+Pause: exit code $code, expected 255"
    exit_text_shown && fail "the exit text was written"
    start --scale 1
    key ctrl+Break
    finish
    [ "$code" = 255 ] || fail "Ctrl+Break: exit code $code, expected 255"
    ;;
  window_esc)
    start
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    exit_text_shown || fail "no exit text on the console"
    ;;
  window_record_replay)
    # A run recorded in the Win32 window: the desktop build replays it headless and the window
    # plays it back (--replay), both writing the window's Ctrl+F5 shots again, byte for byte.
    start --scale 1 --record "$(winpath "$work/run.rec")"
    shots=("$(shot)")                          # page 1
    key Prior; sleep 2.5; shots+=("$(shot)")   # page 2 by PgUp
    key Next; sleep 2.5
    click_at 60 79; sleep 2                    # the second title: an article
    key Down Down Down; sleep 0.5; shots+=("$(shot)")
    key Escape; sleep 2.5; shots+=("$(shot)")  # the menu again
    key Escape
    finish
    [ "$code" = 0 ] || fail "the recorded run: exit code $code, expected 0"
    [ "$(png_width "${shots[2]}")" = 640 ] || fail "the click opened no article"
    [ "$(grep -c '^shot ' run.rec)" = 4 ] || fail "the recording names $(grep -c '^shot ' run.rec) shots, not 4"
    grep -q '^key Down$' run.rec || fail "the recording has no key Down"
    grep -q '^press left$' run.rec || fail "the recording has no press"
    mkdir replay
    "$host_zorbant" --headless --data "$dist/unpacked/zorbant/issue" --script run.rec \
      --shots replay >replay.txt 2>&1 || fail "the headless replay ended with $?: $(tail -1 replay.txt)"
    for file in "${shots[@]}"; do
      cmp -s "$file" "replay/$(basename "$file")" || fail "$(basename "$file") differs from the headless replay's"
    done
    # In the window, at the recorded pace; its shots go into the current folder.
    start --scale 1 --replay "$(winpath "$work/run.rec")"
    finish
    [ "$code" = 0 ] || fail "the window's replay: exit code $code, expected 0"
    for file in "${shots[@]}"; do
      cmp -s "$file" "$(basename "$file")" || fail "$(basename "$file") differs from the window's replay's"
    done
    # Keys do not reach a replay, but Esc ends it.
    start --scale 1 --replay "$(winpath "$work/run.rec")"
    key Escape
    finish
    [ "$code" = 255 ] || fail "Esc in a replay: exit code $code, expected 255"
    # A recording of other files is refused with one line, before a window opens.
    sed 's/^issue .*/issue 0000/' run.rec >other.rec
    timeout 60 wine "$exe" --data "$(winpath "$dist/unpacked/zorbant/issue")" \
      --replay "$(winpath "$work/other.rec")" >out.txt 2>err.txt
    code=$?
    [ "$code" = 2 ] || fail "a recording of another issue: exit code $code, expected 2"
    grep -q 'was recorded on another issue.*--force plays it anyway' err.txt ||
      fail "the refusal does not say why: $(cat err.txt)"
    ;;
  golden_tours)
    # The desktop's golden frame logs, frame by frame: same screens at the same machine times.
    for script in "$root"/tests/golden/*.script; do
      name=$(basename "$script" .script)
      timeout 250 wine "$exe" --headless --script "$(winpath "$script")" --clock 10:11:12 \
        --max-time 900 --frames "$(winpath "$work/$name.frames")" >"$name.out" 2>&1
      grep -v '^#' "$root/tests/golden/$name.frames" >expected.frames
      cmp -s expected.frames "$name.frames" ||
        fail "golden tour $name: the frames differ from the first at $(cmp expected.frames "$name.frames" | head -1)"
      echo "golden tour $name: $(wc -l <"$name.frames") frames as on the desktop"
    done
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
