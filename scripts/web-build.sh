#!/usr/bin/env bash
# Builds the magazine for the browser: a directory that any static web server can serve
# (index.html, words.js, page.js, style.css, zorbant.js and zorbant.wasm, and the demo issue in
# zorbant-issue.data with its loader zorbant-issue.js).
#
#   scripts/web-build.sh OUTDIR [--host-build DIR] [--build-dir DIR]
#
# The demo issue is made by host tools, so a host build comes first: DIR, or
# build/dev as ./run makes it. The WebAssembly objects go to --build-dir (default build/web).
source "$(dirname "$0")/common.sh"

usage() {
  echo "usage: scripts/web-build.sh OUTDIR [--host-build DIR] [--build-dir DIR]" >&2
  exit 2
}

out="" host="" wasm=""
while [ $# -gt 0 ]; do
  case "$1" in
    --host-build) [ $# -ge 2 ] || usage; host="$2"; shift 2 ;;
    --build-dir) [ $# -ge 2 ] || usage; wasm="$2"; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "web-build.sh: unknown option $1" >&2; usage ;;
    *) [ -z "$out" ] || usage; out="$1"; shift ;;
  esac
done
[ -n "$out" ] || usage
host="${host:-$ZORBANT_ROOT/build/dev}"
wasm="${wasm:-$ZORBANT_ROOT/build/web}"

zorbant_install_packages "${ZORBANT_RUN_PACKAGES[@]}" emscripten
# Debian's emscripten finds its node modules here; it needs nothing from the network.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The host tools: the demo issue.
if [ ! -f "$host/build.ninja" ]; then
  if [ "$host" != "$ZORBANT_ROOT/build/dev" ]; then
    echo "web-build.sh: $host is not a configured build; build it first, or leave out --host-build" >&2
    exit 1
  fi
  zorbant_build dev
else
  log="$(mktemp)"
  if ! ninja -C "$host" zorbant_demo_issue >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
fi

# The WebAssembly build.
mkdir -p "$wasm"
if [ ! -f "$wasm/build.ninja" ]; then
  emcmake cmake -S "$ZORBANT_ROOT" -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZORBANT_HOST_BUILD="$(cd "$host" && pwd)" >"$wasm.configure.log" 2>&1 || {
    cat "$wasm.configure.log" >&2
    exit 1
  }
fi
log="$(mktemp)"
if ! ninja -C "$wasm" >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"

mkdir -p "$out"
cp "$ZORBANT_ROOT/web/index.html" "$ZORBANT_ROOT/web/words.js" "$ZORBANT_ROOT/web/page.js" \
  "$ZORBANT_ROOT/web/style.css" \
  "$wasm/web/zorbant.js" "$wasm/web/zorbant.wasm" "$wasm/web/zorbant-issue.js" \
  "$wasm/web/zorbant-issue.data" \
  "$out/"
