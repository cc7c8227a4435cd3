#!/bin/sh
# The save file and the data folder under hostile and unlucky conditions: what
# stands in the save's place and cannot be read as one is set aside and the
# game goes on (never waits on a FIFO); `save dump` refuses it at once.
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

[ $failures -eq 0 ] && echo "save_hostile: all checks passed"
exit $failures
