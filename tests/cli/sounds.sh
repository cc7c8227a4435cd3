#!/bin/sh
# scripts/make-sounds reproduces the committed sounds byte for byte, so what
# ships is what the script makes. Skipped (77) without oggenc.
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v oggenc >/dev/null 2>&1; then
    echo "SKIP: oggenc is missing (vorbis-tools; scripts/install-deps installs it)"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/scripts/make-sounds" "$out" >/dev/null || { echo "FAIL: make-sounds failed"; exit 1; }
failures=0
for f in "$out"/*.ogg; do
    name=$(basename "$f")
    cmp -s "$f" "$root/content/sounds/$name" || { echo "FAIL: $name differs from the committed file"; failures=$((failures + 1)); }
done
for f in "$root"/content/sounds/*; do
    [ -e "$out/$(basename "$f")" ] || { echo "FAIL: $(basename "$f") is committed but not made by make-sounds"; failures=$((failures + 1)); }
done
[ $failures -eq 0 ] && echo "OK: every sound reproduced"
exit $((failures > 0))
