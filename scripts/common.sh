# Shared by ./run and ./test: install what is missing, configure and build. Quiet when nothing is
# to do. Sourced, not run.
set -euo pipefail

ZORBANT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages for building and running the program, the toolkit and the demo issue (./run).
ZORBANT_RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libimagequant-dev nlohmann-json3-dev libzip-dev nettle-dev libgif-dev libwebp-dev
  libarchive-dev
)
# And what the tests, the browser version and the fuzzers need besides (./test).
ZORBANT_TEST_PACKAGES=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool openbox x11-utils
  chromium epubcheck
  emscripten
  zip jlha-utils p7zip-full xorriso mtools dosfstools python3
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine wine64
)
ZORBANT_PACKAGES=("${ZORBANT_RUN_PACKAGES[@]}" "${ZORBANT_TEST_PACKAGES[@]}")

zorbant_missing_packages() {
  local missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  echo "${missing[@]:-}"
}

zorbant_install_packages() {
  local missing
  missing="$(zorbant_missing_packages "$@")"
  [ -z "$missing" ] && return 0
  echo "zorbant: installing Debian packages: $missing" >&2
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "These Debian packages are missing and there is no sudo to install them: $missing" >&2
      exit 1
    fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
}

# zorbant_build PRESET: configure when needed, then build; prints only on errors (the logs stay
# in the build directory).
zorbant_build() {
  local preset="$1"
  local dir="$ZORBANT_ROOT/build/$preset"
  mkdir -p "$dir"
  if [ ! -f "$dir/build.ninja" ]; then
    (cd "$ZORBANT_ROOT" && cmake --preset "$preset") >"$dir/configure.log" 2>&1 || {
      cat "$dir/configure.log" >&2
      exit 1
    }
  fi
  if ! ninja -C "$dir" >"$dir/build.log" 2>&1; then
    grep -E "error|Error|FAILED" "$dir/build.log" | head -40 >&2
    echo "zorbant: the build failed; the whole log is $dir/build.log" >&2
    exit 1
  fi
}

# zorbant_windows_build HOST_BUILD WINDOWS_BUILD: the Windows program cross-built with MinGW-w64
# into WINDOWS_BUILD (configured when new), and the demo issue that goes beside it built in
# HOST_BUILD. Prints only on errors. scripts/windows-build.sh packs the result.
zorbant_windows_build() {
  local host="$1" windows="$2"
  local log
  log="$(mktemp)"
  if [ ! -f "$host/build.ninja" ]; then
    echo "zorbant: $host is not a configured build; build it first (./run or ./test)" >&2
    rm -f "$log"
    return 1
  elif ! ninja -C "$host" zorbant_demo_issue >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  mkdir -p "$windows"
  if [ ! -f "$windows/build.ninja" ]; then
    cmake -S "$ZORBANT_ROOT" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$ZORBANT_ROOT/cmake/mingw-w64.cmake" >"$log" 2>&1 || {
      cat "$log" >&2
      rm -f "$log"
      return 1
    }
  fi
  if ! ninja -C "$windows" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}
