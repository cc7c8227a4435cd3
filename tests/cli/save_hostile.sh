#!/bin/sh
# The save file and the data folder under hostile and unlucky conditions: what
# stands in the save's place and cannot be read as one is set aside and the
# game goes on (never waits on a FIFO); `save dump` refuses it at once; a
# damaged save is restored from its backup; one game at a time uses a folder.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Long enough for a slow start, short enough that a hang fails the test.
play() { d="$1"; shift; timeout -s KILL 60 "$game" --headless --frames 3 --data-dir "$d" "$@" >"$dir/out" 2>&1; }

for kind in fifo folder zero null; do
    data="$dir/$kind"
    mkdir -p "$data"
    case $kind in
        fifo) mkfifo "$data/horsegame.sav" ;;
        folder) mkdir "$data/horsegame.sav" && echo kept >"$data/horsegame.sav/inside" ;;
        zero) ln -s /dev/zero "$data/horsegame.sav" ;;
        null) ln -s /dev/null "$data/horsegame.sav" ;;
    esac
    err=$(timeout -s KILL 20 "$game" save dump "$data/horsegame.sav" 2>&1 >/dev/null); code=$?
    [ $code -eq 1 ] || fail "$kind: save dump exited $code, not 1"
    printf '%s' "$err" | grep -q "not a regular file" || fail "$kind: save dump said '$err'"
    play "$data"; code=$?
    [ $code -eq 0 ] || { fail "$kind: the game exited $code"; tail -n 3 "$dir/out"; }
    grep -q "a new save begins" "$dir/out" || fail "$kind: nothing said the save was set aside"
    [ -f "$data/horsegame.sav" ] && [ ! -L "$data/horsegame.sav" ] ||
        fail "$kind: no save was written after it"
    "$game" save dump "$data/horsegame.sav" >/dev/null 2>&1 || fail "$kind: the new save does not read"
    # shellcheck disable=SC2012
    [ "$(ls -d "$data"/horsegame.sav.corrupt-* 2>/dev/null | wc -l)" -eq 1 ] ||
        fail "$kind: what stood there was not kept aside"
done
[ "$(cat "$dir"/folder/horsegame.sav.corrupt-*/inside)" = kept ] || fail "the folder was not kept whole"

# A save damaged by one byte beside a good backup: the game restores the backup.
data="$dir/backup"
mkdir -p "$data"
root="$(cd "$(dirname "$0")/../.." && pwd)"
cp "$root/tests/data/save/ours.sav" "$data/horsegame.sav.bak"
{ printf 'X'; tail -c +2 "$root/tests/data/save/ours.sav"; } >"$data/horsegame.sav"
play "$data" || fail "backup: the game exited $?"
grep -q "the backup .*horsegame.sav.bak is restored" "$dir/out" || fail "backup: not restored: $(grep error "$dir/out")"
"$game" save dump "$data/horsegame.sav" | grep -q '"name": "Thunder"' || fail "backup: its entries were lost"
"$game" save dump "$data/horsegame.sav.bak" | grep -q '"name": "Thunder"' || fail "backup: it was replaced"

# One game per data folder. While one plays, a second refuses to start and
# `prefs` refuses (the game holds its store); a save dump reads, a save write
# into the folder is refused. A killed game leaves the folder free.
data="$dir/shared"
mkdir -p "$data"
printf '{"dict": {"currentSceneBuildIndex": {"int": 0}}}' >"$dir/state.json"
"$game" save write "$data/horsegame.sav" "$dir/state.json" || fail "save write before play"
"$game" --headless --frames 1000000 --data-dir "$data" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do
    [ "$(cat "$data/horsegame.lock" 2>/dev/null)" = "$first" ] && break
    sleep 0.1
done
[ "$(cat "$data/horsegame.lock" 2>/dev/null)" = "$first" ] || fail "the first game did not take the folder"
err=$(timeout -s KILL 60 "$game" --headless --frames 2 --data-dir "$data" 2>&1 >/dev/null); code=$?
[ $code -eq 1 ] || fail "a second game exited $code, not 1"
printf '%s' "$err" | grep -q "is in use by another game (process $first)" || fail "second game said: $err"
err=$("$game" --data-dir "$data" prefs get int Coins 2>&1 >/dev/null); code=$?
[ $code -eq 1 ] || fail "prefs beside a game exited $code, not 1"
printf '%s' "$err" | grep -q "in use by another game" || fail "prefs said: $err"
"$game" save dump "$data/horsegame.sav" >/dev/null || fail "save dump beside a game"
err=$("$game" save write "$data/horsegame.sav" "$dir/state.json" 2>&1 >/dev/null); code=$?
[ $code -eq 1 ] || fail "save write beside a game exited $code, not 1"
printf '%s' "$err" | grep -q "running game (process $first)" || fail "save write said: $err"
kill -9 $first
wait $first 2>/dev/null
play "$data"; code=$?
[ $code -eq 0 ] || { fail "after the first game was killed, a game exited $code"; tail -n 3 "$dir/out"; }
"$game" --data-dir "$data" prefs list >/dev/null || fail "prefs after the game"

[ $failures -eq 0 ] && echo "save_hostile: all checks passed"
exit $failures
