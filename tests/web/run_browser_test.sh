#!/usr/bin/env bash
# The browser test: drives the browser version (built by ./test with scripts/web-build.sh) in the
# machine's Chromium, with playwright-core from the node modules ./test installed (npm ci).
#
#   run_browser_test.sh SITE NODE_DIR ISSUE WORK ZORBANT
# (ZORBANT, the desktop program, replays what the page recorded.)
set -euo pipefail
site="$1"
node="$2"
issue="$3"
work="$4"
zorbant="$5"
here="$(cd "$(dirname "$0")" && pwd)"

chromium="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$chromium" ]; then
  echo "No chromium on PATH: install Debian's chromium (./test installs it)" >&2
  exit 1
fi
for needed in "$site/zorbant.wasm" "$node/node_modules/playwright-core"; do
  if [ ! -e "$needed" ]; then
    echo "$needed is missing: run ./test, which builds the site and installs the node modules" >&2
    exit 1
  fi
done

# The test runs from the folder beside node_modules, so that its imports find them.
cp "$here/browser_test.mjs" "$here/page_driver.mjs" "$node/"
rm -rf "$work/shots"
mkdir -p "$work"
node --test-reporter=tap "$node/browser_test.mjs" --site "$site" --issue "$issue" \
  --chromium "$chromium" --shots "$work/shots" --work "$work" --zorbant "$zorbant"
