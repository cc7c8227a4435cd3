#!/bin/sh
# --record: a window session (an X server of its own through `xvfb-run -a`)
# played by tests/cli/record/session.json is written as a scenario; played
# headless on a fresh data folder, that scenario leaves the same stored
# preferences as the window session did. Bad --record uses are refused.
# Skipped (exit 77) only when xvfb-run is not installed.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/window/preamble.sh"

xvfb-run -a -s "-screen 0 1920x1080x24" env -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null \
    "$game" --data-dir "$dir/window" --fps 30 --size 1280x720 \
    --scenario "$here/record/session.json" --record "$dir/recorded.json" >"$dir/window.log" 2>&1 ||
    { fail "the window session did not play"; cat "$dir/window.log"; }
[ -s "$dir/recorded.json" ] || fail "no recording was written"
grep -q '"click":"/Canvas/Shop/Food/Carrot"' "$dir/recorded.json" || fail "the shop's click is not recorded as its path"
grep -q '"pointer"' "$dir/recorded.json" || fail "the drag is not recorded as pointer steps"
grep -q '"name":"Escape"' "$dir/recorded.json" || fail "the back key is not recorded"

SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "$game" --headless --data-dir "$dir/replay" --fps 30 \
    --size 1280x720 --scenario "$dir/recorded.json" >"$dir/replay.log" 2>&1 ||
    { fail "the recording does not replay headless"; cat "$dir/replay.log"; }

# The "...Since" keys hold the calendar time of a change, which no two runs share.
"$game" --data-dir "$dir/window" prefs list 2>&1 | grep -v 'Since' >"$dir/window.prefs"
"$game" --data-dir "$dir/replay" prefs list 2>&1 | grep -v 'Since' >"$dir/replay.prefs"
grep -q "usEMUsIc" "$dir/window.prefs" || fail "the window session stored no settings"
diff "$dir/window.prefs" "$dir/replay.prefs" >"$dir/diff" || { fail "the replay stored another state"; cat "$dir/diff"; }

# A recording needs a window and a file.
SDL_VIDEODRIVER=offscreen "$game" --headless --record "$dir/x.json" --frames 1 >/dev/null 2>"$dir/err" &&
    fail "--record was taken headless"
grep -q "window session" "$dir/err" || fail "no reason given for a headless --record"
SDL_VIDEODRIVER=offscreen "$game" --headless --record "" >/dev/null 2>"$dir/err" && fail "an empty --record was taken"
grep -q "needs a file" "$dir/err" || fail "no reason given for an empty --record"

[ $failures -eq 0 ] && echo "the recorded session replays to the same state"
exit $failures
