#!/bin/sh
# Plays one scenario on a fresh data folder: tests/e2e/run.sh GAME SCENARIO.
# A scenario NAME.json may have a NAME.restart.json, played afterwards by a
# new run of the game on the same data folder (what survives a restart).
# NAME.args and NAME.restart.args, where present, hold extra options for that
# run (for example --clock-offset 86400 to come back a day later).
# 30 frames a second keep the software-rendered runs quick.
game="$1"
scenario="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
args() { [ -f "${1%.json}.args" ] && cat "${1%.json}.args"; }
# shellcheck disable=SC2046 # the options are words on purpose
"$game" --headless --data-dir "$data" --fps 30 $(args "$scenario") --scenario "$scenario" || exit 1
next="${scenario%.json}.restart.json"
if [ -f "$next" ]; then
    # shellcheck disable=SC2046
    "$game" --headless --data-dir "$data" --fps 30 $(args "$next") --scenario "$next" || exit 1
fi
exit 0
