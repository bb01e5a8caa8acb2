#!/usr/bin/env bash
# The first change to each of the ten dances, played as a player would (every dance
# bought in turn from the dances page, 1.5 s apart), headless with --realtime or in a
# window under Xvfb: the longest frame of the changes against their median frame
# (goal: at most 2x), and the game's resident memory once every dance has played.
#   bench/dance_changes.sh [BUILD] [headless|window]
set -euo pipefail
build=${1:-build/default}
where=${2:-headless}
here=$(cd "$(dirname "$0")" && pwd)
game="$build/danceclub"
# On a memory file system: the store's writes to a disk would weigh on the frames they end.
scratch=$(mktemp -d -p /dev/shm)
trap 'rm -rf "$scratch"' EXIT

store="$scratch/prefs.sqlite3"
echo '{"Currency0": {"float": 1e12}}' >"$scratch/money.json"
"$game" prefs import "$scratch/money.json" --prefs "$store" >/dev/null

{
  echo "wait 3"
  # The first tap starts the club, its music and the tap boost.
  echo "tap"
  echo "wait 1"
  echo "click DancesTab"
  echo "wait 1"
  echo "dump $scratch/before.json"
  for dance in 2 3 4 5 6 7 8 9 10; do
    echo "click DanceButton$dance"
    echo "wait 1.5"
  done
  echo "dump $scratch/after.json"
  echo "wait 3"
  echo "quit"
} >"$scratch/changes.script"

run=("$game" --prefs "$store" --analytics none --script "$scratch/changes.script" --strict
     --frame-times "$scratch/frames.txt")
if [[ "$where" == window ]]; then
  export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
  launch=("$here/on_display.sh" "${run[@]}")
else
  launch=("${run[@]}" --headless --realtime)
fi
"${launch[@]}" 2>"$scratch/log.txt" &
runner=$!

# Once every dance has played: the game's own memory, read while it goes on.
until [[ -s "$scratch/after.json" ]] || ! kill -0 "$runner" 2>/dev/null; do
  sleep 0.1
done
sleep 1
pid=$(pgrep -n -f -- "--frame-times $scratch/frames.txt" || true)
rss=""
if [[ -n "$pid" ]]; then
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
fi
wait "$runner"

python3 - "$scratch/before.json" <<'PY'
import json, sys
dump = json.load(open(sys.argv[1]))
if not (dump["level"]["started"] and dump["music"]["playing"]):
    sys.exit(f"dance_changes: the club did not start with its music: {dump['level']}, {dump['music']}")
PY
first=$(python3 -c "import json; print(json.load(open('$scratch/before.json'))['time']['frame'])")
last=$(python3 -c "import json; print(json.load(open('$scratch/after.json'))['time']['frame'])")
python3 - "$scratch/frames.txt" "$first" "$last" "$where" <<'PY'
import statistics, sys
path, first, last, where = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
times = [float(line) for line in open(path)][first:last]
median = statistics.median(times)
longest = max(times)
# Each press comes 90 frames after the last: where in that cycle the longest frames fall tells
# a press's own work from a stall after it.
top = sorted(range(len(times)), key=lambda i: -times[i])[:5]
print(f"== dance changes ({where}): {len(times)} frames, median {median:.3f} ms, "
      f"longest {longest:.3f} ms = {longest / median:.2f} x the median (goal at most 2)")
print("   longest five (ms @ frame since its press): " +
      ", ".join(f"{times[i]:.2f} @ {i % 90}" for i in top))
PY
if [[ -n "$rss" ]]; then
  echo "== memory after every dance: resident $((rss / 1024)) MB (peak $((hwm / 1024)) MB), goal at most 45 MB"
fi
