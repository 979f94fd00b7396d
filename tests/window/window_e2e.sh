#!/bin/bash
# One end-to-end case of the window: the real zorbant on the demo issue, driven by real key
# presses and clicks (xdotool) on the X display in $DISPLAY.
# usage: window_e2e.sh CASE ZORBANT ISSUE_DIR SEND_WINDOW_CLOSE GRAB_WINDOW
set -u
case_name=$1 zorbant=$2 issue=$3 send_close=$4 grab=$5
work=$(mktemp -d)
pid= wm=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
export SDL_VIDEODRIVER=x11
# A home of the test's own: the settings file and the pictures folder are the program's to write.
export HOME="$work/home"
unset XDG_CONFIG_HOME
mkdir -p "$HOME"

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- stdout"; cat out.txt 2>/dev/null
  echo "--- stderr"; cat err.txt 2>/dev/null
  exit 1
}

# How long one step may take before the case gives up on it. What a step waits for comes
# within a second or two on an idle machine, but many times later on a loaded or slow one; a
# passing run never waits for the whole of it.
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

# A window manager (openbox) on the display, for the cases where one matters.
with_window_manager() {
  openbox --sm-disable >openbox.txt 2>&1 &
  wm=$!
  within "$patience" manager_runs || fail "openbox did not start: $(tail -3 openbox.txt)"
}
manager_runs() {
  kill -0 "$wm" 2>/dev/null || fail "openbox ended as it started: $(tail -3 openbox.txt)"
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# Starts the program at scale 1 (320x240 window) and waits for its window and the first menu.
# Options for the program may follow the seconds to wait; screenshots go to the current
# directory.
start() {
  local settle=${1:-3}
  shift || true
  "$zorbant" --data "$issue" --scale 1 --shots-dir . "$@" >out.txt 2>err.txt &
  pid=$!
  wid=$(timeout "$patience" xdotool search --sync --onlyvisible --name '^Zorbant' 2>/dev/null | head -1)
  [ -n "$wid" ] || fail "no window appeared"
  sleep "$settle"  # start-up and the page turn onto page 1
}

# Waits for the program to end and sets code.
finish() {
  within "$patience" ended || fail "the program did not end"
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

ended() { ! kill -0 "$pid" 2>/dev/null; }

# Ctrl+F5 and the name of the screenshot it wrote (in the directory given, else here). The
# file is there from its first byte on: it is read only once the program has said, after
# writing it and its 4:3 copy, that it saved them.
shot() {
  local dir=${1:-.}
  saved_before=$(saved_count)
  key ctrl+F5
  within "$patience" saved_more || return 1
  ls "$dir"/zorbant-[0-9][0-9][0-9][0-9].png 2>/dev/null | tail -1
}
saved_count() { grep -c "screenshot saved as" err.txt; }
saved_more() { [ "$(saved_count)" -gt "$saved_before" ]; }

png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }
png_height() { od -An -tu1 -j20 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }

# Screenshots until one is `width` pixels wide (the screen changed mode).
wait_width() {
  local file until=$((SECONDS + patience))
  while [ "$SECONDS" -lt "$until" ]; do
    file=$(shot)
    [ -n "$file" ] && [ "$(png_width "$file")" = "$1" ] && { echo "$file"; return 0; }
    sleep 0.3
  done
  return 1
}

# Screenshots until two in a row are the same and `width` pixels wide: the screen at rest
# after a change (an article opened, scrolled), however long the change takes.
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

# A click of 1 ms, as a touchpad's tap: press and release between two of the program's polls.
quick_click() { xdotool mousedown 1 sleep 0.001 mouseup 1; }

# A key for the menus, which act only on the last key read in a pass: the next one comes
# after the menu has had many passes to read this one alone.
menu_key() {
  key "$@"
  sleep 0.3
}

# The article with pictures (the last page, second column, its seventh title), from the first
# menu.
open_picture_article() {
  key Prior
  sleep 2  # the page turn
  menu_key Right
  for _ in 1 2 3 4 5 6; do menu_key Down; done
  key Return
  wait_width 640 >/dev/null || fail "the article did not open"
}

window_title() { LC_ALL=C.UTF-8 xprop -id "$wid" "$1" | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
title_says() { window_title _NET_WM_NAME | grep -q "$1"; }
title_without() { ! title_says "$1"; }
window_size() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  echo "${WIDTH}x$HEIGHT"
}
window_size_is() { [ "$(window_size)" = "$1" ]; }
# The window back at its size and drawn again as before full screen.
shows_as_before() { "$grab" "$wid" after.ppm && cmp -s before.ppm after.ppm; }
pointer_xy() { xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd, -; }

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
    file=$(wait_width 640) || fail "after the click the screen is not the reader's 640x480"
    grep -q "screenshot saved as .*$file" err.txt || fail "the screenshot's place was not named"
    key Escape  # closes the article: back to the menu
    wait_width 320 >/dev/null || fail "Esc in the reader did not return to the menu"
    sleep 2.5  # the page turn back onto the menu
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    ;;
  keys_open_article)
    start
    key Return  # the first title is selected at the start
    first=$(settled_shot 640) || fail "Enter did not open the selected article"
    key Escape
    wait_width 320 >/dev/null || fail "Esc did not close the article"
    sleep 2.5  # the page turn back onto the menu
    key Down  # an extended key: 0 and scan code 80
    sleep 0.3
    key Return
    second=$(settled_shot 640) || fail "Down and Enter opened no article"
    key Escape
    wait_width 320 >/dev/null || fail "Esc did not close the second article"
    sleep 2.5
    # The second title by mouse: screen row 66, window row 79.
    click_at 60 79
    clicked=$(settled_shot 640) || fail "a click on the second title opened no article"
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
    count=$(ls zorbant-[0-9][0-9][0-9][0-9].png | wc -l)
    [ "$count" = 11 ] || fail "$count screenshots, expected 11"
    [ "$(grep -c "^shot " run.rec)" = 11 ] || fail "the recording names $(grep -c '^shot ' run.rec) shots"
    mkdir replay again
    "$zorbant" --headless --data "$issue" --script run.rec --shots replay --frames replay.frames \
      >replay.txt 2>&1 || fail "the replay ended with $?: $(tail -1 replay.txt)"
    for file in zorbant-[0-9][0-9][0-9][0-9].png; do
      cmp -s "$file" "replay/$file" || fail "$file differs from the replay's"
    done
    "$zorbant" --headless --data "$issue" --script run.rec --shots again --frames again.frames \
      >/dev/null 2>&1
    cmp -s replay.frames again.frames || fail "two replays showed different frames"
    [ "$(wc -l <replay.frames)" -gt 1000 ] || fail "the replay showed too few frames"
    ;;
  quick_click_closes_picture)
    start
    open_picture_article
    key 1
    wait_width 320 >/dev/null || fail "key 1 showed no picture"
    xdotool mousemove --window "$wid" 100 100
    sleep 0.3
    quick_click
    wait_width 640 >/dev/null || fail "a 1 ms click did not close the picture"
    ;;
  quick_clicks_open_title)
    start
    # The first title of the left column, screen pixel (60, 50); it opens its article.
    xdotool mousemove --window "$wid" 60 61
    sleep 0.3
    for round in $(seq 10); do
      quick_click
      opened=$(wait_width 640) || fail "1 ms click $round did not open the article"
      if [ "$round" = 1 ]; then
        first=$opened
      else
        cmp -s "$first" "$opened" || fail "click $round opened the article otherwise than the first"
      fi
      key Escape
      wait_width 320 >/dev/null || fail "Esc did not close the article after click $round"
      sleep 1.5  # the page turn back onto the menu
      xdotool mousemove --window "$wid" 61 61 mousemove --window "$wid" 60 61
      sleep 0.2
    done
    ;;
  title_in_utf8)
    mkdir -p "$work/Ausgabe M$(printf '\xfc')nchen"  # a Latin-1 name from an old disk
    cp -r "$issue"/. "$work/Ausgabe M$(printf '\xfc')nchen"
    issue="$work/Ausgabe M$(printf '\xfc')nchen"
    LANG=C LC_ALL=C start 1
    [ "$(window_title _NET_WM_NAME)" = "Zorbant – Ausgabe München" ] ||
      fail "_NET_WM_NAME is '$(window_title _NET_WM_NAME)'"
    xprop -id "$wid" _NET_WM_NAME | grep -q "UTF8_STRING" || fail "_NET_WM_NAME is not UTF8_STRING"
    [ "$(window_title WM_NAME)" = "Zorbant - Ausgabe München" ] ||
      fail "WM_NAME is '$(window_title WM_NAME)'"
    ;;
  mouse_held_in_game)
    with_window_manager
    start
    key Prior
    sleep 1.2
    key Prior
    sleep 1.5
    key Return  # the submenu
    sleep 0.5
    menu_key Down
    key Return  # the game
    sleep 2.5
    xdotool mousemove --window "$wid" 160 120
    within "$patience" title_says "mouse held" ||
      fail "the title does not say the mouse is held: '$(window_title _NET_WM_NAME)'"
    xdotool mousemove 1200 1000
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    IFS=, read -r px py <<<"$(pointer_xy)"
    [ "$px" -ge "$X" ] && [ "$px" -lt $((X + WIDTH)) ] && [ "$py" -ge "$Y" ] && [ "$py" -lt $((Y + HEIGHT)) ] ||
      fail "the pointer left the window during the game: at $px,$py, the window at $X,$Y ${WIDTH}x$HEIGHT"
    xdotool mousedown 1 sleep 0.1 mouseup 1  # serves the ball
    sleep 0.5
    key Escape  # and the game ends
    within "$patience" title_without "mouse" ||
      fail "the title still speaks of the mouse: '$(window_title _NET_WM_NAME)'"
    xdotool mousemove 1200 1000
    sleep 0.5
    [ "$(pointer_xy)" = "1200,1000" ] || fail "the mouse was not given back: the pointer is at $(pointer_xy)"
    ;;
  typematic_down_3s)
    start
    key Return  # the first title's article
    wait_width 640 >/dev/null || fail "Enter opened no article"
    sleep 0.5
    xdotool keydown --window "$wid" Down sleep 3 keyup --window "$wid" Down
    held=$(settled_shot 640) || fail "the article did not come to rest after Down was let go"
    # The same article after N presses of Down, from the headless run, N around 29: the press
    # and 28 repeats, the first after 500 ms and then 10.9 a second.
    {
      echo "wait 3000"
      echo "key Enter"
      echo "wait 1500"
      for n in $(seq 34); do
        echo "key Down"
        echo "wait 150"
        echo "shot down$n.png"
      done
    } >down.script
    "$zorbant" --headless --data "$issue" --script down.script --shots . --max-time 60 >/dev/null 2>&1
    matched=
    for n in $(seq 34); do cmp -s "$held" "down$n.png" && matched=$n; done
    [ -n "$matched" ] || fail "Down held for 3 s left the article at no place 1 to 34 presses give"
    [ "$matched" -ge 28 ] && [ "$matched" -le 30 ] ||
      fail "Down held for 3 s scrolled as $matched presses would; the PC's typematic gives 29"
    ;;
  wheel_scrolls_article)
    start
    key Return  # the first title's article
    wait_width 640 >/dev/null || fail "Enter opened no article"
    sleep 0.5
    xdotool mousemove --window "$wid" 160 120
    for _ in 1 2 3 4 5; do
      xdotool click 5  # a notch down
      sleep 0.15
    done
    xdotool click 4  # and one up
    wheeled=$(settled_shot 640) || fail "the article did not come to rest after the wheel"
    printf 'wait 3000\nkey Enter\nwait 1500\n%s\nshot down4.png\n' \
      "$(for _ in 1 2 3 4; do printf 'key Down\nwait 150\n'; done)" >wheel.script
    "$zorbant" --headless --data "$issue" --script wheel.script --shots . --max-time 30 >/dev/null 2>&1
    cmp -s "$wheeled" down4.png || fail "five notches down and one up did not scroll the article as four lines down"
    ;;
  alt_enter_twice|alt_enter_twice_openbox)
    [ "$case_name" = alt_enter_twice_openbox ] && with_window_manager
    start
    key Return
    wait_width 640 >/dev/null || fail "Enter opened no article"
    sleep 0.5
    "$grab" "$wid" before.ppm || fail "cannot read the window"
    key alt+Return
    within "$patience" window_size_is 1280x1024 ||
      fail "full screen is $(window_size), not the display's 1280x1024"
    "$grab" "$wid" full.ppm || fail "cannot read the window"
    key alt+Return
    within "$patience" shows_as_before ||
      fail "the window shows another picture after Alt+Enter twice (it is $(window_size))"
    grep -q "^fullscreen = no" "$HOME/.config/zorbant/zorbant.conf" || fail "the settings file does not keep full screen"
    ;;
  shots_in_pictures_folder)
    mkdir -p "$HOME/.config"
    echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$HOME/.config/user-dirs.dirs"
    "$zorbant" --data "$issue" --scale 1 >out.txt 2>err.txt &
    pid=$!
    wid=$(timeout "$patience" xdotool search --sync --onlyvisible --name '^Zorbant' 2>/dev/null | head -1)
    [ -n "$wid" ] || fail "no window appeared"
    sleep 3
    file=$(shot "$HOME/Bilder/zorbant")
    [ -n "$file" ] || fail "Ctrl+F5 wrote nothing into the pictures folder's zorbant/"
    copy=${file%.png}-4x3.png
    [ -f "$copy" ] || fail "no 4:3 copy beside $file"
    [ "$(png_width "$file")x$(png_height "$file")" = 320x200 ] || fail "the screenshot is not 320x200"
    [ "$(png_width "$copy")x$(png_height "$copy")" = 1600x1200 ] || fail "the 4:3 copy is not 1600x1200"
    ls zorbant-* >/dev/null 2>&1 && fail "a screenshot went into the current directory"
    ;;
  video_capture)
    # Ctrl+F6 starts a video of what the window shows, Ctrl+F6 again ends it: a GIF of the
    # page turn beside the screenshots (--shots-dir), its name said on standard error.
    start
    key ctrl+F6
    sleep 0.3
    key Prior
    sleep 2.5
    key ctrl+F6
    sleep 0.5
    key Escape
    finish
    [ "$code" = 0 ] || fail "exit code $code, expected 0"
    grep -q "video saved as .*zorbant-0001.gif" err.txt || fail "no video was saved"
    [ "$(head -c 6 zorbant-0001.gif)" = GIF89a ] || fail "zorbant-0001.gif is no GIF"
    [ "$(stat -c %s zorbant-0001.gif)" -gt 20000 ] || fail "the video is too small to hold a page turn"
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
