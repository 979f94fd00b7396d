# Shared by ./run and ./test: install what is missing, configure and build. Quiet when nothing is
# to do. Sourced, not run.
set -euo pipefail

ZORBANT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the build and the tests need.
ZORBANT_PACKAGES=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev
  libsdl2-dev libpng-dev zlib1g-dev libimagequant-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool
  chromium epubcheck
  emscripten
)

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
  echo "Installing Debian packages: $missing" >&2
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

# zorbant_build DIR [cmake options...]: configure when needed, then build; prints only on errors.
zorbant_build() {
  local dir="$1"
  shift
  mkdir -p "$dir"
  # Configure when the directory is new or was configured with other options (./run and ./test
  # share build/, and only ./test turns warnings into errors).
  local wanted="$*"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/zorbant-options" 2>/dev/null)" != "$wanted" ]; then
    cmake -S "$ZORBANT_ROOT" -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1 || {
      cat "$dir/configure.log" >&2
      exit 1
    }
    printf '%s' "$wanted" >"$dir/zorbant-options"
  fi
  local log
  log="$(mktemp)"
  if ! ninja -C "$dir" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
}
