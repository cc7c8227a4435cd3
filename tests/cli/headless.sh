#!/bin/sh
# `horsegame --headless`: the frames or seconds end the run, --screenshot
# writes the last frame as a PNG of the window's size, and a screenshot that
# cannot be written fails the run with a message naming the file.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { "$game" --data-dir "$dir/data" --headless "$@"; }

run --frames 3 --screenshot "$dir/shot.png" || fail "headless run with a screenshot"
# PNG signature, then the IHDR width and height (1280 x 720).
[ "$(od -An -tx1 -N8 "$dir/shot.png" | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "not a PNG"
[ "$(od -An -tx1 -j16 -N8 "$dir/shot.png" | tr -d ' ')" = "00000500000002d0" ] || fail "not 1280 x 720"

run --seconds 0.5 --fps 30 >/dev/null || fail "--seconds ends the run"

err=$(run --frames 1 --screenshot "$dir/missing/shot.png" 2>&1 >/dev/null)
[ $? -eq 1 ] || fail "unwritable screenshot should exit 1"
printf '%s' "$err" | grep -qF "$dir/missing/shot.png" || fail "message should name the file: $err"
[ ! -e "$dir/missing/shot.png" ] || fail "no file for a failed screenshot"

[ $failures -eq 0 ] && echo "all headless run checks passed"
exit $failures
