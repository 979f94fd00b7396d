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
# Options for the program may follow the seconds to wait.
start() {
  local settle=${1:-3}
  shift || true
  "$zorbant" --data "$issue" --scale 1 "$@" >out.txt 2>err.txt &
  pid=$!
  wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Zorbant' 2>/dev/null | head -1)
  [ -n "$wid" ] || fail "no window appeared"
  sleep "$settle"  # start-up and the page turn onto page 1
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
  record_replay)
    # A run recorded in the window, replayed headless: every Ctrl+F5 shot of the window is
    # written again by the replay, byte for byte; two replays show the same frames.
    start 3 --record run.rec
    shot >/dev/null                       # page 1
    key Prior; sleep 2.5; shot >/dev/null  # page 2 by PgUp
    key Prior; sleep 2.5
    click_at 60 98; sleep 1; shot >/dev/null     # page 3, Computerkunst: a sub-menu
    click_at 160 65; sleep 2.5; shot >/dev/null  # its first item: an article with pictures
    click_at 240 230; sleep 0.5                  # the strip: a page down
    click_at 120 230; sleep 0.5; shot >/dev/null  # and a line down
    key 1; sleep 1.5; shot >/dev/null            # the first picture
    key space; sleep 1.5
    key Escape; sleep 3; shot >/dev/null         # back in the sub-menu over the page
    key Escape; sleep 0.5
    click_at 60 61; sleep 1                      # Zorbanoid
    click_at 160 82; sleep 3                     # start the game
    click_at 160 120; sleep 1.5; shot >/dev/null  # a ball served and in flight
    key x; sleep 1                               # costs the ball
    key Escape; click_at 160 120; sleep 2.5; shot >/dev/null  # Esc at the serve ends the game
    key x; sleep 0.5
    key space; sleep 2.5; shot >/dev/null        # the info screen
    key a; sleep 2; key Down; sleep 3; shot >/dev/null
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    count=$(ls zorbant-*.png | wc -l)
    [ "$count" = 11 ] || fail "$count screenshots, expected 11"
    [ "$(grep -c "^shot " run.rec)" = 11 ] || fail "the recording names $(grep -c '^shot ' run.rec) shots"
    mkdir replay again
    "$zorbant" --headless --data "$issue" --script run.rec --shots replay --frames replay.frames \
      >replay.txt 2>&1 || fail "the replay ended with $?: $(tail -1 replay.txt)"
    for file in zorbant-*.png; do
      cmp -s "$file" "replay/$file" || fail "$file differs from the replay's"
    done
    "$zorbant" --headless --data "$issue" --script run.rec --shots again --frames again.frames \
      >/dev/null 2>&1
    cmp -s replay.frames again.frames || fail "two replays showed different frames"
    [ "$(wc -l <replay.frames)" -gt 1000 ] || fail "the replay showed too few frames"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
