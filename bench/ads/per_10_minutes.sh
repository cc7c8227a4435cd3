#!/bin/sh
# Interstitials a player sees in about ten minutes of play: plays
# ten_minutes.json on a fresh data folder and counts the shows in the ad
# networks' log. bench/ads/per_10_minutes.sh [GAME]
here=$(dirname "$0")
game="${1:-$here/../../build/horsegame}"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
log="$data/run.log"
"$game" --headless --data-dir "$data" --fps 30 --size 640x360 --scenario "$here/ten_minutes.json" >"$log" 2>&1
code=$?
seconds=$(grep -o '"wait": [0-9.]*' "$here/ten_minutes.json" | awk '{s += $2} END {printf "%d", s}')
admob=$(grep -c 'AdMob: show interstitial ca-' "$log")
video=$(grep -c 'VideoNetwork: show interstitial ' "$log")
echo "played about ${seconds} s (scenario exit $code): AdMob interstitials $admob, VideoNetwork interstitials $video, together $((admob + video))"
grep 'failed' "$log" | grep -v 'interstitial failed to load' | head -5
