#!/usr/bin/env bash
# A simulated day: the soak program plays HOURS of game time headless as fast as it can
# (the bot buys, merges, opens areas and buys dances; the game restarts every RESTART
# minutes), printing resident memory, the store's -wal size, open files and frame time for
# each simulated hour, then whether they stayed flat.
#   bench/soak.sh [BUILD] [HOURS] [RESTART] [FPS]     defaults: build/default 24 360 60
set -euo pipefail
build=${1:-build/default}
hours=${2:-24}
restart=${3:-360}
fps=${4:-60}
program="$build/tests/danceclub_soak"
[[ -x "$program" ]] || { echo "soak: no $program; build first (make build)" >&2; exit 2; }
started=$(date +%s)
"$program" "$hours" "$restart" "$fps"
echo "soak: $hours simulated hours in $(( $(date +%s) - started )) s of real time"
