#include <gtest/gtest.h>

#include <cmath>

#include "CWorld.h"
#include "KruegerProjection.h"

namespace
{
using Vec = CWorld::Vector;

double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Distance(const Vec& a, const Vec& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Unit vectors, mutually perpendicular and right-handed (north x east = down).
void ExpectOrthonormal(const CWorld& w, double tol)
{
    EXPECT_NEAR(Dot(w.north, w.north), 1.0, tol);
    EXPECT_NEAR(Dot(w.east, w.east), 1.0, tol);
    EXPECT_NEAR(Dot(w.down, w.down), 1.0, tol);
    EXPECT_NEAR(Dot(w.north, w.east), 0.0, tol);
    EXPECT_NEAR(Dot(w.north, w.down), 0.0, tol);
    EXPECT_NEAR(Dot(w.east, w.down), 0.0, tol);
    EXPECT_LT(Distance(Cross(w.north, w.east), w.down), tol);
}

double Dms(double d, double m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}

// Metres on the ground between two nearby latitude/longitude pairs (local flat approximation,
// good to a part in a thousand, which is all a millimetre bound needs).
double GroundErrorM(double lat1, double lon1, double lat2, double lon2)
{
    const double mPerDeg = 6378137.0 * M_PI / 180.0;
    const double dn = (lat2 - lat1) * mPerDeg;
    const double de = (lon2 - lon1) * mPerDeg * std::cos(lat1 * M_PI / 180.0);
    return std::hypot(dn, de);
}
} // namespace

TEST(CWorld, DefaultIsTheGeostationaryPointAboveZeroZero)
{
    const CWorld w;
    EXPECT_EQ(w.X, 42164570.0);
    EXPECT_EQ(w.Y, 0.0);
    EXPECT_EQ(w.Z, 0.0);
    EXPECT_NEAR(w.north.x, 0.0, 1e-15);
    EXPECT_NEAR(w.north.y, 0.0, 1e-15);
    EXPECT_NEAR(w.north.z, 1.0, 1e-15);
    EXPECT_NEAR(w.east.x, 0.0, 1e-15);
    EXPECT_NEAR(w.east.y, 1.0, 1e-15);
    EXPECT_NEAR(w.east.z, 0.0, 1e-15);
    EXPECT_NEAR(w.down.x, -1.0, 1e-15);
    EXPECT_NEAR(w.down.y, 0.0, 1e-15);
    EXPECT_NEAR(w.down.z, 0.0, 1e-15);
    EXPECT_NEAR(w.limbDistanceM, 41679375.38, 0.005);
    EXPECT_NEAR(w.earthAngularRadiusDeg, 8.7004, 0.00005);
    EXPECT_NEAR(w.earthAngularRadiusRad, 8.7004 * M_PI / 180.0, 1e-6);
    EXPECT_EQ(w.radiusM, 42164570.0);
}

TEST(CWorld, FrameIsOrthonormalAndPointsAtTheCentre)
{
    struct Case
    {
        double lat, lon;
    };
    const Case cases[] = {{34, 151}, {-34, -151}, {0, 180}, {60, -75}, {-89.5, 10}, {89.99, -170}};
    CWorld w;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        w.SetPosition(c.lat, c.lon, 7000000.0);
        ExpectOrthonormal(w, 1e-14);
        // down is the position reversed; north leans towards the north pole in both hemispheres.
        EXPECT_LT(Distance({-w.X / 7e6, -w.Y / 7e6, -w.Z / 7e6}, w.down), 1e-14);
        EXPECT_GE(w.north.z, 0.0);
        EXPECT_NEAR(w.east.z, 0.0, 1e-15);
    }
}

// The frame divides by |cos(lat)|, which vanishes at the poles: there the frame must be finite,
// orthonormal and the limit reached along the given meridian.
TEST(CWorld, FrameAtThePolesIsTheLimitAlongTheMeridian)
{
    for (double pole : {90.0, -90.0})
        for (double lon : {0.0, 37.5, 90.0, -120.0, 180.0})
        {
            SCOPED_TRACE(testing::Message() << pole << ", " << lon);
            const CWorld at(pole, lon, 42164570.0);
            ExpectOrthonormal(at, 1e-14);
            EXPECT_TRUE(std::isfinite(at.north.x) && std::isfinite(at.east.y));
            const double s = pole > 0 ? 1.0 : -1.0;
            const double lonRad = lon * M_PI / 180.0;
            const Vec north{-s * std::cos(lonRad), -s * std::sin(lonRad), 0.0};
            const Vec east{-std::sin(lonRad), std::cos(lonRad), 0.0};
            EXPECT_LT(Distance(at.north, north), 1e-14);
            EXPECT_LT(Distance(at.east, east), 1e-14);
            for (double gap : {1e-6, 1e-7, 1e-8, 1e-9})
            {
                const CWorld near(pole - s * gap, lon, 42164570.0);
                // The frame turns by the gap (in radians) between the two points.
                const double bound = 2.0 * gap * M_PI / 180.0 + 1e-14;
                EXPECT_LT(Distance(at.north, near.north), bound) << gap;
                EXPECT_LT(Distance(at.east, near.east), bound) << gap;
                EXPECT_LT(Distance(at.down, near.down), bound) << gap;
            }
        }
}

TEST(CWorld, NormaliseDMS)
{
    struct Case
    {
        double deg, min, sec;
        bool positive;
        double value, outDeg, outMin, outSec;
    };
    const Case cases[] = {
        {33.5, 10, 5, true, 33.5, 33, 30, 0},
        {33, 10.5, 5, false, -33.175, 33, 10, 30},
        {33, 10, 5.5, true, 33.0 + 10.0 / 60.0 + 5.5 / 3600.0, 33, 10, 5.5}, // fields as entered
        {-12, -30, 0, true, 12.5, 12, 30, 0},                               // only the flag signs it
        {-12, 30, 0, false, -12.5, 12, 30, 0},
        {10.9999999999, 0, 0, true, 10.9999999999, 11, 0, 0}, // seconds round to 60 and carry twice
        {151.25, 99, 99, true, 151.25, 151, 15, 0},
        {0, 59.99999999, 0, true, 59.99999999 / 60.0, 0, 59, 59.999999}, // below the carry
        {0, 59.9999999999, 7, true, 59.9999999999 / 60.0, 1, 0, 0},     // minutes carry into degrees
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.deg << " " << c.min << " " << c.sec);
        double d = c.deg, m = c.min, s = c.sec;
        EXPECT_NEAR(CWorld::NormaliseDMS(&d, &m, &s, c.positive), c.value, 1e-12);
        EXPECT_EQ(d, c.outDeg);
        EXPECT_EQ(m, c.outMin);
        EXPECT_NEAR(s, c.outSec, 1e-9);
    }
    double d = 33, m = 10, s = 5.5;
    EXPECT_NEAR(CWorld::NormaliseDMS(&d, &m, &s, true), 33.16819444, 5e-9);
}

// Flinders Peak to Buninyong, the classic worked example of Vincenty's formulas.
TEST(CWorld, VincentyFlindersPeakToBuninyong)
{
    const double lat1 = -Dms(37, 57, 3.72030), lon1 = Dms(144, 25, 29.52440);
    const double lat2 = -Dms(37, 39, 10.15610), lon2 = Dms(143, 55, 35.38390);
    double az12 = 0, az21 = 0, km = 0;
    CWorld::VincentyInverse(lat1, lon1, lat2, lon2, &az12, &az21, &km);
    EXPECT_NEAR(km, 54.972271, 5e-7);
    EXPECT_NEAR(az12, 306.86816, 5e-6);
    EXPECT_NEAR(az21, 127.17363, 5e-6);

    double lat = 0, lon = 0, back = 0;
    CWorld::VincentyDirect(lat1, lon1, 306.86816, 54.972271, &lat, &lon, &back);
    EXPECT_LT(GroundErrorM(lat, lon, lat2, lon2), 0.01); // the azimuth given to 1e-5 degrees is 5 mm
    EXPECT_NEAR(back, 127.17363, 5e-6);
}

TEST(CWorld, VincentySpecialCases)
{
    struct Case
    {
        double lat1, lon1, lat2, lon2, az12, az21, km, kmTol;
    };
    const Case cases[] = {
        {0, 0, 0, 10, 90, 270, 1113.1949, 5e-5},           // along the equator
        {12.3, 45.6, 12.3, 45.6, 0, 0, 0, 0},              // a point and itself
        {10, 20, 30, 20, 0, 180, 2214.2585647060107, 1e-7}, // up a meridian (GeographicLib)
        {30, 20, 10, 20, 180, 0, 2214.2585647060107, 1e-7}, // and down
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2);
        double az12 = -1, az21 = -1, km = -1;
        CWorld::VincentyInverse(c.lat1, c.lon1, c.lat2, c.lon2, &az12, &az21, &km);
        EXPECT_NEAR(az12, c.az12, 1e-9);
        EXPECT_NEAR(az21, c.az21, 1e-9);
        EXPECT_NEAR(km, c.km, c.kmTol);
    }
}

// Reference geodesics from GeographicLib 2.1 (GeodSolve, Karney's algorithms, good to 15 nm):
// short, long, across the equator, near a meridian, near the poles and near-antipodal lines.
TEST(CWorld, VincentyAgreesWithGeographicLib)
{
    struct Case
    {
        double lat1, lon1, lat2, lon2, az12, az21, metres;
    };
    const Case cases[] = {
        {-37.951033416666668, 144.424867888888883, -37.652821138888889, 143.926495527777774, 306.8681592029,
         127.1736306290, 54972.2711392008},
        {40.6413, -73.7781, 51.47, -0.4543, 51.3816478584, 287.9828290556, 5554908.7905475004},
        {-33.8688, 151.2093, 34.0522, -118.2437, 61.0998882881, 241.3236439574, 12063118.6348444708},
        {1.3644, 103.9915, -33.9399, 18.6019, 236.0080339085, 86.4337702810, 9671713.9923515692},
        {10, 20, 30, 20.000001, 0.0000025478, 180.0000028951, 2214258.5647060126},
        {0, 0, 0, 10, 90, 270, 1113194.9079327357},
        {0, 0, 0.5, 179, 48.0024583790, 311.9951345202, 19902751.0325934589},
        {-30.12345, 0, -30.12344, 0.00005, 77.0435335410, 257.0435084478, 4.9442082840},
        {89.9, 0, -89.9, 1, 179.4999946309, 359.4999946309, 19981593.5135445148},
        {60, -150, -60, 30.5, 269.9144032706, 89.9144032706, 19984465.3916327134},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lat1 << "," << c.lon1 << " -> " << c.lat2 << "," << c.lon2);
        double az12 = 0, az21 = 0, km = 0;
        CWorld::VincentyInverse(c.lat1, c.lon1, c.lat2, c.lon2, &az12, &az21, &km);
        EXPECT_NEAR(km * 1000.0, c.metres, 1e-4);
        EXPECT_NEAR(az12, c.az12, 1e-7);
        EXPECT_NEAR(az21, c.az21, 1e-7);

        double lat = 0, lon = 0, back = 0;
        CWorld::VincentyDirect(c.lat1, c.lon1, c.az12, c.metres / 1000.0, &lat, &lon, &back);
        EXPECT_LT(GroundErrorM(lat, lon, c.lat2, c.lon2), 1e-4);
        EXPECT_NEAR(back, c.az21 == 0 ? 360 : c.az21, 1e-7);
    }
}

// Wellington to Salamanca is within half a degree of antipodal, where Vincenty's iteration
// does not settle in 50 passes; the last values stand and stay close to the geodesic.
TEST(CWorld, VincentyNearlyAntipodalGivesNumbers)
{
    double az12 = 0, az21 = 0, km = 0;
    CWorld::VincentyInverse(-41.32, 174.81, 40.96, -5.5, &az12, &az21, &km);
    EXPECT_NEAR(km * 1000.0, 19959679.2673538215, 1.0); // GeographicLib
    EXPECT_NEAR(az12, 161.0676699862, 0.01);
    EXPECT_NEAR(az21, 198.8251951232, 0.01);
}

TEST(CWorld, VincentyDirectWrapsLongitudeOnce)
{
    double lat = 0, lon = 0, back = 0;
    CWorld::VincentyDirect(0, 170, 90, 1113.1949079327357 * 2, &lat, &lon, &back);
    EXPECT_NEAR(lat, 0.0, 1e-12);
    EXPECT_NEAR(lon, -170.0, 1e-9);
    EXPECT_NEAR(back, 270.0, 1e-9);
    CWorld::VincentyDirect(0, -170, 270, 1113.1949079327357 * 2, &lat, &lon, &back);
    EXPECT_NEAR(lon, 170.0, 1e-9);
    EXPECT_NEAR(back, 90.0, 1e-9);
}

TEST(CWorld, GreatCircle)
{
    const CWorld w;
    double b12 = 0, b21 = 0, km = 0;
    w.GreatCircle(0, 0, 0, 90, &b12, &b21, &km);
    EXPECT_NEAR(km, 10007.5434, 5e-5);
    EXPECT_NEAR(b12, 90.0, 1e-12);
    EXPECT_NEAR(b21, 270.0, 1e-12);

    double lat = 0, lon = 0;
    w.GreatCircleDestination(0, 0, 90, 10007.5434, &lat, &lon, &b21);
    EXPECT_NEAR(lat, 0.0, 1e-9);
    EXPECT_NEAR(lon, 90.0, 1e-6);
    EXPECT_NEAR(b21, 270.0, 1e-9);

    // Sydney to Los Angeles: the distance by the spherical law of cosines; the destination
    // at that distance and bearing is the end point, and the bearing from there back is the
    // first bearing of the reverse line.
    w.GreatCircle(-33.8688, 151.2093, 34.0522, -118.2437, &b12, &b21, &km);
    const double r = M_PI / 180.0;
    const double cosC = std::sin(-33.8688 * r) * std::sin(34.0522 * r) +
                        std::cos(-33.8688 * r) * std::cos(34.0522 * r) * std::cos((-118.2437 - 151.2093) * r);
    EXPECT_NEAR(km, 6371.0 * std::acos(cosC), 1e-6);
    w.GreatCircleDestination(-33.8688, 151.2093, b12, km, &lat, &lon, &b21);
    EXPECT_NEAR(lat, 34.0522, 1e-9);
    EXPECT_NEAR(lon, -118.2437 + 360.0, 1e-9); // not brought into -180..180
    double b12Back = 0, b21Back = 0, kmBack = 0;
    w.GreatCircle(34.0522, -118.2437, -33.8688, 151.2093, &b12Back, &b21Back, &kmBack);
    EXPECT_NEAR(b21, b12Back, 1e-9);
    EXPECT_NEAR(kmBack, km, 1e-9);
}

// The worked grid example: the MGA zone 55 coordinates of Buninyong.
TEST(CWorld, GridToGeographicWorkedExample)
{
    double lat = 0, lon = 0;
    CWorld::GridToGeographic(55, 228854.052, 5828259.038, &lat, &lon, kGDA94);
    EXPECT_NEAR(lat, -Dms(37, 39, 10.1561), 0.00005 / 3600.0);
    EXPECT_NEAR(lon, Dms(143, 55, 35.3839), 0.00005 / 3600.0);

    // The same numbers as AMG66 lie on the older spheroid some 15 m away; the shift to WGS-84
    // then moves them about 200 m to the north-east.
    double lat66 = 0, lon66 = 0;
    CWorld::GridToGeographic(55, 228854.052, 5828259.038, &lat66, &lon66, kAGD66);
    double az = 0, back = 0, km = 0;
    CWorld::VincentyInverse(lat, lon, lat66, lon66, &az, &back, &km);
    EXPECT_GT(km * 1000.0, 10.0);
    EXPECT_LT(km * 1000.0, 20.0);

    double latW = 0, lonW = 0;
    CWorld::DatumShift(lat66, lon66, &latW, &lonW, kAGD66);
    CWorld::VincentyInverse(lat66, lon66, latW, lonW, &az, &back, &km);
    EXPECT_GT(km * 1000.0, 150.0);
    EXPECT_LT(km * 1000.0, 250.0);
    EXPECT_GT(az, 0.0);
    EXPECT_LT(az, 90.0);
}

// The test's own projection, checked against the published grid example before it is trusted.
TEST(CWorld, KruegerReferenceReproducesTheWorkedExample)
{
    double E = 0, N = 0;
    KruegerForward(kGrs80, 55, -Dms(37, 39, 10.15610), Dms(143, 55, 35.38390), &E, &N);
    EXPECT_NEAR(E, 228854.052, 0.002);
    EXPECT_NEAR(N, 5828259.038, 0.002);
}

TEST(CWorld, GridToGeographicInvertsTheKruegerProjection)
{
    struct Datum
    {
        Ellipsoid el;
        int code;
    };
    const Datum datums[] = {{kGrs80, kGDA94}, {kAns, kAGD66}, {kAns, kAGD84}};
    for (const auto& d : datums)
        for (int zone : {49, 55, 56})
            for (double lat : {-9.5, -23.0, -37.65, -43.6, -54.0})
                for (double offset : {-3.0, -1.7, 0.0, 0.4, 2.2, 3.0})
                {
                    const double lon = 6.0 * zone - 183.0 + offset;
                    SCOPED_TRACE(testing::Message() << d.code << " zone " << zone << ": " << lat << ", " << lon);
                    double E = 0, N = 0, latOut = 0, lonOut = 0;
                    KruegerForward(d.el, zone, lat, lon, &E, &N);
                    CWorld::GridToGeographic(zone, E, N, &latOut, &lonOut, d.code);
                    EXPECT_LT(GroundErrorM(lat, lon, latOut, lonOut), 0.001);
                }
}

namespace
{
// The three-parameter shift done exactly: to Earth-centred coordinates on the Australian National
// Spheroid (height 0), translate, and back to latitude and longitude on WGS-84 (Bowring's
// iteration to convergence).
void GeocentricShift(double latDeg, double lonDeg, double dX, double dY, double dZ, double* latOut, double* lonOut)
{
    const double d2r = M_PI / 180.0;
    const double aA = 6378160.0, fA = 1.0 / 298.25, e2A = fA * (2 - fA);
    const double phi = latDeg * d2r, lam = lonDeg * d2r;
    const double nu = aA / std::sqrt(1 - e2A * std::sin(phi) * std::sin(phi));
    const double x = nu * std::cos(phi) * std::cos(lam) + dX;
    const double y = nu * std::cos(phi) * std::sin(lam) + dY;
    const double z = nu * (1 - e2A) * std::sin(phi) + dZ;

    const double a = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2 - f);
    const double p = std::hypot(x, y);
    double lat = std::atan2(z, p * (1 - e2));
    for (int i = 0; i < 10; ++i)
    {
        const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
        const double h = p / std::cos(lat) - n;
        lat = std::atan2(z, p * (1 - e2 * n / (n + h)));
    }
    *latOut = lat / d2r;
    *lonOut = std::atan2(y, x) / d2r;
}
} // namespace

TEST(CWorld, DatumShiftFollowsTheGeocentricTranslation)
{
    struct Shift
    {
        int datum;
        double dX, dY, dZ;
    };
    // AGD66 and AGD84 to WGS-84: the National Mapping Council's three-parameter sets.
    const Shift shifts[] = {{kAGD66, -127.8, -52.3, 152.9}, {kAGD84, -128.5, -53.0, 153.4}, {7, -127.8, -52.3, 152.9}};
    for (const auto& s : shifts)
        for (double lat : {-10.0, -27.5, -37.65, -43.0})
            for (double lon : {113.5, 133.0, 143.93, 153.6})
            {
                SCOPED_TRACE(testing::Message() << s.datum << ": " << lat << ", " << lon);
                double latRef = 0, lonRef = 0, latOut = 0, lonOut = 0;
                GeocentricShift(lat, lon, s.dX, s.dY, s.dZ, &latRef, &lonRef);
                CWorld::DatumShift(lat, lon, &latOut, &lonOut, s.datum);
                // The abridged form leaves out second-order terms: a few millimetres of ~200 m.
                EXPECT_LT(GroundErrorM(latRef, lonRef, latOut, lonOut), 0.01);
            }
}

TEST(CWorld, DatumShiftInPlaceAndGda94Unchanged)
{
    double lat = -37.6528211388889, lon = 143.926495527778;
    CWorld::DatumShift(lat, lon, &lat, &lon, kGDA94);
    EXPECT_EQ(lat, -37.6528211388889);
    EXPECT_EQ(lon, 143.926495527778);

    double latSep = 0, lonSep = 0;
    CWorld::DatumShift(lat, lon, &latSep, &lonSep, kAGD84);
    CWorld::DatumShift(lat, lon, &lat, &lon, kAGD84);
    EXPECT_EQ(lat, latSep);
    EXPECT_EQ(lon, lonSep);
}
