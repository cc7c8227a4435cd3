#!/bin/sh
# Stored settings reach every scene: the music loop plays in the menu and the
# care scenes on a fresh install and stays silent once music is stored off;
# shadows stored off leave no horse shadow on the paddock's sand, and the
# graphics level changes the picture.
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

music() {  # music SCENE DATA PLAYING
    printf '[{"frames": 2}, {"expect": {"object": "/Music", "component": "ZAROZURIV::Audio::BrixMusicPlayer", "field": "IsPlaying", "equals": %s}}]' "$3" >"$dir/music.json"
    "$game" --headless --data-dir "$2" --scene "$1" --scenario "$dir/music.json" >/dev/null 2>&1 ||
        fail "$1: music playing should be $3"
}
prefs() { "$game" --data-dir "$1" prefs set --new "$2" "$3" "$4" >/dev/null || fail "prefs set $2 $3 $4"; }
shot() {  # shot DATA FILE
    "$game" --headless --data-dir "$1" --frames 4 --screenshot "$2" >/dev/null 2>&1 || fail "screenshot $2"
}

for scene in MainMenu Feed Treat Grooming PadockCleanUp MockOut; do
    music "$scene" "$dir/fresh" true
done
prefs "$dir/quiet" bool usEMUsIc false
for scene in MainMenu Feed MockOut; do
    music "$scene" "$dir/quiet" false
done

shot "$dir/fresh" "$dir/shadows.png"
prefs "$dir/flat" bool useSHadOWS false
shot "$dir/flat" "$dir/flat.png"
prefs "$dir/low" int graphicsLEveL 0
shot "$dir/low" "$dir/low.png"

# The horse's shadow falls on the sand below it (x 330..600, y 400..470 of
# the 1280 x 720 picture); without shadows that sand is brighter.
python3 - "$dir/shadows.png" "$dir/flat.png" "$dir/low.png" <<'PY' || failures=$((failures + 1))
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    pos, chunks = 8, []
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.append((kind, data[pos + 8:pos + 8 + n]))
        pos += 12 + n
    w, h, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    bpp = {2: 3, 6: 4}[colour]
    raw = zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT"))
    rows, prev, stride = [], bytearray(w * bpp), w * bpp
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pred = [0, a, b, (a + b) // 2,
                    a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][f]
            line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows

def brightness(img, x0, x1, y0, y1):
    w, h, bpp, rows = img
    total = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            total += sum(rows[y][x * bpp:x * bpp + 3])
    return total / ((x1 - x0) * (y1 - y0) * 3)

shadows, flat, low = (read_png(p) for p in sys.argv[1:])
on, off = brightness(shadows, 330, 600, 400, 470), brightness(flat, 330, 600, 400, 470)
if not off > on + 8:
    sys.exit("FAIL: the sand under the horse should be brighter without shadows (%.1f vs %.1f)" % (off, on))
diff = sum(abs(a - b) for ra, rb in zip(shadows[3], low[3]) for a, b in zip(ra, rb))
if diff == 0:
    sys.exit("FAIL: graphics level 0 draws the same picture as level 2")
print("sand %.1f with shadows, %.1f without; level 0 differs from level 2" % (on, off))
PY

[ $failures -eq 0 ] && echo "stored settings reach every scene"
exit $failures
