#!/bin/sh
# A test program started by hand, with no data folder named, saves below a
# fresh temporary folder that it removes after passing, and never into the
# player's own folder (~/.local/share/horsegame): the shipped scenes
# loaded here save horsegame.sav as they end.
game="$1"
tests="$(dirname "$game")/test_horse"
[ -x "$tests" ] || { echo "SKIP: $tests is not built"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/home" "$dir/tmp"
out=$(env -u HORSEGAME_DATA_DIR -u XDG_DATA_HOME HOME="$dir/home" TMPDIR="$dir/tmp" \
    SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
    "$tests" '--gtest_filter=ShippedRoster.*' 2>&1) || { printf '%s\n' "$out"; echo "FAIL: the tests"; exit 1; }
printf '%s' "$out" | grep -q "PASSED" || { printf '%s\n' "$out"; echo "FAIL: no test ran"; exit 1; }
[ -z "$(ls -A "$dir/home")" ] || { find "$dir/home"; echo "FAIL: the tests wrote into the home folder"; exit 1; }
[ -z "$(ls -A "$dir/tmp")" ] || { find "$dir/tmp"; echo "FAIL: the temporary data folder was left behind"; exit 1; }
echo "test_data_folder: the tests kept out of the player's folder"
