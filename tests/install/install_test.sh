#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop and a player get from it.
#   install_test.sh BUILD_DIR SOURCE_DIR PREFIX
set -euo pipefail
build=$1 source=$2 prefix=$3
fail() { echo "install test: $*" >&2; exit 1; }
# The games started here skip LeakSanitizer's check at exit, which can crash inside the
# sanitizer runtime on the dynamic thread-local storage of the libraries the game loads.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# What the install must hold.
for f in bin/mewlington share/applications/com.mewlington.Mewlington.desktop \
         share/metainfo/com.mewlington.Mewlington.metainfo.xml \
         share/icons/hicolor/256x256/apps/com.mewlington.Mewlington.png \
         share/mewlington/assets/Kitty.json share/mewlington/assets/MilkyNice-Clean.ttf \
         share/mewlington/assets/MilkyNice-Clean-LICENSE.txt share/mewlington/assets/MainBgSound.mp3; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done
[ ! -e "$prefix/share/mewlington/assets/contact_sheet.png" ] || fail "the contact sheet is not one of the game's files"

desktop-file-validate "$prefix/share/applications/com.mewlington.Mewlington.desktop" || fail "desktop entry invalid"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.mewlington.Mewlington.metainfo.xml" ||
  fail "metainfo invalid"

# The installed game finds its assets beside its bin/ and plays the shell tour headless; the
# tour's last step is the exit popup's Yes, which quits the game.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -e "s#^shot #shot $work/#" -e "s#^dump #dump $work/#" "$source/tests/scripts/shell_tour.txt" >"$work/tour.txt"

(cd "$work" && "$prefix/bin/mewlington" --headless --renderer software --seed 1 --data-dir "$work/data" \
   --script "$work/tour.txt" --trace "$work/trace.txt") ||
  fail "the installed game did not finish the tour"
grep -q "scene replace MainScreen" "$work/trace.txt" || fail "the tour never reached the main screen"
grep -q " quit" "$work/trace.txt" || fail "the tour did not end with the exit popup's Yes"
! grep -q "log .*missing\|log .*cannot" "$work/trace.txt" || { grep "log .*missing\|log .*cannot" "$work/trace.txt" | head; fail "assets missing in the install"; }
echo "install test: passed"
