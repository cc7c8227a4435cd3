#!/bin/sh
# The first championship played through: each tests/e2e/show/NAME.json is a
# scenario run in the UKChamionShip scene, headless, on a data folder of its
# own; a NAME.restart.json is played afterwards by a new run of the game on
# the same folder. Screenshots land in the working folder.
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
failures=0
for scenario in "$root"/tests/e2e/show/*.json; do
    case "$scenario" in *.restart.json) continue ;; esac
    name=$(basename "$scenario" .json)
    for step in "$scenario" "${scenario%.json}.restart.json"; do
        [ -f "$step" ] || continue
        if ! out=$("$game" --headless --data-dir "$dir/$name" --fps 30 --scene UKChamionShip --scenario "$step" 2>&1); then
            echo "FAIL: $(basename "$step")"
            printf '%s\n' "$out"
            failures=$((failures + 1))
        fi
    done
done
[ $failures -eq 0 ] && echo "every show scenario held"
exit $failures
