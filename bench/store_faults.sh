#!/usr/bin/env bash
# The store's long fault runs: 500 power cuts at random moments of real play, and an I/O
# error at every file call of a longer stretch of play. Each prints its figures.
#   bench/store_faults.sh [build folder] [cuts] [frames of play for the I/O errors]
set -euo pipefail
build=${1:-build/default}
cuts=${2:-500}
frames=${3:-600}
tests="$build/tests/test_e2e"
[[ -x "$tests" ]] || { echo "no $tests: build first (make build)"; exit 2; }
echo "== $cuts power cuts"
DANCECLUB_POWER_CUTS=$cuts "$tests" --gtest_filter='PowerCutTest.*' | grep -E 'power cuts|OK|FAILED|Failure'
echo "== I/O errors at every call of $frames frames of play"
DANCECLUB_IO_ERROR_FRAMES=$frames "$tests" --gtest_filter='IoErrorLoopTest.*' | grep -E 'frames of play|OK|FAILED|Failure'
