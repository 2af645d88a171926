#!/usr/bin/env bash
# Sets up, checks the formatting, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Formatting is part of the checks: an unformatted file fails the run before the build.
bash scripts/check-format.sh
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMEW_SANITIZE=ON -DMEW_BENCH=OFF >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's software rasteriser draws on the test's own thread: the tests run side by side already,
# and LeakSanitizer's check at exit must not race rasteriser threads that are still alive.
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
