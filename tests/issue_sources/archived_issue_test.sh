#!/bin/bash
# The magazine run on one issue kept in every way it was archived (a folder, a zip, an LHA, a 7z,
# a 1.44 MB floppy image): the same script gives the same screenshots, byte for byte. And
# zips as archive sites have them, friendly and hostile, each with its designed result.
# The toolkit checks and exports them as it does the folder.
# Usage: archived_issue_test.sh ZORBANT DEMO_ISSUE SCRIPT ZORBANT_KIT
set -uo pipefail

program="$1" demo="$2" script="$3" kit="$4"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in zip jlha 7z mkfs.fat mcopy python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (Debian: zip, jlha-utils, p7zip-full, dosfstools, mtools, python3)"
    exit 77
  fi
done

# The demo issue less two pictures the walk never shows, so that it fits on a 1.44 MB floppy.
issue="$work/zorbant"
cp -r "$demo" "$issue"
rm -f "$issue/pics/P000.bcl" "$issue/pics/P005.bcl"

# run NAME ISSUE: runs the walk, shots into $work/shots/NAME; the exit code and stderr are kept.
run() {
  mkdir -p "$work/shots/$1"
  "$program" --headless --script "$script" --shots "$work/shots/$1" --clock 10:11:12 \
    --max-time 120 "$2" >"$work/$1.out" 2>"$work/$1.err"
  echo $? >"$work/$1.rc"
}
sums() { (cd "$work/shots/$1" && md5sum ./*.png); }
same_as() {  # same_as REFERENCE NAME
  if [ "$(cat "$work/$2.rc")" != 0 ]; then
    fail "$2: exit code $(cat "$work/$2.rc"): $(cat "$work/$2.err")"
  elif ! diff -q <(sums "$1") <(sums "$2") >/dev/null; then
    fail "$2: the screenshots differ from $1"
  fi
}
err_has() {  # err_has NAME TEXT
  grep -qF -- "$2" "$work/$1.err" || fail "$1: stderr lacks '$2': $(cat "$work/$1.err")"
}

# The issue as it was kept, each form made from the same folder.
(cd "$work" && zip -qr issue.zip zorbant)
(cd "$issue" && jlha aq "$work/issue.lzh" $(find . -type f | sed 's|^\./||' | sort)) >/dev/null
(cd "$issue" && 7z a -bd -bso0 -bsp0 "$work/issue.7z" .)
mkfs.fat -C -F 12 "$work/issue.img" 1440 >/dev/null
mcopy -s -i "$work/issue.img" "$issue"/* ::/

run folder "$issue"
[ "$(cat "$work/folder.rc")" = 0 ] || fail "the folder itself does not run: $(cat "$work/folder.err")"
[ "$(ls "$work/shots/folder" | wc -l)" -gt 15 ] || fail "the walk took too few shots"
for form in zip lzh 7z img; do
  run "$form" "$work/issue.$form"
  same_as folder "$form"
  [ -s "$work/$form.err" ] && fail "$form: unexpected lines: $(cat "$work/$form.err")"
done

# Upper-case names, as copied off a DOS disk, one folder further down.
upper="$work/upper/ZORBANT/ISSUE"
mkdir -p "$upper"
(cd "$issue" && find . -type f) | while read -r file; do
  target="$upper/$(echo "${file#./}" | tr a-z A-Z)"
  mkdir -p "$(dirname "$target")"
  cp "$issue/$file" "$target"
done
(cd "$work/upper" && zip -qr "$work/upper.zip" ZORBANT)
run upper "$work/upper.zip"
same_as folder upper

# A member missing: the same as the folder without that file (the program's failed open).
missing="$work/missing/zorbant"
mkdir -p "$work/missing" && cp -r "$issue" "$missing"
rm "$missing/texte/A02-0.dat"
(cd "$work/missing" && zip -qr "$work/missing.zip" zorbant)
run missing-folder "$missing"
run missing "$work/missing.zip"
same_as missing-folder missing
diff -q <(sums folder) <(sums missing) >/dev/null && fail "missing: the missing article was not missed"

# Hostile members: climbing out, absolute, a link; each refused with one line, the issue opens.
python3 - "$work" "$issue" <<'PY'
import os, sys, zipfile, stat
work, issue = sys.argv[1], sys.argv[2]
def add_issue(z, top):
    for base, dirs, files in os.walk(issue):
        for name in sorted(files):
            path = os.path.join(base, name)
            z.write(path, top + os.path.relpath(path, issue))
with zipfile.ZipFile(os.path.join(work, 'hostile.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    add_issue(z, 'zorbant/')
    z.writestr('../../escaped.txt', b'must not leave the archive')
    z.writestr('/etc/zorbant-absolute.txt', b'stays inside the archive')
    link = zipfile.ZipInfo('zorbant/pics/link.s13')
    link.create_system = 3
    link.external_attr = (stat.S_IFLNK | 0o777) << 16
    z.writestr(link, '/etc/passwd')
# A bomb: one small member that unpacks to far more than any issue file.
with zipfile.ZipFile(os.path.join(work, 'bomb.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    add_issue(z, '')
    z.writestr('texte/bomb.dat', b'\0' * (200 << 20))
# Many members, each allowed, together past the cap.
with zipfile.ZipFile(os.path.join(work, 'total.zip'), 'w', zipfile.ZIP_DEFLATED) as z:
    add_issue(z, '')
    for i in range(12):
        z.writestr('texte/big%02d.dat' % i, b'\0' * (7 << 20))
PY
run hostile "$work/hostile.zip"
same_as folder hostile
err_has hostile "hostile.zip: ../../escaped.txt: its name leaves the archive's own folder; not read"
err_has hostile "hostile.zip: zorbant/pics/link.s13: a link; links inside archives are not followed"
[ "$(wc -l <"$work/hostile.err")" = 2 ] || fail "hostile: not one line a refused member"
[ -e "$work/escaped.txt" ] || [ -e /etc/zorbant-absolute.txt ] && fail "hostile: a member was written"

ls -la "$work/bomb.zip" | awk '{ if ($5 > 1000000) exit 1 }' || fail "bomb: the bomb is not small"
run bomb "$work/bomb.zip"
same_as folder bomb
err_has bomb "texte/bomb.dat: larger than any file of an issue (the limit is 8 MB); not read"

run total "$work/total.zip"
[ "$(cat "$work/total.rc")" = 2 ] || fail "total: opened although it unpacks past the cap"
err_has total "more than 64 MB together"
[ "$(wc -l <"$work/total.err")" = 1 ] || fail "total: not one line"

# Not an issue at all, and not an archive: one line each, exit code 2.
echo "plain text" >"$work/notes.txt"
run not-archive "$work/notes.txt"
[ "$(cat "$work/not-archive.rc")" = 2 ] && [ "$(wc -l <"$work/not-archive.err")" = 1 ] ||
  fail "not-archive: $(cat "$work/not-archive.rc") $(cat "$work/not-archive.err")"
(cd "$issue/texte" && zip -q "$work/no-issue.zip" ./*)
run no-issue "$work/no-issue.zip"
err_has no-issue "holds no issue (no pics/layout0.s13 in it)"

# A floppy image zipped, as archive sites keep many of them.
(cd "$work" && zip -q image.zip issue.img)
run image-zip "$work/image.zip"
same_as folder image-zip

# The toolkit: the same check and the same site from the archive and the image as from the
# folder (which lacks the two pictures, so each check finds them missing, the same way).
kit_check() {  # kit_check NAME ISSUE: the lines without the issue's own name
  "$kit" check "$2" 2>&1 | sed "s|$2/||" >"$work/check-$1.out"
}
kit_check folder "$issue"
grep -q "^pics/P000.bcl: missing" "$work/check-folder.out" || fail "kit check: $(cat "$work/check-folder.out")"
for form in zip img lzh; do
  kit_check "$form" "$work/issue.$form"
  diff -q "$work/check-folder.out" "$work/check-$form.out" >/dev/null ||
    fail "kit check of the $form: $(cat "$work/check-$form.out")"
done
"$kit" export "$issue" -o "$work/site-folder" >/dev/null 2>&1
"$kit" export "$work/issue.7z" -o "$work/site-7z" >/dev/null 2>&1
[ -f "$work/site-7z/index.html" ] || fail "kit export of the 7z wrote no site"
diff -r -x issue.json "$work/site-folder" "$work/site-7z" >/dev/null ||
  fail "the site from the 7z differs"
diff -q <(sed "s|$issue/||" "$work/site-folder/issue.json") \
  <(sed "s|$work/issue.7z/||" "$work/site-7z/issue.json") >/dev/null ||
  fail "the site's issue.json from the 7z differs"
"$kit" check "$work/total.zip" >"$work/check-total.out" 2>&1 && fail "kit check of a bomb passed"
grep -q "more than 64 MB together" "$work/check-total.out" || fail "kit check of the bomb: $(cat "$work/check-total.out")"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all forms gave the same screens"
