#!/bin/sh
# The care scenes played to their winning outcome: each tests/e2e/care/NAME.json
# is a scenario run in the scene NAME, headless, with its own data folder;
# NAME.prefs, when there is one, lists preferences stored before the run, one
# "KIND KEY VALUE" a line (as `horsegame prefs set --new` takes them).
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
for scenario in "$root"/tests/e2e/care/*.json; do
    scene=$(basename "$scenario" .json)
    if [ -f "${scenario%.json}.prefs" ]; then
        while read -r kind key value; do
            [ -n "$kind" ] && "$game" --data-dir "$dir/$scene" prefs set --new "$kind" "$key" "$value" >/dev/null
        done <"${scenario%.json}.prefs"
    fi
    if ! out=$("$game" --headless --data-dir "$dir/$scene" --scene "$scene" --scenario "$scenario" 2>&1); then
        echo "FAIL: $scene"
        printf '%s\n' "$out"
        failures=$((failures + 1))
    fi
done
[ $failures -eq 0 ] && echo "every care scene was played to its win"
exit $failures
