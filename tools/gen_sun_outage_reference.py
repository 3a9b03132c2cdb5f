#!/usr/bin/python3
"""Reference rows for the sun interference report tests (tests/reports/SunReportTest.cpp),
computed here independently of the program's code.

What is the same as the program, because the report's numbers are defined by it: the
low-precision solar coordinates and sidereal time, the coarse search for the two peak days, the
parabola refinement of their times (the window of every day is centred on them, so the printed
seconds depend on them), and the scan of each day in 6-second samples.

The sun's elevation is refracted as the pointing is, since the boresight is an apparent direction;
the peak is on the day of the closest approach among the three days either side of the coarse pick.
What is computed another way: the site-to-satellite pointing and the sun-to-boresight angle from
unit vectors in the local east-north-up frame (no azimuth and elevation formulas); the aperture
gain from Bessel's integral of J3 (no series, no asymptotic form); the sun noise as the gain
integrated over the sun's disk in polar coordinates about the sun's centre (not in rings about
the boresight); the specific gaseous attenuation by line summation from the ITU-R P.676-12 tables
in TABLE_FOLDER, which the script checks against the ITU-R validation value at 12 GHz.

Usage: /usr/bin/python3 tools/gen_sun_outage_reference.py [TABLE_FOLDER]
(default /work/shared/data/itur/tables). Prints the report lines the tests compare with.
"""
import calendar
import csv
import math
import os
import sys

import numpy as np

C = 3e8
SUN_RADIUS = math.radians(0.24)


# ---- Receive system (defaults of the program's receive chain; the tests set 288.15 K) ----

class Receiver:
    def __init__(self, elevation, ambient=288.15, diameter=1.0, freq=12.0, efficiency=60.0,
                 lna=50.0, extra=5.0, margin=3.0):
        self.elevation, self.ambient, self.diameter, self.freq = elevation, ambient, diameter, freq
        self.efficiency, self.lna, self.extra, self.margin = efficiency, lna, extra, margin
        self.wavelength = C / (freq * 1e9)


def read_rows(folder, name):
    with open(os.path.join(folder, name), newline="", encoding="utf-8") as f:
        return [[float(x) for x in r] for r in csv.reader(f) if r and not r[0].strip().startswith(("#", "f", "c"))]


def specific_attenuation(folder, f, T, rho, P):
    """ITU-R P.676-12 Annex 1: oxygen and water-vapour line sums, dB/km (no width adjustments)."""
    theta = 300.0 / T
    e = rho * T / 216.7
    p = P - e
    def shape(fi, width, delta):
        return f / fi * ((width - delta * (fi - f)) / ((fi - f) ** 2 + width ** 2)
                         + (width - delta * (fi + f)) / ((fi + f) ** 2 + width ** 2))
    oxygen = 0.0
    for fi, a1, a2, a3, a4, a5, a6 in read_rows(folder, "p676-12_annex1_table1_oxygen_lines.csv"):
        s = a1 * 1e-7 * p * theta ** 3 * math.exp(a2 * (1 - theta))
        width = a3 * 1e-4 * (p * theta ** (0.8 - a4) + 1.1 * e * theta)
        delta = (a5 + a6 * theta) * 1e-4 * (p + e) * theta ** 0.8
        oxygen += s * shape(fi, width, delta)
    d = 5.6e-4 * (p + e) * theta ** 0.8
    nd = f * p * theta ** 2 * (6.14e-5 / (d * (1 + (f / d) ** 2))
                                + 1.4e-12 * p * theta ** 1.5 / (1 + 1.9e-5 * f ** 1.5))
    vapour = 0.0
    for fi, b1, b2, b3, b4, b5, b6 in read_rows(folder, "p676-12_annex1_table2_water_vapour_lines.csv"):
        s = b1 * 1e-1 * e * theta ** 3.5 * math.exp(b2 * (1 - theta))
        width = b3 * 1e-4 * (p * theta ** b4 + b5 * e * theta ** b6)
        vapour += s * shape(fi, width, 0.0)
    return 0.182 * f * (oxygen + nd), 0.182 * f * vapour


def equivalent_heights(folder, f, T, rho, P):
    """ITU-R P.676-12 Annex 2 equivalent heights of dry air and water vapour, km."""
    rp = P / 1013.25
    t1 = 5.1040 / (1 + 0.066 * rp ** -2.3) * math.exp(-((f - 59.7) / (2.87 + 12.4 * math.exp(-7.9 * rp))) ** 2)
    t2 = sum(c * math.exp(2.12 * rp) / ((f - fi) ** 2 + 0.025 * math.exp(2.2 * rp))
             for c, fi in read_rows(folder, "p676-12_annex2_table3_dry_air_lines.csv"))
    t3 = (0.0114 * f / (1 + 0.14 * rp ** -2.6) * (15.02 * f * f - 1353 * f + 53330)
          / (f ** 3 - 151.3 * f * f + 9629 * f - 6803))
    a = 0.7832 + 0.00709 * (T - 273.15)
    ho = 6.1 * a / (1 + 0.17 * rp ** -1.1) * (1 + t1 + t2 + t3)
    if f < 70:
        ho = min(ho, 10.7 * rp ** 0.3)
    sigma = 1.013 / (1 + math.exp(-8.6 * (rp - 0.57)))
    aw = 1.9298 - 0.04166 * (T - 273.15) + 0.0517 * rho
    bw = 1.1674 - 0.00622 * (T - 273.15) + 0.0063 * rho
    hw = aw + bw * sum(ai * sigma / ((f - fi) ** 2 + bi * sigma)
                       for fi, ai, bi in read_rows(folder, "p676-12_annex2_table4_water_vapour_lines.csv"))
    return ho, hw


def clear_sky(rx, folder):
    """Gain (dBi), clear-sky system temperature (K) and G/T (dB/K)."""
    go, gw = specific_attenuation(folder, rx.freq, 288.15, 7.5, 1013.25)
    ho, hw = equivalent_heights(folder, rx.freq, 288.15, 7.5, 1013.25)
    zenith = go * ho + gw * hw
    t = (10 ** (-zenith / 10)) ** (1 / math.sin(math.radians(rx.elevation)))
    antenna = (1 - t) * rx.ambient + 11.8
    system = rx.lna + rx.extra + antenna
    gain = 10 * math.log10((math.pi * rx.diameter / rx.wavelength) ** 2 * rx.efficiency / 100)
    return gain, system, gain - 10 * math.log10(system), (go, gw)


# ---- Sun noise: gain from Bessel's integral, integrated over the disk about its centre ----

def bessel_j(n, u):
    """J_n(u) = 1/pi * integral over 0..pi of cos(n tau - u sin tau): periodic, so the
    trapezoid rule converges fast."""
    tau = np.linspace(0.0, math.pi, 257)
    w = np.full(tau.size, 1.0)
    w[0] = w[-1] = 0.5
    values = np.cos(n * tau[None, :] - np.asarray(u)[:, None] * np.sin(tau)[None, :])
    return values @ w * (math.pi / (tau.size - 1)) / math.pi


def gain_table(rx, max_theta):
    """Linear gain against off-axis angle for the (1 - r^2)^2 taper that 60 % selects."""
    thetas = np.linspace(0.0, max_theta, 60001)
    u = math.pi * rx.diameter * np.sin(thetas) / rx.wavelength
    # Lambda_2(u) = J3(u) / u^3, 1/48 at 0; efficiency of the taper 5/9.
    ratio = np.full(u.size, 1.0)
    nz = u > 1e-6
    ratio[nz] = bessel_j(3, u[nz]) / u[nz] ** 3 * 48.0
    return thetas, math.pi ** 2 * (5.0 / 9.0) * (rx.diameter / rx.wavelength) ** 2 * ratio ** 2


class SunNoise:
    def __init__(self, rx, sun_temp, max_offset_deg=8.0):
        self.sun_temp = sun_temp
        self.thetas, self.gains = gain_table(rx, math.radians(max_offset_deg) + 2 * SUN_RADIUS)
        nr, nphi = 150, 300
        self.r = (np.arange(nr) + 0.5) * SUN_RADIUS / nr
        self.phi = (np.arange(nphi) + 0.5) * 2 * math.pi / nphi
        self.area = (SUN_RADIUS / nr) * (2 * math.pi / nphi)

    def __call__(self, offset_deg):
        c = math.radians(offset_deg)
        r = self.r[:, None]
        cos_theta = math.cos(c) * np.cos(r) + math.sin(c) * np.sin(r) * np.cos(self.phi)[None, :]
        theta = np.arccos(np.clip(cos_theta, -1, 1))
        g = np.interp(theta, self.thetas, self.gains)
        # Solid angle element on the sphere about the sun's centre: sin(r) dr dphi.
        return self.sun_temp / (4 * math.pi) * float(np.sum(g * np.sin(r)) * self.area)


# ---- Time, the sun, and the pointing ----

def jd0(day, year):
    y = year - 1
    return 365 * year + 1721059.5 + y // 4 - y // 100 + y // 400 + day


def s0(jd):
    t = (jd - 2451545) / 36525
    return 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t ** 3


def wrap24(h):
    if h > 24:
        return h - 24 * math.trunc(h / 24)
    if h < 0:
        return h - 24 * (math.trunc(h / 24) - 1)
    return h


def sun_radec(jd, hours):
    n = jd + hours / 24 - 2451545
    g = math.radians(math.fmod(357.528 + 0.9856003 * n, 360))
    e = math.radians(23.439 - 4e-7 * n)
    lon = math.radians(math.fmod(280.46 + 0.9856474 * n + 1.915 * math.sin(g) + 0.02 * math.sin(2 * g), 360))
    dec = math.asin(math.sin(e) * math.sin(lon))
    ra = math.atan2(math.cos(e) * math.sin(lon), math.cos(lon))
    return (math.degrees(ra) % 360) / 15, dec


class Site:
    def __init__(self, lat, lon, height_km, sat_lon, sat_radius=42164.57):
        self.lat, self.lon = lat, lon
        phi = math.radians(lat)
        a, e2 = 6378.137, 0.0066943799901413165
        n = a / math.sqrt(1 - e2 * math.sin(phi) ** 2)
        lam = math.radians(lon)
        site = np.array([(n + height_km) * math.cos(phi) * math.cos(lam),
                         (n + height_km) * math.cos(phi) * math.sin(lam),
                         (n * (1 - e2) + height_km) * math.sin(phi)])
        sl = math.radians(sat_lon)
        sat = sat_radius * np.array([math.cos(sl), math.sin(sl), 0.0])
        self.east = np.array([-math.sin(lam), math.cos(lam), 0.0])
        self.north = np.array([-math.sin(phi) * math.cos(lam), -math.sin(phi) * math.sin(lam), math.cos(phi)])
        self.up = np.array([math.cos(phi) * math.cos(lam), math.cos(phi) * math.sin(lam), math.sin(phi)])
        v = sat - site
        v /= np.linalg.norm(v)
        self.az = math.degrees(math.atan2(v @ self.east, v @ self.north)) % 360
        self.height = max(0.0, height_km)
        self.el = self.apparent(math.degrees(math.asin(v @ self.up)))
        a_, e_ = math.radians(self.az), math.radians(self.el)
        self.boresight = np.array([math.cos(e_) * math.sin(a_), math.cos(e_) * math.cos(a_), math.sin(e_)])

    def apparent(self, elevation):
        """ITU-R P.834 apparent elevation (the sites here are at sea level, and the satellite and
        the sun well above the limit angle)."""
        h = self.height
        return elevation + 1 / (1.728 + 0.5411 * elevation + 0.03723 * elevation ** 2
                                + h * (0.1815 + 0.06272 * elevation + 0.0138 * elevation ** 2)
                                + h * h * (0.01727 + 0.008288 * elevation))

    def sun_angle(self, day, year, hours):
        """Degrees between the sun's centre and the boresight, from unit vectors."""
        jd = jd0(day, year)
        ra, dec = sun_radec(jd, hours)
        lst = wrap24((s0(jd) + 3609.856666 * hours) / 3600 + self.lon / 15)
        ha = math.radians(((lst - ra) % 24) * 15)
        phi = math.radians(self.lat)
        sun = np.array([-math.cos(dec) * math.sin(ha),
                        math.cos(phi) * math.sin(dec) - math.sin(phi) * math.cos(dec) * math.cos(ha),
                        math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(ha)])
        # The boresight is an apparent direction: the sun is seen through the same air, lifted by
        # the same refraction.
        seen = math.radians(self.apparent(math.degrees(math.asin(max(-1.0, min(1.0, sun[2]))))))
        horizontal = math.hypot(sun[0], sun[1])
        if horizontal > 0:
            sun = np.array([sun[0] / horizontal * math.cos(seen), sun[1] / horizontal * math.cos(seen), math.sin(seen)])
        return math.degrees(math.acos(max(-1.0, min(1.0, float(sun @ self.boresight)))))

    def transit_estimate(self):
        phi, el, az = math.radians(self.lat), math.radians(self.el), math.radians(self.az)
        d = math.asin(math.sin(el) * math.sin(phi) + math.cos(el) * math.cos(phi) * math.cos(az))
        h = math.degrees(math.acos(math.sin(el) / (math.cos(phi) * math.cos(d)) - math.tan(d) * math.tan(phi))) / 15
        k = 12 - h if 0 < self.az < 180 else 12 + h
        return wrap24(k - self.lon / 15), math.degrees(d)


def round_half_up(x):
    return math.floor(x + 0.5)


def peak_days(site, year):
    k, d = site.transit_estimate()
    a = math.degrees(math.asin(d / 23.5))
    spring0, autumn0 = round_half_up(a * 365 / 360 + 80), round_half_up((180 - a) + 83.5)
    best = [(1e9, 0), (1e9, 0)]
    for step in range(-10, 11):
        for i, base in enumerate((spring0, autumn0)):
            angle = site.sun_angle(base + step, year, k)
            if angle < best[i][0]:
                best[i] = (angle, base + step)
        if best[0][0] < 0.2 and best[1][0] < 0.2:
            break
    return [best[0][1], best[1][1]], k


def refine(site, year, day, t):
    m, best, best_t = 1.0, 1e9, t
    for _ in range(51):
        f0, fm, fp = (site.sun_angle(day, year, x) for x in (t, t - m, t + m))
        for value, at in ((f0, t), (fm, t - m), (fp, t + m)):
            if value < best:
                best, best_t = value, at
        a = ((fp - f0) - (f0 - fm)) / (2 * m * m)
        b = (fp - f0) / m - a * m
        dt = max(-0.5, min(0.5, -b / (2 * a)))
        t += dt / 2
        if abs(dt) < 0.000278:
            break
        m = dt
    if best_t > 24:
        day, best_t = day + 1, best_t - 24
    elif best_t < 0:
        day, best_t = day - 1, best_t + 24
    return day, best_t


def closest_day(site, year, day, k):
    """The day of the smallest closest approach near the coarse pick, each day's minimum found by
    golden-section search (the coarse pick compares the days at one hour only)."""
    def minimum(d):
        lo, hi = k - 2.0, k + 2.0
        r = (math.sqrt(5) - 1) / 2
        for _ in range(80):
            a, b = hi - r * (hi - lo), lo + r * (hi - lo)
            if site.sun_angle(d, year, a) < site.sun_angle(d, year, b):
                hi = b
            else:
                lo = a
        return site.sun_angle(d, year, (lo + hi) / 2)
    return min(range(day - 3, day + 4), key=minimum)


def scan_day(site, noise, gain, system, threshold, day, year, centre, b):
    lowest, lowest_t, start, end = gain - 10 * math.log10(system), centre, None, None
    for i in range(-10 * b, 10 * b + 1):
        t = centre + i / 600
        gt = gain - 10 * math.log10(system + noise(site.sun_angle(day, year, t)))
        if gt < lowest:
            lowest, lowest_t = gt, t
        if start is None and gt < threshold:
            start = t
        elif start is not None and end is None and not gt < threshold:
            end = t
    return lowest, lowest_t, start, end


def outage_days(site, noise, gain, system, threshold, peak, year, b):
    events = []
    day, centre = peak
    while len(events) < 50:
        low, at, start, end = scan_day(site, noise, gain, system, threshold, day, year, centre, b)
        if not low < threshold:
            break
        events.insert(0, (day, at, low, start, end))
        day, centre = day - 1, at
    day, centre = peak[0] + 1, peak[1]
    while len(events) <= 50:
        low, at, start, end = scan_day(site, noise, gain, system, threshold, day, year, centre, b)
        if not low < threshold:
            break
        events.append((day, at, low, start, end))
        day, centre = day + 1, at
    return events


def stamp(day, hours, year):
    s = hours * 3600
    n = math.floor(s) + (1 if s - math.floor(s) >= 0.5 else 0)
    time = "%02i:%02i:%02i" % (n // 3600, (n - 3600 * (n // 3600)) // 60, n % 60)
    date = np.datetime64("%04d-01-01" % year) + np.timedelta64(day - 1, "D")
    y, mo, d = (int(x) for x in str(date).split("-"))
    return "%d %s %d" % (d, calendar.month_name[mo], y), time


def predict(lat, lon, height_km, sat_lon, year, folder):
    site = Site(lat, lon, height_km, sat_lon)
    rx = Receiver(site.el)
    gain, system, gt, gammas = clear_sky(rx, folder)
    a = 0.072 if rx.freq > 10.91 else 0.036
    sun_temp = 120000 * rx.freq ** -0.75 * 10 ** (-a / (10 * math.sin(math.radians(site.el))))
    noise = SunNoise(rx, sun_temp)
    b = 2 * math.ceil(4 * (70 * rx.wavelength / rx.diameter + 0.48))
    days, k = peak_days(site, year)
    peaks = [refine(site, year, closest_day(site, year, d, k), k) for d in days]
    threshold = gt - rx.margin
    lists = [outage_days(site, noise, gain, system, threshold, p, year, b) for p in peaks]
    return site, gt, gammas, peaks, lists


def text_rows(events, year):
    rows, minutes = [], 0.0
    for day, _, low, start, end in events:
        date, time = stamp(day, start, year)
        m = (end - start) * 60
        minutes += m
        rows.append("\\t%17s \\t%s UTC \\t%3.1f mins \\t%4.1f dB/K\\n" % (date, time, m, low))
    return rows, minutes


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/data/itur/tables"
    # The validation sheet gives 1013.25 hPa as the dry-air pressure; the receive chain gives it as
    # the total, of which the vapour's part is taken off.
    go, gw = specific_attenuation(folder, 12.0, 288.15, 7.5, 1013.25 + 7.5 * 288.15 / 216.7)
    print("// gamma_o %.9f gamma_w %.9f dB/km at 12 GHz (ITU-R validation: 0.008698264, 0.009535388)" % (go, gw))

    site, gt, _, peaks, lists = predict(-34, 151, 0, 180, 2024, folder)
    print("// -34, 151, satellite 180 E, 2024: az %.6f el %.6f, G/T %.4f dB/K" % (site.az, site.el, gt))
    for name, (day, hours) in zip(("first (March)", "second (September)"), peaks):
        print("// %s peak: %s, %s" % ((name,) + stamp(day, hours, 2024)))
    total = 0.0
    for events in lists:
        rows, minutes = text_rows(events, 2024)
        total += minutes
        print("\n".join('"%s"' % r for r in rows))
        print()
    days = sum(len(x) for x in lists)
    print("// days %d, minutes %3.1f, annual %5.2f %%, worst month %5.2f %%" %
          (days, total, (525960 - total) / 525960 * 100, (43200 - total * 0.5) / 43200 * 100))

    for lat in (34, 0, -0.001, -34):
        site, gt, _, peaks, lists = predict(lat, 151, 0, 160, 2025, folder)
        firsts = []
        for (day, hours), events in zip(peaks, lists):
            firsts.append(text_rows(events[:1], 2025)[0][0] if events else "(none)")
        print("// latitude %g, satellite 160 E, 2025: peaks %s / %s; %d and %d days" %
              (lat, ", ".join(stamp(*peaks[0], 2025)), ", ".join(stamp(*peaks[1], 2025)),
               len(lists[0]), len(lists[1])))
        for r in firsts:
            print('"%s"' % r)
        first = lists[1][0] if lat >= 0 else lists[0][0]
        n = math.floor(first[3] * 3600)
        print("// CSV of the first row: %s,%s %02i:%02i:%02i" % (stamp(first[0], first[3], 2025)[0],
              np.datetime64("2025-01-01") + np.timedelta64(first[0] - 1, "D"), n // 3600, n % 3600 // 60, n % 60))


if __name__ == "__main__":
    main()
