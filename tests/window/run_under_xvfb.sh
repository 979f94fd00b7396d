#!/bin/bash
# Runs a command on a fresh Xvfb display (a free one, 24-bit colour), never for long.
exec timeout -k 5 80 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
