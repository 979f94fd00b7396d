#!/usr/bin/env bash
# The soak: the magazine on the demo issue for HOURS of virtual time, driven by a seeded random
# user across every screen, with the checks at every return to the main menu (free heap as it
# was, no file open, no file error, the menu shows in the state dump and turns a page on a key)
# and at the end (Esc, exit code 0, the exit text with the whole heap free). Prints the figures.
#
#   scripts/soak.sh HOURS [SEED]
source "$(dirname "$0")/common.sh"

if [ $# -lt 1 ]; then
  echo "usage: scripts/soak.sh HOURS [SEED]" >&2
  exit 2
fi
zorbant_install_packages "${ZORBANT_PACKAGES[@]}"
zorbant_build ci
exec "$ZORBANT_ROOT/build/ci/tests/robust/zorbant_soak" "$1" "${2:-1}"
