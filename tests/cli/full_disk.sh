#!/bin/sh
# A disk that fills up (here: a file-size limit, `ulimit -f`) at any moment of
# start-up ends the game with its reason and exit code 1: never an abort
# (134), never a silent SIGXFSZ death (153), and no probe file left behind.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Limits from nothing writable to enough for a first run: each one fails at
# another point (the folder probe, opening the store, the first scene's saves).
stopped=0
for limit in 0 8 16 32 48 64 80 96 128 192; do
    rm -rf "$dir/data"
    mkdir -p "$dir/data"
    # Through a pipe: a file would be under the limit too.
    err=$( (ulimit -f "$limit"; exec "$game" --headless --frames 2 --data-dir "$dir/data" 2>&1 >/dev/null) )
    code=$?
    printf '%s\n' "$err" >"$dir/err"
    case $code in
        0) ;;
        1) tail -n 1 "$dir/err" | grep -q '^horsegame: ' ||
               fail "limit $limit: exit 1 without a closing message: $(tail -n 3 "$dir/err")"
           grep -q '^horsegame: stopped: ' "$dir/err" && stopped=$((stopped + 1)) ;;
        *) fail "limit $limit: exit $code: $(tail -n 3 "$dir/err")" ;;
    esac
    grep -q 'terminate called' "$dir/err" && fail "limit $limit: an exception escaped"
    [ -e "$dir/data/.preferences-write-test" ] && fail "limit $limit: the probe file was left"
done
[ $stopped -gt 0 ] || fail "no limit reached the first scene's saves (the test lost its point)"

# A large value over the limit: the write error is reported.
rm -rf "$dir/data"
big=$(head -c 120000 /dev/zero | tr '\0' a)
err=$( (ulimit -f 64; exec "$game" --data-dir "$dir/data" prefs set --new string Big "$big" 2>&1 >/dev/null) )
code=$?
printf '%s\n' "$err" >"$dir/err"
[ $code -eq 1 ] || fail "prefs set over the limit exited $code, not 1"
grep -q '^horsegame prefs: ' "$dir/err" || fail "prefs set over the limit said nothing: $(cat "$dir/err")"

[ $failures -eq 0 ] && echo "full disk checks passed"
exit $failures
