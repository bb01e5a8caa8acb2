#!/usr/bin/env bash
# The bare SDL window programs (and the game's start-up to its first frame, for
# comparison) under Xvfb with the software renderer, several runs each, as medians.
set -euo pipefail
build=${1:-build/default}
runs=${RUNS:-7}
frames=${FRAMES:-2000}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Wall time of one run of a command, in milliseconds.
wall_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

measure() {
  export SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  local loop startup game
  loop=$(for _ in $(seq "$runs"); do
    "$build/bench/bench_sdl_bare_loop" "$frames" | sed -E 's/.*: ([0-9.]+) us.*/\1/'
  done | median)
  startup=$(for _ in $(seq "$runs"); do wall_ms "$build/bench/bench_sdl_bare_startup"; done | median)
  game=$(for _ in $(seq "$runs"); do
    wall_ms "$build/danceclub" --frames 1 --prefs :memory: --analytics none
  done | median)
  echo "bench_sdl_bare_loop:      ${loop} us per iteration (median of $runs runs of $frames frames)"
  echo "bench_sdl_bare_startup:   ${startup} ms wall time (median of $runs runs)"
  echo "danceclub --frames 1:     ${game} ms wall time (median of $runs runs)"
}

if [[ "${1:-}" == --inside ]]; then
  shift
  build=${1:-build/default}
  measure
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$build"
fi
