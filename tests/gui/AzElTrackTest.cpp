// The az/el track needs no display; it is tested here because this program links the report
// library.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "AzElTrack.h"
#include "EphemDat.h"
#include "GeoArcCalc.h"
#include "Norad.h"
#include "TLEList.h"

namespace
{
// The pointing model's own view of a satellite at a position, with the southern azimuth rule.
std::pair<double, double> ModelPointing(double siteLat, double siteLon, double lat, double lon, double radiusKm)
{
    GeoArcCalc geometry;
    geometry.SetSite(siteLat, siteLon, 0.0);
    geometry.SetSatellite(lat, lon);
    geometry.satRadiusKm = radiusKm;
    double az = 0, el = 0;
    geometry.CalcAzEl(&az, &el);
    if (siteLat < 0 && az > 180)
        az -= 360;
    return {az, el};
}

TLEData RealSet(const wxString& name)
{
    TLEList sets;
    EXPECT_TRUE(sets.LoadFile(wxString(ORVANTA_TEST_DATA) + "/tle/geo-2026-08.txt", false));
    for (const TLEData& set : sets)
    {
        if (set.name == name)
            return set;
    }
    ADD_FAILURE() << name;
    return {};
}
} // namespace

TEST(AzElTrack, StretchesBelowTheHorizonBecomeOneBreakPoint)
{
    AzElTrack track;
    for (double el : {-3.0, -1.0, 5.0, -1.0, -2.0, 3.0})
        track.AddPoint(100, el);
    const std::vector<AzElTrack::AzEl> expected = {{100, 5}, {0, -90}, {100, 3}};
    EXPECT_EQ(track.points, expected);
    EXPECT_FALSE(track.inGap);
}

// An ephemeris over its check time, hour by hour: 171 positions from the test set, each as the
// pointing model sees the ephemeris position; at a southern site the azimuths round north are
// stored below 0, at the mirrored northern site they stay above 180.
TEST(AzElTrack, EphemerisTrackFollowsThePointingModel)
{
    const EphemDat ephemeris; // the built-in test set, 177.85 E, checked at 170 hours
    for (double siteLat : {-34.0, 34.0})
    {
        const double siteLon = 179.0; // the satellite a little to the west
        AzElTrack track;
        track.FromEphemeris(ephemeris, siteLat, siteLon, 0.0);
        EXPECT_FALSE(track.invalid);
        ASSERT_EQ(track.points.size(), 171u) << siteLat;
        double maxAbsLat = 0;
        for (int hour = 0; hour <= 170; ++hour)
        {
            double lat = 0, lon = 0, radius = 0;
            ephemeris.GetPosition(hour / 24.0, &lat, &lon, &radius);
            maxAbsLat = std::max(maxAbsLat, std::fabs(lat));
            if (hour % 40 == 0)
            {
                const auto model = ModelPointing(siteLat, siteLon, lat, lon, radius);
                EXPECT_DOUBLE_EQ(track.points[static_cast<size_t>(hour)].first, model.first);
                EXPECT_DOUBLE_EQ(track.points[static_cast<size_t>(hour)].second, model.second);
            }
        }
        for (const auto& [az, el] : track.points)
        {
            if (siteLat < 0)
            {
                EXPECT_LT(az, 0.0);
                EXPECT_GT(az, -180.0);
            }
            else
            {
                EXPECT_GT(az, 180.0);
            }
        }
        EXPECT_DOUBLE_EQ(track.maxAbsLatitude, maxAbsLat);
        // The test set's latitude swings by about sqrt(7.652^2 + 3.856^2) = 8.57 degrees.
        EXPECT_NEAR(track.maxAbsLatitude, 8.57, 0.05);
        EXPECT_DOUBLE_EQ(track.nominalLongitude, 177.85);
        EXPECT_EQ(track.name, "TEST DATA 177.85E");
        const auto nominal = ModelPointing(siteLat, siteLon, 0.0, 177.85, 42164.57);
        EXPECT_DOUBLE_EQ(track.nominalAzimuth, nominal.first);
        EXPECT_LE(track.minAzimuth, track.maxAzimuth);
    }
}

// A real geostationary set one degree west of Greenwich: the node longitude (the ascending
// equator crossing, 359.0) and the largest latitude over the day agree with python3-sgp4 2.15
// positions (0.0379 degree, the latitudes asin(z/r) of the hourly samples); seen from a site
// south of the equator and east of it, the azimuths lie west of north, below 0.
TEST(AzElTrack, ElementSetTrackGivesTheNodeLongitudeAndInclination)
{
    Norad model;
    ASSERT_TRUE(model.SetTLE(RealSet("INTELSAT 10-02")));
    AzElTrack track;
    track.FromTLE(model, -34.0, 5.0, 0.0, 0, 1440, 60);
    ASSERT_FALSE(track.invalid);
    EXPECT_EQ(track.points.size(), 24u);
    EXPECT_NEAR(track.nominalLongitude, 359.0, 0.1 + 1e-9);
    EXPECT_NEAR(track.maxAbsLatitude, 0.0379, 0.001);
    EXPECT_EQ(track.name, "INTELSAT 10-02");
    for (const auto& [az, el] : track.points)
    {
        EXPECT_LT(az, 0.0);
        EXPECT_GT(el, 0.0);
    }
    const auto nominal = ModelPointing(-34.0, 5.0, 0.0, track.nominalLongitude, 42164.57);
    EXPECT_NEAR(track.nominalAzimuth, nominal.first, 0.1);

    Norad refused;
    EXPECT_FALSE(refused.SetTLE({"BAD", "1 junk", "2 junk"}));
    track.FromTLE(refused, -34.0, 5.0, 0.0, 0, 1440, 60);
    EXPECT_TRUE(track.invalid);
    EXPECT_TRUE(track.points.empty());
}
