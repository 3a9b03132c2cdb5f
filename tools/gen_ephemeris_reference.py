#!/usr/bin/python3
"""Reference values for the eleven-parameter ephemeris tests, computed independently of the
program from the format's position formula (IESS-412 Rev. 2) in 50-digit arithmetic (mpmath),
with pi taken as 3.14159265358979 as the format's factors are written.

For a set it prints the position at the check time, rounded half up to four decimals as the
operators round it, and the latitude farthest from the equator over the whole span from the epoch
to the check time: the span is scanned every 0.0001 day, and each sample that is larger than its
neighbours is refined by solving d(latitude)/dt = 0 between them.

  Usage: /usr/bin/python3 tools/gen_ephemeris_reference.py NAME
  where NAME is one of the sets below.
"""
import sys

import mpmath

mpmath.mp.dps = 50
PI = mpmath.mpf("3.14159265358979")
DEG = PI / 180
SIDEREAL = mpmath.mpf("360.98564")

# The built-in test set; each entry below changes its latitude terms (and check time).
BASE = dict(LM0="177.8498", LM1="0.0003", LM2="-0.000786", LONC="0.0179", LONC1="-0.0081",
            LONS="0.0125", LONS1="-0.0073", LATC="-7.652", LATC1="-0.0024", LATS="-3.8563",
            LATS1="0.0008", hours=170)
SETS = {
    "builtin": {},
    "beyond-pole": dict(LATC="-120"),
    "pole-between-hours": dict(LATC="89.7258", LATC1="0", LATS="11.8126", LATS1="0", hours=24),
}


def params(name):
    p = dict(BASE)
    p.update(SETS[name])
    return {k: (mpmath.mpf(v) if k != "hours" else v) for k, v in p.items()}


def angles(p, t):
    w = p["LM1"] + SIDEREAL
    return mpmath.fmod(w * t, 360) * DEG, mpmath.fmod(2 * w * t, 360) * DEG


def latitude(p, t):
    a1, _ = angles(p, t)
    return (p["LATC"] + p["LATC1"] * t) * mpmath.cos(a1) + (p["LATS"] + p["LATS1"] * t) * mpmath.sin(a1)


def longitude(p, t):
    a1, a2 = angles(p, t)
    return (p["LM0"] + p["LM1"] * t + p["LM2"] * t * t + (p["LONC"] + p["LONC1"] * t) * mpmath.cos(a1)
            + (p["LONS"] + p["LONS1"] * t) * mpmath.sin(a1)
            + PI / 720 * (p["LATC"] ** 2 - p["LATS"] ** 2) * mpmath.sin(a2)
            - PI / 360 * p["LATC"] * p["LATS"] * mpmath.cos(a2))


def half_up(x):
    n = mpmath.floor(x * 10000)
    if x * 10000 - n >= mpmath.mpf("0.5"):
        n += 1
    return n / 10000


def extreme(p):
    end = mpmath.mpf(p["hours"]) / 24
    step = mpmath.mpf("0.0001")
    count = int(end / step)
    times = [step * i for i in range(count + 1)]
    if times[-1] < end:
        times.append(end)
    sizes = [abs(latitude(p, t)) for t in times]
    best_t = times[0] if sizes[0] >= sizes[-1] else times[-1]
    best = latitude(p, best_t)
    for i in range(1, len(times) - 1):
        if sizes[i] >= sizes[i - 1] and sizes[i] >= sizes[i + 1]:
            slope = lambda t: mpmath.diff(lambda u: latitude(p, u), t)
            t = mpmath.findroot(slope, (times[i - 1], times[i + 1]), solver="anderson")
            value = latitude(p, t)
            if abs(value) > abs(best):
                best, best_t = value, t
    return best, best_t


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in SETS:
        sys.exit(__doc__)
    p = params(sys.argv[1])
    t = mpmath.mpf(p["hours"]) / 24
    print("check at %d hours: longitude %s E, latitude %s N" % (
        p["hours"], mpmath.nstr(half_up(longitude(p, t)), 10), mpmath.nstr(half_up(latitude(p, t)), 10)))
    hourly = max((latitude(p, mpmath.mpf(h) / 24) for h in range(p["hours"] + 1)), key=abs)
    print("farthest hourly latitude: %s" % mpmath.nstr(hourly, 12))
    value, when = extreme(p)
    print("farthest latitude: %s at %s days" % (mpmath.nstr(value, 12), mpmath.nstr(when, 10)))


if __name__ == "__main__":
    main()
