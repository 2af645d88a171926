#!/usr/bin/env bash
# Plays scripts through the executable and through the Java launcher and compares the runs.
#   launcher_test.sh JAVA BUILD_DIR CLASSES SOURCE_DIR WORK_DIR [SANITIZER_RUNTIME]
set -euo pipefail
java=$1 build=$2 classes=$3 source=$4 work=$5 preload=${6:-}
fail() { echo "launcher test: $*" >&2; exit 1; }
# The games started here skip LeakSanitizer's check at exit, which can crash inside the
# sanitizer runtime on the dynamic thread-local storage of the libraries the game loads.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
rm -rf "$work"
mkdir -p "$work"

jvm() {
  if [ -n "$preload" ]; then
    # The JVM handles SIGSEGV itself and keeps its memory to the end: the sanitizer leaves both.
    LD_PRELOAD="$preload" ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1 \
      "$java" -Xcheck:jni -Djava.library.path="$build" -cp "$classes" com.mewlington.app.GameLauncher "$@"
  else
    "$java" -Xcheck:jni -Djava.library.path="$build" -cp "$classes" com.mewlington.app.GameLauncher "$@"
  fi
}
# What both runs must agree on: scenes, sounds, music, volumes and store writes.
story() { grep -E '^[0-9.]+ (scene|sound|music|volume|store) ' "$1" || true; }
calls() { sed -n 's/^[0-9.]* host //p' "$1"; }

for name in shell_tour level2; do
  dir="$work/$name"
  mkdir -p "$dir/exe" "$dir/jvm"
  for side in exe jvm; do
    sed -e "s#^shot #shot $dir/$side/#" -e "s#^dump #dump $dir/$side/#" "$source/tests/scripts/$name.txt" \
      >"$dir/$side/script.txt"
  done
  args=(--headless --seed 1)
  "$build/mewlington" "${args[@]}" --data-dir "$dir/exe/data" --script "$dir/exe/script.txt" \
    --trace "$dir/exe/trace.txt" 2>"$dir/exe/stderr.txt" || { tail "$dir/exe/stderr.txt"; fail "$name: executable failed"; }
  jvm "${args[@]}" --data-dir "$dir/jvm/data" --script "$dir/jvm/script.txt" --trace "$dir/jvm/trace.txt" \
    --java-log "$dir/jvm/java.txt" 2>"$dir/jvm/stderr.txt" || { tail -30 "$dir/jvm/stderr.txt"; fail "$name: launcher failed"; }
  grep -q "WARNING in native method\|FATAL ERROR in native method" "$dir/jvm/stderr.txt" &&
    { grep -A5 "in native method" "$dir/jvm/stderr.txt" | head -30; fail "$name: -Xcheck:jni complained"; }
  [ -n "$(story "$dir/exe/trace.txt")" ] || fail "$name: empty trace"
  diff <(story "$dir/exe/trace.txt") <(story "$dir/jvm/trace.txt") >"$dir/story.diff" ||
    { head -20 "$dir/story.diff"; fail "$name: the runs differ"; }
  diff <(calls "$dir/exe/trace.txt") <(calls "$dir/jvm/trace.txt") >"$dir/calls.diff" ||
    { head -20 "$dir/calls.diff"; fail "$name: the host calls differ"; }
  # Every call the game made arrived at a Java method of that name and signature, in order.
  diff <(calls "$dir/jvm/trace.txt") "$dir/jvm/java.txt" >"$dir/java.diff" ||
    { head -20 "$dir/java.diff"; fail "$name: calls missing on the Java side"; }
  echo "launcher test: $name: $(story "$dir/jvm/trace.txt" | wc -l) events and $(wc -l <"$dir/jvm/java.txt") host calls agree"
done

# A rewarded ad earned on a Java thread, twice, with no scene listening: delivered, nothing
# changes, nothing crashes.
dir="$work/reward"
mkdir -p "$dir"
printf 'wait 10\nhost reward earned\nwait 0.5\nhost reward earned\nwait 0.5\nhost reward failed\nwait 0.5\nquit\n' >"$dir/script.txt"
jvm --headless --seed 1 --data-dir "$dir/data" --script "$dir/script.txt" --trace "$dir/trace.txt" \
  --java-log "$dir/java.txt" 2>"$dir/stderr.txt" || { tail -30 "$dir/stderr.txt"; fail "reward: launcher failed"; }
[ "$(grep -c '^reward delivered earned' "$dir/java.txt")" = 2 ] || fail "reward: earned not delivered twice"
grep -q '^reward delivered failed' "$dir/java.txt" || fail "reward: failed not delivered"
echo "launcher test: passed"
