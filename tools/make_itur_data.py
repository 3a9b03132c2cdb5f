#!/usr/bin/python3
"""Builds the program's three ITU-R grid files from the source data package.

    /usr/bin/python3 tools/make_itur_data.py [DATA_FOLDER] [OUTPUT_FOLDER]

DATA_FOLDER defaults to ../shared/data beside the repository and OUTPUT_FOLDER to the
repository's resources/. Writes WVapour2017.dat, Climate2018.dat and ITURTopo2019.dat, reads
them back for the self-checks printed at the end, and leaves only their xz -9 packed forms
(<name>.xz) in OUTPUT_FOLDER; the build unpacks those into the program's resources folder.

With --check-only nothing is built: the .xz files already in OUTPUT_FOLDER are unpacked to a
temporary folder and checked.

Needs numpy and scipy (Debian's python3-numpy, python3-scipy) and the xz program.
"""

import argparse
import csv
import os
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from scipy import ndimage
from scipy.io import netcdf_file
from scipy.special import ndtr

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

VAPOUR_NAME = "WVapour2017.dat"
CLIMATE_NAME = "Climate2018.dat"
TOPO_NAME = "ITURTopo2019.dat"
VAPOUR_SIZE = 11_163_096
CLIMATE_SIZE = 17_129_536
TOPO_SIZE = 18_714_272

# Probability levels of the vapour and cloud maps, in file order, and their file suffixes.
LEVELS = [0.1, 0.2, 0.3, 0.5, 1, 2, 3, 5, 10, 20, 30, 50, 60, 70, 80, 90, 95, 99]
SUFFIXES = ["01", "02", "03", "05", "1", "2", "3", "5", "10", "20", "30", "50", "60", "70",
            "80", "90", "95", "99"]

VAPOUR_SHAPE = (161, 321)      # +90 southwards, 0 eastwards, 1.125 degrees
ISOTHERM_SHAPE = (121, 241)    # +90 southwards, 0 eastwards, 1.5 degrees
TEMP_SHAPE = (241, 481)        # -90 northwards, -180 eastwards, 0.75 degrees
RAIN_SHAPE = (1441, 2881)      # -90 northwards, -180 eastwards, 0.125 degrees
MT_SHAPE = (722, 1442)         # -90.125 northwards, -180.125 eastwards, 0.25 degrees
TOPO05_SHAPE = (363, 723)      # +90.5 southwards, -0.5 eastwards, 0.5 degrees
TOPO_ROWS, TOPO_COLS = 2164, 4324   # +90.125 southwards, -180.125 eastwards, 1/12 degree
ETOPO_SHAPE = (2161, 4320)     # -90 northwards, 0 eastwards, 1/12 degree

ISOTHERM_OFFSET = 0
TEMP_OFFSET = ISOTHERM_OFFSET + ISOTHERM_SHAPE[0] * ISOTHERM_SHAPE[1] * 2     # 58,322
RAIN_OFFSET = TEMP_OFFSET + TEMP_SHAPE[0] * TEMP_SHAPE[1] * 2                 # 290,164
SPARE_OFFSET = RAIN_OFFSET + RAIN_SHAPE[0] * RAIN_SHAPE[1] * 4                # 16,896,248

# P.837-7 Annex 1: days per month of an average year.
DAYS = np.array([31, 28.25, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31])

# A component of ETOPO5 nodes below sea level counts as sea only when it reaches this depth,
# which no land depression or lake in ETOPO5 does (deepest: Dead Sea rift -637 m).
SEA_MIN_DEPTH_M = -1000.0

# No dry land or lake surface lies lower than the Dead Sea's surface; ETOPO5 values below it
# off the sea are lake bottoms (Dead Sea, Great Bear Lake) or artefacts (a pit in Laos).
LOWEST_SURFACE_M = -430.0


class DataError(Exception):
    pass


# ----------------------------------------------------------------------------------------------
# Reading the sources

def load_map(data, name, shape):
    path = os.path.join(data, "itur", name)
    if not os.path.isfile(path):
        raise DataError("missing source map " + path)
    with np.load(path) as z:
        a = np.array(z["arr_0"], dtype=np.float64)
    if a.shape != shape:
        raise DataError("%s has shape %s, expected %s" % (path, a.shape, shape))
    return a


def load_etopo5(data):
    path = os.path.join(data, "topography", "etopo5.cdf")
    if not os.path.isfile(path):
        raise DataError("missing " + path)
    with netcdf_file(path, "r", mmap=False) as f:
        rose = np.array(f.variables["ROSE"].data, dtype=np.float64)
    if rose.shape != ETOPO_SHAPE:
        raise DataError("%s: ROSE has shape %s, expected %s" % (path, rose.shape, ETOPO_SHAPE))
    if not np.all(np.isfinite(rose)) or np.any(np.abs(rose) > 20000):
        raise DataError(path + ": ROSE holds missing or implausible values")
    return rose


def bilinear(grid, y, x):
    """Bilinear value of grid at fractional row y and column x (broadcast arrays); the last
    row or column is reached with fraction 1, never by reading past the edge."""
    rows, cols = grid.shape
    r0 = np.clip(np.floor(y).astype(np.int64), 0, rows - 2)
    c0 = np.clip(np.floor(x).astype(np.int64), 0, cols - 2)
    fy = y - r0
    fx = x - c0
    return ((1 - fy) * (1 - fx) * grid[r0, c0] + (1 - fy) * fx * grid[r0, c0 + 1]
            + fy * (1 - fx) * grid[r0 + 1, c0] + fy * fx * grid[r0 + 1, c0 + 1])


def round_half_up(a):
    return np.floor(a + 0.5)


def to_int(a, dtype):
    info = np.iinfo(dtype)
    r = round_half_up(a)
    if r.min() < info.min or r.max() > info.max:
        raise DataError("values out of range for %s: %g .. %g" % (dtype, r.min(), r.max()))
    return r.astype(dtype)


# ----------------------------------------------------------------------------------------------
# Water vapour and cloud grids

def fill_polar_gap(a, name, log):
    """The P.836-6 and P.840-7 maps lack part of the row at 88.875 N. Each missing node gets the
    mean of the nodes directly north (the pole row, 90 N) and south (87.75 N) of it: linear
    interpolation in latitude, the row lying midway."""
    bad = ~np.isfinite(a)
    if not bad.any():
        return a, 0
    rows = np.nonzero(bad.any(axis=1))[0]
    if not np.array_equal(rows, [1]):
        raise DataError("%s: unexpected missing values in rows %s" % (name, rows.tolist()))
    if not (np.all(np.isfinite(a[0])) and np.all(np.isfinite(a[2]))):
        raise DataError(name + ": rows 0 and 2 must be complete")
    a = a.copy()
    cols = bad[1]
    a[1, cols] = 0.5 * (a[0, cols] + a[2, cols])
    return a, int(cols.sum())


def build_vapour(data, log):
    grids = []
    filled = 0
    worst_fill = {"rho": 0.0, "vsch": 0.0, "lred": 0.0}
    spread = 0.0
    for kind, folder in (("rho", "836/v6_rho_"), ("vsch", "836/v6_vsch_"),
                         ("lred", "840/v7_lred_")):
        for suffix in SUFFIXES:
            name = folder + suffix + ".npz"
            a = load_map(data, name, VAPOUR_SHAPE)
            # How well the fill rule does where row 1 is known (its first 33 and last column).
            known = np.isfinite(a[1])
            est = 0.5 * (a[0] + a[2])
            err = np.abs(a[1, known] - est[known])
            worst_fill[kind] = max(worst_fill[kind], err.max())
            spread = max(spread, (err / np.maximum(np.abs(a[1, known]), 1e-3)).max())
            a, n = fill_polar_gap(a, name, log)
            filled += n
            if not np.array_equal(a[:, 0], a[:, -1]):
                raise DataError(name + ": last column does not repeat the first")
            grids.append(a)
    stack = np.stack(grids).astype("<f4")
    log("vapour: 54 grids read, %d missing nodes filled (row 88.875 N)" % filled)
    log("vapour: fill rule tested on the known nodes of that row: worst |error| "
        "rho %.4f g/m3, scale height %.4f km, Lred %.4f kg/m2 (relative %.1f %%)"
        % (worst_fill["rho"], worst_fill["vsch"], worst_fill["lred"], 100.0 * spread))
    return stack.tobytes()


# ----------------------------------------------------------------------------------------------
# R0.01 from P.837-7 Annex 1

def monthly_inputs(data):
    mt = [load_map(data, "837/v7_mt_month%02d.npz" % m, MT_SHAPE) for m in range(1, 13)]
    tk = [load_map(data, "1510/v1_t_month%02d.npz" % m, TEMP_SHAPE) for m in range(1, 13)]
    return mt, tk


def interp_monthly(mt, tk, lat, lon):
    """Monthly MT (mm) and T (deg C) bilinearly interpolated at lat, lon (broadcast arrays,
    longitudes -180 .. +180)."""
    ymt = (lat + 90.125) / 0.25
    xmt = (lon + 180.125) / 0.25
    yt = (lat + 90.0) / 0.75
    xt = (lon + 180.0) / 0.75
    m = np.stack([bilinear(g, ymt, xmt) for g in mt])
    t = np.stack([bilinear(g, yt, xt) for g in tk]) - 273.15
    return m, t


def monthly_parameters(mt, tc):
    """Annex 1 steps 2-4: mean rain rate r (mm/h) and rain probability P0 (%) per month."""
    days = DAYS.reshape((12,) + (1,) * (mt.ndim - 1))
    r = np.where(tc >= 0, 0.5874 * np.exp(0.0883 * tc), 0.5874)
    p0 = 100.0 * mt / (24.0 * days * r)
    capped = p0 > 70.0
    p0 = np.where(capped, 70.0, p0)
    r = np.where(capped, (100.0 / 70.0) * mt / (24.0 * days), r)
    p0_annual = (days * p0).sum(axis=0) / 365.25
    return r, p0, p0_annual


def rain_rate(mt, tc, p=0.01, iterations=48):
    """Annex 1: the rain rate R (mm/h) whose annual exceedance probability is p %, with
    P(R > R) = sum_i N_i P0_i Q((ln R + 0.7938 - ln r_i) / 1.26) / 365.25; 0 where the annual
    probability of rain is not above p. Bisection in ln R, vectorised over all nodes."""
    r, p0, p0_annual = monthly_parameters(mt, tc)
    days = DAYS.reshape((12,) + (1,) * (mt.ndim - 1))
    weight = days * p0 / 365.25
    offset = (0.7938 - np.log(r)) / 1.26
    lo = np.full(p0_annual.shape, np.log(1e-7))
    hi = np.full(p0_annual.shape, np.log(2000.0))
    for _ in range(iterations):
        mid = 0.5 * (lo + hi)
        prob = (weight * ndtr(-(mid / 1.26 + offset))).sum(axis=0)
        above = prob > p
        lo = np.where(above, mid, lo)
        hi = np.where(above, hi, mid)
    rate = np.exp(0.5 * (lo + hi))
    rate = np.where(p0_annual > p, rate, 0.0)
    return rate, r, p0, p0_annual


def build_r001(mt, tk, log):
    lat = -90.0 + np.arange(RAIN_SHAPE[0]) / 8.0
    lon = -180.0 + np.arange(RAIN_SHAPE[1]) / 8.0
    out = np.empty(RAIN_SHAPE)
    t0 = time.time()
    step = 96
    for start in range(0, RAIN_SHAPE[0], step):
        la = lat[start:start + step, None]
        m, t = interp_monthly(mt, tk, la, lon[None, :])
        out[start:start + step] = rain_rate(m, t)[0]
    # Both ends are longitude 180; the inputs repeat there, so this only pins the identity.
    if np.max(np.abs(out[:, -1] - out[:, 0])) > 1e-6:
        raise DataError("R0.01 differs between -180 and +180")
    out[:, -1] = out[:, 0]
    log("R0.01: %d x %d nodes computed in %.0f s; range %.3f .. %.3f mm/h, %d nodes 0"
        % (RAIN_SHAPE[0], RAIN_SHAPE[1], time.time() - t0, out.min(), out.max(),
           int((out == 0).sum())))
    return out


# ----------------------------------------------------------------------------------------------
# Climate file

def build_climate(data, mt, tk, log):
    iso = load_map(data, "839/v4_esa0height.npz", ISOTHERM_SHAPE)
    tann = load_map(data, "1510/v1_t_annual.npz", TEMP_SHAPE)
    for name, g in (("isotherm", iso), ("temperature", tann)):
        if not np.all(np.isfinite(g)):
            raise DataError(name + " map holds missing values")
        if not np.array_equal(g[:, 0], g[:, -1]):
            raise DataError(name + " map: last column does not repeat the first")
    r001 = build_r001(mt, tk, log)
    buf = bytearray(CLIMATE_SIZE)
    parts = ((ISOTHERM_OFFSET, to_int(iso * 1000.0, "<i2")),
             (TEMP_OFFSET, to_int(tann * 10.0, "<i2")),
             (RAIN_OFFSET, to_int(r001 * 1000.0, "<i4")))
    for offset, arr in parts:
        b = arr.tobytes()
        buf[offset:offset + len(b)] = b
    # The trailing 233,288 bytes are read by nothing and stay zero.
    return bytes(buf), r001


# ----------------------------------------------------------------------------------------------
# Terrain

def p1511_all_zero(topo05, lat, lon):
    """True where the four P.1511 0.5-degree nodes around (lat, lon) are all exactly 0,
    i.e. where ITU-R's own map has open water. lon is 0 .. 360."""
    y = (90.5 - lat) / 0.5
    x = (lon + 0.5) / 0.5
    r0 = np.clip(np.floor(y).astype(np.int64), 0, TOPO05_SHAPE[0] - 2)
    c0 = np.clip(np.floor(x).astype(np.int64), 0, TOPO05_SHAPE[1] - 2)
    z = topo05 == 0
    return z[r0, c0] & z[r0, c0 + 1] & z[r0 + 1, c0] & z[r0 + 1, c0 + 1]


def label_wrapped(mask):
    """8-connected components of mask, joined across longitude 0/360."""
    padded = np.concatenate([mask, mask[:, :1]], axis=1)
    lab, n = ndimage.label(padded, structure=np.ones((3, 3), dtype=bool))
    parent = np.arange(n + 1)

    def find(k):
        while parent[k] != k:
            parent[k] = parent[parent[k]]
            k = parent[k]
        return k

    for a, b in zip(lab[:, 0], lab[:, -1]):
        if a and b:
            ra, rb = find(a), find(b)
            if ra != rb:
                parent[max(ra, rb)] = min(ra, rb)
    roots = np.array([find(k) for k in range(n + 1)])
    return roots[lab[:, :-1]], n


def sea_mask(rose, topo05, log):
    """Sea nodes of ETOPO5: the bodies of nodes below 0 m (8-connected, across 0/360) that
    reach SEA_MIN_DEPTH_M and lie mostly where the P.1511 map is 0 at all four surrounding
    nodes. Every other node keeps its height, so land below sea level stays negative."""
    below = rose < 0
    lab, _ = label_wrapped(below)
    rows, cols = np.indices(rose.shape)
    lat = -90.0 + rows / 12.0
    lon = cols / 12.0
    water = p1511_all_zero(topo05, lat, lon)
    ids = lab[below]
    count = np.bincount(ids)
    zero = np.bincount(ids, weights=water[below].astype(np.float64), minlength=count.size)
    deepest = np.asarray(ndimage.minimum(rose, labels=np.where(below, lab, 0),
                                         index=np.arange(count.size)))
    sea_ids = np.nonzero((count > 0) & (deepest <= SEA_MIN_DEPTH_M)
                         & (zero >= 0.5 * np.maximum(count, 1)))[0]
    sea = np.isin(lab, sea_ids) & below
    log("terrain: %d bodies below sea level; sea:" % int((count > 0).sum() - (count[0] > 0)))
    for k in sorted(sea_ids, key=lambda k: -count[k]):
        m = lab == k
        log("   %8d nodes, deepest %6.0f m, %3.0f %% open water in P.1511, lat %.1f..%.1f"
            % (count[k], deepest[k], 100.0 * zero[k] / count[k], lat[m].min(), lat[m].max()))
    land_ids = [k for k in np.argsort(-count) if count[k] > 0 and k != 0 and k not in sea_ids]
    log("terrain: largest bodies kept as land (ETOPO5 height kept, not below %.0f m):"
        % LOWEST_SURFACE_M)
    for k in land_ids[:8]:
        m = lab == k
        log("   %8d nodes, deepest %6.0f m, %3.0f %% open water in P.1511, near %.2f N %.2f E"
            % (count[k], deepest[k], 100.0 * zero[k] / count[k], lat[m].mean(),
               ((lon[m] + 180.0) % 360.0 - 180.0).mean()))
    return sea


def build_topo(data, log):
    rose = load_etopo5(data)
    topo05 = load_map(data, "1511/v1_topo_0dot5.npz", TOPO05_SHAPE)
    sea = sea_mask(rose, topo05, log)
    land = np.where(sea, 0.0, np.maximum(rose, LOWEST_SURFACE_M))
    log("terrain: %d land nodes below %.0f m raised to it"
        % (int(((rose < LOWEST_SURFACE_M) & ~sea).sum()), LOWEST_SURFACE_M))
    # Rows beyond the poles mirror the rows inside at the opposite longitude (2160 columns on).
    ext = np.empty((ETOPO_SHAPE[0] + 4, ETOPO_SHAPE[1]))
    ext[2:-2] = land
    half = ETOPO_SHAPE[1] // 2
    ext[0] = np.roll(land[2], half)       # -90 - 2/12
    ext[1] = np.roll(land[1], half)       # -90 - 1/12
    ext[-2] = np.roll(land[-2], half)     # +90 + 1/12
    ext[-1] = np.roll(land[-3], half)     # +90 + 2/12
    # Terrain row r (90.125 - r/12) lies midway between ETOPO5 rows 2161 - r and 2162 - r,
    # terrain column c (-180.125 + c/12) midway between ETOPO5 columns c - 2162 and c - 2161.
    r = np.arange(TOPO_ROWS)
    i0 = (2161 - r) + 2
    c = np.arange(TOPO_COLS)
    j0 = (c - 2162) % ETOPO_SHAPE[1]
    j1 = (c - 2161) % ETOPO_SHAPE[1]
    a = ext[i0] + ext[i0 + 1]
    heights = 0.25 * (a[:, j0] + a[:, j1])
    grid = to_int(heights, "<i2")
    log("terrain: %d x %d nodes, %d sea nodes of ETOPO5 set to 0, range %d .. %d m"
        % (TOPO_ROWS, TOPO_COLS, int(sea.sum()), grid.min(), grid.max()))
    return grid.tobytes()


# ----------------------------------------------------------------------------------------------
# Self-checks on the written files, read the way the program reads them

class Files:
    def __init__(self, folder):
        def read(name, size):
            path = os.path.join(folder, name)
            b = open(path, "rb").read()
            if len(b) != size:
                raise DataError("%s has %d bytes, expected %d" % (name, len(b), size))
            return b
        v = read(VAPOUR_NAME, VAPOUR_SIZE)
        c = read(CLIMATE_NAME, CLIMATE_SIZE)
        t = read(TOPO_NAME, TOPO_SIZE)
        self.vapour = np.frombuffer(v, "<f4").reshape((54,) + VAPOUR_SHAPE)
        self.iso = np.frombuffer(c, "<i2", ISOTHERM_SHAPE[0] * ISOTHERM_SHAPE[1],
                                 ISOTHERM_OFFSET).reshape(ISOTHERM_SHAPE)
        self.temp = np.frombuffer(c, "<i2", TEMP_SHAPE[0] * TEMP_SHAPE[1],
                                  TEMP_OFFSET).reshape(TEMP_SHAPE)
        self.rain = np.frombuffer(c, "<i4", RAIN_SHAPE[0] * RAIN_SHAPE[1],
                                  RAIN_OFFSET).reshape(RAIN_SHAPE)
        self.spare = np.frombuffer(c, "u1", offset=SPARE_OFFSET)
        self.topo = np.frombuffer(t, "<i2").reshape((TOPO_ROWS, TOPO_COLS))

    @staticmethod
    def _pos(lat, lon, north_first, lon0, step):
        y = max(0.0, 90.0 - lat) if north_first else min(180.0, max(0.0, lat + 90.0))
        x = lon - lon0
        if x < 0:
            x += 360.0
        if x >= 360.0:
            x -= 360.0
        return y / step, x / step

    @staticmethod
    def _bil(g, y, x):
        r, c = int(np.floor(y)), int(np.floor(x))
        fr, fc = y - r, x - c
        g = g.astype(np.float64)
        r1 = min(r + 1, g.shape[0] - 1)
        c1 = min(c + 1, g.shape[1] - 1)
        return ((1 - fr) * (1 - fc) * g[r, c] + (1 - fr) * fc * g[r, c1]
                + fr * (1 - fc) * g[r1, c] + fr * fc * g[r1, c1])

    def isotherm_km(self, lat, lon):
        return self._bil(self.iso, *self._pos(lat, lon, True, 0.0, 1.5)) / 1000.0

    def temperature_k(self, lat, lon):
        return self._bil(self.temp, *self._pos(lat, lon, False, -180.0, 0.75)) / 10.0

    def r001(self, lat, lon):
        return self._bil(self.rain, *self._pos(lat, lon, False, -180.0, 0.125)) / 1000.0

    def vapour_grid(self, grid, lat, lon):
        return self._bil(self.vapour[grid], *self._pos(lat, lon, True, 0.0, 1.125))

    def height_m(self, lat, lon):
        """Bicubic height (P.1144, a = -0.5) as the program computes it, in metres."""
        if lon > 180.0:
            lon -= 360.0
        y = 1081.5 - 12.0 * lat
        x = 12.0 * lon + 2161.5
        r0, c0 = int(y), int(x)
        fy, fx = y - np.floor(y), x - np.floor(x)

        def w(u):
            u = abs(u)
            if u <= 1:
                return 1.5 * u ** 3 - 2.5 * u ** 2 + 1
            if u <= 2:
                return -0.5 * u ** 3 + 2.5 * u ** 2 - 4 * u + 2
            return 0.0

        wy = [w(fy + 1), w(fy), w(fy - 1), w(fy - 2)]
        wx = [w(fx + 1), w(fx), w(fx - 1), w(fx - 2)]
        h = 0.0
        for i in range(4):
            rr = (r0 - 1 + i) % TOPO_ROWS
            for j in range(4):
                cc = (c0 - 1 + j) % TOPO_COLS
                h += wy[i] * wx[j] * self.topo[rr, cc]
        return h


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.reader(f))


def num(s):
    try:
        return float(s)
    except ValueError:
        return None


def check(files, data, testdata, log):
    ok = True

    def expect(cond, text):
        nonlocal ok
        log(("  ok   " if cond else "  FAIL ") + text)
        ok = ok and bool(cond)

    log("self-checks:")
    f = files
    # Vapour file: facts of the data README.
    expect(np.all(np.isfinite(f.vapour)), "vapour: no NaN left")
    expect(np.array_equal(f.vapour[:, :, 0], f.vapour[:, :, -1]),
           "vapour: column 320 repeats column 0 in all 54 grids")
    rho, vsch, lred = f.vapour[:18], f.vapour[18:36], f.vapour[36:]
    expect(abs(rho.min() - 0.00074) < 5e-6 and abs(rho.max() - 33.97) < 5e-3,
           "vapour: rho range %.5f .. %.3f g/m3 (README 0.00074 .. 33.97)" % (rho.min(), rho.max()))
    expect(abs(vsch.min() - 0.327) < 5e-4 and abs(vsch.max() - 9.997) < 5e-4,
           "vapour: scale height range %.3f .. %.3f km (README 0.327 .. 9.997)"
           % (vsch.min(), vsch.max()))
    expect(lred.min() == 0 and abs(lred.max() - 5.019) < 5e-4,
           "vapour: Lred range %.3f .. %.3f kg/m2 (README 0 .. 5.019)" % (lred.min(), lred.max()))
    expect(int((lred[17] != 0).sum()) == 8, "vapour: Lred 99 %% non-zero at %d nodes (README 8)"
           % int((lred[17] != 0).sum()))

    # Climate file.
    expect(np.all(f.iso[-1] == 2880) and np.all(f.iso[0] == 2096),
           "isotherm: row -90 all 2880 m, row +90 all 2096 m")
    expect(np.all(f.temp[-1] == 2579) and f.temp[0, 0] == 2275,
           "temperature: row +90 all 2579 (257.915 K), (-90, -180) %d (227.452 K)" % f.temp[0, 0])
    expect(np.array_equal(f.rain[:, 0], f.rain[:, -1]), "R0.01: column +180 repeats column -180")
    expect(not f.spare.any(), "climate: trailing %d bytes zero" % f.spare.size)
    log("  info R0.01 at +90: %.3f .. %.3f mm/h (the program answers 6.066 there)"
        % (f.rain[-1].min() / 1000.0, f.rain[-1].max() / 1000.0))

    sheet = read_csv(os.path.join(testdata, "SG3", "P837-7_Rp.csv"))
    mt, tk = monthly_inputs(data)
    worst = {"MT": 0.0, "T": 0.0, "r": 0.0, "P0": 0.0, "R": 0.0, "map": 0.0}
    log("  P.837-7 sheet, p = 0.01 %:   site         sheet Rp   ours (site)   sheet map   ours (map)")
    for row in sheet[3:]:
        if len(row) < 41 or num(row[0]) is None or num(row[2]) != 0.01:
            continue
        lat, lon = float(row[0]), float(row[1])
        mts = np.array(row[3:15], float)
        ts = np.array(row[15:27], float)
        rs = np.array(row[27:39], float)
        p0s, rps = float(row[39]), float(row[40])
        m, t = interp_monthly(mt, tk, np.array(lat), np.array(lon))
        rate, r, _, p0a = rain_rate(m, t)
        worst["MT"] = max(worst["MT"], np.max(np.abs(m - mts)))
        worst["T"] = max(worst["T"], np.max(np.abs(t - ts)))
        worst["r"] = max(worst["r"], np.max(np.abs(r - rs) / rs))
        worst["P0"] = max(worst["P0"], abs(p0a - p0s) / p0s)
        rel = abs(float(rate) - rps) / rps if rps else float(rate)
        worst["R"] = max(worst["R"], rel)
        mapped = [x for x in sheet[3:] if len(x) > 47 and num(x[43]) == lat and num(x[44]) == lon]
        ours_map = f.r001(lat, lon)
        if mapped:
            ref = float(mapped[0][46])
            worst["map"] = max(worst["map"], abs(ours_map - ref) / ref if ref else ours_map)
            ref_text = "%9.4f" % ref
        else:
            ref_text = "        -"
        log("  %27s %9.4f %12.4f %12s %11.4f" % ("(%g, %g)" % (lat, lon), rps, float(rate),
                                                  ref_text, ours_map))
    expect(worst["MT"] < 1e-6 and worst["T"] < 1e-6,
           "P.837-7: monthly MT and T at the sites: worst |diff| %.2g mm, %.2g C"
           % (worst["MT"], worst["T"]))
    expect(worst["r"] < 1e-9 and worst["P0"] < 1e-9,
           "P.837-7: r and P0 annual: worst relative diff %.2g, %.2g" % (worst["r"], worst["P0"]))
    expect(worst["R"] < 1e-4, "P.837-7: R0.01 by the method at the sites: worst relative diff "
           "%.2e vs the sheet's Rp(p)" % worst["R"])
    expect(worst["map"] < 1e-3, "P.837-7: R0.01 from the file (bilinear): worst relative diff "
           "%.2e vs the sheet's map column" % worst["map"])

    sheet = read_csv(os.path.join(testdata, "SG3", "P839-4_Rain_Height.csv"))
    diffs = [abs(f.isotherm_km(float(r[0]), float(r[1])) - float(r[2]))
             for r in sheet[3:] if len(r) > 2 and num(r[0]) is not None]
    expect(len(diffs) == 8 and max(diffs) < 0.0006,
           "P.839-4 sheet: h0 at %d sites, worst |diff| %.5f km" % (len(diffs), max(diffs)))

    sheet = read_csv(os.path.join(testdata, "SG3", "P840-7_Lred.csv"))
    diffs = []
    for r in sheet[3:]:
        if len(r) > 3 and num(r[0]) is not None and num(r[2]) in (0.1, 0.3):
            grid = 36 + LEVELS.index(num(r[2]))
            diffs.append(abs(f.vapour_grid(grid, float(r[0]), float(r[1])) - float(r[3])))
    expect(len(diffs) == 16 and max(diffs) < 1e-5,
           "P.840-7 sheet: Lred 0.1 and 0.3 %% at %d points, worst |diff| %.2g kg/m2"
           % (len(diffs), max(diffs)))

    sheet = read_csv(os.path.join(testdata, "ValEx-Rev8.3.0", "P.1510_Surf_temp.csv"))
    diffs = []
    for r in sheet:
        if len(r) > 4 and num(r[2]) is not None and num(r[3]) is not None and num(r[4]):
            diffs.append(abs(f.temperature_k(float(r[2]), float(r[3])) - float(r[4])))
    expect(len(diffs) == 15 and max(diffs) <= 0.05,
           "P.1510 sheet: annual T at %d points, worst |diff| %.3f K (storage step 0.1 K)"
           % (len(diffs), max(diffs)))

    # Terrain file.
    expect(all(np.array_equal(f.topo[:, c], f.topo[:, c + 4320]) for c in range(4)),
           "terrain: columns 4320..4323 repeat columns 0..3 (360 degrees on)")
    spots = [("Sydney coast", -33.83, 151.25, -10), ("near Canberra", -35.25, 149.17, 734),
             ("La Paz", -16.5, -68.17, 4267), ("Denver", 39.75, -105.0, 1658)]
    for name, lat, lon, etopo in spots:
        log("  info terrain %-14s %7.1f m (ETOPO5 node %d m; nodes differ by half a cell)"
            % (name, f.height_m(lat, lon), etopo))
    for name, lat, lon, want in [("North Atlantic", 30.0, -40.0, "0"),
                                 ("Black Sea", 43.0, 34.0, "0"),
                                 ("Mediterranean", 35.0, 18.0, "0"),
                                 ("North Pole", 90.0, 0.0, "0"),
                                 ("Caspian Sea", 42.0, 50.0, "<0"),
                                 ("Caspian shore (Atyrau)", 47.12, 51.92, "<0"),
                                 ("Dead Sea", 31.5, 35.42, "<0"),
                                 ("Qattara", 29.5, 27.0, "<0"),
                                 ("South Pole", -90.0, 0.0, ">2500")]:
        h = f.height_m(lat, lon)
        good = {"0": h == 0, "<0": h < 0, ">2500": h > 2500}[want]
        expect(good, "terrain: %s %.1f m (want %s)" % (name, h, want))
    expect(f.topo.min() >= LOWEST_SURFACE_M, "terrain: lowest node %d m" % f.topo.min())

    # Orientation and overall agreement with ITU-R's own 0.5-degree map: each of its nodes is
    # the centre of a 2 x 2 block of terrain nodes.
    topo05 = load_map(data, "1511/v1_topo_0dot5.npz", TOPO05_SHAPE) * 1000.0
    k = np.arange(-178, 179)                       # latitudes -89 .. +89 in half degrees
    j = np.arange(-359, 360)                       # longitudes -179.5 .. +179.5
    rows = (1081.5 - 6 * k - 0.5).astype(int)
    cols = (6 * j + 2161.5 - 0.5).astype(int)
    t = f.topo.astype(np.float64)
    block = 0.25 * (t[rows][:, cols] + t[rows][:, cols + 1]
                    + t[rows + 1][:, cols] + t[rows + 1][:, cols + 1])
    ref = topo05[np.rint((90.5 - k / 2.0) / 0.5).astype(int)][:, np.rint(
        ((j / 2.0) % 360.0 + 0.5) / 0.5).astype(int)]
    diff = block - ref
    corr = np.corrcoef(block.ravel(), ref.ravel())[0, 1]
    land = ref != 0
    expect(corr > 0.97, "terrain vs P.1511-1 0.5-degree map at %d nodes: correlation %.4f, "
           "median |diff| over its land %.0f m, where it reads 0 our grid is 0 at %.1f %%"
           % (diff.size, corr, np.median(np.abs(diff[land])), 100.0 * np.mean(block[~land] == 0)))

    sheet = read_csv(os.path.join(testdata, "ValEx-Rev8.3.0", "P.1511_TOPO.csv"))
    log("  P.1511-3 sheet:        point       sheet hs    ours      diff   (m)")
    diffs = []
    for r in sheet:
        if len(r) > 4 and num(r[2]) is not None and num(r[3]) is not None and num(r[4]) is not None:
            lat, lon, hs = float(r[2]), float(r[3]), float(r[4])
            ours = round_half_up(f.height_m(lat, lon))
            diffs.append(ours - hs)
            log("  %28s %9.1f %8.0f %9.1f" % ("(%g, %g)" % (lat, lon), hs, ours, ours - hs))
    log("  info P.1511 sheet: %d points, worst |diff| %.1f m, mean |diff| %.1f m"
        % (len(diffs), max(abs(d) for d in diffs), np.mean(np.abs(diffs))))
    return ok


# ----------------------------------------------------------------------------------------------

def xz_pack(src, dst):
    tmp = dst + ".tmp"
    with open(tmp, "wb") as out:
        subprocess.run(["xz", "-9", "-T1", "-c", "--", src], stdout=out, check=True)
    os.replace(tmp, dst)


def xz_unpack(src, dst):
    with open(dst, "wb") as out:
        subprocess.run(["xz", "-d", "-c", "--", src], stdout=out, check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("data", nargs="?", default=os.path.join(REPO, "..", "shared", "data"),
                    help="source data folder (default ../shared/data beside the repository)")
    ap.add_argument("out", nargs="?", default=os.path.join(REPO, "resources"),
                    help="output folder for the .xz files (default resources/)")
    ap.add_argument("--testdata", default=None,
                    help="ITU-R validation sheets (default DATA/../testdata/itur-validation)")
    ap.add_argument("--check-only", action="store_true",
                    help="check the .xz files already in the output folder")
    args = ap.parse_args()
    data = os.path.abspath(args.data)
    out = os.path.abspath(args.out)
    testdata = os.path.abspath(args.testdata or os.path.join(data, "..", "testdata",
                                                             "itur-validation"))
    for folder in (data, out, testdata):
        if not os.path.isdir(folder):
            print("error: no folder " + folder, file=sys.stderr)
            return 2
    if shutil.which("xz") is None:
        print("error: the xz program is needed", file=sys.stderr)
        return 2

    def log(text):
        print(text, flush=True)

    names = (VAPOUR_NAME, CLIMATE_NAME, TOPO_NAME)
    try:
        with tempfile.TemporaryDirectory(prefix="itur-") as work:
            if args.check_only:
                for name in names:
                    xz_unpack(os.path.join(out, name + ".xz"), os.path.join(work, name))
            else:
                mt, tk = monthly_inputs(data)
                outputs = {VAPOUR_NAME: build_vapour(data, log)}
                outputs[CLIMATE_NAME] = build_climate(data, mt, tk, log)[0]
                outputs[TOPO_NAME] = build_topo(data, log)
                for name, payload in outputs.items():
                    with open(os.path.join(work, name), "wb") as fh:
                        fh.write(payload)
            ok = check(Files(work), data, testdata, log)
            if not args.check_only:
                if not ok:
                    print("error: self-checks failed; nothing written", file=sys.stderr)
                    return 1
                for name in names:
                    dst = os.path.join(out, name + ".xz")
                    xz_pack(os.path.join(work, name), dst)
                    log("wrote %s: %d bytes (unpacked %d)"
                        % (dst, os.path.getsize(dst), os.path.getsize(os.path.join(work, name))))
    except DataError as e:
        print("error: " + str(e), file=sys.stderr)
        return 1
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
