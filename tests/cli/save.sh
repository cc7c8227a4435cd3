#!/bin/sh
# `horsegame save`: JSON written to a save file dumps back to the same
# canonical text; bad files and bad JSON exit 1 with a message and write nothing.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat > "$dir/state.json" <<'JSON'
{"dict": {"zeta": {"int": -3}, "alpha": {"dict": {"pos": {"vec3": [1, 0.1, -0.0]},
 "on": true, "name": "Stra\u00dfe \"x\"", "f": {"float": 0.5}, "n": null,
 "odd": {"float": "nan"}}}, "currentSceneBuildIndex": {"int": 5}}}
JSON
"$game" save write "$dir/game.sav" "$dir/state.json" || fail "write"
"$game" save dump "$dir/game.sav" > "$dir/dump.json" || fail "dump"
expected='{"dict": {
  "alpha": {"dict": {
    "f": {"float": 0.5},
    "n": null,
    "name": "Straße \"x\"",
    "odd": {"float": "nan"},
    "on": true,
    "pos": {"vec3": [1.0, 0.1, -0.0]}
  }},
  "currentSceneBuildIndex": {"int": 5},
  "zeta": {"int": -3}
}}'
[ "$(cat "$dir/dump.json")" = "$expected" ] || { fail "dump is not canonical:"; cat "$dir/dump.json"; }
# The dump is itself valid input for the same state.
"$game" save write "$dir/again.sav" "$dir/dump.json" || fail "write the dump"
[ "$("$game" save dump "$dir/again.sav")" = "$expected" ] || fail "the dump's file differs"

check_bad() {  # check_bad NAME EXPECTED-TEXT COMMAND...
    name="$1"; want="$2"; shift 2
    err=$("$@" 2>&1 >/dev/null); code=$?
    [ $code -eq 1 ] || fail "$name: exit $code, expected 1"
    printf '%s' "$err" | grep -qF "$want" || fail "$name: message '$err' lacks '$want'"
}
head -c 40 "$dir/game.sav" > "$dir/short.sav"
check_bad "truncated file" "the file ends inside" "$game" save dump "$dir/short.sav"
printf 'hello' > "$dir/text.sav"
check_bad "not a save" "does not start with a header" "$game" save dump "$dir/text.sav"
check_bad "missing file" "cannot open" "$game" save dump "$dir/none.sav"
for bad in '{"dict": {"a": {"int": 2147483648}}}|does not fit a 32-bit int' \
           '{"dict": {"a": {"int": 1.5}}}|expected a whole number' \
           '{"dict": {"a": {"vec3": [1, 2]}}}|array of three numbers' \
           '{"dict": {"a": {"float": 1e300}}}|does not fit a float' \
           '{"dict": {"a": {"list": []}}}|unknown value kind' \
           '{"dict": {"a": 1}}|expected a bool' \
           '{"dict": {"a": true, "a": false}}|appears twice' \
           '{"int": 1}|a save state is a dictionary' \
           '{"dict": {|line 1'; do
    printf '%s' "${bad%%|*}" > "$dir/bad.json"
    check_bad "json ${bad%%|*}" "${bad#*|}" "$game" save write "$dir/bad.sav" "$dir/bad.json"
    [ ! -e "$dir/bad.sav" ] || fail "json ${bad%%|*}: a file was written"
done
"$game" save >/dev/null 2>&1; [ $? -eq 2 ] || fail "no sub-command should exit 2"
"$game" save dump >/dev/null 2>&1; [ $? -eq 2 ] || fail "dump without a file should exit 2"

[ $failures -eq 0 ] && echo "save: all checks passed"
[ $failures -eq 0 ]
