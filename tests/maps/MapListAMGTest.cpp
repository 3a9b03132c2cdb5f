#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CWorld.h"
#include "KruegerProjection.h"
#include "MapList.h"
#include "MapTestFiles.h"

namespace
{


// The three-parameter datum shift done exactly: Earth-centred coordinates on the Australian
// National Spheroid, translated, and back to latitude and longitude on WGS-84.
void ExactShift(double latDeg, double lonDeg, double dX, double dY, double dZ, double* latOut, double* lonOut)
{
    const double d2r = M_PI / 180.0;
    const double e2A = kAns.f * (2 - kAns.f);
    const double phi = latDeg * d2r, lam = lonDeg * d2r;
    const double nu = kAns.a / std::sqrt(1 - e2A * std::sin(phi) * std::sin(phi));
    const double x = nu * std::cos(phi) * std::cos(lam) + dX;
    const double y = nu * std::cos(phi) * std::sin(lam) + dY;
    const double z = nu * (1 - e2A) * std::sin(phi) + dZ;
    const double a = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2 - f);
    const double p = std::hypot(x, y);
    double lat = std::atan2(z, p * (1 - e2));
    for (int i = 0; i < 10; ++i)
    {
        const double nn = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
        lat = std::atan2(z, p * (1 - e2 * nn / (nn + p / std::cos(lat) - nn)));
    }
    *latOut = lat / d2r;
    *lonOut = std::atan2(y, x) / d2r;
}

// Ground distance between two nearby points, metres.
double GroundErrorM(double lat1, double lon1, double lat2, double lon2)
{
    const double mPerDeg = 111320.0;
    return std::hypot((lat2 - lat1) * mPerDeg, (lon2 - lon1) * mPerDeg * std::cos(lat1 * M_PI / 180.0));
}

double Dms(double d, double m, double s)
{
    return d + m / 60.0 + s / 3600.0;
}

MapList ReadAMG(const std::string& bytes, bool* result = nullptr)
{
    TempFolder folder;
    MapList list;
    const bool ok = list.LoadAMG(WriteBytes(folder, "sites.amg", bytes));
    if (result)
        *result = ok;
    return list;
}

std::vector<MapPoint> PointsOf(const MapList& list)
{
    std::vector<MapPoint> points;
    for (const auto& p : list)
        if (p.type != 2)
            points.push_back(p);
    return points;
}

} // namespace

// The GDA Technical Manual's MGA94 zone 55 examples, given to 0.0001" and 1 mm.
TEST(MapListAMG, PublishedMgaPoints)
{
    const auto points =
        PointsOf(ReadAMG("55 228854.052 5828259.038 Buninyong\n55,273741.297,5796489.777,Flinders Peak\n"));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].label, "Buninyong");
    EXPECT_LT(GroundErrorM(points[0].latitude, points[0].longitude, -Dms(37, 39, 10.1561), Dms(143, 55, 35.3839)),
              0.003);
    EXPECT_EQ(points[1].label, "Flinders Peak");
    EXPECT_LT(GroundErrorM(points[1].latitude, points[1].longitude, -Dms(37, 57, 3.7203), Dms(144, 25, 29.5244)),
              0.003);
}

// Each datum end to end: grid values made by the test's own projection on the datum's
// ellipsoid, read back to WGS-84. MGA94 must land within 1 mm of the point projected; AMG66 and
// AMG84 within 5 mm of the exact three-parameter shift of that point (the reader's shift is the
// abridged Molodensky form, which leaves out terms of a few millimetres).
TEST(MapListAMG, AgreesWithAnIndependentProjectionAndShift)
{
    struct Datum
    {
        const char* command;
        Ellipsoid el;
        bool shift;
        double dX, dY, dZ;
        double toleranceM;
    };
    const Datum datums[] = {
        {"", kGrs80, false, 0, 0, 0, 0.001},
        {"D 94\n", kGrs80, false, 0, 0, 0, 0.001},
        {"D 66\n", kAns, true, -127.8, -52.3, 152.9, 0.005},
        {"D,84\n", kAns, true, -128.5, -53.0, 153.4, 0.005},
    };
    for (const auto& d : datums)
        for (int zone : {50, 55, 56})
            for (double lat : {-12.46, -27.47, -37.81, -42.88})
                for (double offset : {-2.9, -0.7, 0.0, 1.3, 2.95})
                {
                    const double lon = 6.0 * zone - 183.0 + offset;
                    SCOPED_TRACE(testing::Message() << d.command << "zone " << zone << ": " << lat << ", " << lon);
                    double E = 0, N = 0;
                    KruegerForward(d.el, zone, lat, lon, &E, &N);
                    const auto points =
                        PointsOf(ReadAMG(std::string(d.command) + wxString::Format("%i %.6f %.6f\n", zone, E, N).ToStdString()));
                    ASSERT_EQ(points.size(), 1u);
                    double latRef = lat, lonRef = lon;
                    if (d.shift)
                        ExactShift(lat, lon, d.dX, d.dY, d.dZ, &latRef, &lonRef);
                    EXPECT_LT(GroundErrorM(latRef, lonRef, points[0].latitude, points[0].longitude), d.toleranceM);
                }
}

TEST(MapListAMG, RecordsOnOneToFourLines)
{
    double lat = 0, lon = 0;
    CWorld::GridToGeographic(56, 334000, 6252000, &lat, &lon, kGDA94);
    struct Case
    {
        const char* name;
        std::string bytes;
        double altitude;
        wxString label;
    };
    const Case cases[] = {
        {"blanks, altitude and label", "56 334000 6252000 25 Site A\n", 25, "Site A"},
        {"commas, no altitude", "56,334000,6252000,Site A\n", -9999, "Site A"},
        {"tabs, no label", "\t56\t334000\t6252000\t7\n", 7, ""},
        {"three lines", "56\n334000 6252000\nSite A\n", -9999, "Site A"},
        {"four lines", "56\n334000\n6252000\nSite A\n", -9999, "Site A"},
        {"three lines, a number for a label", "56\n334000,6252000\n25\n", -9999, "25"},
        {"label with quotes stays as written", "56 334000 6252000 \"Site A\"x\n", -9999, "\"Site A\"x"},
        // Lines end at LF and CR only; the other line ends are blanks.
        {"line ends inside and after a label", "56 334000 6252000 Site\u2028A\u2029\n", -9999, "Site A"},
        {"three lines, line ends in the label", "56\n334000 6252000\n\vSite\u0085A\f\n", -9999, "Site A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        bool ok = false;
        // The line after a record spread over lines is read as a line of its own.
        const auto points = PointsOf(ReadAMG(c.bytes + "56 334000 6252001 Next\n", &ok));
        EXPECT_TRUE(ok);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0].latitude, lat);
        EXPECT_EQ(points[0].longitude, lon);
        EXPECT_EQ(points[0].altitude, c.altitude);
        EXPECT_EQ(points[0].label, c.label);
        EXPECT_EQ(points[1].label, "Next");
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }
    // Two lines at the end of the file: the label line is missing, so the label is empty. (Within
    // a file the line after the coordinates is always taken as the label.)
    const auto points = PointsOf(ReadAMG("56\n334000 6252000"));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].latitude, lat);
    EXPECT_TRUE(points[0].label.empty());
    EXPECT_EQ(PointsOf(ReadAMG("56\n334000 6252000\n56 1 2 Next\n"))[0].label, "56 1 2 Next");
}

TEST(MapListAMG, DatumHoldsUntilChangedAndEveryFileStartsWithMga)
{
    double latMga = 0, lonMga = 0, lat66 = 0, lon66 = 0;
    CWorld::GridToGeographic(56, 334000, 6252000, &latMga, &lonMga, kGDA94);
    CWorld::GridToGeographic(56, 334000, 6252000, &lat66, &lon66, kAGD66);
    CWorld::DatumShift(lat66, lon66, &lat66, &lon66, kAGD66);

    TempFolder folder;
    MapList list;
    ASSERT_TRUE(list.LoadAMG(WriteBytes(folder, "a.amg", "56 334000 6252000\nD 66\n56 334000 6252000\n")));
    auto points = PointsOf(list);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].latitude, latMga);
    EXPECT_EQ(points[1].latitude, lat66);
    EXPECT_EQ(points[1].longitude, lon66);
    EXPECT_EQ(list.datum, kAGD66);

    ASSERT_TRUE(list.LoadAMG(WriteBytes(folder, "b.amg", "56 334000 6252000\n")));
    EXPECT_EQ(list.datum, kGDA94);
    EXPECT_EQ(PointsOf(list)[0].latitude, latMga);
}

TEST(MapListAMG, TextCommandsApply)
{
    const MapList list = ReadAMG("C,255,0,0\nW\nH\n56 334000 6252000 10 A\n56 335000 6252000 B\n\nR 2\n56 334000 6252000 C\n");
    auto it = list.begin();
    EXPECT_EQ(it->type, 0);
    EXPECT_EQ(it->colour, wxColour(255, 0, 0));
    EXPECT_EQ(it->altitudeMode, 1);
    ++it;
    EXPECT_EQ(it->type, 0);
    EXPECT_EQ(it->altitudeMode, 0); // no altitude, no reference
    ++it;
    EXPECT_EQ(it->type, 2);
    ++it;
    EXPECT_EQ(it->type, 3);
    EXPECT_EQ(it->latitude, 2.0); // the circle's radius marker
    EXPECT_EQ(list.size(), 3u + 363u + 1u);
}

TEST(MapListAMG, BadRecordsStopTheLoad)
{
    struct Case
    {
        const char* line;
        wxString message;
    };
    const wxString invalid = "Invalid file format.\n\nAMG coordinates invalid.\nTerminating file load.\n";
    const Case cases[] = {
        {"D 67", "Invalid Datum Command.\n\nD 67\nValid values 66, 84 or 94 only.\nTerminating file load.\n"},
        {"d", "Invalid Datum Command.\n\nd\nValid values 66, 84 or 94 only.\nTerminating file load.\n"},
        {"56 334000", "Invalid file format.\n\nExpected AMG data missing.\nTerminating file load.\n"},
        {"-1 334000 6252000", invalid},
        // Zones the grid does not have: no central meridian on the globe.
        {"0 334000 6252000", invalid},
        {"61 334000 6252000", invalid},
        {"56 -1 6252000", invalid},
        {"56 334000 -0.5", invalid},
        // Not numbers: NaN passes the sign test, and neither gives a place.
        {"56 nan 6252000", invalid},
        {"56 334000 inf", invalid},
        {"56 1e300 6252000", invalid},
        // Words, or a number run into a word, give no coordinate.
        {"just some words", invalid},
        {"12abc,5", invalid},
        {"56 334000abc 6252000", invalid},
        {"56 334000 6252000abc", invalid},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        TempFolder folder;
        LogCapture log;
        MapList list;
        EXPECT_FALSE(list.LoadAMG(WriteBytes(folder, "bad.amg", std::string("56 334000 6252000 Good\n") + c.line +
                                                                    "\n56 334000 6252000\n")));
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(list.fileName.empty());
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, c.message);
    }
}

TEST(MapListAMG, ZeroEastingAndMissingFile)
{
    LogCapture log;
    bool ok = false;
    const auto points = PointsOf(ReadAMG("56 0 6252000\n", &ok));
    EXPECT_TRUE(ok);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_TRUE(log.entries.empty());

    TempFolder folder;
    MapList list;
    EXPECT_FALSE(list.LoadAMG(folder.File("none.amg")));
    EXPECT_EQ(list.fileName, folder.File("none.amg"));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + folder.File("none.amg"));
}
