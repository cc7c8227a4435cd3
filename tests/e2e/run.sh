#!/bin/sh
# Plays one scenario on a fresh data folder: tests/e2e/run.sh GAME SCENARIO.
# A scenario NAME.json may have a NAME.restart.json, played afterwards by a
# new run of the game on the same data folder (what survives a restart).
# 30 frames a second keep the software-rendered runs quick.
game="$1"
scenario="$2"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
"$game" --headless --data-dir "$data" --fps 30 --scenario "$scenario" || exit 1
next="${scenario%.json}.restart.json"
if [ -f "$next" ]; then
    "$game" --headless --data-dir "$data" --fps 30 --scenario "$next" || exit 1
fi
exit 0
