#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GeoArcCalc.h"
#include "NumericHelpers.h"
#include "SunOutage.h"

namespace
{
constexpr double kGeoRadiusKm = 42164.57;

void PointAt(GeoArcCalc& g, double latDeg, double lonDeg)
{
    g.satLat = latDeg;
    g.cosSatLat = std::cos(Radians(latDeg));
    g.sinSatLat = std::sin(Radians(latDeg));
    g.satLon = lonDeg;
    g.satRadiusKm = kGeoRadiusKm;
}

// --- Reference sun and geometry, sharing nothing with the code under test: Meeus, "Astronomical
// --- Algorithms" (2nd ed.), the Julian day of ch. 7, the sun of ch. 25 with the nutation of
// --- ch. 22 and the apparent sidereal time of ch. 12, and Earth-fixed vectors for the parallax.

constexpr double kDeg = M_PI / 180.0;
constexpr double kDeltaTDays = 69.0 / 86400.0; // TT - UT in the 2020s
constexpr double kAuKm = 149597870.7;

double CalendarJulianDay(int year, int month, double day)
{
    if (month <= 2)
    {
        --year;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

struct Vec
{
    double x, y, z;
};

double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec Minus(const Vec& a, const Vec& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double AngleDeg(const Vec& a, const Vec& b)
{
    // atan2 of cross and dot keeps small angles exact.
    const Vec c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b)) / kDeg;
}

// The sun's apparent place as an Earth-fixed vector in km, at the Julian day jdUT (UT).
Vec ReferenceSunEcef(double jdUT)
{
    const double t = (jdUT + kDeltaTDays - 2451545.0) / 36525.0;
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = 357.52911 + 35999.05029 * t - 0.0001537 * t * t;
    const double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t;
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m * kDeg) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * m * kDeg) + 0.000289 * std::sin(3 * m * kDeg);
    const double trueLon = l0 + c;
    const double nu = m + c;
    const double rAu = 1.000001018 * (1 - e * e) / (1 + e * std::cos(nu * kDeg));
    const double omega = 125.04 - 1934.136 * t;
    const double lambda = trueLon - 0.00569 - 0.00478 * std::sin(omega * kDeg);
    const double eps0 = 23.0 + 26.0 / 60 + 21.448 / 3600 - (46.8150 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600;
    const double eps = eps0 + 0.00256 * std::cos(omega * kDeg);
    const double ra = std::atan2(std::cos(eps * kDeg) * std::sin(lambda * kDeg), std::cos(lambda * kDeg));
    const double dec = std::asin(std::sin(eps * kDeg) * std::sin(lambda * kDeg));

    // Apparent sidereal time at Greenwich: the mean one (UT) and the nutation in longitude.
    const double tu = (jdUT - 2451545.0) / 36525.0;
    const double gmst = 280.46061837 + 360.98564736629 * (jdUT - 2451545.0) + 0.000387933 * tu * tu - tu * tu * tu / 38710000.0;
    const double moonLon = 218.3165 + 481267.8813 * t;
    const double sunLon = 280.4665 + 36000.7698 * t;
    const double dPsi = (-17.20 * std::sin(omega * kDeg) - 1.32 * std::sin(2 * sunLon * kDeg) -
                         0.23 * std::sin(2 * moonLon * kDeg) + 0.21 * std::sin(2 * omega * kDeg)) /
                        3600.0;
    const double gast = gmst + dPsi * std::cos(eps * kDeg);

    const double lonOfSun = ra - std::fmod(gast, 360.0) * kDeg;
    const double r = rAu * kAuKm;
    return {r * std::cos(dec) * std::cos(lonOfSun), r * std::cos(dec) * std::sin(lonOfSun), r * std::sin(dec)};
}

Vec GeodeticToEcef(double latDeg, double lonDeg, double hKm)
{
    const double a = 6378.137;
    const double f = 1.0 / 298.257223563;
    const double e2 = f * (2.0 - f);
    const double phi = latDeg * kDeg;
    const double lam = lonDeg * kDeg;
    const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    return {(n + hKm) * std::cos(phi) * std::cos(lam), (n + hKm) * std::cos(phi) * std::sin(lam),
            (n * (1.0 - e2) + hKm) * std::sin(phi)};
}

struct Instant
{
    double jdUT;
    double angleDeg;
};

// Closest approach of the sun's centre to the geostationary satellite seen from the site, over
// the days [firstDay, lastDay] of the year: each day's passage is bracketed by hourly samples
// (the angle has one minimum a day) and closed in on by golden-section search.
Instant ReferenceClosestApproach(double siteLat, double siteLon, double siteHKm, double satLon, int year, int firstDay,
                                 int lastDay)
{
    const Vec site = GeodeticToEcef(siteLat, siteLon, siteHKm);
    const Vec sat{kGeoRadiusKm * std::cos(satLon * kDeg), kGeoRadiusKm * std::sin(satLon * kDeg), 0.0};
    const Vec toSat = Minus(sat, site);
    const auto angleAt = [&](double jd) { return AngleDeg(Minus(ReferenceSunEcef(jd), site), toSat); };

    const double jan0 = CalendarJulianDay(year, 1, 0.0);
    Instant best{0.0, 1e9};
    for (int day = firstDay; day <= lastDay; ++day)
    {
        double hourBest = 1e9;
        double jdHour = 0;
        for (int h = 0; h < 24; ++h)
        {
            const double jd = jan0 + day + h / 24.0;
            const double a = angleAt(jd);
            if (a < hourBest)
            {
                hourBest = a;
                jdHour = jd;
            }
        }
        double lo = jdHour - 1.0 / 24.0;
        double hi = jdHour + 1.0 / 24.0;
        const double r = (std::sqrt(5.0) - 1.0) / 2.0;
        double x1 = hi - r * (hi - lo);
        double x2 = lo + r * (hi - lo);
        double f1 = angleAt(x1);
        double f2 = angleAt(x2);
        while (hi - lo > 0.01 / 86400.0)
        {
            if (f1 < f2)
            {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - r * (hi - lo);
                f1 = angleAt(x1);
            }
            else
            {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + r * (hi - lo);
                f2 = angleAt(x2);
            }
        }
        const double jd = 0.5 * (lo + hi);
        const double a = angleAt(jd);
        if (a < best.angleDeg)
            best = {jd, a};
    }
    return best;
}

double PeakJulianDay(int year, const SunOutagePeak& peak)
{
    return CalendarJulianDay(year, 1, 0.0) + peak.dayOfYear + peak.hoursUT / 24.0;
}

} // namespace

// The sun's position reached through the day number: the Julian day of the almanac formulas and
// the sidereal time of 0 h UT.
TEST(SunOutage, JulianDayAndSiderealTime)
{
    EXPECT_DOUBLE_EQ(SunJulianDay0(1, 2000), 2451544.5);
    // Day numbers beyond the year run on into the next one, and below 1 back into the last.
    EXPECT_DOUBLE_EQ(SunJulianDay0(367, 2000), SunJulianDay0(1, 2001));
    EXPECT_DOUBLE_EQ(SunJulianDay0(0, 2001), SunJulianDay0(366, 2000));
    for (int year : {1900, 1999, 2024, 2100})
        EXPECT_DOUBLE_EQ(SunJulianDay0(1, year), CalendarJulianDay(year, 1, 1.0)) << year;

    // Greenwich mean sidereal time at 0 h UT on 10 April 1987: 13h 10m 46.3668s (Meeus, ex. 12.a).
    const int day = 31 + 28 + 31 + 10;
    EXPECT_NEAR(SunSiderealTime(day, 1987, 0.0, 0.0), 13 + 10 / 60.0 + 46.3668 / 3600.0, 1e-7);
    // Longitude and time of day wrap into 0..24.
    const double lst = SunSiderealTime(day, 1987, 19.0, -150.0);
    EXPECT_GE(lst, 0.0);
    EXPECT_LT(lst, 24.0);
    EXPECT_NEAR(lst, std::fmod(13 + 10 / 60.0 + 46.3668 / 3600.0 + 19 * 1.00273790935 - 10.0 + 48.0, 24.0), 1e-5);
}

TEST(SunOutage, SunPositionMatchesTheReferenceEphemeris)
{
    // 13 October 1992, 0 h TT: RA 13h 13m 31.4s, dec -7 47' 6" (Meeus, ex. 25.a).
    double ra = 0, dec = 0;
    SunPosition(287, 1992, -69.0 / 3600.0, &ra, &dec);
    EXPECT_NEAR(ra, 13 + 13 / 60.0 + 31.4 / 3600.0, 0.01 / 15.0);
    EXPECT_NEAR(dec, -(7 + 47 / 60.0 + 6 / 3600.0), 0.01);

    // The sun's elevation from a site at the almanac's own hour angle: on the meridian
    // at local noon it stands 90 - |lat - dec| high.
    EXPECT_NEAR(SunElevation(-7.785, 13.2254, 40.0, 13.2254), 90.0 - 47.785, 1e-9);
    EXPECT_NEAR(SunElevation(0.0, 6.0, 0.0, 12.0), 0.0, 1e-9);
}

namespace
{
struct PeakCase
{
    const char* name;
    double lat, lon, hKm;
    double satEast, satWest; // satellite longitudes east and west of the site
};

// Both hemispheres, the tropics and high latitudes, with one satellite on each side.
const PeakCase kPeakCases[] = {
    {"Sydney", -33.8688, 151.2093, 0.05, 180.0, 122.2},
    {"London", 51.4779, -0.0015, 0.046, 28.2, -30.0},
    {"Tromso", 69.6492, 18.9553, 0.01, 36.0, 1.0},
    {"Santiago", -33.4489, -70.6693, 0.57, -43.0, -101.0},
    {"Nairobi", -1.2921, 36.8219, 1.8, 68.5, 5.0},
    {"Anchorage", 61.2181, -149.9003, 0.03, -129.0, -177.0},
    {"Ushuaia", -54.8019, -68.3030, 0.02, -55.5, -87.0},
    {"Tokyo", 35.6762, 139.6503, 0.04, 162.0, 110.5},
    {"Singapore", 1.3521, 103.8198, 0.015, 138.0, 78.5},
    {"Reykjavik", 64.1466, -21.9426, 0.05, 4.8, -37.5},
    {"Quito", -0.1807, -78.4678, 2.85, -61.0, -116.8},
    {"Hobart", -42.8821, 147.3272, 0.05, 166.0, 128.0},
};
} // namespace

// The peak is the instant at which the sun's centre passes closest to the satellite's direction.
// The reference finds it from its own ephemeris and geometry (see above); the prediction must
// land on the same day and within a minute.
TEST(SunOutage, PeaksAgreeWithAnIndependentEphemeris)
{
    int cases = 0;
    int coarseDayWrong = 0;
    double worstSeconds = 0;
    for (const PeakCase& c : kPeakCases)
    {
        for (double satLon : {c.satEast, c.satWest})
        {
            for (int year : {2024, 2027})
            {
                GeoArcCalc g;
                g.SetSite(c.lat, c.lon, c.hKm);
                PointAt(g, 0.0, satLon);
                g.CalcAzEl(nullptr, nullptr);
                ASSERT_GT(g.elDeg, 5.0) << c.name << " " << satLon;

                g.FindSunOutageDays(year);
                const int coarseSpring = g.springPeak.dayOfYear;
                const int coarseAutumn = g.autumnPeak.dayOfYear;
                g.FindSunOutageTimes(year, &g.springPeak, &g.autumnPeak);

                const Instant spring = ReferenceClosestApproach(c.lat, c.lon, c.hKm, satLon, year, 50, 110);
                const Instant autumn = ReferenceClosestApproach(c.lat, c.lon, c.hKm, satLon, year, 235, 295);
                const double jan0 = CalendarJulianDay(year, 1, 0.0);
                for (const auto& [peak, ref, coarse, season] :
                     {std::tuple{g.springPeak, spring, coarseSpring, "spring"},
                      std::tuple{g.autumnPeak, autumn, coarseAutumn, "autumn"}})
                {
                    ++cases;
                    const int refDay = static_cast<int>(std::floor(ref.jdUT - jan0));
                    coarseDayWrong += coarse != refDay;
                    const double diffSeconds = (PeakJulianDay(year, peak) - ref.jdUT) * 86400.0;
                    worstSeconds = std::max(worstSeconds, std::fabs(diffSeconds));
                    std::printf("%-10s %7.1f %d %s ref day %3d %6.3f h angle %.3f | got day %3d %6.3f h (coarse %3d) diff %+6.1f s el %.1f\n",
                                c.name, satLon, year, season, refDay, (ref.jdUT - jan0 - refDay) * 24.0, ref.angleDeg,
                                peak.dayOfYear, peak.hoursUT, coarse, diffSeconds, g.elDeg);
                    EXPECT_EQ(peak.dayOfYear, refDay) << c.name << " " << satLon << " " << year << " " << season;
                    EXPECT_LT(std::fabs(diffSeconds), 60.0) << c.name << " " << satLon << " " << year << " " << season;
                }
            }
        }
    }
    std::printf("%d peaks: the coarse day search alone missed the day in %d; worst peak time %.1f s\n", cases,
                coarseDayWrong, worstSeconds);
}
