/*
 * Checks the contour builders of MapList (circles of a set radius, lines of equal satellite
 * elevation and lines of equal azimuth) against independent formulas: the Vincenty inverse for
 * circle radii and bearings, and spherical look angles from a site to a satellite for the
 * contours. Each test flattens the list into a vector and checks points by position, so the
 * expected counts of line points, breaks (type 2), labels (type 1) and circle points (type 3) are
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "CWorld.h"
#include "MapList.h"
#include "MapTestFiles.h"

namespace
{

// Orbit and Earth radii in km; only their ratio enters the look angles and the horizon limit.
constexpr double kGeoRadiusKm = 42164.57;
constexpr double kEarthKm = 6378.137;
constexpr double kD2R = M_PI / 180.0;
const wxColour kBlack(0, 0, 0);

// A copy by value, so that tests can index entries by position.
std::vector<MapPoint> ToVector(const MapList& list)
{
    return std::vector<MapPoint>(list.begin(), list.end());
}

// Spherical look angles from a site to a satellite over (satLat, satLon) at radius r km, by the
// textbook formulas (central angle, then elevation and the bearing of the sub-satellite point).
void LookAngles(double siteLat, double siteLon, double satLat, double satLon, double r, double* elevation,
                double* azimuth)
{
    // Latitudes in radians and the longitude difference; cosGamma is the cosine of the central
    // angle between site and sub-satellite point, by the spherical law of cosines.
    const double p1 = siteLat * kD2R, p2 = satLat * kD2R, dl = (satLon - siteLon) * kD2R;
    const double cosGamma = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    // sinGamma is never negative, since the central angle lies in 0..180 degrees; the elevation
    // below is zero where cosGamma equals kEarthKm / r, which is the horizon.
    const double sinGamma = std::sqrt(1 - cosGamma * cosGamma);
    *elevation = std::atan2(cosGamma - kEarthKm / r, sinGamma) / kD2R;
    // The initial bearing from the site to the sub-satellite point, in -180..180 degrees.
    double az = std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) / kD2R;
    // Moves the bearing into 0..360, the range of the azimuths it is compared with.
    if (az < 0)
        az += 360;
    *azimuth = az;
}

// std::remainder folds the difference into -180..180, so 359.9 against 0.1 gives 0.2, not 359.8.
double AngleDiff(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

} // namespace

// A list that already holds a point gets a leading break; then come the radius marker, the centre,
// 361 ring points and a closing break, 366 entries in all.
TEST(MapListContours, CircleOf361PointsBetweenBreaks)
{
    MapList list;
    MapPoint first;
    list.AddPoint(first);
    list.AddCircle(-33.86, 151.21, 10.0, wxColour(1, 2, 3), "Ten", 25, 1);
    const auto v = ToVector(list);
    ASSERT_EQ(v.size(), 1u + 1u + 1u + 1u + 361u + 1u);
    EXPECT_EQ(v[1].type, 2);
    const MapPoint& marker = v[2];
    EXPECT_EQ(marker.type, 3);
    // The marker carries the radius in its latitude field; the other marker fields are checked to
    // be fixed values.
    EXPECT_EQ(marker.latitude, 10.0);
    EXPECT_EQ(marker.longitude, 0.0);
    EXPECT_EQ(marker.altitude, -9999.0);
    EXPECT_TRUE(marker.label.empty());
    EXPECT_EQ(marker.altitudeMode, 1);
    const MapPoint& centre = v[3];
    EXPECT_EQ(centre.latitude, -33.86);
    EXPECT_EQ(centre.longitude, 151.21);
    EXPECT_EQ(centre.label, "Ten");
    EXPECT_EQ(centre.altitude, 25.0);
    // Ring point i lies at azimuth i - 4 degrees, so indices 4..364 cover 0..360 and the last
    // point repeats the first; only that last point carries the label.
    for (size_t i = 4; i < 4 + 361; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].type, 3);
        EXPECT_EQ(v[i].colour, wxColour(1, 2, 3));
        EXPECT_EQ(v[i].altitude, 25.0);
        EXPECT_EQ(v[i].altitudeMode, 1);
        EXPECT_EQ(v[i].label, i == 364 ? "Ten" : "");
        double az12 = 0, az21 = 0, km = 0;
        CWorld::VincentyInverse(-33.86, 151.21, v[i].latitude, v[i].longitude, &az12, &az21, &km);
        EXPECT_NEAR(km, 10.0, 1e-9);
        EXPECT_LT(AngleDiff(az12, double(i - 4)), 1e-7);
    }
    EXPECT_NEAR(v[364].latitude, v[4].latitude, 1e-12);
    EXPECT_NEAR(v[364].longitude, v[4].longitude, 1e-12);
    EXPECT_EQ(v.back().type, 2);
}

TEST(MapListContours, CircleWithoutRadiusAndBeyond180)
{
    // A zero, negative or NaN radius adds nothing to an empty list, but on a list that holds a
    // point one entry is still added, giving a size of two.
    for (double radius : {0.0, -3.0, std::nan("")})
    {
        MapList list;
        list.AddCircle(1, 2, radius, kBlack, "x", 0, 0);
        EXPECT_TRUE(list.empty());
        list.AddPoint(MapPoint());
        list.AddCircle(1, 2, radius, kBlack, "x", 0, 0);
        EXPECT_EQ(list.size(), 2u);
    }
    MapList wide;
    // On an empty list there is no leading break, so the entry after the marker is the centre; its
    // longitude of 200 is kept, while the ring points lie near 200 - 360 = -160.
    wide.AddCircle(10, 200, 5, kBlack, "", -9999, 0);
    auto it = std::next(wide.begin());
    EXPECT_EQ(it->longitude, 200.0); // the centre as given
    // The loop ends at the first entry that is not a circle point, the closing break.
    for (++it; it->type == 3; ++it)
        EXPECT_NEAR(it->longitude, -160.0, 0.1);
}

TEST(MapListContours, ElevationContourSeesTheSatelliteAtItsElevation)
{
    for (double elevation : {0.0, 5.0, 30.0, 80.0})
        for (double satLon : {180.0, -70.5, 15.0})
        {
            SCOPED_TRACE(testing::Message() << elevation << " at " << satLon);
            MapList list;
            list.AddElevationContour(elevation, satLon, 0.0, kGeoRadiusKm, wxColour(9, 9, 9), 0.0);
            const auto v = ToVector(list);
            // 73 contour points, a break, four labels each followed by a break.
            ASSERT_EQ(v.size(), 73u + 1u + 8u);
            // With a label azimuth of 0, contour points 0, 18, 36 and 54 carry the elevation as
            // their label; point 72 also fits the rule j % 18 == 0 but carries none.
            for (int j = 0; j < 73; ++j)
            {
                EXPECT_EQ(v[j].type, 0);
                double el = 0, az = 0;
                LookAngles(v[j].latitude, v[j].longitude, 0.0, satLon, kGeoRadiusKm, &el, &az);
                EXPECT_NEAR(el, elevation, 1e-6);
                const bool labelled = j % 18 == 0 && j < 72;
                EXPECT_EQ(v[j].label, labelled ? wxString::Format("%1.0f", elevation) : wxString());
            }
            EXPECT_EQ(v[73].type, 2);
            for (int k = 0; k < 4; ++k)
            {
                // The four label entries sit at indices 74, 76, 78 and 80, each on the position of
                // contour point 18 * k and each followed by a break.
                const MapPoint& label = v[74 + 2 * k];
                EXPECT_EQ(label.type, 1);
                EXPECT_EQ(label.colour, wxColour(9, 9, 9));
                EXPECT_EQ(label.latitude, v[18 * k].latitude);
                EXPECT_EQ(label.longitude, v[18 * k].longitude);
                EXPECT_EQ(v[75 + 2 * k].type, 2);
            }
        }
}

TEST(MapListContours, ZeroElevationContourOfASatelliteAt180East)
{
    MapList list;
    list.AddElevationContour(0.0, 180.0, 0.0, kGeoRadiusKm, kBlack, 0.0);
    const MapPoint& first = list.front();
    // The horizon limit: the central angle whose cosine is the Earth radius over the orbit radius.
    const double limit = std::acos(kEarthKm / kGeoRadiusKm) / kD2R;
    EXPECT_NEAR(limit, 81.3, 0.01);
    EXPECT_NEAR(first.latitude, limit, 1e-6); // due north of the sub-satellite point
    EXPECT_LT(AngleDiff(first.longitude, 180.0), 1e-9);
    // Longitudes are kept in -180..180, so a contour point at 180 east reads 180 and not -180.
    EXPECT_GT(first.longitude, -180.0);
    EXPECT_LE(first.longitude, 180.0);
    EXPECT_EQ(first.label, "0");
}

TEST(MapListContours, ElevationContourLabelsAtTheirAzimuths)
{
    for (double labelAzimuth : {45.0, 100.0, 350.0})
    {
        SCOPED_TRACE(labelAzimuth);
        MapList list;
        // A nonzero label azimuth moves the labels off the contour points: label k is placed where
        // the site sees the satellite at labelAzimuth + 90 * k degrees.
        list.AddElevationContour(20.0, 160.0, 0.0, kGeoRadiusKm, kBlack, labelAzimuth);
        const auto v = ToVector(list);
        ASSERT_EQ(v.size(), 73u + 1u + 8u);
        for (int j = 0; j < 73; ++j)
            EXPECT_TRUE(v[j].label.empty());
        for (int k = 0; k < 4; ++k)
        {
            const MapPoint& label = v[74 + 2 * k];
            EXPECT_EQ(label.type, 1);
            EXPECT_EQ(label.label, "20");
            double el = 0, az = 0;
            LookAngles(label.latitude, label.longitude, 0.0, 160.0, kGeoRadiusKm, &el, &az);
            EXPECT_NEAR(el, 20.0, 1e-6);
            EXPECT_LT(AngleDiff(az, labelAzimuth + 90.0 * k), 1e-6);
        }
    }
}

TEST(MapListContours, NinetyDegreeContourIsTheSubSatellitePoint)
{
    MapList list;
    // At 90 degrees of elevation every one of the 73 points collapses onto the sub-satellite
    // point.
    list.AddElevationContour(90.0, 100.0, 0.0, kGeoRadiusKm, kBlack, 0.0);
    const auto v = ToVector(list);
    for (int j = 0; j < 73; ++j)
    {
        EXPECT_NEAR(v[j].latitude, 0.0, 1e-9);
        EXPECT_NEAR(v[j].longitude, 100.0, 1e-9);
    }
}

TEST(MapListContours, AzimuthLinesRunFromTheSubSatellitePointToTheHorizon)
{
    const double limit = std::acos(kEarthKm / kGeoRadiusKm) / kD2R;
    // The label is the azimuth in whole degrees, north reading 0 also when 359.7 rounds to it.
    const std::pair<double, const char*> lines[] = {{0.0, "0"},     {90.0, "90"}, {135.0, "135"},
                                                    {250.0, "250"}, {370.0, "10"}, {359.7, "0"}};
    // 370 wraps to the label 10, and 359.7 rounds to 360, which is labelled 0.
    for (const auto& [azimuth, label] : lines)
    {
        SCOPED_TRACE(azimuth);
        MapList list;
        list.AddAzimuthLine(azimuth, 180.0, 0.0, kGeoRadiusKm, wxColour(4, 4, 4), 0.0);
        const auto v = ToVector(list);
        // Sub-satellite point, 45 steps, a break, the label and its break.
        ASSERT_EQ(v.size(), 1u + 45u + 1u + 1u + 1u);
        // The line starts at the sub-satellite point itself, before its 45 steps.
        EXPECT_EQ(v[0].latitude, 0.0);
        EXPECT_EQ(v[0].longitude, 180.0);
        for (int i = 1; i <= 45; ++i)
        {
            EXPECT_EQ(v[i].type, 0);
            double el = 0, az = 0;
            LookAngles(v[i].latitude, v[i].longitude, 0.0, 180.0, kGeoRadiusKm, &el, &az);
            EXPECT_LT(AngleDiff(az, azimuth), 1e-6) << i;
            // Equal steps of central angle out to the horizon limit.
            const double central = std::acos(std::cos(v[i].latitude * kD2R) * std::cos((v[i].longitude - 180.0) * kD2R)) / kD2R;
            // The central angle from the sub-satellite point at (0, 180); step i lies at i / 45 of
            // the horizon limit.
            EXPECT_NEAR(central, limit * i / 45.0, 1e-6) << i;
        }
        EXPECT_EQ(v[46].type, 2);
        EXPECT_EQ(v[47].type, 1);
        EXPECT_EQ(v[47].label, wxString(label));
        // The label sits on the last step, at the horizon end of the line.
        EXPECT_EQ(v[47].latitude, v[45].latitude);
        EXPECT_EQ(v[47].longitude, v[45].longitude);
        EXPECT_EQ(v[48].type, 2);
    }
    // Due south for 0, due west for 90.
    MapList south, west;
    south.AddAzimuthLine(0.0, 180.0, 0.0, kGeoRadiusKm, kBlack, 0.0);
    west.AddAzimuthLine(90.0, 180.0, 0.0, kGeoRadiusKm, kBlack, 0.0);
    // The azimuth is the bearing seen from the site towards the satellite, so the azimuth 0 line
    // runs south of the satellite and the azimuth 90 line runs west of it.
    EXPECT_NEAR(std::next(south.begin(), 45)->latitude, -limit, 1e-9);
    EXPECT_NEAR(std::next(south.begin(), 45)->longitude, 180.0, 1e-9);
    EXPECT_NEAR(std::next(west.begin(), 45)->latitude, 0.0, 1e-9);
    EXPECT_NEAR(std::next(west.begin(), 45)->longitude, 180.0 - limit, 1e-9);
}

// A line used to start at a western satellite's own longitude (-97) and go on a full turn away
// (263), so the map list, KML and GeoJSON files drew its first segment round the world.
TEST(MapListContours, AzimuthLinesOfAWesternSatelliteRunWithoutJumps)
{
    for (double satLat : {0.0, 3.0})
        for (double azimuth = 0.0; azimuth < 360.0; azimuth += 30.0)
        {
            SCOPED_TRACE(testing::Message() << satLat << ", " << azimuth);
            MapList list;
            list.AddAzimuthLine(azimuth, -97.0, satLat, kGeoRadiusKm, kBlack, 20.0);
            const auto v = ToVector(list);
            for (std::size_t i = 0; i < v.size(); ++i)
            {
                if (v[i].type == 2)
                    continue;
                EXPECT_GT(v[i].longitude, -180.0) << i;
                EXPECT_LE(v[i].longitude, 180.0) << i;
                // Only neighbouring line points are compared; pairs across a break or a label are
                // skipped. A jump of more than 5 degrees of longitude would be drawn as a segment
                // across the map.
                if (i > 0 && v[i].type == 0 && v[i - 1].type == 0)
                {
                    EXPECT_LT(std::fabs(v[i].longitude - v[i - 1].longitude), 5.0) << i;
                }
            }
        }
}

TEST(MapListContours, AzimuthLineLabelAtAnElevation)
{
    MapList list;
    list.AddAzimuthLine(135.0, 100.0, 0.0, kGeoRadiusKm, kBlack, 30.0);
    const auto v = ToVector(list);
    // A label elevation of 30 adds a second label, placed where the satellite stands at 30 degrees
    // and appended last.
    ASSERT_EQ(v.size(), 1u + 45u + 1u + 1u + 1u + 1u); // the second label has no break after it
    const MapPoint& label = v.back();
    EXPECT_EQ(label.type, 1);
    EXPECT_EQ(label.label, "135");
    double el = 0, az = 0;
    LookAngles(label.latitude, label.longitude, 0.0, 100.0, kGeoRadiusKm, &el, &az);
    EXPECT_NEAR(el, 30.0, 1e-6);
    EXPECT_LT(AngleDiff(az, 135.0), 1e-6);
}

TEST(MapListContours, InclinedSatelliteMovesTheLine)
{
    MapList level, inclined;
    level.AddAzimuthLine(0.0, 100.0, 0.0, kGeoRadiusKm, kBlack, 0.0);
    inclined.AddAzimuthLine(0.0, 100.0, 2.0, kGeoRadiusKm, kBlack, 0.0);
    // With the satellite at latitude 2, the line starts at its sub-satellite point (2, 100).
    EXPECT_EQ(inclined.front().latitude, 2.0);
    // Due south either way, shifted by the satellite's latitude.
    const MapPoint& a = *std::next(level.begin(), 20);
    const MapPoint& b = *std::next(inclined.begin(), 20);
    // Point 20 lies 2 degrees further north on the same meridian, to 1e-9, rather than on a
    // recomputed path.
    EXPECT_NEAR(b.latitude, a.latitude + 2.0, 1e-9);
    EXPECT_NEAR(b.longitude, 100.0, 1e-9);
}
