#!/usr/bin/env bash
# Builds the game library and the Java launcher and runs the game the way the Android activity
# does: a JVM (with -Xcheck:jni) loads libmewlington.so and hands a thread to the native game
# loop. The options are the executable's, plus --java-log FILE; without any, a headless run of
# the shell tour.
#   scripts/run-java.sh [--headless --script FILE --trace FILE …]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMEW_BENCH=OFF >/dev/null
cmake --build "$build" --target java_launcher
[ $# -gt 0 ] || set -- --headless --script tests/scripts/shell_tour.txt
exec java -Xcheck:jni -Djava.library.path="$build" -cp "$build/launcher/classes" com.mewlington.app.GameLauncher "$@"
