#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "EarthVectors.h"
#include "GeoArcCalc.h"
#include "NumericHelpers.h"
#include "SunNoiseReference.h"
#include "SunOutage.h"

namespace
{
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

using earth::Dot;
using earth::GeodeticToEcef;
using earth::Minus;
using earth::Vec;

double AngleDeg(const Vec& a, const Vec& b)
{
    // atan2 of cross and dot keeps small angles exact.
    const Vec c = earth::Cross(a, b);
    return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b)) / kDeg;
}

struct ApparentSun
{
    double raDeg, decDeg, distanceKm;
};

// The sun's apparent right ascension and declination of date at the Julian ephemeris day jdTT.
ApparentSun ReferenceSun(double jdTT)
{
    const double t = (jdTT - 2451545.0) / 36525.0;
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
    const double eps0 =
        23.0 + 26.0 / 60 + 21.448 / 3600 - (46.8150 * t + 0.00059 * t * t - 0.001813 * t * t * t) / 3600;
    const double eps = eps0 + 0.00256 * std::cos(omega * kDeg);
    double ra = std::atan2(std::cos(eps * kDeg) * std::sin(lambda * kDeg), std::cos(lambda * kDeg)) / kDeg;
    if (ra < 0)
        ra += 360.0;
    const double dec = std::asin(std::sin(eps * kDeg) * std::sin(lambda * kDeg)) / kDeg;
    return {ra, dec, rAu * kAuKm};
}

// Greenwich apparent sidereal time in degrees at the Julian day jdUT: the mean one and the
// nutation in longitude along the equator.
double ReferenceApparentSiderealDeg(double jdUT)
{
    const double tu = (jdUT - 2451545.0) / 36525.0;
    const double gmst =
        280.46061837 + 360.98564736629 * (jdUT - 2451545.0) + 0.000387933 * tu * tu - tu * tu * tu / 38710000.0;
    const double t = (jdUT + kDeltaTDays - 2451545.0) / 36525.0;
    const double omega = 125.04452 - 1934.136261 * t;
    const double sunLon = 280.4665 + 36000.7698 * t;
    const double moonLon = 218.3165 + 481267.8813 * t;
    const double dPsi = (-17.20 * std::sin(omega * kDeg) - 1.32 * std::sin(2 * sunLon * kDeg) -
                         0.23 * std::sin(2 * moonLon * kDeg) + 0.21 * std::sin(2 * omega * kDeg)) /
                        3600.0;
    const double eps = 23.4392911 + 9.20 / 3600.0 * std::cos(omega * kDeg);
    const double gast = std::fmod(gmst + dPsi * std::cos(eps * kDeg), 360.0);
    return gast < 0 ? gast + 360.0 : gast;
}

// The sun's apparent place as an Earth-fixed vector in km, at the Julian day jdUT (UT).
Vec ReferenceSunEcef(double jdUT)
{
    const ApparentSun sun = ReferenceSun(jdUT + kDeltaTDays);
    const double lonOfSun = (sun.raDeg - ReferenceApparentSiderealDeg(jdUT)) * kDeg;
    const double dec = sun.decDeg * kDeg;
    const double r = sun.distanceKm;
    return {r * std::cos(dec) * std::cos(lonOfSun), r * std::cos(dec) * std::sin(lonOfSun), r * std::sin(dec)};
}

struct Instant
{
    double jdUT;
    double angleDeg;
};

// Closest approach of the sun's centre to the geostationary satellite seen from the site, over
// the days [firstDay, lastDay] of the year: each day's passage is bracketed by samples every
// stepMinutes (the angle has one minimum a day) and closed in on by golden-section search. With
// withinDays the search keeps to each UT day, to find the smallest angle of that day alone.
Instant ReferenceClosestApproach(double siteLat, double siteLon, double siteHKm, double satLon, int year, int firstDay,
                                 int lastDay, int stepMinutes = 60, bool withinDays = false)
{
    const Vec site = GeodeticToEcef(siteLat, siteLon, siteHKm);
    const Vec sat = earth::GeostationaryEcef(satLon);
    const Vec toSat = Minus(sat, site);
    const auto angleAt = [&](double jd) { return AngleDeg(Minus(ReferenceSunEcef(jd), site), toSat); };

    const double jan0 = CalendarJulianDay(year, 1, 0.0);
    Instant best{0.0, 1e9};
    for (int day = firstDay; day <= lastDay; ++day)
    {
        double sampleBest = 1e9;
        double jdSample = 0;
        const double step = stepMinutes / 1440.0;
        for (int i = 0; i * stepMinutes <= 1440; ++i)
        {
            const double jd = jan0 + day + i * step;
            const double a = angleAt(jd);
            if (a < sampleBest)
            {
                sampleBest = a;
                jdSample = jd;
            }
        }
        double lo = jdSample - step;
        double hi = jdSample + step;
        if (withinDays)
        {
            lo = std::max(lo, jan0 + day);
            hi = std::min(hi, jan0 + day + 1.0);
        }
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

TEST(SunOutage, SunPositionAndTheReferenceMatchPublishedExamples)
{
    // 13 October 1992, 0 h TT: apparent RA 198.38083 deg (13h 13m 31.4s), dec -7.78507 deg
    // (Meeus, ex. 25.a). The reference reproduces the example; the almanac formulas stay within
    // their 0.01 degrees.
    const double jdTT = CalendarJulianDay(1992, 10, 13.0);
    const ApparentSun sun = ReferenceSun(jdTT);
    EXPECT_NEAR(sun.raDeg, 198.38083, 2e-5);
    EXPECT_NEAR(sun.decDeg, -7.78507, 2e-5);
    EXPECT_NEAR(sun.distanceKm / kAuKm, 0.99766, 1e-5);
    double ra = 0, dec = 0;
    SunPosition(287, 1992, -69.0 / 3600.0, &ra, &dec);
    EXPECT_NEAR(ra * 15.0, 198.38083, 0.01);
    EXPECT_NEAR(dec, -7.78507, 0.01);

    // 10 April 1987, 0 h UT: apparent sidereal time 13h 10m 46.1351s (Meeus, ex. 12.a).
    EXPECT_NEAR(ReferenceApparentSiderealDeg(CalendarJulianDay(1987, 4, 10.0)) / 15.0,
                13 + 10 / 60.0 + 46.1351 / 3600.0, 0.01 / 3600.0);

    // The sun's elevation on the meridian at local noon is 90 - |lat - dec|; on the equator with
    // the sun six hours east it is on the horizon.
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
    {"Sydney", -33.8688, 151.2093, 0.05, 180.0, 122.2},  {"London", 51.4779, -0.0015, 0.046, 28.2, -30.0},
    {"Tromso", 69.6492, 18.9553, 0.01, 36.0, 1.0},       {"Santiago", -33.4489, -70.6693, 0.57, -43.0, -101.0},
    {"Nairobi", -1.2921, 36.8219, 1.8, 68.5, 5.0},       {"Anchorage", 61.2181, -149.9003, 0.03, -129.0, -177.0},
    {"Ushuaia", -54.8019, -68.3030, 0.02, -55.5, -87.0}, {"Tokyo", 35.6762, 139.6503, 0.04, 162.0, 110.5},
    {"Singapore", 1.3521, 103.8198, 0.015, 138.0, 78.5}, {"Reykjavik", 64.1466, -21.9426, 0.05, 4.8, -37.5},
    {"Quito", -0.1807, -78.4678, 2.85, -61.0, -116.8},   {"Hobart", -42.8821, 147.3272, 0.05, 166.0, 128.0},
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
                g.SetSatellite(0.0, satLon);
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
                    const std::string what = std::string(c.name) + " sat " + std::to_string(satLon) + " " +
                                             std::to_string(year) + " " + season + ": reference day " +
                                             std::to_string(refDay) + ", got " + std::to_string(peak.dayOfYear) + " " +
                                             std::to_string(peak.hoursUT) + " h";
                    EXPECT_EQ(peak.dayOfYear, refDay) << what;
                    EXPECT_LT(std::fabs(diffSeconds), 60.0) << what;
                }
            }
        }
    }
    // For the record: how often the day compared at one mean-time hour alone misses the peak day.
    std::printf(
        "%d peaks: the day search at the mean-time transit alone missed the day in %d; worst peak time %.1f s\n", cases,
        coarseDayWrong, worstSeconds);
}

namespace
{
// Sydney looking at 180 E, the main window's defaults.
GeoArcCalc SydneyAt180()
{
    GeoArcCalc g;
    g.SetSite(-33.8688, 151.2093, 0.05);
    g.SetSatellite(0.0, 180.0);
    g.CalcAzEl(nullptr, nullptr);
    return g;
}

double Threshold(const GeoArcCalc& g)
{
    return g.receive.GetGT() - g.receive.marginDb;
}

double GTAt(const GeoArcCalc& g, int day, int year, double hoursUT)
{
    double gt = 0;
    g.GTWithSun(day, year, hoursUT, g.sunTempK, nullptr, nullptr, &gt);
    return gt;
}
} // namespace

TEST(SunOutage, WindowHalfWidthByDishSize)
{
    struct Case
    {
        double diameterM, freqGHz;
        int expected;
    };
    const Case cases[] = {{1.0, 12.0, 18}, {1.8, 12.0, 12}, {3.7, 12.0, 8}, {0.6, 4.0, 2 * 37}};
    for (const Case& c : cases)
    {
        GeoArcCalc g;
        g.receive.diameterM = c.diameterM;
        g.receive.freqGHz = c.freqGHz;
        EXPECT_EQ(g.SunOutageHalfWidthMin(), c.expected) << c.diameterM << " m";
    }
}

TEST(SunOutage, SunTemperatureThroughTheAtmosphere)
{
    // 120000 f^-0.75 K less the zenith attenuation (0.072 dB above 10.91 GHz, 0.036 dB up to it)
    // over sin(elevation), the elevation being the one the holder's last CalcAzEl left.
    struct Case
    {
        double freqGHz, elDeg, expected;
    };
    const Case cases[] = {
        {12.0, 30.0, 18005.0},
        {10.91, 30.0, 120000.0 * std::pow(10.91, -0.75) * std::pow(10.0, -0.072 / 10.0)},
        {10.9101, 30.0, 120000.0 * std::pow(10.9101, -0.75) * std::pow(10.0, -0.144 / 10.0)},
        {4.0, 90.0, 120000.0 * std::pow(4.0, -0.75) * std::pow(10.0, -0.036 / 10.0)},
    };
    for (const Case& c : cases)
    {
        GeoArcCalc g;
        g.receive.freqGHz = c.freqGHz;
        g.receive.marginDb = 100; // no outage days: only the set-up matters here
        g.elDeg = c.elDeg;
        SunOutageSummary summary;
        g.PredictSunOutages(&summary, 2024);
        EXPECT_NEAR(g.sunTempK, c.expected, c.freqGHz == 12.0 ? 0.5 : 1e-9 * c.expected) << c.freqGHz;
    }
}

TEST(SunOutage, RefinedPeakMovesAcrossMidnight)
{
    // At 180 E with the satellite due north the sun passes the boresight near 0 h UT: a few
    // minutes after midnight in March (the sun runs late), before it in September and October.
    GeoArcCalc g;
    g.SetSite(-20.0, 180.0, 0.0);
    g.SetSatellite(0.0, 180.0);
    g.CalcAzEl(nullptr, nullptr);
    g.CalcSunOutagePeaks(2025);
    const SunOutagePeak spring = g.springPeak;
    const SunOutagePeak autumn = g.autumnPeak;
    ASSERT_GT(spring.hoursUT, 0.0);
    ASSERT_LT(spring.hoursUT, 0.5);
    ASSERT_GT(autumn.hoursUT, 23.5);
    ASSERT_LE(autumn.hoursUT, 24.0);

    // Started late on the day before, the spring peak's search runs past 24 h and moves on a day.
    SunOutagePeak p{spring.dayOfYear - 1, 0};
    g.RefineSunOutageTime(2025, 23.9, &p);
    EXPECT_EQ(p.dayOfYear, spring.dayOfYear);
    EXPECT_NEAR(p.hoursUT, spring.hoursUT, 2.0 / 3600.0);

    // Started just after midnight on the day after, the autumn peak's search goes below 0 h.
    p = {autumn.dayOfYear + 1, 0};
    g.RefineSunOutageTime(2025, 0.1, &p);
    EXPECT_EQ(p.dayOfYear, autumn.dayOfYear);
    EXPECT_NEAR(p.hoursUT, autumn.hoursUT, 2.0 / 3600.0);

    // The same instants written with the day's own hours.
    EXPECT_NEAR(PeakJulianDay(2025, g.springPeak), PeakJulianDay(2025, {spring.dayOfYear - 1, spring.hoursUT + 24.0}),
                1e-9);
}

TEST(SunOutage, SummaryAndEventsOfOneYear)
{
    GeoArcCalc g = SydneyAt180();
    SunOutageSummary summary;
    ASSERT_EQ(g.PredictSunOutages(&summary, 2024), &summary);

    // The summary points at the object's own results.
    EXPECT_EQ(summary.springPeak.dayOfYear, g.springPeak.dayOfYear);
    EXPECT_EQ(summary.springPeak.hoursUT, g.springPeak.hoursUT);
    EXPECT_EQ(summary.autumnPeak.dayOfYear, g.autumnPeak.dayOfYear);
    EXPECT_EQ(summary.autumnPeak.hoursUT, g.autumnPeak.hoursUT);
    EXPECT_EQ(summary.springEvents, &g.springEvents);
    EXPECT_EQ(summary.autumnEvents, &g.autumnEvents);
    EXPECT_EQ(summary.springEventCount, static_cast<int>(g.springEvents.size()));
    EXPECT_EQ(summary.autumnEventCount, static_cast<int>(g.autumnEvents.size()));
    EXPECT_EQ(g.springEventCount, summary.springEventCount);
    EXPECT_EQ(g.autumnEventCount, summary.autumnEventCount);

    // A southern site: the spring peak is still the March crossing (Sydney's autumn).
    EXPECT_GE(g.springPeak.dayOfYear, 60);
    EXPECT_LE(g.springPeak.dayOfYear, 121);
    EXPECT_GE(g.autumnPeak.dayOfYear, 244);
    EXPECT_LE(g.autumnPeak.dayOfYear, 305);

    const double threshold = Threshold(g);
    // The largest sun angle with the G/T below the threshold, from the sun noise alone.
    double lo = 0.0, hi = 10.0;
    const double clearTsys = std::pow(10.0, (g.receive.GetGainDbi() - g.receive.GetGT()) / 10.0);
    const double limitTs = clearTsys * (std::pow(10.0, g.receive.marginDb / 10.0) - 1.0);
    for (int i = 0; i < 60; ++i)
        (g.receive.SunNoise(g.sunTempK, 0.5 * (lo + hi)) > limitTs ? lo : hi) = 0.5 * (lo + hi);
    const double limitAngle = lo;
    const auto referenceDayMinimum = [&](int day) {
        return ReferenceClosestApproach(-33.8688, 151.2093, 0.05, 180.0, 2024, day, day, 10, true).angleDeg;
    };

    for (const auto& [events, peak] :
         {std::pair{&g.springEvents, g.springPeak}, std::pair{&g.autumnEvents, g.autumnPeak}})
    {
        // 1 m at 12 GHz with a 3 dB margin: the sun within some 1.4 degrees, about a week.
        ASSERT_GE(events->size(), 5u);
        ASSERT_LE(events->size(), 10u);
        bool peakDaySeen = false;
        for (size_t i = 0; i < events->size(); ++i)
        {
            const SunOutageEvent& e = (*events)[i];
            if (i > 0)
            {
                EXPECT_EQ(e.dayOfYear, (*events)[i - 1].dayOfYear + 1);
            }
            EXPECT_LT(e.minGT, threshold);
            EXPECT_LT(e.startHoursUT, e.peakHoursUT);
            EXPECT_LT(e.peakHoursUT, e.endHoursUT);
            // The outage's edges: the first sample below the threshold and the first one back.
            EXPECT_LT(GTAt(g, e.dayOfYear, 2024, e.startHoursUT), threshold);
            EXPECT_GE(GTAt(g, e.dayOfYear, 2024, e.startHoursUT - 0.1 / 60.0), threshold);
            EXPECT_GE(GTAt(g, e.dayOfYear, 2024, e.endHoursUT), threshold);
            EXPECT_LT(GTAt(g, e.dayOfYear, 2024, e.endHoursUT - 0.1 / 60.0), threshold);
            EXPECT_NEAR(GTAt(g, e.dayOfYear, 2024, e.peakHoursUT), e.minGT, 1e-12);
            if (e.dayOfYear == peak.dayOfYear)
            {
                peakDaySeen = true;
                EXPECT_NEAR(e.peakHoursUT, peak.hoursUT, 0.1 / 60.0);
            }
            // Against the independent ephemeris: the sun comes within the outage angle each
            // listed day, and not on the days either side of the list.
            EXPECT_LT(referenceDayMinimum(e.dayOfYear), limitAngle + 0.01) << e.dayOfYear;
        }
        EXPECT_TRUE(peakDaySeen);
        EXPECT_GT(referenceDayMinimum(events->front().dayOfYear - 1), limitAngle - 0.01);
        EXPECT_GT(referenceDayMinimum(events->back().dayOfYear + 1), limitAngle - 0.01);
    }

    // A new prediction rebuilds the lists from empty.
    const size_t springCount = g.springEvents.size();
    g.PredictSunOutages(&summary, 2024);
    EXPECT_EQ(g.springEvents.size(), springCount);
}

TEST(SunOutage, LargeMarginGivesNoEventsButStillThePeaks)
{
    GeoArcCalc reference = SydneyAt180();
    reference.CalcSunOutagePeaks(2025);

    GeoArcCalc g = SydneyAt180();
    g.receive.marginDb = 40;
    SunOutageSummary summary;
    g.PredictSunOutages(&summary, 2025);
    EXPECT_EQ(summary.springEventCount, 0);
    EXPECT_EQ(summary.autumnEventCount, 0);
    EXPECT_TRUE(g.springEvents.empty());
    EXPECT_TRUE(g.autumnEvents.empty());
    EXPECT_EQ(summary.springPeak.dayOfYear, reference.springPeak.dayOfYear);
    EXPECT_EQ(summary.springPeak.hoursUT, reference.springPeak.hoursUT);
    EXPECT_EQ(summary.autumnPeak.dayOfYear, reference.autumnPeak.dayOfYear);
    EXPECT_EQ(summary.autumnPeak.hoursUT, reference.autumnPeak.hoursUT);
}

// An entered G/T fixes the clear-sky system temperature at gain / G/T; the sun adds its noise,
// here from an independent integration of the beam over the disk (1 m at 12 GHz with 60 %
// efficiency: gain (pi / 0.025)^2 0.6 = 39.7657 dBi, a taper of p = 2).
TEST(SunOutage, EnteredGTSetsTheClearSkySystemTemperature)
{
    GeoArcCalc g = SydneyAt180();
    g.receive.gtEntered = true;
    g.receive.enteredGT = 12.0;
    g.CalcSunOutagePeaks(2024);
    const double clearSkyK = std::pow(10.0, (39.7657098 - 12.0) / 10.0);

    // Six hours from the peak the sun is far out of the beam: the entered G/T stands.
    double sunNoise = 0, systemTemp = 0, gt = 0;
    g.GTWithSun(g.springPeak.dayOfYear, 2024, std::fmod(g.springPeak.hoursUT + 6.0, 24.0), 18000.0, &sunNoise,
                &systemTemp, &gt);
    EXPECT_LT(sunNoise, 0.05);
    EXPECT_NEAR(systemTemp, clearSkyK, 0.05);
    EXPECT_NEAR(gt, 12.0, 1e-3);

    g.GTWithSun(g.springPeak.dayOfYear, 2024, g.springPeak.hoursUT, 18000.0, &sunNoise, &systemTemp, &gt);
    const double offAxis = g.SunAngleOnDay(g.springPeak.dayOfYear, 2024, g.springPeak.hoursUT);
    const double expectedNoise = SunNoiseReference::ReferenceSunNoise(18000.0, offAxis, 2.0, 0.025, 1.0);
    EXPECT_GT(expectedNoise, 100.0);
    EXPECT_NEAR(sunNoise, expectedNoise, 2e-3 * expectedNoise);
    EXPECT_NEAR(systemTemp, clearSkyK + expectedNoise, 2e-3 * expectedNoise + 1e-6 * clearSkyK);
    EXPECT_NEAR(gt, 39.7657098 - 10.0 * std::log10(clearSkyK + expectedNoise), 2e-3);
}

// An outage longer than the sampled window used to take the previous day's end, or 0 on the
// first day of a scan: it now ends at the window's last sample, as it starts at the first.
TEST(SunOutage, OutageOutlastingItsWindowEndsAtTheWindowEdge)
{
    GeoArcCalc g = SydneyAt180();
    SunOutageSummary summary;
    g.PredictSunOutages(&summary, 2024);
    const int halfWidth = 2; // much shorter than the outage of a 1 m dish
    std::vector<SunOutageEvent> events;
    g.ScanOutagesBackward(2024, g.springPeak, halfWidth, events);
    g.ScanOutagesForward(2024, g.springPeak, halfWidth, events);
    ASSERT_GE(events.size(), 3u);
    for (const SunOutageEvent& e : events)
    {
        EXPECT_LT(e.startHoursUT, e.peakHoursUT) << e.dayOfYear;
        EXPECT_LE(e.peakHoursUT, e.endHoursUT) << e.dayOfYear;
        EXPECT_NEAR(e.endHoursUT - e.startHoursUT, 2.0 * halfWidth / 60.0, 1e-9) << e.dayOfYear;
        EXPECT_LT(GTAt(g, e.dayOfYear, 2024, e.endHoursUT), Threshold(g)) << e.dayOfYear;
    }
}

TEST(SunOutage, ScansStopAtFiftyOneDays)
{
    // A negative margin puts the threshold above the clear sky: every day is an outage day.
    GeoArcCalc g = SydneyAt180();
    g.receive.marginDb = -1;
    g.CalcSunOutagePeaks(2024);
    std::vector<SunOutageEvent> events;
    g.ScanOutagesBackward(2024, g.springPeak, 1, events);
    EXPECT_EQ(events.size(), 50u);
    EXPECT_EQ(events.back().dayOfYear, g.springPeak.dayOfYear);
    EXPECT_EQ(events.front().dayOfYear, g.springPeak.dayOfYear - 49);
    g.ScanOutagesForward(2024, g.springPeak, 1, events);
    EXPECT_EQ(events.size(), 51u);
    EXPECT_EQ(events.back().dayOfYear, g.springPeak.dayOfYear + 1);
}

// The boresight carries the refraction of the air it looks through; a sun seen in the same
// direction must count as on the boresight, not a refraction's width (0.16 degrees at 5 degrees
// elevation) away from it.
TEST(SunOutage, SunSeenThroughTheSameAirAsTheBoresight)
{
    GeoArcCalc g;
    g.SetSite(40.0, 0.0, 0.0);
    const int day = 80;
    const int year = 2025;
    for (double hoursUT : {6.5, 7.0, 9.0, 12.0, 17.5})
    {
        double ra = 0, dec = 0;
        SunPosition(day, year, hoursUT, &ra, &dec);
        const double lst = SunSiderealTime(day, year, hoursUT, 0.0);
        const double e = SunElevation(dec, ra, 40.0, lst);
        const double h = (lst - ra) * 15.0 * kDeg;
        // Azimuth from north through east of the sun at hour angle h.
        double az = std::atan2(-std::sin(h),
                               std::tan(dec * kDeg) * std::cos(40.0 * kDeg) - std::sin(40.0 * kDeg) * std::cos(h)) /
                    kDeg;
        if (az < 0)
            az += 360.0;
        // ITU-R P.834 at sea level.
        const double refraction = 1.0 / (1.728 + 0.5411 * e + 0.03723 * e * e);
        g.azDeg = az;
        g.elDeg = e + refraction;
        EXPECT_LT(g.SunAngleOnDay(day, year, hoursUT), 1e-4) << hoursUT << " h, sun at " << e << " deg";
        const double jd0 = SunJulianDay0(day, year);
        EXPECT_LT(g.SunAngle(jd0, SunSiderealSeconds0(jd0), hoursUT, g.cosSiteLat, g.sinSiteLat), 1e-4) << hoursUT;
    }
}
