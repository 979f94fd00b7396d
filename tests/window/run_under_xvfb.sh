#!/bin/bash
# Runs a command on a fresh Xvfb display (24-bit colour), never for long.
# usage: run_under_xvfb.sh FIRST_DISPLAY COMMAND...
# The free display is looked for from FIRST_DISPLAY on, so that tests started at the same
# moment do not race for the same number.
first=$1
shift
exec timeout -k 5 80 xvfb-run -a -n "$first" -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
