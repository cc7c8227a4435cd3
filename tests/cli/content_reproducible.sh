#!/bin/sh
# Generated content is what its generator makes: every scripts/make-* runs
# into an empty folder of its own, and each file it writes must equal, byte
# for byte, the committed one in content/ (a file content/ lacks fails too).
# scripts/wire-button-sounds, which the generators run last, must change
# nothing when run over a copy of content/. A generator whose tool is not
# installed is skipped with a message; when every one is, the check skips.
# (The game executable argument is not used.)
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is not installed"; exit 77; }

# The folder a generator writes below content/ when given one, and the tools it needs.
target() { case "$1" in make-sounds) echo sounds ;; *) echo . ;; esac; }
tools() { case "$1" in make-sounds) echo "python3 oggenc" ;; make-models) echo "python3 blender" ;; *) echo python3 ;; esac; }

ran=0
for script in "$root"/scripts/make-*; do
    name=$(basename "$script")
    missing=""
    for tool in $(tools "$name"); do
        command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
    done
    if [ -n "$missing" ]; then
        echo "SKIP $name: not installed:$missing"
        continue
    fi
    out="$dir/$name/$(target "$name")"
    mkdir -p "$out"
    ("$script" "$out" >"$dir/$name.log" 2>&1; echo $? >"$dir/$name.status") &
    ran=$((ran + 1))
done
cp -r "$root/content" "$dir/wired"
("$root/scripts/wire-button-sounds" "$dir/wired" >"$dir/wire.log" 2>&1; echo $? >"$dir/wire.status") &
wait
[ $ran -gt 0 ] || { echo "SKIP: no generator's tools are installed"; exit 77; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for status in "$dir"/make-*.status; do
    name=$(basename "$status" .status)
    if [ "$(cat "$status")" != 0 ]; then
        cat "$dir/$name.log"
        fail "$name did not finish"
        continue
    fi
    made=$(cd "$dir/$name" && find . -type f | sort)
    [ -n "$made" ] || fail "$name wrote nothing"
    for file in $made; do
        rel=${file#./}
        if [ ! -f "$root/content/$rel" ]; then
            fail "$name writes content/$rel, which is not committed"
        elif ! cmp -s "$dir/$name/$rel" "$root/content/$rel"; then
            fail "content/$rel differs from what $name makes (run scripts/$name and commit)"
        fi
    done
done
if [ "$(cat "$dir/wire.status")" != 0 ]; then
    cat "$dir/wire.log"
    fail "wire-button-sounds did not finish"
elif ! diff -r "$root/content" "$dir/wired" >"$dir/wire.diff"; then
    head -20 "$dir/wire.diff"
    fail "scripts/wire-button-sounds changes content/ (run it and commit)"
fi
[ $failures -eq 0 ] && echo "content_reproducible: every generated file is what its generator makes"
[ $failures -eq 0 ]
