#!/bin/bash
# Runs a command on a fresh Xvfb display (24-bit colour), for at most SECONDS.
# usage: run_under_xvfb.sh FIRST_DISPLAY SECONDS COMMAND...
# The free display is looked for from FIRST_DISPLAY on, so that tests started at the same
# moment do not race for the same number. SECONDS stays below the test's own time limit, so
# that the display and what runs on it are gone before the test is stopped.
first=$1 seconds=$2
shift 2
exec timeout -k 5 "$seconds" xvfb-run -a -n "$first" -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
