#!/usr/bin/env bash
# Plays every script of tests/scripts (each level and the shell tour, with the seeds that the
# table of tests/scripts/Level_Scripts_test.cpp plays them with) through the executable, headless, recording the largest scale each image is drawn at, and
# writes the largest of all runs to assets/texture_scales.txt. The game stores every image no
# finer than that scale needs on its view. Run it after a change that draws an image larger
# than before (the scene textures test says when) and commit the file.
#   usage: scripts/update-texture-scales.sh [BUILD_DIR]   (default build/release, else build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-}
if [ -z "$build" ]; then
  for candidate in build/release build/test; do
    if [ -x "$candidate/mewlington" ]; then
      build=$candidate
      break
    fi
  done
fi
exe="$root/${build:-build/release}/mewlington"
[ -x "$exe" ] || { echo "no executable at $exe: build it first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for script in tests/scripts/*.txt; do
  name=$(basename "$script" .txt)
  seeds="1"
  [ "$name" = level8 ] && seeds="1 2 3"  # the hiding places differ by seed
  for seed in $seeds; do
    run="$work/$name-$seed"
    mkdir -p "$run/data"
    # Screenshots and dumps that the script takes land in its own scratch folder.
    (cd "$run" && "$exe" --headless --seed "$seed" --data-dir "$run/data" --script "$root/$script" \
      --texture-scales "$run/scales.txt" >"$run/log.txt" 2>&1) ||
      { echo "$name (seed $seed) failed; its log:" >&2; tail -20 "$run/log.txt" >&2; exit 1; }
  done
  echo "played $name"
done

out=assets/texture_scales.txt
{
  echo "# The largest scale each image is drawn at: design points per texel of its content, per"
  echo "# scene (a [scene] line starts the scene's lines; lines before any hold for every scene)."
  echo "# Written by scripts/update-texture-scales.sh; images not listed are stored whole."
  # The largest of all runs per scene and image, then the lines grouped under their scenes.
  awk 'FNR == 1 { scene = "" }
    /^\[/ { scene = $0; next }
    { s = $NF; $NF = ""; sub(/ $/, ""); k = scene "\t" $0; if (!(k in m) || s + 0 > m[k] + 0) m[k] = s }
    END { for (k in m) printf "%s\t%s\n", k, m[k] }' "$work"/*/scales.txt | LC_ALL=C sort |
    awk -F '\t' '{ if ($1 != scene) { print $1; scene = $1 } print $2 " " $3 }'
} >"$out.new"
mv "$out.new" "$out"
echo "wrote $out ($(grep -v '^#' "$out" | grep -vc '^\[') lines)"
# What each run's images take decoded and as stored by the new table.
if command -v python3 >/dev/null; then
  python3 bench/texture_scales_summary.py "$(dirname "$exe")/assets" "$out" "$work"/*-1/scales.txt
fi
