#!/usr/bin/env bash
# The window's processor time per drawn frame, GPU painter (OpenGL: Mesa's llvmpipe under
# Xvfb) against software painter, busiest club idle: the game's thread apart from the
# driver's threads, and with perf the game thread's samples split between game and driver.
set -euo pipefail
build=${1:-build/default}
seconds=${SECONDS_MEASURED:-20}

measure() {
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  python3 - "$scratch/busy.json" <<'PY'
import json, sys
state = {"Arealvl": {"int": 4}}
state.update({"DancerPoint%d" % point: {"int": 6} for point in range(20)})
json.dump(state, open(sys.argv[1], "w"))
PY
  for renderer in gpu software; do
    "$build/danceclub" prefs import "$scratch/busy.json" --prefs "$scratch/$renderer.sqlite3" >/dev/null
    printf 'wait 1\ntap\nwait %s\ndump %s\n' "$((seconds + 8))" "$scratch/$renderer.json" >"$scratch/idle.txt"
    "$build/danceclub" --renderer "$renderer" --prefs "$scratch/$renderer.sqlite3" --analytics none \
      --script "$scratch/idle.txt" 2>/dev/null &
    local pid=$!
    python3 - "$pid" "$seconds" "$renderer" "$scratch/$renderer.json" <<'PY'
import json, os, sys, time
pid, seconds, renderer, dump = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3], sys.argv[4]
tick = os.sysconf("SC_CLK_TCK")

def threads():
    """Processor seconds of the game's own thread and of all the others."""
    own = others = 0.0
    for tid in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{tid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        used = (int(fields[11]) + int(fields[12])) / tick
        if int(tid) == pid:
            own += used
        else:
            others += used
    return own, others

time.sleep(5)
start_own, start_others = threads()
start = time.monotonic()
time.sleep(seconds)
own, others = threads()
elapsed = time.monotonic() - start
while not os.path.exists(dump):
    time.sleep(0.2)
time.sleep(0.5)
state = json.load(open(dump))
frames = state["time"]["frame"]
drawn = state["renderer"]["framesPresented"]
fps = frames / state["time"]["real"]
drawn_fps = drawn / state["time"]["real"]
print(f"{renderer:8} game thread {1000 * (own - start_own) / (drawn_fps * elapsed):.2f} ms a drawn frame "
      f"({100 * (own - start_own) / elapsed:.1f}% of a core), other threads "
      f"{100 * (others - start_others) / elapsed:.1f}% of a core; {fps:.1f} frames a second, "
      f"{drawn_fps:.1f} drawn; {state['renderer']['drawCalls']} draw calls a frame; "
      f"painter {state['renderer']['painter']}")
PY
    wait "$pid"
  done
  if command -v perf >/dev/null; then
    printf 'wait 1\ntap\nwait %s\n' "$((seconds + 2))" >"$scratch/idle.txt"
    perf record -q -F 499 -o "$scratch/perf.data" -- "$build/danceclub" --renderer gpu \
      --prefs "$scratch/gpu.sqlite3" --analytics none --script "$scratch/idle.txt" >/dev/null 2>&1
    perf report -i "$scratch/perf.data" --sort pid,dso --stdio 2>/dev/null | python3 -c '
import re, sys
game = driver = 0.0
rows = [re.match(r"\s*([\d.]+)%\s+(\d+):(\S+)\s+(.+?)\s*$", line) for line in sys.stdin]
rows = [row for row in rows if row]
main = min(int(row.group(2)) for row in rows)
for row in rows:
    if int(row.group(2)) != main:
        continue
    share, dso = float(row.group(1)), row.group(4)
    if dso.startswith(("danceclub", "libc.", "libstdc++", "libm.", "libstb", "libgcc")):
        game += share
    else:
        driver += share
total = game + driver
print(f"gpu      the game thread'"'"'s samples: {100 * game / total:.0f}% the game'"'"'s own code, "
      f"{100 * driver / total:.0f}% the OpenGL driver, the kernel and the display")'
  fi
}

if [[ "${1:-}" == --inside ]]; then
  shift
  build=${1:-build/default}
  measure
else
  "$(dirname "$0")/on_display.sh" "$0" --inside "$build"
fi
