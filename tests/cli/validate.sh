#!/bin/sh
# `horsegame validate`: the shipped content validates; a broken set fails with
# exit code 1 and lists each problem with its file and location; bad arguments
# are refused with exit code 2. `--validate` is the same command.
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$game" validate "$root/content" 2>&1) || fail "the shipped content does not validate: $out"

out=$("$game" --validate "$root/tests/platform/content/bad" 2>/dev/null)
code=$?
[ $code -eq 1 ] || fail "a broken content set exited $code, not 1"
printf '%s\n' "$out" | grep -q "^scenes/Menu.json at line 3, column 1: malformed JSON" || fail "no malformed-JSON line: $out"
printf '%s\n' "$out" | grep -q "^scenes/scenes.json at /scenes/1: scene 'Gone': its file scenes/Gone.json does not exist" ||
    fail "no missing-scene line: $out"

# A content folder whose ad settings cannot be used names the file and the key.
ads=$(mktemp -d)
trap 'rm -rf "$ads"' EXIT
cp -r "$root/content/." "$ads/"
printf '{"videoNetwork": {"loadDelay": "soon"}}' > "$ads/settings/ads.json"
out=$("$game" validate "$ads" 2>/dev/null); code=$?
[ $code -eq 1 ] || fail "bad ad settings exited $code, not 1"
printf '%s\n' "$out" | grep -q 'settings/ads.json: videoNetwork: "loadDelay" must be a number' ||
    fail "no ad-settings line: $out"

# The application settings are checked too.
cp "$root/content/settings/ads.json" "$ads/settings/ads.json"
printf '{"identifier": "not an id"}' > "$ads/settings/application.json"
out=$("$game" validate "$ads" 2>/dev/null); code=$?
[ $code -eq 1 ] || fail "bad application settings exited $code, not 1"
printf '%s\n' "$out" | grep -q 'settings/application.json: "identifier" .* is not of the form' ||
    fail "no application-settings line: $out"
cp "$root/content/settings/application.json" "$ads/settings/application.json"

# A FIFO or a link to a device in a settings file's place is a problem named at
# once: validate and the game's start never wait on it nor read without end.
for file in ads.json application.json; do
    for kind in fifo zero; do
        rm -f "$ads/settings/$file"
        case $kind in
            fifo) mkfifo "$ads/settings/$file" ;;
            zero) ln -s /dev/zero "$ads/settings/$file" ;;
        esac
        out=$(timeout -s KILL 20 "$game" validate "$ads" 2>/dev/null); code=$?
        [ $code -eq 1 ] || fail "$file as $kind: validate exited $code, not 1"
        printf '%s\n' "$out" | grep -q "settings/$file: cannot be opened (not a regular file)" ||
            fail "$file as $kind: validate said: $out"
        err=$(SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null timeout -s KILL 60 "$game" --headless \
              --frames 2 --content "$ads" --data-dir "$ads/data-$file-$kind" 2>&1 >/dev/null); code=$?
        [ $code -eq 0 ] || fail "$file as $kind: the game exited $code"
        # The application settings are read when first needed, the ads' at start.
        [ $file = application.json ] ||
            printf '%s\n' "$err" | grep -q "settings/$file: cannot be opened (not a regular file)" ||
            fail "$file as $kind: the game said nothing of it"
    done
    cp "$root/content/settings/$file" "$ads/settings/$file"
done

# A model file cut short is named with its fault (the copy above is reused).
cp "$root/content/settings/ads.json" "$ads/settings/ads.json"
head -c 5000 "$root/content/models/horses/Pebble.glb" > "$ads/models/horses/Pebble.glb"
out=$("$game" validate "$ads" 2>/dev/null); code=$?
[ $code -eq 1 ] || fail "a truncated model exited $code, not 1"
printf '%s\n' "$out" | grep -q '^models/horses/Pebble.glb: the file is truncated' ||
    fail "no truncated-model line: $out"

"$game" validate /nonexistent/folder >/dev/null 2>&1; code=$?
[ $code -eq 2 ] || fail "a missing folder exited $code, not 2"
"$game" validate a b >/dev/null 2>&1; code=$?
[ $code -eq 2 ] || fail "two folders exited $code, not 2"

[ $failures -eq 0 ] || exit 1
echo "validate: all checks passed"
