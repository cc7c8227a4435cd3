#!/bin/sh
# `horsegame --headless --scenario FILE`: a bad file is refused with exit code 2
# and its step numbers before the game starts; a failed expectation exits 1
# naming the step and its text; a scenario whose steps all hold exits 0.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { "$game" --data-dir "$dir/data" --headless --scenario "$@"; }

printf '[{"wait": 0.1}, {"clik": "/Canvas"}, {"call": {"type": "Game::Nothing", "operation": "X"}}]' > "$dir/bad.json"
err=$(run "$dir/bad.json" 2>&1 >/dev/null); code=$?
[ $code -eq 2 ] || fail "a bad scenario exited $code, not 2"
printf '%s' "$err" | grep -q "step 2: unknown step 'clik'" || fail "no step 2 message: $err"
printf '%s' "$err" | grep -q "step 3: type 'Game::Nothing' is not a registered type" || fail "no step 3 message: $err"

printf '[{"expect": {"type": "Game::GameManager", "field": "currentCoins", "equals": 1}}, {"frames": 1}]' > "$dir/wrong.json"
err=$(run "$dir/wrong.json" 2>&1 >/dev/null); code=$?
[ $code -eq 1 ] || fail "a failed expectation exited $code, not 1"
printf '%s' "$err" | grep -qF 'step 1 failed: {"expect":{"equals":1,"field":"currentCoins","type":"Game::GameManager"}}: currentCoins is 270, expected 1' ||
    fail "no step 1 failure: $err"

printf '[{"frames": 2}, {"expect": {"type": "Game::GameManager", "field": "currentCoins", "equals": 270}}]' > "$dir/good.json"
run "$dir/good.json" >/dev/null 2>&1 || fail "a scenario whose steps hold should exit 0"

[ $failures -eq 0 ] && echo "scenario run checks passed"
exit $failures
