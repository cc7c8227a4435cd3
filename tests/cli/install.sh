#!/bin/sh
# The installed game stands on its own: `cmake --install` into a temporary
# prefix puts the game, its library, the content, a desktop entry and the
# icon in place; with the source tree's content out of reach
# (HORSEGAME_NO_SOURCE_CONTENT) the installed copy finds its content in
# share/horsegame, plays the main menu and travels through the scenes, and
# without that content it stops with a message naming where it looked.
game="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$(dirname "$game")" && pwd)"
command -v cmake >/dev/null 2>&1 || { echo "SKIP: no cmake"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
prefix="$dir/prefix"
cmake --install "$build" --prefix "$prefix" >"$dir/install.log" 2>&1 || { cat "$dir/install.log"; echo "FAIL: install"; exit 1; }
for f in bin/horsegame share/horsegame/scenes/scenes.json share/applications/horsegame.desktop \
         share/icons/hicolor/128x128/apps/horsegame.png; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
grep -q '^Exec=horsegame$' "$prefix/share/applications/horsegame.desktop" || fail "the desktop entry does not start horsegame"

installed="$prefix/bin/horsegame"
export HORSEGAME_NO_SOURCE_CONTENT=1 SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
unset HORSEGAME_CONTENT_DIR
version=$("$installed" --version) || fail "--version"
printf '%s\n' "$version" | grep -q "^horsegame [0-9][0-9.]*$" || fail "--version printed '$version'"
printf '%s\n' "$version" | grep -qxF "content: $prefix/share/horsegame" || fail "the installed game looks for content elsewhere: $version"
opened=$(LD_DEBUG=libs "$installed" --headless --data-dir "$dir/data-libs" --frames 1 2>&1 >/dev/null |
    sed -n 's/.*calling init: //p')
printf '%s\n' "$opened" | grep -qxF "$prefix/lib/horsegame/libhorsecore.so" ||
    fail "the installed game does not use its installed library: $(echo $opened)"

mkdir "$dir/run"
for scenario in fresh_install travel_buttons; do
    (cd "$dir/run" && "$installed" --headless --data-dir "$dir/data-$scenario" --fps 30 \
        --scenario "$root/tests/e2e/$scenario.json" >"$dir/$scenario.log" 2>&1) ||
        { cat "$dir/$scenario.log"; fail "the installed game did not play $scenario"; }
done
[ -s "$dir/run/main_menu.png" ] || fail "no screenshot of the main menu"

mv "$prefix/share/horsegame" "$dir/moved"
err=$("$installed" --headless --data-dir "$dir/data" --frames 1 2>&1 >/dev/null)
[ $? -eq 2 ] || fail "without content the game should exit 2"
printf '%s' "$err" | grep -qF "$prefix/bin/content" || fail "the message '$err' does not name where the game looked"

[ $failures -eq 0 ] && echo "install: the installed game plays from its own content"
[ $failures -eq 0 ]
