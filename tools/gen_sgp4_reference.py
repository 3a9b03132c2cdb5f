#!/usr/bin/python3
"""Reference states for the element-set tests, from an independent SGP4/SDP4 implementation.

Runs Debian's python3-sgp4 (Vallado's 2006 revision of the Spacetrack Report No. 3 models), in
its "afspc" compatibility mode with the report's WGS-72 constants, and writes TEME positions
(km) and velocities (km/s).

One choice of the library is replaced. For the lunar-solar periodics of low inclinations
(Lyddane's form) its authors left two versions side by side and mark one as "strn3 used original
inclination", the other as "gsfc used perturbed inclination"; the library takes the second. This
script switches the library's pure-Python _dpper to the first, the report's form and ours: the
0.2 radian test on the epoch inclination, and the sine and cosine of the inclination before its
periodic change in the node and longitude terms. Checked against real element sets, this form is
the closer one; with the other, geostationary orbits differ by up to some 20 km in the plane's
orientation, and a comparison could only hold that loosely. Everything else is the library's.

  geo SOURCE.txt OUT.csv
      every set of a TLE file at 0, 360, 720, 1080 and 1440 minutes, one row a set and time:
      catalogue,tsince,x,y,z,xdot,ydot,zdot
  synthetic OUT.txt
      made-up sets for paths the report's own test cases leave out (circular orbit, full drag
      equations, perigee below 98 km, zero inclination, 12-hour resonance), in the layout of
      str3-test-cases.txt: "MODEL LABEL", the two lines, then "tsince x y z xdot ydot zdot" rows.
  thetag YYDDD.DDDDDDDD
      prints the Greenwich sidereal angle (degrees) at an element-set epoch by the report's own
      THETAG (days since 1950, its two constants), which the program's SDP4 uses. The library's
      afspc mode takes a later 1970-based formula instead, some 0.0005 degree apart in 2026.

Usage: /usr/bin/python3 tools/gen_sgp4_reference.py geo|synthetic|thetag ...
"""
import inspect
import math
import sys

import sgp4.propagation as propagation
from sgp4.earth_gravity import wgs72old
from sgp4.io import twoline2rv
from sgp4.propagation import sgp4


def use_original_inclination_in_lyddane_periodics():
    """Replaces the library's _dpper by the same code with the "strn3" choice (see above)."""
    source = inspect.getsource(propagation._dpper)
    edits = [
        # Keep the inclination before its periodic change.
        ("       inclp = inclp + pinc;\n",
         "       sinis = sin(inclp); cosis = cos(inclp)\n       inclp = inclp + pinc;\n"),
        ("       if inclp >= 0.2:\n", "       if inclo >= 0.2:\n"),
        ("alfdp  = sinip * sinop;", "alfdp  = sinis * sinop;"),
        ("betdp  = sinip * cosop;", "betdp  = sinis * cosop;"),
        ("pinc * cosip * sinop;", "pinc * cosis * sinop;"),
        ("pinc * cosip * cosop;", "pinc * cosis * cosop;"),
        ("(cosip - pinc * sinip) * nodep", "(cosis - pinc * sinis) * nodep"),
    ]
    for old, new in edits:
        # A library whose code reads otherwise is refused rather than half-changed.
        if source.count(old) != 1:
            raise SystemExit("python3-sgp4's _dpper has changed: %r" % old)
        source = source.replace(old, new)
    namespace = dict(vars(propagation))
    exec(source, namespace)
    # sgp4init and sgp4 look the function up in their module at each call.
    propagation._dpper = namespace["_dpper"]


def checksum(columns):
    return columns + str(sum(int(c) if c.isdigit() else c == "-" for c in columns[:68]) % 10)


def element_lines(cat, ndot, nddot, bstar, inc, node, ecc, argp, anomaly, motion):
    l1 = "1 %sU 26001A   26234.00000000 %s %s %s 0  999" % (cat, ndot, nddot, bstar)
    l2 = "2 %s %s %s %s %s %s %s    1" % (cat, inc, node, ecc, argp, anomaly, motion)
    assert len(l1) == 68 and len(l2) == 68
    return checksum(l1), checksum(l2)


SYNTHETIC = [
    ("SGP4", "circular-LEO",
     element_lines("90001", " .00001000", " 00000-0", " 10000-3", " 51.6000", "100.0000", "0000000",
                   "  0.0000", " 10.0000", "15.50000000"),
     (-1440, 0, 360, 720, 1440)),
    ("SGP4", "sun-synchronous-LEO",
     element_lines("90002", " .00000300", " 00000-0", " 35000-4", " 98.2000", " 45.0000", "0012000",
                   " 90.0000", "270.0000", "14.30000000"),
     (-1440, 0, 360, 720, 1440)),
    ("SGP4", "perigee-below-98-km",
     element_lines("90003", " .00050000", " 12345-5", " 50000-3", " 28.5000", "200.0000", "0200000",
                   "120.0000", "240.0000", "16.20000000"),
     (-120, 0, 60, 120, 240)),
    ("SDP4", "equatorial-GEO",
     element_lines("90004", "-.00000100", " 00000-0", " 00000-0", "  0.0000", "  0.0000", "0001000",
                   " 10.0000", "300.0000", " 1.00270000"),
     (-1440, 0, 360, 720, 1440)),
    ("SDP4", "Molniya",
     element_lines("90005", " .00000100", " 00000-0", " 10000-3", " 63.4000", "300.0000", "7000000",
                   "270.0000", " 20.0000", " 2.00600000"),
     (-1440, 0, 360, 720, 1440)),
]


def state(sat, t):
    r, v = sgp4(sat, t)
    if sat.error:
        raise SystemExit("error %d at %g min" % (sat.error, t))
    return tuple(r) + tuple(v)


def geo(source, out):
    lines = [l.strip() for l in open(source, encoding="utf-8").read().splitlines()]
    rows = []
    for i in range(0, len(lines) - 2, 3):
        l1, l2 = lines[i + 1], lines[i + 2]
        sat = twoline2rv(l1, l2, wgs72old, "a")
        for t in (0.0, 360.0, 720.0, 1080.0, 1440.0):
            rows.append("%s,%g,%.6f,%.6f,%.6f,%.9f,%.9f,%.9f" % ((l1[2:7], t) + state(sat, t)))
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(rows) + "\n")


def synthetic(out):
    text = ["# Made-up element sets propagated by python3-sgp4 %s (afspc mode, WGS-72 constants,"
            % "2.15", "# original inclination in Lyddane's periodics).",
            "# Generated by tools/gen_sgp4_reference.py; columns as in str3-test-cases.txt.", ""]
    for model, label, (l1, l2), times in SYNTHETIC:
        sat = twoline2rv(l1, l2, wgs72old, "a")
        text += ["%s %s" % (model, label), l1, l2]
        for t in times:
            text.append("%-5g %s" % (t, " ".join("%.8f" % x for x in state(sat, t))))
        text.append("")
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(text))


def thetag(epoch):
    """Spacetrack Report No. 3, function THETAG, with years 57 to 156 (two-digit years below 57
    are 20xx, as element sets read them)."""
    year = int(epoch * 1e-3 + 2e-10)
    day = epoch - year * 1e3
    year += 100 if year < 57 else 0
    leap = int((year - 69) / 4) if year >= 70 else int((year - 72) / 4)  # Fortran truncates
    ds50 = 7305.0 + 365.0 * (year - 70) + leap + day
    return math.degrees(math.fmod(1.72944494 + 6.3003880987 * ds50, 2.0 * math.pi))


if __name__ == "__main__":
    if sys.argv[1] == "thetag":
        print("%.13f" % thetag(float(sys.argv[2])))
        sys.exit(0)
    use_original_inclination_in_lyddane_periodics()
    if sys.argv[1] == "geo":
        geo(sys.argv[2], sys.argv[3])
    else:
        synthetic(sys.argv[2])
