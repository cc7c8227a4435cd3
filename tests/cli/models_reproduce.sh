#!/bin/sh
# scripts/make-models rebuilds the committed horse models and coat textures
# byte for byte. Skipped (exit 77) where Blender is not installed.
root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v blender >/dev/null 2>&1 || { echo "models_reproduce: no blender, skipped"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/scripts/make-models" "$out" >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
failures=0
for f in "$root"/content/models/*/*.glb "$root"/content/textures/horses/*Coat.png; do
    rel=${f#"$root"/content/}
    cmp -s "$f" "$out/$rel" || { echo "FAIL: $rel differs from what scripts/make-models makes"; failures=$((failures + 1)); }
done
[ $failures -eq 0 ] || exit 1
echo "models_reproduce: every model and coat texture reproduced"
