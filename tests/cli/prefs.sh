#!/bin/sh
# `horsegame prefs`: values round-trip under their tagged keys in --data-dir,
# `list` shows the game's keys with their kind, `set` changes only stored
# keys (naming the close ones for a typo) unless --new, `delete` removes one,
# and every bad argument is refused with exit code 2 and a message.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { "$game" --data-dir "$dir/data" prefs "$@"; }

run set int Coins 3 >/dev/null 2>&1; [ $? -eq 1 ] || fail "set of a key not stored should be refused"
run get int Coins >/dev/null 2>&1; [ $? -eq 1 ] || fail "a refused set stored something"
[ "$(run set --new int Coins 3)" = "InTEgeRCoinsInTEgeR" ] || fail "set --new int"
run set int Coins -5 >/dev/null || fail "set int of a stored key"
run set --new bool useSOunD true >/dev/null || fail "set bool"
run set --new float volume 0.25 >/dev/null || fail "set float"
run set --new string name 'Storm Rider' >/dev/null || fail "set string"
[ "$(run get int Coins)" = "-5" ] || fail "get int"
[ "$(run get bool useSOunD)" = "true" ] || fail "get bool"
[ "$(run get float volume)" = "0.25" ] || fail "get float"
[ "$(run get string name)" = "Storm Rider" ] || fail "get string"
run get bool Coins >/dev/null 2>&1; [ $? -eq 1 ] || fail "get of another kind should report nothing stored"

list=$(run list)
for line in "Coins	int	-5" "useSOunD	bool	true" \
            "volume	float	0.25" "name	string	Storm Rider"; do
    printf '%s\n' "$list" | grep -qxF "$line" || fail "list lacks: $line"
done
[ "$(printf '%s\n' "$list" | wc -l)" -eq 4 ] || fail "list should show 4 entries"

# A typo: refused, with the stored keys it may have meant, and nothing stored.
run set --new int Pebbleenergy 40 >/dev/null || fail "set --new Pebbleenergy"
run set --new int Pebblelove 30 >/dev/null || fail "set --new Pebblelove"
err=$(run set int PebbleEnergy 100 2>&1 >/dev/null); code=$?
[ $code -eq 1 ] || fail "set of a mistyped key exited $code, not 1"
printf '%s\n' "$err" | grep -q "no int 'PebbleEnergy' is stored" || fail "the refusal names the key: $err"
printf '%s\n' "$err" | grep -qx "  int Pebbleenergy" || fail "the refusal lists the close key: $err"
printf '%s\n' "$err" | grep -q "Coins" && fail "the refusal lists a key that is not close: $err"
[ "$(run get int Pebbleenergy)" = "40" ] || fail "a refused set changed the close key"
run get int PebbleEnergy >/dev/null 2>&1; [ $? -eq 1 ] || fail "a refused set stored the typo"

# delete KIND KEY removes that one entry; a key not stored is refused.
[ "$(run delete int Pebblelove)" = "deleted InTEgeRPebbleloveInTEgeR" ] || fail "delete int"
run get int Pebblelove >/dev/null 2>&1; [ $? -eq 1 ] || fail "delete left the entry"
err=$(run delete int Pebblelove 2>&1 >/dev/null); [ $? -eq 1 ] || fail "delete of a key not stored"
printf '%s\n' "$err" | grep -q "no int 'Pebblelove' is stored; nothing deleted" || fail "delete names the key: $err"
run delete bool Coins >/dev/null 2>&1; [ $? -eq 1 ] || fail "delete of another kind"
[ "$(run get int Coins)" = "-5" ] || fail "delete of another kind removed the int"
run delete int Pebbleenergy >/dev/null || fail "delete int Pebbleenergy"

for bad in "" "frob" "list extra" "get int" "get long Coins" "set int Coins" "set int Coins 12x" \
           "set int Coins 2147483648" "set float v nan" "set float v 1e40" "set bool v yes" \
           "set --new int v" "delete int" "delete long Coins" "delete int Coins extra" \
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
