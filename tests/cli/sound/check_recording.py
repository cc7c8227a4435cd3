#!/usr/bin/env python3
"""Checks a recording made with --record-audio against the list of plays the
game wrote beside it (RECORDING.plays.tsv):

    check_recording.py menu RECORDING   the menu session (music off)
    check_recording.py show RECORDING   the show session (music on)
    check_recording.py paddock RECORDING   a horse called in the paddock

Onsets are found in the recording alone (a rise of the 5 ms peak envelope
well above the 50 ms before it); every play of an event sound must have one
within 50 ms of the time the game raised it. Prints the peak of the mix.
Python 3 standard library only."""
import math
import sys
import wave

FRAME = 0.005
TOLERANCE = 0.05


def envelope(path):
    """The 5 ms peak envelope of the left channel (the mix is centred)."""
    with wave.open(path) as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2, "a 16-bit stereo capture"
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    left = memoryview(raw).cast("h")[::2]
    step = int(rate * FRAME)
    env = []
    for i in range(0, len(left) - step, step):
        chunk = left[i:i + step]
        env.append(max(max(chunk), -min(chunk)) / 32768.0)
    return env


def onsets(env, rise):
    """Times where the envelope jumps: by `rise` (full scale 1) and by half
    again over the mean of the 50 ms before, so a beat over a ringing bell,
    the crowd and the music counts."""
    found = []
    for k in range(12, len(env)):
        before = sum(env[k - 11:k - 1]) / 10
        if env[k] - before >= rise and env[k] >= 1.5 * before:
            t = k * FRAME
            if not found or t - found[-1] > 0.03:
                found.append(t)
    return found


def plays(path):
    out = []
    with open(path + ".plays.tsv") as f:
        next(f)
        for line in f:
            t, clip, who = line.rstrip("\n").split("\t")
            out.append((float(t), clip, who))
    return out


def db(v):
    return 20 * math.log10(max(v, 1e-9))


class Check:
    def __init__(self):
        self.failures = 0

    def expect(self, ok, what):
        if not ok:
            print("FAIL:", what)
            self.failures += 1


def heard(check, env, events, names, rise):
    found = onsets(env, rise)
    for t, clip, who in events:
        if clip not in names:
            continue
        near = min((abs(o - t) for o in found), default=1e9)
        check.expect(near <= TOLERANCE, f"{clip} ({who}) raised at {t:.3f} s: no onset within 50 ms "
                                        f"(nearest {near * 1000:.0f} ms)")


def menu(path, check):
    env = envelope(path)
    events = plays(path)
    # Nothing sounds between the music going off and the first click.
    quiet = max(env[int(0.4 / FRAME):int(1.45 / FRAME)])
    check.expect(quiet < 0.001, f"the quiet stretch peaks at {db(quiet):.1f} dBFS, not silence")
    clicks = [t for t, c, _ in events if c == "click_soft"]
    # The scenario clicks the tab after 1.5 s (a click is a press and a release, a frame each).
    check.expect(len(clicks) == 1 and abs(clicks[0] - 1.55) <= TOLERANCE, f"the tab's click at {clicks}")
    names = {c for _, c, _ in events}
    for want in ("click_soft", "click", "purchase"):
        check.expect(want in names, f"no {want} was played")
    heard(check, env, events, {"click_soft", "click", "purchase"}, 0.03)
    print(f"menu: peak {db(max(env)):.1f} dBFS, {len(events)} plays")


def show(path, check):
    env = envelope(path)
    events = plays(path)
    times = lambda name: [t for t, c, _ in events if c == name]
    for want, count in (("bell", 1), ("takeoff", 3), ("landing", 3), ("perfect", 3), ("applause", 1)):
        check.expect(len(times(want)) == count, f"{want} played {len(times(want))} times, not {count}")
    # Hoof beats at the canter's rate: three a stride of 3.6 m at 6 m/s, five a second,
    # counted from the ride's start to the first fence.
    bell, first = times("bell")[0], times("takeoff")[0]
    beats = [t for t in times("hoof_sand") if bell + 1.0 <= t < first]
    rate = (len(beats) - 1) / (beats[-1] - beats[0]) if len(beats) > 2 else 0
    check.expect(4.3 <= rate <= 5.7, f"hoof beats at {rate:.2f} a second, not the canter's five")
    check.expect(not [t for t in times("hoof_sand") for a, b in zip(times("takeoff"), times("landing"))
                      if a < t < b], "hooves heard in the air")
    # A beat under a louder sound just begun (the chime of a jump, the landing's
    # own hooves) is masked for the ear as for the detector: those are left out.
    others = [t for t, c, _ in events if c not in ("hoof_sand", "crowd") and not c.startswith("music")]
    clear = [e for e in events if e[1] != "hoof_sand" or not [t for t in others if 0 <= e[0] - t < 0.6]]
    check.expect(len([e for e in clear if e[1] == "hoof_sand"]) >= 15, "too few hoof beats in the clear")
    heard(check, env, clear, {"bell", "takeoff", "landing", "perfect", "applause", "hoof_sand", "click"}, 0.05)
    peak = max(env)
    check.expect(peak <= 10 ** (-1 / 20), f"the mix peaks at {db(peak):.2f} dBFS, over -1 dBFS")
    # The music (with the crowd), faded in, before the ride sits well under the effects.
    music = max(env[int(0.7 / FRAME):int(1.45 / FRAME)])
    effects = max(env[int(times("perfect")[0] / FRAME):int((times("perfect")[0] + 0.3) / FRAME)])
    check.expect(effects >= 2 * music, f"effects {db(effects):.1f} dBFS over music {db(music):.1f} dBFS")
    applause = times("applause")[0]
    busiest = max(env[int(applause / FRAME):])
    print(f"show: peak {db(peak):.2f} dBFS, with the applause {db(busiest):.2f} dBFS, music {db(music):.1f} dBFS, "
          f"hoof beats {rate:.2f}/s, {len(events)} plays")


def paddock(path, check):
    env = envelope(path)
    events = plays(path)
    whinnies = [t for t, c, _ in events if c == "whinny"]
    check.expect(len(whinnies) == 2, f"whinnies at {whinnies}: one when called, one at the gate")
    beats = [t for t, c, _ in events if c == "hoof_turf"]
    gaps = [b - a for a, b in zip(beats, beats[1:])]
    # A walk: four beats a stride of 1.7 m at 1.6 m/s, about a quarter second apart.
    check.expect(len(beats) >= 5 and all(0.15 <= g <= 0.5 for g in gaps), f"hoof beats at {beats}")
    heard(check, env, events, {"click", "whinny", "hoof_turf"}, 0.03)
    print(f"paddock: peak {db(max(env)):.1f} dBFS, {len(beats)} hoof beats, {len(events)} plays")


def main():
    mode, path = sys.argv[1], sys.argv[2]
    check = Check()
    {"menu": menu, "show": show, "paddock": paddock}[mode](path, check)
    sys.exit(1 if check.failures else 0)


if __name__ == "__main__":
    main()
