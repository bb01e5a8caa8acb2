#!/usr/bin/env bash
# Runs the libFuzzer targets of a build folder, each over its corpus in fuzz/corpus/<name>/
# and then for SECONDS more, JOBS at a time; the committed corpus is only read. Prints each
# target's executions and fails when any target found a fault (its input is kept under
# BUILD/fuzz-artifacts/).
#   fuzz/run.sh BUILD SECONDS [TARGET...]     e.g. fuzz/run.sh build/fuzz 600 script
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}
seconds=${2:?usage: fuzz/run.sh BUILD SECONDS [TARGET...]}
shift 2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(data_loader level_list prefs_import script command_line browser_records)
fi
jobs=${JOBS:-2}
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_one() {
  local name=$1
  local found="$scratch/$name"
  mkdir -p "$found"
  # New inputs go to a scratch folder first on the list, so the committed corpus stays small.
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
      "$found" "$source_dir/fuzz/corpus/$name" > "$scratch/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$name.log" |
      grep -o '[0-9]*$') executions in ${seconds} s, no fault"
  else
    echo "fuzz $name: FAULT (input and log under $artifacts)"
    cp "$scratch/$name.log" "$artifacts/$name.log"
    tail -40 "$scratch/$name.log"
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [[ $running -ge $jobs ]]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [[ $running -gt 0 ]]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
