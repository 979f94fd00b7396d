#!/bin/bash
# The real window's pixels against the screenshot of the same screen, scaled as the window's
# sharp scaling does, at the default size and at an odd size: the article reader at rest (a
# screen that does not change by itself).
# usage: window_scaling_e2e.sh ZORBANT ISSUE_DIR WINDOW_SHOWS_SCALED_SHOT
set -u
zorbant=$1 issue=$2 check=$3
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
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
  echo "FAIL: $*" >&2
  echo "--- stderr"; cat err.txt 2>/dev/null
  exit 1
}

"$zorbant" --data "$issue" --scale 3 --shots-dir . >out.txt 2>err.txt &
pid=$!
wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Zorbant' 2>/dev/null | head -1)
[ -n "$wid" ] || fail "no window appeared"
sleep 3
xdotool key --window "$wid" Return  # the first article
sleep 2
xdotool key --window "$wid" ctrl+F5
for _ in $(seq 50); do
  shot=$(ls zorbant-*.png 2>/dev/null | grep -v -- -4x3 | head -1)
  [ -n "$shot" ] && break
  sleep 0.1
done
[ -n "$shot" ] || fail "Ctrl+F5 wrote no screenshot"
sleep 0.3
"$check" "$wid" "$shot" || fail "at 960x720 the window does not show the scaled screen"
xdotool windowsize "$wid" 1001 751
sleep 1
"$check" "$wid" "$shot" >check.txt || fail "at 1001x751 the window does not show the scaled screen"
grep -q "1001x751" check.txt || fail "the window was not resized to 1001x751"
xdotool key --window "$wid" Escape
sleep 2.5
xdotool key --window "$wid" Escape
wait "$pid"
pid=
echo ok
