#!/bin/sh
# `--size`, `--quality`, `--dynamic-resolution` and `--gles`: the picture takes
# the asked size, every level, resolution and the OpenGL ES context draw a
# frame, and a bad value stops the run with exit code 2 and a message naming
# the option and the value.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { "$game" --data-dir "$dir/data" --headless --frames 2 "$@"; }
# IHDR width and height of a PNG, as hex.
dims() { od -An -tx1 -j16 -N8 "$1" | tr -d ' \n'; }

run --size 1600x720 --screenshot "$dir/wide.png" || fail "--size 1600x720"
[ "$(dims "$dir/wide.png")" = "00000640000002d0" ] || fail "not 1600 x 720: $(dims "$dir/wide.png")"

for level in 0 1 2 Low High; do
    run --size 320x180 --quality "$level" --screenshot "$dir/q$level.png" || fail "--quality $level"
done
# The level is what is drawn, whatever the stored settings say.
cmp -s "$dir/q0.png" "$dir/qLow.png" || fail "--quality 0 and Low should draw the same"
cmp -s "$dir/q0.png" "$dir/q2.png" && fail "--quality 0 and 2 should draw differently"
for scale in auto 0.5 70% 1; do
    run --size 320x180 --dynamic-resolution "$scale" --screenshot "$dir/r.png" ||
        fail "--dynamic-resolution $scale"
    [ "$(dims "$dir/r.png")" = "00000140000000b4" ] || fail "resolution $scale shot not 320 x 180"
done
run --size 320x180 --gles --screenshot "$dir/gles.png" || fail "--gles"
[ "$(dims "$dir/gles.png")" = "00000140000000b4" ] || fail "gles shot not 320 x 180"

# option, bad value, text the message must contain
while IFS='|' read -r option value expect; do
    err=$(run "$option" "$value" 2>&1 >/dev/null)
    code=$?
    [ $code -eq 2 ] || fail "$option '$value' should exit 2, not $code"
    printf '%s' "$err" | grep -qF -- "$option" || fail "message should name $option: $err"
    printf '%s' "$err" | grep -qF -- "'$value'" || fail "message should quote '$value': $err"
    printf '%s' "$err" | grep -qF -- "$expect" || fail "message should say '$expect': $err"
done <<'CASES'
--size|1280|WIDTHxHEIGHT
--size|0x720|from 16 to 8192
--size|99999x720|from 16 to 8192
--size|12a0x720|WIDTHxHEIGHT
--size|-5x-5|WIDTHxHEIGHT
--quality|3|Low, Medium, High
--quality|ultra|Low, Medium, High
--quality||Low, Medium, High
--dynamic-resolution|0.4|auto or a scale from 0.5 to 1
--dynamic-resolution|70|auto or a scale from 0.5 to 1
--dynamic-resolution|101%|auto or a scale from 0.5 to 1
--dynamic-resolution|fast|auto or a scale from 0.5 to 1
--dynamic-resolution|nan|auto or a scale from 0.5 to 1
--dynamic-resolution| 0.7|auto or a scale from 0.5 to 1
--dynamic-resolution||auto or a scale from 0.5 to 1
CASES

[ $failures -eq 0 ] && echo "all render option checks passed"
exit $failures
