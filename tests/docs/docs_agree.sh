#!/bin/bash
# The manual pages, --help and --version of both programs tell the same story: every option
# and command the programs name is in their manual page and the other way round, the versions
# are the page's, and the desktop entry names the icon that is installed.
# usage: docs_agree.sh ZORBANT ZORBANT_KIT DOCS_DIR ICON_DIR
set -u
zorbant=$1 kit=$2 docs=$3 icons=$4
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# The options of a text: every --word, once each.
options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
# The manual page as plain text (troff's \- is a -).
page() { sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$1"; }

program_options=$("$zorbant" --help | options)
page_options=$(page "$docs/zorbant.1" | options)
[ "$program_options" = "$page_options" ] ||
  fail "zorbant --help and zorbant.1 name other options: $(diff <(echo "$program_options") <(echo "$page_options") | grep '^[<>]' | tr '\n' ' ')"

page_version=$(sed -n 's/^\.TH [^"]*"[^"]*" "zorbant \([^"]*\)".*/\1/p' "$docs/zorbant.1")
[ "$("$zorbant" --version)" = "zorbant $page_version" ] || fail "zorbant --version is '$("$zorbant" --version)', the page says $page_version"
kit_version=$(sed -n 's/^\.TH [^"]*"[^"]*" "zorbant \([^"]*\)".*/\1/p' "$docs/zorbant-kit.1")
[ "$("$kit" --version)" = "zorbant-kit $kit_version" ] || fail "zorbant-kit --version is '$("$kit" --version)', the page says $kit_version"

# The toolkit's commands: the first word of each line under "commands:" in its --help (lines
# that go on from the one before stand further in).
for command in $("$kit" --help | sed -n '/^commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort -u); do
  page "$docs/zorbant-kit.1" | grep -q "^\.BI* \"$command " ||
    fail "zorbant-kit.1 does not describe the command $command"
done

grep -q '^Icon=zorbant$' "$docs/zorbant.desktop" || fail "the desktop entry names no icon"
grep -q '^Exec=zorbant %f$' "$docs/zorbant.desktop" || fail "the desktop entry does not hand on a file"
for size in 16 24 32 48 64 128 256; do
  [ -s "$icons/${size}x$size/apps/zorbant.png" ] || fail "no ${size}x$size icon"
done
exit $status
