#!/usr/bin/env bash
# Builds ZORBANT for 64-bit Windows with MinGW-w64 and packs what a Windows user downloads:
#
#   OUTDIR/zorbant-VERSION-windows-x64.zip, holding the folder zorbant-VERSION-windows-x64/ with
#   zorbant.exe (statically linked: no DLLs), issue\ (the demo issue with its table of contents,
#   catalog.txt) and README.txt (German and English)
#
#   scripts/windows-build.sh OUTDIR [--host-build DIR] [--build-dir DIR]
#
# The demo issue is made by host tools, so a host build comes first: DIR, or build/ as ./run
# makes it. The Windows objects go to --build-dir (default build-windows/).
source "$(dirname "$0")/common.sh"

usage() {
  echo "usage: scripts/windows-build.sh OUTDIR [--host-build DIR] [--build-dir DIR]" >&2
  exit 2
}

out="" host="" windows=""
while [ $# -gt 0 ]; do
  case "$1" in
    --host-build) [ $# -ge 2 ] || usage; host="$2"; shift 2 ;;
    --build-dir) [ $# -ge 2 ] || usage; windows="$2"; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "windows-build.sh: unknown option $1" >&2; usage ;;
    *) [ -z "$out" ] || usage; out="$1"; shift ;;
  esac
done
[ -n "$out" ] || usage
host="${host:-$ZORBANT_ROOT/build}"
windows="${windows:-$ZORBANT_ROOT/build-windows}"

# The host build, the cross compiler and its zlib, and the zip.
zorbant_install_packages "${ZORBANT_RUN_PACKAGES[@]}" g++-mingw-w64-x86-64-posix libz-mingw-w64-dev zip
zorbant_windows_build "$host" "$windows" || exit 1

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")"
name="zorbant-$version-windows-x64"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name"
cp "$windows/src/app/zorbant.exe" "$stage/$name/"
cp -r "$host/issue" "$stage/$name/issue"
# Notepad reads UTF-8 by its mark and wants CR LF at each line's end.
{ printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$ZORBANT_ROOT/docs/windows/README.txt"; } >"$stage/$name/README.txt"
rm -f "$out/$name.zip"
(cd "$stage" && TZ=UTC zip -qrX "$out/$name.zip" "$name")
echo "$out/$name.zip"
