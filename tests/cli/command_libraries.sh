#!/bin/sh
# The quick commands start without the game's library: `prefs`, `save`,
# --help, --version and an option error map no graphics, windowing, sound or
# physics library (nor libhorsecore), as the dynamic loader reports them
# (LD_DEBUG=libs); a headless run does open them, which shows the check sees
# them. A copy of the executable alone in a folder still answers `prefs`,
# and refuses to play with a message naming the library and where it looked.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
heavy='lib(GL|GLX|EGL|GLdispatch|epoxy|SDL2|openal|Bullet|assimp|horsecore)[^/]*\.so'

# loaded ARGS...: the libraries the loader initialises for one run.
loaded() { LD_DEBUG=libs "$game" "$@" 2>&1 >/dev/null | sed -n 's/.*calling init: //p'; }

"$game" --data-dir "$dir/data" prefs set --new int Coins 7 >/dev/null || fail "prefs set"
echo '{"dict": {"coins": {"int": 7}}}' >"$dir/state.json"
"$game" save write "$dir/state.sav" "$dir/state.json" || fail "save write"
for args in "prefs list" "prefs get int Coins" "save dump $dir/state.sav" "--help" "--version" \
            "--fps 0 prefs list"; do
    # shellcheck disable=SC2086 # the words of each case are its arguments
    libs=$(loaded --data-dir "$dir/data" $args)
    [ -n "$libs" ] || fail "$args: the loader reported no library (LD_DEBUG unsupported?)"
    found=$(printf '%s\n' "$libs" | grep -E "$heavy")
    [ -z "$found" ] || fail "$args maps what it does not need: $(echo $found)"
done

libs=$(loaded --data-dir "$dir/play" --headless --frames 1)
printf '%s\n' "$libs" | grep -q 'libhorsecore' || fail "a headless run did not open libhorsecore: $libs"
printf '%s\n' "$libs" | grep -q 'libSDL2' || fail "a headless run did not map SDL: $libs"

mkdir "$dir/alone"
cp "$game" "$dir/alone/horsegame"
[ "$("$dir/alone/horsegame" --data-dir "$dir/data" prefs get int Coins)" = 7 ] ||
    fail "the executable alone cannot read preferences"
err=$("$dir/alone/horsegame" --data-dir "$dir/data" --headless --frames 1 2>&1 >/dev/null)
rc=$?
[ $rc -eq 1 ] || fail "without its library the game should exit 1, not $rc"
printf '%s' "$err" | grep -qF "cannot open the game's library libhorsecore.so" ||
    fail "the message does not name the library: $err"
printf '%s' "$err" | grep -qF "$dir/alone/libhorsecore.so" ||
    fail "the message does not say where the game looked: $err"

[ $failures -eq 0 ] && echo "command_libraries: the commands start without the game's library"
[ $failures -eq 0 ]
