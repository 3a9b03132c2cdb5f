#!/usr/bin/python3
"""Reference values for the gaseous-attenuation tests (tests/ITURGasTest.cpp), computed here
from the equations of Recommendation ITU-R P.676-12 and its coefficient tables, independently of
the program's code.

Annex 1 (line-by-line specific attenuation) and Annex 2 (equivalent heights, slant path) are
written out below as the Recommendation states them. Like the program, the line widths are used
as computed: the Recommendation's Zeeman widening of the oxygen lines and Doppler widening of
the water-vapour lines are left out (the validation-sheet tests hold the program to the sheets
within what those two adjustments change).

Sources: the Recommendation's Tables 1 and 2 (Annex 1) and the line tables of Annex 2, as CSV in
TABLE_FOLDER (default /work/shared/data/itur/tables).

Usage: /usr/bin/python3 tools/gen_p676_reference.py [TABLE_FOLDER]
Prints the C++ case rows that the tests hold, one block per test.
"""
import csv
import math
import os
import sys


def table(folder, name):
    with open(os.path.join(folder, name), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    return [[float(x) for x in row] for row in rows[1:] if row]


def pressures(T, P, rho):
    """theta, dry-air pressure p and water-vapour pressure e (hPa) from total pressure P."""
    e = rho * T / 216.7
    return 300.0 / T, P - e, e


def line_shape(f, fi, width, delta):
    """Annex 1 eq. (5): F_i."""
    return f / fi * ((width - delta * (fi - f)) / ((fi - f) ** 2 + width ** 2)
                     + (width - delta * (fi + f)) / ((fi + f) ** 2 + width ** 2))


def oxygen_shape(line, f, theta, p, e):
    fi, a1, a2, a3, a4, a5, a6 = line
    width = a3 * 1e-4 * (p * theta ** (0.8 - a4) + 1.1 * e * theta)
    delta = (a5 + a6 * theta) * 1e-4 * (p + e) * theta ** 0.8
    return line_shape(f, fi, width, delta)


def vapour_shape(line, f, theta, p, e):
    fi, b1, b2, b3, b4, b5, b6 = line
    width = b3 * 1e-4 * (p * theta ** b4 + b5 * e * theta ** b6)
    return line_shape(f, fi, width, 0.0)


class P676:
    def __init__(self, folder):
        self.oxygen = table(folder, "p676-12_annex1_table1_oxygen_lines.csv")
        self.vapour = table(folder, "p676-12_annex1_table2_water_vapour_lines.csv")
        self.dry_height = table(folder, "p676-12_annex2_table3_dry_air_lines.csv")
        self.vapour_height = table(folder, "p676-12_annex2_table4_water_vapour_lines.csv")
        assert (len(self.oxygen), len(self.vapour)) == (44, 35)
        assert (len(self.dry_height), len(self.vapour_height)) == (7, 14)

    def gamma_dry(self, T, P, f, rho):
        """Annex 1 eqs. (1), (2), (3), (8): gamma_o in dB/km."""
        theta, p, e = pressures(T, P, rho)
        lines = 0.0
        for line in self.oxygen:
            strength = line[1] * 1e-7 * p * theta ** 3 * math.exp(line[2] * (1.0 - theta))
            lines += strength * oxygen_shape(line, f, theta, p, e)
        d = 5.6e-4 * (p + e) * theta ** 0.8
        continuum = f * p * theta ** 2 * (6.14e-5 / (d * (1.0 + (f / d) ** 2))
                                          + 1.4e-12 * p * theta ** 1.5 / (1.0 + 1.9e-5 * f ** 1.5))
        return 0.1820 * f * (lines + continuum)

    def gamma_vapour(self, T, P, f, rho):
        """Annex 1 eqs. (1), (2), (3): gamma_w in dB/km."""
        theta, p, e = pressures(T, P, rho)
        lines = 0.0
        for line in self.vapour:
            strength = line[1] * 1e-1 * e * theta ** 3.5 * math.exp(line[2] * (1.0 - theta))
            lines += strength * vapour_shape(line, f, theta, p, e)
        return 0.1820 * f * lines

    def h_dry(self, T, P, f):
        """Annex 2 sec. 2.2: h_o in km, capped at 10.7 r_p^0.3 below 70 GHz."""
        rp = P / 1013.25
        t1 = 5.1040 / (1.0 + 0.066 * rp ** -2.3) * math.exp(
            -(((f - 59.7) / (2.87 + 12.4 * math.exp(-7.9 * rp))) ** 2))
        t2 = sum(c * math.exp(2.12 * rp) / ((f - fi) ** 2 + 0.025 * math.exp(2.2 * rp))
                 for c, fi in self.dry_height)
        t3 = (0.0114 * f / (1.0 + 0.14 * rp ** -2.6)
              * (15.02 * f ** 2 - 1353.0 * f + 5.333e4) / (f ** 3 - 151.3 * f ** 2 + 9629.0 * f - 6803.0))
        A = 0.7832 + 0.00709 * (T - 273.15)
        h = 6.1 * A / (1.0 + 0.17 * rp ** -1.1) * (1.0 + t1 + t2 + t3)
        return min(h, 10.7 * rp ** 0.3) if f < 70.0 else h

    def h_vapour(self, T, P, f, rho):
        """Annex 2 sec. 2.2: h_w in km."""
        rp = P / 1013.25
        sigma = 1.013 / (1.0 + math.exp(-8.6 * (rp - 0.57)))
        Aw = 1.9298 - 0.04166 * (T - 273.15) + 0.0517 * rho
        Bw = 1.1674 - 0.00622 * (T - 273.15) + 0.0063 * rho
        return Aw + Bw * sum(Ai * sigma / ((f - fi) ** 2 + Bi * sigma) for fi, Ai, Bi in self.vapour_height)

    def slant(self, T, f, rho, elevation, P):
        """Annex 2 eq. (28) with the zenith attenuation of eq. (27); at least 5 degrees."""
        zenith = (self.gamma_dry(T, P, f, rho) * self.h_dry(T, P, f)
                  + self.gamma_vapour(T, P, f, rho) * self.h_vapour(T, P, f, rho))
        if elevation == 90.0:
            return zenith
        return zenith / math.sin(math.radians(max(elevation, 5.0)))


HEIGHT_CASES = [  # T, P, f, rho
    (288.15, 1013.25, 12.0, 7.5),
    (288.15, 1013.25, 22.235, 7.5),
    (288.15, 800.0, 60.0, 7.5),
    (288.15, 1013.25, 65.0, 7.5),
    (260.0, 500.0, 55.0, 1.0),
    (250.0, 600.0, 118.75, 1.0),
    (273.15, 900.0, 183.31, 3.0),
    (300.0, 1013.25, 325.0, 20.0),
]

SLANT_CASES = [  # T, f, rho, elevation, P
    (288.15, 12.0, 7.5, 90.0, 1013.25),
    (288.15, 22.235, 7.5, 90.0, 1013.25),
    (293.15, 30.0, 12.0, 20.0, 1000.0),
    (270.0, 60.0, 2.0, 45.0, 850.0),
    (288.15, 400.0, 7.5, 2.0, 1013.25),
]

SHAPE_CASES = [  # table, line index, f, T, p (dry), e
    ("oxygen", 0, 50.474214, 300.0, 1013.25, 0.0),
    ("oxygen", 19, 60.0, 288.15, 1000.0, 10.0),
    ("oxygen", 37, 118.750334, 250.0, 600.0, 1.0),
    ("vapour", 0, 22.235080, 300.0, 1013.25, 0.0),
    ("vapour", 0, 12.0, 288.15, 1003.2, 10.05),
    ("vapour", 3, 183.31, 273.15, 896.2, 3.78),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/data/itur/tables"
    m = P676(folder)
    print("// EquivalentHeights: T, P, f, rho, h_o, h_w")
    for T, P, f, rho in HEIGHT_CASES:
        print("{%r, %r, %r, %r, %.12g, %.12g}," % (T, P, f, rho, m.h_dry(T, P, f), m.h_vapour(T, P, f, rho)))
    print("// DryAirHeightCapEndsAt70GHz: h_o at 450 K, 800 hPa, 70 GHz")
    print("%.15g" % m.h_dry(450.0, 800.0, 70.0))
    print("// SlantPathAttenuation: T, f, rho, elevation, P, A")
    for T, f, rho, el, P in SLANT_CASES:
        print("{%r, %r, %r, %r, %r, %.12g}," % (T, f, rho, el, P, m.slant(T, f, rho, el, P)))
    print("// LineShape: oxygen, line, f, T, p, e, F")
    for which, i, f, T, p, e in SHAPE_CASES:
        if which == "oxygen":
            shape = oxygen_shape(m.oxygen[i], f, 300.0 / T, p, e)
        else:
            shape = vapour_shape(m.vapour[i], f, 300.0 / T, p, e)
        print("{%s, %d, %r, %r, %r, %r, %.12g}," % (str(which == "oxygen").lower(), i, f, T, p, e, shape))


if __name__ == "__main__":
    main()
