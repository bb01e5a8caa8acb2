#!/usr/bin/env bash
# Runs every benchmark program of a build folder, one after another.
set -euo pipefail
build=${1:-build/default}
for program in "$build"/bench/bench_*; do
  [[ -x "$program" ]] || continue
  # The bare window programs need a display; bench/window_bench.sh runs them.
  [[ "$(basename "$program")" == bench_sdl_* ]] && continue
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2
done
