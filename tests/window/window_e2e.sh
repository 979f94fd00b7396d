#!/bin/bash
# One end-to-end case of the window: the real zorbant on the demo issue, driven by real key
# presses and clicks (xdotool) on the X display in $DISPLAY.
# usage: window_e2e.sh CASE ZORBANT ISSUE_DIR SEND_WINDOW_CLOSE
set -u
case_name=$1 zorbant=$2 issue=$3 send_close=$4
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
export SDL_VIDEODRIVER=x11

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- stdout"; cat out.txt 2>/dev/null
  echo "--- stderr"; cat err.txt 2>/dev/null
  exit 1
}

# Starts the program at scale 1 (320x240 window) and waits for its window and the first menu.
start() {
  "$zorbant" --data "$issue" --scale 1 >out.txt 2>err.txt &
  pid=$!
  wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Zorbant' 2>/dev/null | head -1)
  [ -n "$wid" ] || fail "no window appeared"
  sleep "${1:-3}"  # start-up and the page turn onto page 1
}

# Waits for the program to end (at most 20 s) and sets code.
finish() {
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  wait "$pid"
  code=$?
  pid=
}

key() { xdotool key --window "$wid" "$@"; }

# A click the program's polling cannot miss: the button stays down for a few frames.
click_at() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
}

# Ctrl+F5 and the name of the screenshot it wrote.
shot() {
  local before
  before=$(ls zorbant-*.png 2>/dev/null | wc -l)
  key ctrl+F5
  for _ in $(seq 50); do
    [ "$(ls zorbant-*.png 2>/dev/null | wc -l)" -gt "$before" ] && break
    sleep 0.1
  done
  ls zorbant-*.png 2>/dev/null | tail -1
}

png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }

exit_text_shown() { grep -q "Bootdiskette" out.txt; }

case "$case_name" in
  menu_esc_exits)
    start
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    exit_text_shown || fail "no exit text on standard output"
    ;;
  click_opens_article)
    start
    # The first title of the left column: screen pixel (60, 50), 1.2 window rows per screen row.
    click_at 60 61
    sleep 2
    file=$(shot)
    [ -n "$file" ] || fail "Ctrl+F5 wrote no screenshot"
    grep -q "screenshot saved as .*$file" err.txt || fail "the screenshot's place was not named"
    [ "$(png_width "$file")" = 640 ] || fail "after the click the screen is not the reader's 640x480"
    key Escape  # closes the article: back to the menu
    sleep 2.5
    file=$(shot)
    [ "$(png_width "$file")" = 320 ] || fail "Esc in the reader did not return to the menu"
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    ;;
  keys_open_article)
    start
    key Return  # the first title is selected at the start
    sleep 2
    first=$(shot)
    [ "$(png_width "$first")" = 640 ] || fail "Enter did not open the selected article"
    key Escape
    sleep 2.5
    key Down  # an extended key: 0 and scan code 80
    sleep 0.3
    key Return
    sleep 2
    second=$(shot)
    key Escape
    sleep 2.5
    # The second title by mouse: screen row 66, window row 79.
    click_at 60 79
    sleep 2
    clicked=$(shot)
    [ "$(png_width "$second")" = 640 ] || fail "Down and Enter opened no article"
    cmp -s "$first" "$second" && fail "Down did not move the selection"
    cmp -s "$second" "$clicked" || fail "Down and Enter opened another article than a click on the second title"
    key Escape
    sleep 2.5
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    ;;
  window_close)
    start 0.3  # during the page turn, while the program only waits
    "$send_close" "$wid" || fail "could not ask the window to close"
    finish
    [ "$code" = 255 ] || fail "exit code $code, expected 255"
    exit_text_shown && fail "the exit text was written"
    ;;
  ctrl_c_breaks)
    start
    key ctrl+c
    finish
    [ "$code" = 255 ] || fail "exit code $code, expected 255"
    exit_text_shown && fail "the exit text was written"
    ;;
  sigint_breaks)
    start
    kill -INT "$pid"
    finish
    [ "$code" = 255 ] || fail "exit code $code, expected 255"
    exit_text_shown && fail "the exit text was written"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
