#!/usr/bin/env bash
# The game in a window against bare SDL programs, under Xvfb, in one run: a frame
# of the club a new player sees against the bare poll-clear-present loop (both
# renderers), start-up to the first drawn frame against a program that only opens
# the window and presents once (medians of several runs), and the peak memory of a
# windowed run of the busiest club.
set -euo pipefail
build=${1:-build/default}
runs=${RUNS:-15}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Milliseconds from launching a command to its "first frame shown" line on stderr; the
# exit after it is not counted.
first_frame_ms() {
  local start
  start=$(date +%s%N)
  "$@" 2>&1 >/dev/null | while read -r line; do
    if [[ "$line" == *"first frame shown"* ]]; then
      echo $((($(date +%s%N) - start) / 1000000))
    fi
  done
}

measure() {
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT

  for driver in opengl software; do
    echo "== frames, SDL_RENDER_DRIVER=$driver"
    SDL_RENDER_DRIVER=$driver "$build/bench/bench_window" --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true 2>/dev/null | grep -E "_median"
  done

  export SDL_RENDER_DRIVER=software
  # Taken in turns, so that a slow spell of the machine weighs on both alike.
  : >"$scratch/bare.ms"
  : >"$scratch/game.ms"
  for _ in $(seq "$runs"); do
    first_frame_ms "$build/bench/bench_sdl_bare_startup" >>"$scratch/bare.ms"
    first_frame_ms "$build/danceclub" --frames 1 --prefs :memory: --analytics none \
      >>"$scratch/game.ms"
  done
  local startup game
  startup=$(median <"$scratch/bare.ms")
  game=$(median <"$scratch/game.ms")
  echo "== start-up to the first drawn frame (median of $runs runs)"
  echo "bench_sdl_bare_startup:   ${startup} ms"
  echo "danceclub --frames 1:     ${game} ms"

  # The fifth area full of top-level dancers, the boost held by taps, ten seconds.
  python3 - "$scratch/busy.json" <<'PY'
import json, sys
state = {"Arealvl": {"int": 4}}
state.update({"DancerPoint%d" % point: {"int": 6} for point in range(20)})
json.dump(state, open(sys.argv[1], "w"))
PY
  "$build/danceclub" prefs import "$scratch/busy.json" --prefs "$scratch/busy.sqlite3" >/dev/null
  { echo "tap"; for _ in $(seq 40); do echo "tap"; echo "wait 0.25"; done; } >"$scratch/taps.txt"
  local peak user system
  read -r peak user system < <(/usr/bin/time -f "%M %U %S" "$build/danceclub" \
    --prefs "$scratch/busy.sqlite3" --analytics none --script "$scratch/taps.txt" 2>&1 >/dev/null |
    tail -1)
  echo "== windowed busiest club, 10 s paced at 60 Hz"
  echo "peak memory: $((peak / 1024)) MB; processor: ${user} s user + ${system} s system"
}

if [[ "${1:-}" == --inside ]]; then
  shift
  build=${1:-build/default}
  measure
else
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" --inside "$build"
fi
