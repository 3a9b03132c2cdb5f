#!/usr/bin/python3
"""Reference values for the rain-attenuation tests (tests/ITURRainTest.cpp) on paths the ITU-R
validation sheet does not reach, computed here from Recommendations ITU-R P.838-3 (specific
attenuation, with its Tables 1 to 4) and P.618-13 section 2.2.1.1 (steps 1 to 10 of the rain
attenuation of an earth-space path), independently of the program's code.

Source: the P.838-3 coefficients as CSV in TABLE_FOLDER (default /work/shared/data/itur/tables).
The site height, rain height and R0.01 are inputs, as in the validation sheet.

Usage: /usr/bin/python3 tools/gen_p618_reference.py [TABLE_FOLDER]
Prints the C++ case rows of AttenuationOffTheValidationSites.
"""
import csv
import math
import os
import sys

EFFECTIVE_EARTH_RADIUS = 8500.0  # km, P.618-13 step 2


def read_p838(folder):
    terms, lines = {}, {}
    with open(os.path.join(folder, "p838-3_coefficients.csv"), newline="", encoding="utf-8") as f:
        rows = [r for r in csv.reader(f) if r and not r[0].startswith("#")]
    for row in rows:
        if row[0] == "coefficient":
            continue
        if len(row) == 5:
            terms.setdefault(row[0], []).append(tuple(float(x) for x in row[2:]))
        else:
            lines[row[0]] = (float(row[1]), float(row[2]))
    return terms, lines


class Rain:
    def __init__(self, folder):
        self.terms, self.lines = read_p838(folder)

    def fitted(self, name, f):
        x = math.log10(f)
        m, c = self.lines[name]
        return sum(a * math.exp(-(((x - b) / w) ** 2)) for a, b, w in self.terms[name]) + m * x + c

    def gamma(self, R, elevation, tilt, f):
        """P.838-3 eqs. (1) to (5)."""
        kH, kV = 10.0 ** self.fitted("kH", f), 10.0 ** self.fitted("kV", f)
        aH, aV = self.fitted("alphaH", f), self.fitted("alphaV", f)
        C = math.cos(math.radians(elevation)) ** 2 * math.cos(math.radians(2.0 * tilt))
        k = (kH + kV + (kH - kV) * C) / 2.0
        alpha = (kH * aH + kV * aV + (kH * aH - kV * aV) * C) / (2.0 * k)
        return k * R ** alpha

    def attenuation(self, lat, hs, f, elevation, tilt, p, R001, hR):
        """P.618-13 section 2.2.1.1, steps 2 to 10; 0 outside the rain."""
        if hR - hs <= 0.0 or R001 <= 0.0:
            return 0.0
        s = math.sin(math.radians(elevation))
        if elevation >= 5.0:  # step 2
            Ls = (hR - hs) / s
        else:
            Ls = 2.0 * (hR - hs) / (math.sqrt(s * s + 2.0 * (hR - hs) / EFFECTIVE_EARTH_RADIUS) + s)
        LG = Ls * math.cos(math.radians(elevation))  # step 3
        g = self.gamma(R001, elevation, tilt, f)  # step 5
        r = 1.0 / (1.0 + 0.78 * math.sqrt(LG * g / f) - 0.38 * (1.0 - math.exp(-2.0 * LG)))  # step 6
        zeta = math.degrees(math.atan2(hR - hs, LG * r))  # step 7
        LR = LG * r / math.cos(math.radians(elevation)) if zeta > elevation else (hR - hs) / s
        chi = 36.0 - abs(lat) if abs(lat) < 36.0 else 0.0
        nu = 1.0 / (1.0 + math.sqrt(s) * (31.0 * (1.0 - math.exp(-(elevation / (1.0 + chi))))
                                          * math.sqrt(LR * g) / f ** 2 - 0.45))
        A001 = g * LR * nu  # step 9
        if p == 0.01:
            return A001
        if p >= 1.0 or abs(lat) >= 36.0:  # step 10
            beta = 0.0
        elif elevation >= 25.0:
            beta = -0.005 * (abs(lat) - 36.0)
        else:
            beta = -0.005 * (abs(lat) - 36.0) + 1.8 - 4.25 * s
        exponent = 0.655 + 0.033 * math.log(p) - 0.045 * math.log(A001) - beta * (1.0 - p) * s
        return A001 * (p / 0.01) ** -exponent


CASES = [  # lat, hs, f, elevation, tilt, p, R0.01, hR
    (20.0, 0.1, 20.0, 30.0, 90.0, 0.1, 50.0, 5.0),
    (-20.0, 0.1, 20.0, 30.0, 90.0, 0.1, 50.0, 5.0),
    (20.0, 0.1, 20.0, 20.0, 90.0, 0.1, 50.0, 5.0),
    (40.0, 0.1, 20.0, 30.0, 90.0, 0.1, 50.0, 3.0),
    (40.0, 0.1, 20.0, 30.0, 90.0, 0.001, 50.0, 3.0),
    (10.0, 0.0, 12.0, 4.9, 0.0, 0.01, 60.0, 4.8),
    (10.0, 0.0, 12.0, 5.0, 0.0, 0.01, 60.0, 4.8),
    (10.0, 0.0, 12.0, 2.0, 0.0, 0.5, 60.0, 4.8),
    (10.0, 0.0, 12.0, 5.0, 0.0, 2.0, 60.0, 4.8),
    (-33.87, 0.05, 12.0, 50.0, 45.0, 0.01, 42.0, 4.3),
    (-33.87, 0.05, 12.0, 50.0, 45.0, 0.0100001, 42.0, 4.3),
    (60.0, 1.2, 30.0, 15.0, 20.0, 0.05, 25.0, 2.3),
]


def main():
    model = Rain(sys.argv[1] if len(sys.argv) > 1 else "/work/shared/data/itur/tables")
    for case in CASES:
        print("{%s, %.17g}," % (", ".join(repr(x) for x in case), model.attenuation(*case)))


if __name__ == "__main__":
    main()
