#!/usr/bin/env bash
# Makes docs/screenshots/play.gif, the README's animated picture of play: the executable plays
# docs/demo.script headless, a screenshot every 0.1 s of simulated time, and ImageMagick and
# gifsicle (installed here when missing) turn the frames into a looping picture at half size.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
missing=()
for p in imagemagick gifsicle; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMEW_BENCH=OFF >/dev/null
cmake --build build/release --target mewlington
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release/mewlington --headless --renderer software --seed 1 --data-dir "$work/data" \
  --script docs/demo.script --record "$work/frames"
# Frames from 10.5 s on (frame 105), every frame shown for 0.1 s, looping for ever.
frames=$(ls "$work"/frames/frame_*.png | tail -n +106)
convert-im6.q16 -delay 10 -loop 0 $frames -resize 50% -layers Optimize "$work/play.gif"
gifsicle -O3 --lossy=40 --colors 128 "$work/play.gif" -o docs/screenshots/play.gif
echo "wrote docs/screenshots/play.gif ($(du -h docs/screenshots/play.gif | cut -f1))"
