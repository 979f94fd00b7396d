#!/usr/bin/env bash
# The browser test: builds the web version (scripts/web-build.sh) in a directory of its own below
# WORK, installs playwright-core from the npm registry as package-lock.json fixes it, and drives
# the page in the machine's Chromium.
#
#   run_browser_test.sh HOST_BUILD WORK
set -euo pipefail
host="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

chromium="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$chromium" ]; then
  echo "No chromium on PATH: install Debian's chromium (scripts/common.sh lists it)" >&2
  exit 1
fi

"$root/scripts/web-build.sh" "$work/site" --host-build "$host" --build-dir "$work/wasm"

# The test runs from its own folder beside node_modules, so that its imports find them.
node="$work/node"
mkdir -p "$node"
if ! cmp -s "$here/package-lock.json" "$node/package-lock.json" || [ ! -d "$node/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$node/"
  (cd "$node" && npm ci --no-audit --no-fund --loglevel=error)
fi
cp "$here/browser_test.mjs" "$here/page_driver.mjs" "$node/"

rm -rf "$work/shots"
node --test-reporter=tap "$node/browser_test.mjs" --site "$work/site" --issue "$host/issue" \
  --chromium "$chromium" --shots "$work/shots" --work "$work"
