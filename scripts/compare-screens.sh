#!/usr/bin/env bash
# Plays every script in tests/scripts with two builds of the game, headless, each from fresh
# stored settings, and compares their screenshots pixel by pixel (bench/screen_diff: same size,
# and no more than a small share of pixels beyond a small difference). Use it to show that a
# change draws what was drawn before. Images stored at the resolution the view needs are filtered
# down, so their edges land a little differently: by default a pixel counts as different beyond a
# quarter of the range (64) in any channel, and an image as different when more than 0.5 % of
# its pixels are, or its mean difference is above 2 (set TOLERANCE, ALLOWED_PERCENT, ALLOWED_MEAN
# for a stricter look).
#
# usage: scripts/compare-screens.sh BEFORE_EXE AFTER_EXE SCREEN_DIFF_EXE [OUT_DIR]
set -euo pipefail
before=$(realpath "$1")
after=$(realpath "$2")
diff_tool=$(realpath "$3")
out=${4:-$(mktemp -d)}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
for script in "$root"/tests/scripts/*.txt; do
  name=$(basename "$script" .txt)
  for side in before after; do
    exe=$before
    [ "$side" = after ] && exe=$after
    dir="$out/$side/$name"
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && mkdir -p data && XDG_DATA_HOME="$dir/data" SDL_AUDIODRIVER=dummy "$exe" --headless --seed 1 --script "$script" >log.txt 2>&1) ||
      echo "$name ($side): the game exited with $?" >&2
  done
done
"$diff_tool" "$out/before" "$out/after" "${TOLERANCE:-64}" "${ALLOWED_PERCENT:-0.5}" "${ALLOWED_MEAN:-2}" |
  tee "$out/report.csv"
