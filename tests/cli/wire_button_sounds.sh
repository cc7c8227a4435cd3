#!/bin/sh
# scripts/wire-button-sounds: the shipped content is wired already (a run
# changes nothing); on new content it adds the click to a button, the soft
# click to a toggle and a tab, leaves a button with its own sound alone,
# keeps the rest of the file as it was, and a second run adds nothing.
root="$(cd "$(dirname "$0")/../.." && pwd)"
wire="$root/scripts/wire-button-sounds"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp -r "$root/content" "$dir/shipped"
out=$("$wire" "$dir/shipped") || fail "the shipped content could not be wired: $out"
[ "$out" = "wire-button-sounds: 0 click(s) added" ] || fail "the shipped content lacks clicks: $out (run scripts/wire-button-sounds)"

mkdir -p "$dir/c/scenes" "$dir/c/prefabs"
cat > "$dir/c/scenes/S.json" <<'JSON'
{"objects": [
  {"name": "Buy", "components": [
    {"type": "UI::Button", "fields": {"onClick": [{"target": "/Buy", "operation": "SetActive", "argument": false}]}}
  ]},
  {"name": "Own", "components": [{"type": "UI::Button"}, {"type": "UI::ButtonSound", "fields": {"clip": "sounds/fanfare"}}]},
  {"name": "Tab", "components": [{"type": "UI::Button"}, {"type": "Game::Tab"}]}
]}
JSON
printf '{"name": "Music", "components": [{"type": "UI::Toggle"}]}\n' > "$dir/c/prefabs/T.json"
cp "$dir/c/scenes/S.json" "$dir/before.json"
out=$("$wire" "$dir/c") || fail "wiring failed: $out"
[ "$out" = "wire-button-sounds: 3 click(s) added" ] || fail "expected 3 clicks added: $out"
python3 - "$dir" <<'PY' || failures=$((failures + 1))
import json, sys
d = sys.argv[1]
def sounds(o):
    return [c["fields"]["clip"] for c in o["components"] if c["type"] == "UI::ButtonSound"]
scene = {o["name"]: sounds(o) for o in json.load(open(d + "/c/scenes/S.json"))["objects"]}
toggle = sounds(json.load(open(d + "/c/prefabs/T.json")))
want = {"Buy": ["sounds/click"], "Own": ["sounds/fanfare"], "Tab": ["sounds/click_soft"]}
ok = scene == want and toggle == ["sounds/click_soft"]
if not ok:
    print("FAIL: wired", scene, toggle)
# Nothing else changed: taking the added components out gives the file as it was.
import re
added = r',\s*\{"type": "UI::ButtonSound", "fields": \{"clip": "sounds/click(_soft)?", "lockedClip": "sounds/locked"\}\}'
kept = re.sub(added, "", open(d + "/c/scenes/S.json").read()) == open(d + "/before.json").read()
if not kept:
    print("FAIL: the file's other text changed")
sys.exit(0 if ok and kept else 1)
PY
out=$("$wire" "$dir/c")
[ "$out" = "wire-button-sounds: 0 click(s) added" ] || fail "a second run changed more: $out"

printf '{"objects": [{"name": "B", "components": [{"type": "UI::Button"}' > "$dir/c/scenes/Broken.json"
out=$("$wire" "$dir/c" 2>&1) && fail "a broken file was wired"
printf '%s\n' "$out" | grep -q "Broken.json: cannot be wired" || fail "the broken file is not named: $out"
[ $failures -eq 0 ] && echo "wiring holds"
exit $failures
