#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EarthVectors.h"
#include "GeoArcCalc.h"
#include "NumericHelpers.h"

namespace
{
constexpr double kGeoRadiusKm = 42164.57;

// The satellite as the program places it, on another radius where the case needs one.
void PointAt(GeoArcCalc& g, double latDeg, double lonDeg, double radiusKm = kGeoRadiusKm)
{
    g.SetSatellite(latDeg, lonDeg);
    if (radiusKm != kGeoRadiusKm)
        g.satRadiusKm = radiusKm;
}

// --- Reference computation, written from the textbook formulas and sharing nothing with the
// --- class: full Earth-centred Earth-fixed vectors, rotated into east-north-up at the site.

constexpr double kDeg = M_PI / 180.0;

using earth::GeodeticToEcef;
using earth::Vec;

Vec GeocentricToEcef(double latDeg, double lonDeg, double rKm)
{
    const double phi = latDeg * kDeg;
    const double lam = lonDeg * kDeg;
    return {rKm * std::cos(phi) * std::cos(lam), rKm * std::cos(phi) * std::sin(lam), rKm * std::sin(phi)};
}

struct Look
{
    double azDeg, elDeg, rangeKm, horizontalKm;
    double haDeg, decDeg; // equatorial angles of the same line of sight
};

Look ReferenceLook(double siteLat, double siteLon, double hKm, double satLat, double satLon, double rKm)
{
    const Vec s = GeodeticToEcef(siteLat, siteLon, hKm);
    const Vec p = GeocentricToEcef(satLat, satLon, rKm);
    const double dx = p.x - s.x, dy = p.y - s.y, dz = p.z - s.z;
    const double phi = siteLat * kDeg, lam = siteLon * kDeg;
    const double e = -std::sin(lam) * dx + std::cos(lam) * dy;
    const double n = -std::sin(phi) * std::cos(lam) * dx - std::sin(phi) * std::sin(lam) * dy + std::cos(phi) * dz;
    const double u = std::cos(phi) * std::cos(lam) * dx + std::cos(phi) * std::sin(lam) * dy + std::sin(phi) * dz;

    Look look{};
    look.rangeKm = std::sqrt(dx * dx + dy * dy + dz * dz);
    look.horizontalKm = std::hypot(e, n);
    look.azDeg = std::atan2(e, n) / kDeg;
    if (look.azDeg < 0)
        look.azDeg += 360.0;
    look.elDeg = std::atan2(u, look.horizontalKm) / kDeg;

    // A polar axis parallel to the Earth's: the hour angle is measured in the site's meridian
    // plane (west positive), the declination from the equatorial plane.
    const double outward = std::cos(lam) * dx + std::sin(lam) * dy;
    look.haDeg = std::atan2(-e, outward) / kDeg;
    look.decDeg = std::asin(dz / look.rangeKm) / kDeg;
    return look;
}

using earth::P834Bending;

// ITU-R P.834-9: the lowest true elevation theta_m - tau(h, theta_m) at which the bending
// formula still applies.
double P834LowestElevation(double hKm)
{
    const double h = hKm;
    const double tm = -0.875 * std::sqrt(h);
    const double tau = 1.0 / (1.314 + 0.6437 * tm + 0.02869 * tm * tm +
                              h * (0.2305 + 0.09428 * tm + 0.01096 * tm * tm) + 0.008583 * h * h);
    return tm - tau;
}

double AngleDiff(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

// Satellite longitude east of siteLon at which the reference's true elevation equals target,
// for a site on the equator (elevation falls steadily as the satellite moves away).
double LongitudeAtTrueElevation(double siteLon, double hKm, double target)
{
    double lo = 0, hi = 90;
    for (int i = 0; i < 200; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        if (ReferenceLook(0, siteLon, hKm, 0, siteLon + mid, kGeoRadiusKm).elDeg > target)
            lo = mid;
        else
            hi = mid;
    }
    return siteLon + 0.5 * (lo + hi);
}
} // namespace

TEST(GeoArcCalc, SydneyLookingAtTheDateLine)
{
    GeoArcCalc g;
    g.SetSite(-34, 151, 0);
    PointAt(g, 0, 180);
    double az = 0, el = 0, ha = 0, dec = 0;
    const double returned = g.CalcAzEl(&az, &el);
    EXPECT_EQ(returned, el);
    EXPECT_DOUBLE_EQ(RoundHalfUp(az, 2), 44.78);
    EXPECT_DOUBLE_EQ(RoundHalfUp(el, 2), 39.84);
    EXPECT_DOUBLE_EQ(RoundHalfUp(g.slantRangeKm, 1), 37789.4);
    EXPECT_EQ(g.azDeg, az);
    EXPECT_EQ(g.elDeg, el);

    g.CalcPolarMount(&ha, &dec);
    EXPECT_DOUBLE_EQ(RoundHalfUp(ha, 2), -32.90);
    EXPECT_DOUBLE_EQ(RoundHalfUp(dec, 2), 5.38);
    EXPECT_EQ(g.azDeg, az); // the polar mount runs the same pointing

    PointAt(g, 0, 151);
    g.CalcAzEl(&az, &el);
    EXPECT_EQ(az, 0.0); // due north
    EXPECT_DOUBLE_EQ(RoundHalfUp(el, 2), 50.51);
}

TEST(GeoArcCalc, SetSatelliteGoesBackToTheGeostationaryRadius)
{
    GeoArcCalc g;
    g.satRadiusKm = 7000;
    // A latitude beyond a turn is the same direction: its cosine and sine are those of 10 degrees.
    g.SetSatellite(370.0, -75.5);
    EXPECT_EQ(g.satRadiusKm, 42164.57);
    EXPECT_EQ(g.satLat, 370.0);
    EXPECT_EQ(g.satLon, -75.5);
    EXPECT_NEAR(g.cosSatLat, std::cos(10.0 * kDeg), 1e-15);
    EXPECT_NEAR(g.sinSatLat, std::sin(10.0 * kDeg), 1e-15);
}

TEST(GeoArcCalc, SatelliteStraightOverheadOnTheEquator)
{
    // The default object is the site 0 N 0 E at 0 km with the satellite at 0 E on the arc.
    GeoArcCalc byDefault;
    EXPECT_EQ(byDefault.title, "GEOSTATIONARY ARC VISIBLE FROM EARTH STATION");
    EXPECT_EQ(byDefault.satRadiusKm, kGeoRadiusKm);
    EXPECT_EQ(byDefault.siteAxisKm, 6378.137);

    GeoArcCalc moved;
    moved.SetSite(0, -75.25, 0);
    PointAt(moved, 0, -75.25);

    for (GeoArcCalc* g : {&byDefault, &moved})
    {
        const double el = g->CalcAzEl(nullptr, nullptr);
        EXPECT_EQ(g->azDeg, 0.0);
        EXPECT_NEAR(g->slantRangeKm, 35786.433, 1e-9);
        // The zenith gets its 1/351.99 degree of refraction too.
        EXPECT_NEAR(el - 90.0, 1.0 / 351.99, 1e-12);
        EXPECT_DOUBLE_EQ(RoundHalfUp(el, 4), 90.0028);
    }
}

TEST(GeoArcCalc, RefractionAppliesUpTo3KmAndNegativeHeightsCountAsZero)
{
    struct Case
    {
        double heightKm;
        double refractionHeightKm; // < 0: no refraction
    };
    const Case cases[] = {{0, 0}, {1.5, 1.5}, {3.0, 3.0}, {3.001, -1}, {5.0, -1}, {-0.1, 0}};
    for (const auto& c : cases)
    {
        GeoArcCalc g;
        g.SetSite(45, 20, c.heightKm);
        PointAt(g, 0, -10);
        const double el = g.CalcAzEl(nullptr, nullptr);
        // The position keeps the given height, negative or not.
        const Look ref = ReferenceLook(45, 20, c.heightKm, 0, -10, kGeoRadiusKm);
        const double expected = ref.elDeg + (c.refractionHeightKm < 0 ? 0 : P834Bending(ref.elDeg, c.refractionHeightKm));
        EXPECT_NEAR(el, expected, 1e-10) << c.heightKm;
    }
}

TEST(GeoArcCalc, NoRefractionBelowTheLowestVisibleElevation)
{
    for (double h : {0.0, 0.8, 3.0})
    {
        const double limit = P834LowestElevation(h);
        if (h == 0)
        {
            EXPECT_NEAR(limit, -1.0 / 1.314, 1e-15); // about -0.76 degrees at sea level
        }

        GeoArcCalc g;
        g.SetSite(0, 30, h);
        for (double offset : {-1e-3, 1e-3})
        {
            const double lon = LongitudeAtTrueElevation(30, h, limit + offset);
            PointAt(g, 0, lon);
            const double trueEl = ReferenceLook(0, 30, h, 0, lon, kGeoRadiusKm).elDeg;
            const double expected = offset > 0 ? trueEl + P834Bending(trueEl, h) : trueEl;
            EXPECT_NEAR(g.CalcAzEl(nullptr, nullptr), expected, 1e-9) << h << " " << offset;
        }
    }

    // On the geometric horizon at sea level the bending is 1/1.728 degrees.
    GeoArcCalc g;
    PointAt(g, 0, LongitudeAtTrueElevation(0, 0, 0));
    EXPECT_NEAR(g.CalcAzEl(nullptr, nullptr), 1.0 / 1.728, 1e-9);
}

TEST(GeoArcCalc, SiteHeightWrittenDirectlyIsRefractedAsSetSiteWould)
{
    GeoArcCalc viaSetSite;
    viaSetSite.SetSite(45, 20, 3.5);
    GeoArcCalc direct; // site members filled by the holder itself
    direct.siteLat = 45;
    direct.siteLon = 20;
    direct.siteHeightKm = 3.5;
    direct.siteAxisKm = viaSetSite.siteAxisKm;
    direct.siteZKm = viaSetSite.siteZKm;
    direct.cosSiteLat = viaSetSite.cosSiteLat;
    direct.sinSiteLat = viaSetSite.sinSiteLat;
    for (GeoArcCalc* g : {&viaSetSite, &direct})
        PointAt(*g, 0, 10);
    EXPECT_EQ(direct.CalcAzEl(nullptr, nullptr), viaSetSite.CalcAzEl(nullptr, nullptr));
}

TEST(GeoArcCalc, PolarMountHourAngleIsWestPositive)
{
    GeoArcCalc g;
    g.SetSite(40, 0, 0);
    double ha = 1, dec = 0;

    PointAt(g, 0, 0); // due south
    g.CalcPolarMount(&ha, &dec);
    EXPECT_DOUBLE_EQ(RoundHalfUp(ha, 2), 0.0);
    EXPECT_DOUBLE_EQ(RoundHalfUp(dec, 2), -6.23);
    EXPECT_NEAR(g.azDeg, 180.0, 1e-9);

    PointAt(g, 0, 10); // east of the meridian
    g.CalcPolarMount(&ha, &dec);
    EXPECT_LT(ha, 0);
    PointAt(g, 0, -10);
    g.CalcPolarMount(&ha, &dec);
    EXPECT_GT(ha, 0);

    // A southern site looks north; east is still negative.
    g.SetSite(-40, 0, 0);
    PointAt(g, 0, 10);
    g.CalcPolarMount(&ha, &dec);
    EXPECT_LT(ha, 0);
    EXPECT_GT(dec, 0);
}

TEST(GeoArcCalc, AgreesWithAnIndependentEcefComputation)
{
    struct Site
    {
        double lat, lon, hKm;
    };
    const Site sites[] = {
        {-34, 151, 0},      {-33.8688, 151.2093, 0.05}, {80, -170, 0.5},  {-80, 170, 3.0},
        {79.9, 0.1, 0},     {-79.5, -0.2, 1.2},         {51.48, -0.0015, 0.046}, {0, 179.9, 1.0},
        {0, -179.9, 0},     {45, -75, 2.5},             {-45, -70.5, 3.5}, {60, 10, 3.2},
        {-60, -179.5, 0.1}, {19.82, -155.47, 4.2},      {35, 139, -0.1},   {-10, 35, 3.001},
    };
    struct Orbit
    {
        double lat, radiusKm;
    };
    // The arc itself, the extremes of inclined orbits, and positions propagated from element
    // sets at other distances.
    const Orbit orbits[] = {{0, kGeoRadiusKm}, {5, kGeoRadiusKm}, {-5, kGeoRadiusKm},
                            {0.1, kGeoRadiusKm}, {-3, 42000}, {2, 26560}, {-50, 7000}};

    double worstAz = 0, worstEl = 0, worstRange = 0, worstHa = 0, worstDec = 0;
    int compared = 0;
    for (const Site& s : sites)
    {
        GeoArcCalc g;
        g.SetSite(s.lat, s.lon, s.hKm);
        const bool refracted = s.hKm <= 3.0;
        const double h = std::max(0.0, s.hKm);
        // Longitudes from -180 to beyond 360, as callers pass both conventions.
        for (double satLon = -179.5; satLon < 370; satLon += 7)
            for (const Orbit& o : orbits)
            {
                PointAt(g, o.lat, satLon, o.radiusKm);
                double az = 0, el = 0;
                g.CalcAzEl(&az, &el);
                const Look ref = ReferenceLook(s.lat, s.lon, s.hKm, o.lat, satLon, o.radiusKm);
                const double limit = P834LowestElevation(h);
                if (refracted && std::fabs(ref.elDeg - limit) < 1e-9)
                    continue; // either side of the limit is right here
                const bool bent = refracted && ref.elDeg >= limit;
                const double trueEl = el - (bent ? P834Bending(ref.elDeg, h) : 0.0);

                SCOPED_TRACE(testing::Message() << s.lat << "," << s.lon << "," << s.hKm << " sat "
                                                << o.lat << "," << satLon << "," << o.radiusKm);
                ++compared;
                worstRange = std::max(worstRange, std::fabs(g.slantRangeKm - ref.rangeKm));
                worstEl = std::max(worstEl, std::fabs(trueEl - ref.elDeg));
                if (ref.horizontalKm > 1.0) // the azimuth of a point overhead is arbitrary
                    worstAz = std::max(worstAz, AngleDiff(az, ref.azDeg));
                EXPECT_GE(az, 0.0);
                EXPECT_LE(az, 360.0);
                EXPECT_GE(el, -90.0);

                if (!refracted) // the mount angles then follow the geometric line of sight
                {
                    double ha = 0, dec = 0;
                    g.CalcPolarMount(&ha, &dec);
                    worstHa = std::max(worstHa, AngleDiff(ha, ref.haDeg));
                    worstDec = std::max(worstDec, std::fabs(dec - ref.decDeg));
                    EXPECT_GE(ha, -180.0);
                    EXPECT_LE(ha, 180.0);
                }
            }
    }
    EXPECT_GT(compared, 2000);
    EXPECT_LT(worstAz, 1e-6);
    EXPECT_LT(worstEl, 1e-6);
    EXPECT_LT(worstRange, 1e-6);
    EXPECT_LT(worstHa, 1e-6);
    EXPECT_LT(worstDec, 1e-6);
}
