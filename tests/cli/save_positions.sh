#!/bin/sh
# Where the MockOut horses stand survives the end of the game: a run moves
# Thunder and ends; the next run on the same data folder finds it there, and
# the save file dumps with Thunder's entry.
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
run() { "$game" --headless --data-dir "$dir" --fps 30 --scene MockOut --scenario "$1" 2>&1; }
out=$(run "$root/tests/e2e/save/walked.json") || { printf '%s\n' "$out"; echo "FAIL: walked"; exit 1; }
"$game" save dump "$dir/horsegame.sav" | grep -q '"MockOut/Thunder"' || { echo "FAIL: no entry for Thunder"; exit 1; }
out=$(run "$root/tests/e2e/save/restarted.json") || { printf '%s\n' "$out"; echo "FAIL: restarted"; exit 1; }
echo "save_positions: the horses kept their places"
