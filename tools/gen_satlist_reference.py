#!/usr/bin/python3
"""Reference longitude statistics for the satellite-list tests, computed independently of the
program: Debian's python3-sgp4 (Vallado's 2006 revision, "afspc" mode, WGS-72 constants) gives
TEME positions; the sub-satellite longitude takes the IAU-82 Greenwich mean sidereal time of each
sample's own date (sgp4's gstime), not the program's epoch angle plus a sidereal rate.

Each set is sampled at 0, 60, ... 1380 minutes after its epoch. The spread is the shortest arc of
the circle that holds every sample; the mean is taken along that arc.

  geo SOURCE.txt OUT.csv
      every set of a TLE file, one row a set: catalogue,mean,spread,name
  sets
      made-up geostationary sets near the 1-degree limit and near 0 degrees: prints their
      lines and statistics for the tests to quote

Usage: /usr/bin/python3 tools/gen_satlist_reference.py geo|sets ...
"""
import math
import sys

from sgp4.earth_gravity import wgs72old
from sgp4.io import twoline2rv
from sgp4.propagation import gstime, sgp4


def checksum(columns):
    return columns + str(sum(int(c) if c.isdigit() else c == "-" for c in columns[:68]) % 10)


def stats(l1, l2):
    sat = twoline2rv(l1, l2, wgs72old, "a")
    lons = []
    for k in range(24):
        t = 60.0 * k
        r, _ = sgp4(sat, t)
        if sat.error:
            return None
        theta = gstime(sat.jdsatepoch + t / 1440.0)
        lons.append(math.degrees(math.atan2(r[1], r[0]) - theta) % 360.0)
    s = sorted(lons)
    gaps = [(s[0] + 360.0 - s[-1], 0)] + [(s[i] - s[i - 1], i) for i in range(1, len(s))]
    widest, start = max(gaps)
    spread = 360.0 - widest
    first = s[start]
    mean = sum((x - first) % 360.0 for x in s) / len(s) + first
    return mean % 360.0, spread


def geo(source, out):
    lines = [l.strip() for l in open(source, encoding="utf-8").read().splitlines()]
    rows = []
    for i in range(0, len(lines) - 2, 3):
        name, l1, l2 = lines[i], lines[i + 1], lines[i + 2]
        result = stats(l1, l2)
        if result is None:
            rows.append("%s,nan,nan,%s" % (l1[2:7], name))
        else:
            rows.append("%s,%.4f,%.4f,%s" % (l1[2:7], result[0], result[1], name))
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(rows) + "\n")


def made_up(motion, anomaly):
    l1 = "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  999"
    l2 = "2 90010   0.0500   0.0000 0001000   0.0000 %8.4f %11.8f    1" % (anomaly, motion)
    return checksum(l1), checksum(l2)


def sets():
    for motion, anomaly in ((1.00273791, 340.3162), (1.00380000, 330.1162), (1.00558000, 100.0000),
                            (1.00566000, 100.0000), (1.00708000, 100.0000)):
        l1, l2 = made_up(motion, anomaly)
        mean, spread = stats(l1, l2)
        print(l1)
        print(l2)
        print("mean %.4f spread %.4f" % (mean, spread))


if __name__ == "__main__":
    if sys.argv[1] == "geo":
        geo(sys.argv[2], sys.argv[3])
    else:
        sets()
