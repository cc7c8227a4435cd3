#!/bin/sh
# The game in a real window (an X server of its own through `xvfb-run -a`, no
# --headless): a scenario played through the window's own event queue (mouse
# clicks, F11 to full screen and back) quits with 0, its pictures are the main
# menu at the window's size, as the headless picture is, and the OpenGL ES
# context draws it too. Skipped (exit 77) only when xvfb-run is not installed.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/window/preamble.sh"
# The window must not take the offscreen driver that scripts/test sets.
# window NAME ARGS...: a run on the data folder data-NAME.
window() {
    data="$dir/data-$1"
    shift
    xvfb-run -a -s "-screen 0 1920x1080x24" env -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null \
        "$game" --data-dir "$data" --fps 30 "$@"
}
# WIDTH HEIGHT of a PNG, from its IHDR.
size() { od -An -tu4 --endian=big -j16 -N8 "$1" | tr -s ' ' | sed 's/^ //'; }
# The mean red, green and blue of a PNG (8-bit RGB or RGBA, as the game writes).
mean() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat = 8, b''
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b'IHDR':
        w, h, depth, ctype = struct.unpack('>IIBB', body[:10])
    elif kind == b'IDAT':
        idat += body
    pos += 12 + n
bpp = {2: 3, 6: 4}[ctype]
raw, stride = zlib.decompress(idat), w * bpp
prev, sums = bytearray(stride), [0, 0, 0]
for y in range(h):
    f, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = row[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if f == 1: row[i] = (row[i] + a) & 255
        elif f == 2: row[i] = (row[i] + b) & 255
        elif f == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for k in range(3): sums[k] += sum(row[k::bpp])
    prev = row
print(' '.join(str(s // (w * h)) for s in sums))
PY
}
# Two means agree when every channel is within 12 of the other's.
close() {
    set -- $1 $2
    for k in 1 2 3; do
        a=$(eval echo \$$k); b=$(eval echo \$$((k + 3)))
        d=$((a - b)); [ $d -lt 0 ] && d=$((-d))
        [ $d -le 12 ] || return 1
    done
    return 0
}

export ALSOFT_DRIVERS=null
SDL_VIDEODRIVER=offscreen "$game" --headless --data-dir "$dir/data-headless" --frames 15 \
    --screenshot "$dir/headless.png" >/dev/null 2>&1 || fail "headless reference run"
reference=$(mean "$dir/headless.png")
[ -n "$reference" ] || fail "no headless reference picture"

# The scenario's screenshots land in the folder it runs in.
mkdir -p "$dir/shots"
if ! out=$(cd "$dir/shots" && window gl --scenario "$here/window/menu.json" 2>&1); then
    fail "the window scenario did not pass or quit cleanly"
    printf '%s\n' "$out"
fi
[ "$(size "$dir/shots/window_menu.png")" = "1280 720" ] || fail "window picture not 1280 x 720"
[ "$(size "$dir/shots/window_fullscreen.png")" = "1920 1080" ] ||
    fail "F11 did not fill the 1920 x 1080 screen: $(size "$dir/shots/window_fullscreen.png")"
[ "$(size "$dir/shots/window_windowed.png")" = "1280 720" ] ||
    fail "F11 again did not give back the 1280 x 720 window: $(size "$dir/shots/window_windowed.png")"
for shot in window_menu window_fullscreen window_windowed; do
    m=$(mean "$dir/shots/$shot.png")
    close "$m" "$reference" || fail "$shot ($m) is not the main menu the headless run draws ($reference)"
done

# A timed window run on an OpenGL ES 3.0 context ends by itself with its picture.
if ! out=$(window gles --gles --frames 20 --screenshot "$dir/gles.png" 2>&1); then
    fail "the --gles window run failed"
    printf '%s\n' "$out"
fi
[ "$(size "$dir/gles.png")" = "1280 720" ] || fail "--gles picture not 1280 x 720"
m=$(mean "$dir/gles.png")
close "$m" "$reference" || fail "the --gles window ($m) does not draw the main menu ($reference)"

[ $failures -eq 0 ] && echo "all window checks passed"
exit $failures
