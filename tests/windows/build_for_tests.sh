#!/bin/bash
# The Windows build for the tests: cross-built into WINDOWS_BUILD (scripts/common.sh's
# zorbant_windows_build; up to date at once when ./test built it before), packed as a user
# downloads it, unpacked into DIST/unpacked, and a Wine prefix made in DIST/prefix.
# usage: build_for_tests.sh HOST_BUILD WINDOWS_BUILD DIST
# Exit 77 (skipped) with one line when MinGW-w64 or Wine is not installed.
set -u
host=$1 windows=$2 dist=$3
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null || ! command -v wine >/dev/null; then
  echo "SKIPPED: MinGW-w64 or Wine is not installed (apt-get install g++-mingw-w64-x86-64-posix" \
    "libz-mingw-w64-dev wine wine64): the Windows build is not tested"
  exit 77
fi
set -e
"$root/scripts/windows-build.sh" "$dist" --host-build "$host" --build-dir "$windows" >/dev/null
rm -rf "$dist/unpacked"
mkdir -p "$dist/unpacked"
unzip -q "$dist"/zorbant-*-windows-x64.zip -d "$dist/unpacked"
mv "$dist"/unpacked/zorbant-*-windows-x64 "$dist/unpacked/zorbant"
# One prefix for all the tests; its Pictures folder is DIST/home, not the user's.
mkdir -p "$dist/home"
if [ ! -f "$dist/prefix/system.reg" ]; then
  HOME="$dist/home" WINEPREFIX="$dist/prefix" WINEDEBUG=-all timeout 240 wineboot -i >/dev/null 2>&1
  HOME="$dist/home" WINEPREFIX="$dist/prefix" timeout 30 wineserver -w
fi
[ -x "$dist/unpacked/zorbant/zorbant.exe" ] || [ -f "$dist/unpacked/zorbant/zorbant.exe" ]
echo "ok: $(ls "$dist"/zorbant-*-windows-x64.zip)"
