# What the window checks share, sourced with the game's path as $1: the game
# by its full path, a skip (exit 77) when xvfb-run is not installed, a
# scratch folder removed at exit, and the failure count with fail().
game="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "SKIP: xvfb-run is not installed (scripts/install-deps installs xvfb and xauth)"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
