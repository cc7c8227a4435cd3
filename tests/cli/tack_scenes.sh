#!/bin/sh
# The chosen tack is worn in the care scenes too: a stored colour and model
# dress the care scenes' horse, and a stored choice the catalogue lacks
# leaves the first colour and model on.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

dressed() {  # dressed SCENE DATA COLOUR MODEL
    printf '[{"frames": 2}, {"expect": {"object": "/Horse/Model/Tack/SaddleCloth", "component": "Render::MeshRenderer", "field": "materials[0]", "equals": "%s"}}, {"expect": {"object": "/Horse/Model/Tack/%s", "active": true}}]' "$3" "$4" >"$dir/tack.json"
    "$game" --headless --data-dir "$2" --scene "$1" --scenario "$dir/tack.json" >"$dir/out.txt" 2>&1 ||
        { fail "$1 should wear $3 and $4"; cat "$dir/out.txt"; }
}

"$game" --data-dir "$dir/chosen" prefs set --new int customisationColour 2 >/dev/null
"$game" --data-dir "$dir/chosen" prefs set --new int customisationTack 1 >/dev/null
for scene in Feed Grooming; do dressed "$scene" "$dir/chosen" Green LegWraps; done
"$game" --data-dir "$dir/odd" prefs set --new int customisationColour 40 >/dev/null
"$game" --data-dir "$dir/odd" prefs set --new int customisationTack -2 >/dev/null
dressed Treat "$dir/odd" Red Saddle

[ $failures -eq 0 ] && echo "the chosen tack is worn in the care scenes"
exit $failures
