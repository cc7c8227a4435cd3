#!/bin/sh
# `horsegame prefs`: values round-trip under their tagged keys in --data-dir,
# and every bad argument is refused with exit code 2 and a message.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { "$game" --data-dir "$dir/data" prefs "$@"; }

run set int Coins -5 >/dev/null || fail "set int"
run set bool useSOunD true >/dev/null || fail "set bool"
run set float volume 0.25 >/dev/null || fail "set float"
run set string name 'Storm Rider' >/dev/null || fail "set string"
[ "$(run get int Coins)" = "-5" ] || fail "get int"
[ "$(run get bool useSOunD)" = "true" ] || fail "get bool"
[ "$(run get float volume)" = "0.25" ] || fail "get float"
[ "$(run get string name)" = "Storm Rider" ] || fail "get string"
run get bool Coins >/dev/null 2>&1; [ $? -eq 1 ] || fail "get of another kind should report nothing stored"

list=$(run list)
for line in "InTEgeRCoinsInTEgeR	int	-5" "bOOluseSOunDbOOl	bool	true" \
            "flOaTvolumeflOaT	float	0.25" "StRingnameStRing	string	Storm Rider"; do
    printf '%s\n' "$list" | grep -qxF "$line" || fail "list lacks: $line"
done
[ "$(printf '%s\n' "$list" | wc -l)" -eq 4 ] || fail "list should show 4 entries"

for bad in "" "frob" "list extra" "get int" "get long Coins" "set int Coins" "set int Coins 12x" \
           "set int Coins 2147483648" "set float v nan" "set float v 1e40" "set bool v yes" \
           "delete-all now"; do
    # shellcheck disable=SC2086
    err=$(run $bad 2>&1 >/dev/null)
    code=$?
    [ $code -eq 2 ] || fail "'prefs $bad' exited $code, not 2"
    [ -n "$err" ] || fail "'prefs $bad' gave no message"
done
[ "$(run get int Coins)" = "-5" ] || fail "a refused set changed the value"

run delete-all >/dev/null || fail "delete-all"
[ -z "$(run list)" ] || fail "entries left after delete-all"

: >"$dir/file"
"$game" --data-dir "$dir/file/data" prefs list 2>/dev/null; [ $? -eq 1 ] || fail "unwritable folder for prefs"
"$game" --data-dir "$dir/file/data" --frames 1 >/dev/null 2>&1; [ $? -eq 1 ] || fail "the game should stop"

[ $failures -eq 0 ] && echo "all prefs command checks passed"
exit $failures
