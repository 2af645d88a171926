#!/bin/sh
# Builds the libFuzzer targets of the content loaders with clang (in build/fuzz) and runs each
# for a bounded time on a copy of the seed corpus in fuzz/seeds/. New inputs found by a run stay
# in the build tree's corpus; a crash, leak or timeout stops the script with a non-zero status
# and leaves the reproducer (crash-*, leak-*, timeout-*) in build/fuzz/findings/.
#   FUZZ_SECONDS   seconds per target (default 20)
#   FUZZ_BUILD_DIR build directory (default build/fuzz)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-20}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DMEW_FUZZ=ON -DMEW_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" skeleton_json_fuzz atlas_fuzz plist_fuzz

mkdir -p "$build/findings"
for target in skeleton_json atlas plist; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp "$root/fuzz/seeds/$target/"* "$corpus/"
  if [ "$target" = plist ] && [ -d "$root/../shared/testdata/particles" ]; then
    cp "$root/../shared/testdata/particles/"*.plist "$corpus/" 2>/dev/null || true
  fi
  echo "fuzz: $target for ${seconds}s"
  "$build/fuzz/${target}_fuzz" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$build/findings/${target}-" 2>"$build/findings/$target.log" ||
    { tail -40 "$build/findings/$target.log"; echo "fuzz: $target failed"; exit 1; }
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$build/findings/$target.log" | sed "s/^/fuzz: $target /"
done
echo "fuzz: all targets ran clean"
