#!/bin/sh
# Plays one scenario on a fresh data folder:
#   tests/e2e/run.sh GAME SCENARIO [OPTION...]
# The options (for example --scene Feed) go to every run of the game.
# A scenario NAME.json may have, beside it:
#   NAME.prefs          preferences stored before the first run, one
#                       "KIND KEY VALUE" a line (as `horsegame prefs set --new` takes them);
#   NAME.args           extra options for its run (for example --clock-offset
#                       86400 to come back a day later), NAME.restart.args
#                       for the restart's;
#   NAME.restart.json   played afterwards by a new run of the game on the
#                       same data folder (what survives a restart);
#   NAME.check          a shell script run last with the game and the data
#                       folder as its arguments, for what the runs left in
#                       the folder; its exit status is the test's.
# 30 frames a second unless the options say otherwise.
game="$1"
scenario="$2"
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
name="${scenario%.json}"
args() { [ -f "${1%.json}.args" ] && cat "${1%.json}.args"; }
if [ -f "$name.prefs" ]; then
    while read -r kind key value; do
        [ -n "$kind" ] || continue
        "$game" --data-dir "$data" prefs set --new "$kind" "$key" "$value" >/dev/null || exit 1
    done <"$name.prefs"
fi
# shellcheck disable=SC2046 # the options are words on purpose
"$game" --headless --data-dir "$data" --fps 30 "$@" $(args "$scenario") --scenario "$scenario" || exit 1
next="$name.restart.json"
if [ -f "$next" ]; then
    # shellcheck disable=SC2046
    "$game" --headless --data-dir "$data" --fps 30 "$@" $(args "$next") --scenario "$next" || exit 1
fi
if [ -f "$name.check" ]; then
    sh "$name.check" "$game" "$data" || exit 1
fi
exit 0
