#!/bin/sh
# What a player hears, recorded through the engine's own capture
# (--record-audio renders exactly each virtual-clock frame's samples, so the
# recording is the same on every run): a menu session with the music off (a
# quiet stretch, a tab's click, a purchase), a show round ridden clear
# with the music on (the bell, hoof beats at the canter's rate, jumps,
# Perfect, applause), and a horse called in the paddock (a whinny, hoof beats
# at a walk on turf). tests/cli/sound/check_recording.py finds each event's
# onset in the recording within 50 ms of when the game raised it, and checks
# the busiest mix stays under -1 dBFS.
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen
failures=0
run() {
    name=$1
    shift
    if ! out=$("$game" --headless --data-dir "$dir/$name" --fps 30 "$@" \
        --scenario "$root/tests/cli/sound/$name.json" --record-audio "$dir/$name.wav" 2>&1); then
        echo "FAIL: the $name session did not play through"
        printf '%s\n' "$out" | tail -20
        failures=$((failures + 1))
        return
    fi
    python3 "$root/tests/cli/sound/check_recording.py" "$name" "$dir/$name.wav" || failures=$((failures + 1))
}
run menu
run show --scene UKChamionShip
run paddock --scene MockOut
# Without --headless there is no virtual clock to follow: refused, not recorded.
"$game" --record-audio "$dir/x.wav" --frames 1 >/dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL: --record-audio in a window run was not refused"; failures=$((failures + 1)); }
[ $failures -eq 0 ] && echo "every recorded event was heard"
exit $failures
