#!/usr/bin/env bash
# Writes every music track and synthesized sound of the data folder as a WAV file for
# listening, each made as the game makes it, with a spectrogram (PNG) beside each when
# sox is installed.
#
#   bench/render_music.sh [BUILD] [OUT]     default build/default and BUILD/music
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}
out=${2:-$build/music}

cmake --build "$build" --target render_music -j "${JOBS:-3}" >/dev/null
mapfile -t names < <(grep -lE '"type": *"(MusicTrack|SynthSound)"' "$root"/data/assets/*.json |
  xargs -n1 basename | sed 's/\.json$//' | sort -V)
"$build/bench/render_music" "$root/data" "$out" "${names[@]}"

if command -v sox >/dev/null; then
  for name in "${names[@]}"; do
    sox "$out/$name.wav" -n remix 1,2 spectrogram -x 1200 -y 400 -z 90 -t "$name" \
      -o "$out/$name.png"
  done
  echo "spectrograms: $out/*.png"
fi
