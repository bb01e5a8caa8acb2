#!/usr/bin/env bash
# Runs a command on an Xvfb server of its own and returns its exit status. The server
# picks the first free display number itself (-displayfd), so runs side by side never
# race for one; -noreset keeps it from resetting when its last client leaves.
set -euo pipefail
scratch=$(mktemp -d)
mkfifo "$scratch/ready"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/ready" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$scratch"' EXIT
number=""
read -r number <"$scratch/ready" || true
if [[ -z "$number" ]]; then
  echo "on_display.sh: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
