#!/usr/bin/env bash
# Runs a command with an X display for the web views' engine: the display in DISPLAY when one is
# set, else a virtual one (Xvfb, through xvfb-run on a free display number, with its own
# authority file) that lives as long as the command. Without Xvfb the command runs as it is, and
# the web views report that their engine cannot start.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "with-display: no DISPLAY and no xvfb-run (package xvfb): web views will not start" >&2
  exec "$@"
fi
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" "$@"
