// The main window's recalculation without a window: the state on the application's models,
// copies of it, and the warnings it gives.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "EarthVectors.h"
#include "PointingState.h"
#include "TestSupport.h"

namespace
{
// Models with no grid loaded: the climate outputs read "N/A", the rest is computed.
const SiteModels& BareModels()
{
    static const auto models = std::make_unique<SiteModels>();
    return *models;
}

void SetSite(PointingState& s, double latDeg, bool north, double lonDeg, bool east, double altitudeM)
{
    s.latDeg = latDeg;
    s.latMin = s.latSec = 0;
    s.siteNorth = north;
    s.lonDeg = lonDeg;
    s.lonMin = s.lonSec = 0;
    s.siteEast = east;
    s.siteAltitude = altitudeM;
}
} // namespace

TEST(PointingState, SatelliteOverheadOnTheEquator)
{
    PointingState s(BareModels());
    SetSite(s, 0, true, 100, true, 0);
    s.satLongitude = 100;
    s.RecalculateValues();
    // Straight up: the orbit radius less the equatorial radius, 42164.57 - 6378.137 km, and
    // there and back at the speed of light, 299,792.458 km/s: 238.741 ms.
    // (the refraction formula still adds 0.003 degrees at the zenith)
    EXPECT_NEAR(s.elevation, 90.0, 0.003);
    EXPECT_EQ(s.rangeKm, 35786.4);
    EXPECT_EQ(s.rangeText, "35,786.4");
    EXPECT_EQ(s.loopDelayMs, 238.7);
    EXPECT_EQ(s.horizonText, "Above horizon");
    // The site's meridian holds the satellite: V-pol upright.
    EXPECT_EQ(s.vPolTilt, 90.0);
    EXPECT_EQ(s.hPolTilt, 0.0);
    // Without grids every climate text is "N/A"; the pressure needs no grid but goes with them.
    for (const wxString* text : {&s.temperatureText, &s.rainRateText, &s.rainHeightText, &s.pressureText,
                                 &s.waterVapourText})
        EXPECT_EQ(*text, "N/A");
}

TEST(PointingState, BelowTheHorizonHasNoSunDatesAndNoTilt)
{
    PointingState s(BareModels());
    SetSite(s, 34, false, 151, true, 0);
    s.satLongitude = 0; // the other side of the Earth
    s.RecalculateValues();
    EXPECT_LT(s.elevation, 0.0);
    for (const wxString* text : {&s.horizonText, &s.sunSpringText, &s.sunAutumnText, &s.sunSpringDateTime,
                                 &s.sunAutumnDateTime})
        EXPECT_EQ(*text, "Below horizon");
    EXPECT_EQ(s.vPolTilt, 0.0);
    EXPECT_EQ(s.hPolTilt, 0.0);
}

TEST(PointingState, CopyReadsTheSameModelsAndGoesItsOwnWay)
{
    PointingState original(BareModels());
    original.siteName = "Sydney";
    original.RecalculateValues();
    const double elevation = original.elevation;

    PointingState copy(original);
    EXPECT_EQ(&copy.climate, &BareModels().climate);
    EXPECT_EQ(&copy.topo, &BareModels().topo);
    EXPECT_EQ(copy.elevation, elevation);
    EXPECT_EQ(copy.siteName, "Sydney");
    EXPECT_EQ(copy.sunSpringText, original.sunSpringText);

    // The batch report moves its copy from site to site; the original stays where it was.
    SetSite(copy, 12, true, 30, false, 100);
    copy.RecalculateValues();
    EXPECT_NE(copy.elevation, elevation);
    EXPECT_TRUE(copy.siteName.empty());
    EXPECT_EQ(original.elevation, elevation);
    EXPECT_EQ(original.siteName, "Sydney");
}

TEST(PointingState, PressureWarningComesOncePerAltitude)
{
    PointingState s(BareModels());
    LogCapture log;
    s.siteAltitude = 12000;
    for (int i = 0; i < 3; ++i)
        s.RecalculateValues();
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
    s.siteAltitude = 0;
    s.RecalculateValues();
    s.siteAltitude = 11000;
    s.RecalculateValues();
    EXPECT_EQ(log.ErrorCount(), 2u) << log.AllText();
}

TEST(PointingState, EveryOutputIsFiniteAcrossTheAltitudesTaken)
{
    LogCapture quiet;
    for (double altitude : {PointingState::kMinSiteAltitudeM, 0.0, 8848.0, PointingState::kMaxSiteAltitudeM})
    {
        PointingState s(BareModels());
        SetSite(s, 80, true, 100, false, altitude);
        s.satLongitude = 100;
        s.satEast = false;
        s.RecalculateValues();
        for (double v : {s.elevation, s.azimuth, s.azimuthMagnetic, s.magneticVariation, s.rangeKm, s.loopDelayMs,
                         s.hourAngle, s.declination, s.trackingAzimuth, s.trackingElevation, s.pressureHPa})
            EXPECT_TRUE(std::isfinite(v)) << altitude;
    }
}

// A magnetic azimuth reads from 0 up to 360 as a compass does, rounded from the unrounded
// azimuth and variation. The southern sites look due north at a satellite on their meridian,
// azimuth 0: at the published WMM2025 test point of 2025.0, 3 km, 50 S 103 W (X 19526.532799 nT,
// Y 10362.990980 nT) the declination is 27.95549, so north reads 332.04 magnetic, not -27.96.
// Buenos Aires looks at 61 W slightly west of north (355.39) with a variation of -10.16 in 2026:
// 365.55 is 5.55 on a compass.
TEST(PointingState, MagneticAzimuthReadsAsACompassDoes)
{
    struct Case
    {
        const char* name;
        int (*year)();
        double latDeg, lonDeg, altitudeM, satWest, shown;
    };
    const Case cases[] = {
        {"positive variation due north", [] { return 2025; }, 50, 103, 3000, 103, 332.04},
        {"Buenos Aires", [] { return 2026; }, 34.61315, 58.37723, 31, 61, 5.55},
    };
    for (const Case& c : cases)
    {
        PointingState s(BareModels());
        s.calendarYear = c.year;
        SetSite(s, c.latDeg, false, c.lonDeg, false, c.altitudeM);
        s.satLongitude = c.satWest;
        s.satEast = false;
        s.RecalculateValues();
        EXPECT_NEAR(s.azimuthMagnetic, c.shown, 1e-9) << c.name;
    }
}

namespace
{
// The V-pol tilt as the geometry gives it: the satellite's polarisation lies along the earth's
// axis, the feed's along the site's vertical (the WGS-84 normal). Both are seen across the line
// of sight from the site; H-pol is the turn about that line from the first to the second, and
// V-pol is 90 degrees more, brought into 0..180.
double ReferenceVPolTilt(double latDeg, double lonDeg, double satLonDeg)
{
    using namespace earth;
    const Vec los = Unit(Minus(GeostationaryEcef(satLonDeg), GeodeticToEcef(latDeg, lonDeg, 0.0)));
    const auto across = [&](const Vec& v) { return Minus(v, Times(Dot(v, los), los)); };
    const Vec axis = across({0.0, 0.0, 1.0});
    const Vec vertical = across(Vertical(latDeg, lonDeg));
    const double hPol = std::atan2(Dot(Cross(axis, vertical), los), Dot(axis, vertical)) / kDeg;
    return std::fmod(hPol + 90.0 + 360.0, 180.0);
}
} // namespace

TEST(PointingState, PolarisationTiltIsTheAngleBetweenTheVerticalAndTheEarthsAxisSeenFromTheSite)
{
    struct Case
    {
        const char* name;
        double latDeg, lonDeg, satLonDeg;
    };
    const Case cases[] = {
        {"Washington, D.C. and 30 W", 38.8951, -77.0364, -30},
        {"Washington, D.C. and 1 W", 38.8951, -77.0364, -1},
        {"Washington, D.C. as 282.9636 E and 97 W as 263 E", 38.8951, 282.9636, 263},
        {"Sydney and 156 E", -33.8688, 151.2093, 156},
        {"Sydney and 180 E", -33.8688, 151.2093, 180},
        {"Sydney and 180 W", -33.8688, 151.2093, -180},
        {"McMurdo and 180 E", -77.85, 166.67, 180},
        {"Tromso and 1 W", 69.6492, 18.9553, -1},
        {"Tromso and 359 E", 69.6492, 18.9553, 359},
        {"44.5 N, 77 degrees east of the satellite", 44.5, 77, 0},
        {"44.5 S, 77 degrees west of the satellite", -44.5, -77, 0},
        {"the mirror of Sydney in the north, 180 E", 33.8688, 151.2093, 180},
        {"Buenos Aires and 61 W", -34.6132, -58.3772, -61},
        {"Quito, nearly under the arc, 75 W", -0.2299, -78.5249, -75},
        {"Honolulu looking across the date line, 170 E", 21.3069, -157.8583, 170},
    };
    for (const Case& c : cases)
    {
        const double reference = ReferenceVPolTilt(c.latDeg, c.lonDeg, c.satLonDeg);
        const double tilt = PointingState::PolarisationTilt(c.latDeg, c.lonDeg, c.satLonDeg);
        // The formula takes the earth's flattening into its latitude only: about 0.02 degree off.
        EXPECT_NEAR(tilt, reference, 0.025) << c.name;
    }

    // As the window rounds them: 132.50 and 42.50 from the vectors.
    PointingState s(BareModels());
    s.latDeg = 38, s.latMin = 53, s.latSec = 42.36, s.siteNorth = true;
    s.lonDeg = 77, s.lonMin = 2, s.lonSec = 11.04, s.siteEast = false;
    s.satLongitude = 30, s.satEast = false;
    s.RecalculateValues();
    EXPECT_EQ(s.vPolTilt, 132.5);
    EXPECT_EQ(s.hPolTilt, 42.5);
}
