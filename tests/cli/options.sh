#!/bin/sh
# Command-line mistakes are refused with a message naming what is wrong: an
# empty --data-dir (it must not fall back to the player's folder), a --content
# folder that does not exist, and a --scene that is not in the scene list
# (the message lists the scenes there are).
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# expect CODE TEXT ARGS...: the run exits CODE and its error output contains TEXT.
expect() {
    code="$1" text="$2"
    shift 2
    err=$("$game" "$@" 2>&1 >/dev/null)
    rc=$?
    [ $rc -eq "$code" ] || fail "$*: exit $rc, expected $code ($err)"
    printf '%s' "$err" | grep -qF -- "$text" || fail "$*: message should say '$text': $err"
}

expect 2 "--data-dir needs a folder" --data-dir "" --headless --frames 1
expect 2 "--data-dir needs a folder" --data-dir "" prefs list
expect 2 "the content folder '$dir/nowhere' does not exist" \
    --content "$dir/nowhere" --data-dir "$dir/data" --headless --frames 1
expect 1 "there is no scene 'Stable' in the scene list; the scenes are MainMenu, Feed" \
    --data-dir "$dir/data" --headless --frames 1 --scene Stable
[ ! -e "$dir/nowhere" ] || fail "a missing content folder is not created"

[ $failures -eq 0 ] && echo "every command-line mistake was refused by name"
exit $failures
