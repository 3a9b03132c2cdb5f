#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <json/value.h>
#include <wx/filefn.h>
#include <wx/wfstream.h>

#include "Constants.h"
#include "MapList.h"
#include "MapTestFiles.h"
#include "wxJSONFile.h"

namespace
{

const wxColour kRed(255, 0, 0);
const wxColour kGreen(0, 255, 0);

MapPoint Point(double latitude, double longitude, int type, const wxString& label = "", wxColour colour = kRed,
               double altitude = kNoAltitude, int altitudeMode = 0)
{
    MapPoint p;
    p.latitude = latitude;
    p.longitude = longitude;
    p.type = type;
    p.label = label;
    p.colour = colour;
    p.altitude = altitude;
    p.altitudeMode = altitudeMode;
    return p;
}

MapPoint Break()
{
    return Point(-999, -999, kMapBreak, "", wxColour(255, 255, 255));
}

Json::Value WriteGeoJSON(MapList& list, const wxString& comment = "")
{
    TempFolder folder;
    const wxString path = folder.File("out.geojson");
    list.SaveGeoJSON(path, comment);
    wxFFileInputStream input(path, "rb");
    Json::Value root;
    EXPECT_TRUE(wxJSONFile::LoadFromFile(input, root, path));
    return root;
}

Json::Value Position(double longitude, double latitude)
{
    Json::Value p(Json::arrayValue);
    p.append(longitude);
    p.append(latitude);
    return p;
}

Json::Value Position(double longitude, double latitude, double altitude)
{
    Json::Value p = Position(longitude, latitude);
    p.append(altitude);
    return p;
}

MapList ListOf(const std::vector<MapPoint>& points)
{
    MapList list;
    for (const auto& p : points)
        list.push_back(p);
    return list;
}

} // namespace

TEST(MapListGeoJSON, DocumentAndFeatureMembers)
{
    MapList list = ListOf({Point(-33.86, 151.21, kMapPoints, "Sydney", wxColour(1, 2, 3, 128)),
                           Point(1, 2, kMapRun), Point(1.5, 2.5, kMapRun)});
    const Json::Value root = WriteGeoJSON(list, "//File created by Orvanta 1.0 \n");
    EXPECT_EQ(root["//"].asString(), "File created by Orvanta 1.0 \n");
    EXPECT_EQ(root["type"].asString(), "FeatureCollection");
    const Json::Value& features = root["features"];
    ASSERT_EQ(features.size(), 2u);

    // The run's colour group first, then the Point features.
    const Json::Value& line = features[0];
    EXPECT_EQ(line["type"].asString(), "Feature");
    EXPECT_EQ(line["geometry"]["type"].asString(), "MultiLineString");
    Json::Value run(Json::arrayValue);
    run.append(Position(2, 1));
    run.append(Position(2.5, 1.5));
    Json::Value lines(Json::arrayValue);
    lines.append(run);
    EXPECT_EQ(line["geometry"]["coordinates"], lines);
    EXPECT_EQ(line["properties"]["color"].asString(), "#FF0000");
    EXPECT_EQ(line["properties"]["stroke"].asString(), "#FF0000");
    EXPECT_EQ(line["style"], line["properties"]);

    const Json::Value& point = features[1];
    EXPECT_EQ(point["geometry"]["type"].asString(), "Point");
    EXPECT_EQ(point["geometry"]["coordinates"], Position(151.21, -33.86));
    EXPECT_EQ(point["properties"]["color"].asString(), "#01020380"); // alpha below 255
    for (const char* name : {"name", "title", "description"})
        EXPECT_EQ(point["properties"][name].asString(), "Sydney");
    EXPECT_FALSE(point.isMember("style"));
}

TEST(MapListGeoJSON, GroupsAndRuns)
{
    struct Case
    {
        const char* what;
        std::vector<MapPoint> points;
        std::vector<std::string> types; // geometry types of the features, in order
    };
    const Case cases[] = {
        {"only breaks", {Break(), Break()}, {}},
        {"a lone run point", {Break(), Point(1, 2, kMapRun), Break()}, {"MultiPoint"}},
        {"two lone run points of one colour", {Point(1, 2, kMapRun), Break(), Point(3, 4, kMapRun)}, {"MultiPoint"}},
        {"a colour change inside a run splits it",
         {Point(1, 2, kMapRun), Point(3, 4, kMapRun), Point(5, 6, kMapRun, "", kGreen), Point(7, 8, kMapRun, "", kGreen)},
         {"MultiLineString", "MultiLineString"}},
        {"a plotted point does not interrupt a run",
         {Point(1, 2, kMapRun), Point(9, 9, kMapPoints), Point(3, 4, kMapRun)}, {"MultiLineString", "Point"}},
        {"a labelled run point is also a Point feature",
         {Point(1, 2, kMapRun), Point(3, 4, kMapRun, "Here")}, {"MultiLineString", "Point"}},
        {"lone positions before lines in one group",
         {Point(1, 2, kMapRun), Point(3, 4, kMapRun), Break(), Point(5, 6, kMapRun)}, {"MultiPoint", "MultiLineString"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MapList list = ListOf(c.points);
        const Json::Value root = WriteGeoJSON(list);
        ASSERT_TRUE(root["features"].isArray());
        std::vector<std::string> types;
        for (const auto& feature : root["features"])
            types.push_back(feature["geometry"]["type"].asString());
        EXPECT_EQ(types, c.types);
    }

    // The colour split: the last red point and the first green one are not joined.
    MapList list = ListOf(
        {Point(1, 2, kMapRun), Point(1.5, 2, kMapRun), Point(2, 2, kMapRun, "", kGreen), Point(2.5, 2, kMapRun, "", kGreen)});
    const Json::Value root = WriteGeoJSON(list);
    EXPECT_EQ(root["features"][0]["geometry"]["coordinates"][0].size(), 2u);
    EXPECT_EQ(root["features"][1]["properties"]["color"].asString(), "#00FF00");
    EXPECT_EQ(root["features"][1]["geometry"]["coordinates"][0][0], Position(2, 2));
}

TEST(MapListGeoJSON, RunsFollowTheGeodesic)
{
    // 10 N to 20 N on the meridian: ten steps, nine positions between, on the meridian, each
    // about a degree of latitude further (a degree of meridian arc is 110.6 to 110.7 km there,
    // so equal steps of distance stray from whole degrees by less than 0.01 degree). The
    // positions between have the dimension of their ends: no altitude between ends without
    // one, so that no line mixes positions of two and three elements.
    MapList list = ListOf({Point(10, 0, kMapRun), Point(20, 0, kMapRun)});
    Json::Value run = WriteGeoJSON(list)["features"][0]["geometry"]["coordinates"][0];
    ASSERT_EQ(run.size(), 11u);
    EXPECT_EQ(run[0], Position(0, 10));
    EXPECT_EQ(run[10], Position(0, 20));
    for (int i = 1; i < 10; ++i)
    {
        ASSERT_EQ(run[i].size(), 2u);
        EXPECT_NEAR(run[i][0].asDouble(), 0.0, 1e-9);
        EXPECT_NEAR(run[i][1].asDouble(), 10.0 + i, 0.01);
    }
    struct Ends
    {
        const char* what;
        double fromAltitude, toAltitude;
        Json::ArrayIndex between;
    } const ends[] = {
        {"neither end has an altitude", kNoAltitude, kNoAltitude, 2},
        {"both ends have one", 100, 200, 3},
        {"both at sea level", 0, 0, 3},
        {"only the first has one", 100, kNoAltitude, 2},
        {"only the last has one", kNoAltitude, 200, 2},
    };
    for (const Ends& e : ends)
    {
        SCOPED_TRACE(e.what);
        list = ListOf({Point(10, 0, kMapRun, "", kRed, e.fromAltitude), Point(13, 0, kMapRun, "", kRed, e.toAltitude)});
        run = WriteGeoJSON(list)["features"][0]["geometry"]["coordinates"][0];
        ASSERT_EQ(run.size(), 4u);
        EXPECT_EQ(run[1].size(), e.between);
        EXPECT_EQ(run[2].size(), e.between);
    }

    // Across the antimeridian the longitude difference wraps: 359 becomes 1, one step only.
    list = ListOf({Point(5, 179.6, kMapRun), Point(5, -179.6, kMapRun)});
    run = WriteGeoJSON(list)["features"][0]["geometry"]["coordinates"][0];
    EXPECT_EQ(run.size(), 2u);

    // Half a degree rounds up: 1.5 degrees is two steps.
    list = ListOf({Point(0, 0, kMapRun), Point(1.5, 0, kMapRun)});
    EXPECT_EQ(WriteGeoJSON(list)["features"][0]["geometry"]["coordinates"][0].size(), 3u);
}

// The same run given in another turn: (40 N, 263 E) is (40 N, 97 W). To 110 W it is 13 degrees
// of longitude, twelve positions between, on the WGS-84 geodesic at equal distances. Reference:
// GeographicLib 2.0 (Karney), Geodesic.WGS84 Inverse and Line.Position at k/13 of the distance;
// the file holds ten significant digits, so within 5e-8 degree.
TEST(MapListGeoJSON, RunsFollowTheGeodesicFromEndsInAnyTurn)
{
    const double between[12][2] = {
        {-97.997217678, 40.051835800},  {-98.995821851, 40.095076167},  {-99.995564662, 40.129697245},
        {-100.996195726, 40.155679881}, {-101.997462680, 40.173009663}, {-102.999111739, 40.181676963},
        {-104.000888261, 40.181676963}, {-105.002537320, 40.173009663}, {-106.003804274, 40.155679881},
        {-107.004435338, 40.129697245}, {-108.004178149, 40.095076167}, {-109.002782322, 40.051835800},
    };
    const double ends[][2] = {{-97, -110}, {263, -110}, {-97, 250}, {263, 250}, {623, -110}, {-457, -470}};
    for (const auto& e : ends)
    {
        SCOPED_TRACE(testing::Message() << e[0] << " to " << e[1]);
        MapList list = ListOf({Point(40, e[0], kMapRun), Point(40, e[1], kMapRun)});
        const Json::Value run = WriteGeoJSON(list)["features"][0]["geometry"]["coordinates"][0];
        ASSERT_EQ(run.size(), 14u);
        EXPECT_EQ(run[0], Position(-97, 40));
        EXPECT_EQ(run[13], Position(-110, 40));
        for (int i = 1; i <= 12; ++i)
        {
            EXPECT_NEAR(run[i][0].asDouble(), between[i - 1][0], 6e-8) << "position " << i;
            EXPECT_NEAR(run[i][1].asDouble(), between[i - 1][1], 6e-8) << "position " << i;
        }
    }
}

// A line across the 180-degree meridian is cut there, as RFC 7946 (3.1.9) asks: left whole, a
// viewer draws it the long way round the world. The steps here are a degree or less, so no
// position is added between the points and the crossing lies halfway.
TEST(MapListGeoJSON, LinesAcrossTheAntimeridianAreCutThere)
{
    using Line = std::vector<Json::Value>;
    struct Case
    {
        const char* what;
        std::vector<MapPoint> points;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"eastward",
         {Point(10, 179.5, kMapRun), Point(11, -179.5, kMapRun)},
         {{Position(179.5, 10), Position(180, 10.5)}, {Position(-180, 10.5), Position(-179.5, 11)}}},
        {"westward",
         {Point(11, -179.5, kMapRun), Point(10, 179.5, kMapRun)},
         {{Position(-179.5, 11), Position(-180, 10.5)}, {Position(180, 10.5), Position(179.5, 10)}}},
        {"with altitudes, which cross halfway too",
         {Point(-20, 179.8, kMapRun, "", kRed, 100), Point(-20, -179.8, kMapRun, "", kRed, 200)},
         {{Position(179.8, -20, 100), Position(180, -20, 150)}, {Position(-180, -20, 150), Position(-179.8, -20, 200)}}},
        {"there and back",
         {Point(0, 179.5, kMapRun), Point(0, -179.5, kMapRun), Point(1, 179.5, kMapRun)},
         {{Position(179.5, 0), Position(180, 0)},
          {Position(-180, 0), Position(-179.5, 0), Position(-180, 0.5)},
          {Position(180, 0.5), Position(179.5, 1)}}},
        // The short way from a point on the meridian starts on its other side.
        {"from a point on it",
         {Point(0, 180, kMapRun), Point(0.5, -179.5, kMapRun)},
         {{Position(-180, 0), Position(-179.5, 0.5)}}},
        {"to a point on it",
         {Point(0.5, -179.5, kMapRun), Point(0, 180, kMapRun)},
         {{Position(-179.5, 0.5), Position(-180, 0)}}},
        {"to a rounding error off it",
         {Point(0.5, -179.5, kMapRun), Point(0, 179.99999999999997, kMapRun)},
         {{Position(-179.5, 0.5), Position(-180, 0)}}},
        {"near it without crossing", {Point(0, 179, kMapRun), Point(0, 179.9, kMapRun)},
         {{Position(179, 0), Position(179.9, 0)}}},
        // Longitudes held from 0 to 360 E, or a turn west, are written from 180 W to 180 E.
        {"eastward to a longitude past 180 E",
         {Point(10, 179.5, kMapRun), Point(11, 180.5, kMapRun)},
         {{Position(179.5, 10), Position(180, 10.5)}, {Position(-180, 10.5), Position(-179.5, 11)}}},
        {"both past 180 E", {Point(0, 263, kMapRun), Point(0.5, 263.5, kMapRun)},
         {{Position(-97, 0), Position(-96.5, 0.5)}}},
        {"from 263 E to 97 W, one meridian", {Point(0, 263, kMapRun), Point(0.5, -97, kMapRun)},
         {{Position(-97, 0), Position(-97, 0.5)}}},
        {"both past 180 W", {Point(0, -190, kMapRun), Point(0.5, -189.5, kMapRun)},
         {{Position(170, 0), Position(170.5, 0.5)}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MapList list = ListOf(c.points);
        const Json::Value lines = WriteGeoJSON(list)["features"][0]["geometry"]["coordinates"];
        ASSERT_EQ(lines.size(), c.lines.size());
        for (Json::ArrayIndex i = 0; i < lines.size(); ++i)
        {
            ASSERT_EQ(lines[i].size(), c.lines[i].size()) << "line " << i;
            for (Json::ArrayIndex k = 0; k < lines[i].size(); ++k)
            {
                ASSERT_EQ(lines[i][k].size(), c.lines[i][k].size()) << "line " << i << ", position " << k;
                for (Json::ArrayIndex v = 0; v < lines[i][k].size(); ++v)
                    EXPECT_NEAR(lines[i][k][v].asDouble(), c.lines[i][k][v].asDouble(), 1e-9)
                        << "line " << i << ", position " << k;
            }
        }
    }
}

// The world map's contour export of a satellite at 180 E: its 0 to 80 degree contours and its
// azimuth lines cross the meridian many times, and no step of any line may jump across it.
TEST(MapListGeoJSON, ContoursOfASatelliteAt180EastNeverJumpTheMeridian)
{
    MapList list;
    for (int elevation = 0; elevation <= 80; elevation += 10)
        list.AddElevationContour(elevation, 180.0, 0.0, kGeoOrbitRadiusKm, kRed, 0.0);
    for (int azimuth = 0; azimuth < 360; azimuth += 10)
        list.AddAzimuthLine(azimuth, 180.0, 0.0, kGeoOrbitRadiusKm, kGreen, 0.0);
    const Json::Value root = WriteGeoJSON(list);
    int lines = 0, onTheMeridian = 0;
    for (const Json::Value& feature : root["features"])
    {
        if (feature["geometry"]["type"].asString() != "MultiLineString")
            continue;
        for (const Json::Value& line : feature["geometry"]["coordinates"])
        {
            ++lines;
            // No piece of a line stays behind on the meridian without going anywhere.
            ASSERT_GE(line.size(), 2u);
            EXPECT_GT(std::fabs(line[line.size() - 1][1].asDouble() - line[0][1].asDouble()) +
                          std::fabs(line[line.size() - 1][0].asDouble() - line[0][0].asDouble()),
                      1e-9)
                << "line " << lines;
            for (Json::ArrayIndex k = 0; k < line.size(); ++k)
            {
                const double lon = line[k][0].asDouble();
                EXPECT_LE(std::fabs(lon), 180.0);
                onTheMeridian += std::fabs(lon) == 180.0;
                if (k > 0)
                {
                    EXPECT_LT(std::fabs(lon - line[k - 1][0].asDouble()), 180.0) << "line " << lines << ", step " << k;
                }
            }
        }
    }
    EXPECT_GT(lines, 9 + 36);
    EXPECT_GT(onTheMeridian, 0);
}

TEST(MapListGeoJSON, AltitudesAndTheGroundWarning)
{
    const wxString warning = "Warning: GeoJSON cannot differentiate altitude above sea level (AMSL) versus altitude "
                             "above ground.\nApp assumes GeoJSON values are all AMSL, but data contains some "
                             "altitudes reference to ground.\nConsider saving as maplist or kml file instead.";
    struct Case
    {
        double altitude;
        int mode;
        Json::Value position;
        bool warned;
    };
    const Case cases[] = {
        {0, 0, Position(2, 1, 0), false},
        {kNoAltitude, 0, Position(2, 1), false},
        {kNoAltitude, 1, Position(2, 1), false},
        {25, 1, Position(2, 1, 25), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.altitude);
        MapList list = ListOf({Point(1, 2, kMapPoints, "", kRed, c.altitude, c.mode)});
        LogCapture log;
        const Json::Value root = WriteGeoJSON(list);
        EXPECT_EQ(root["features"][0]["geometry"]["coordinates"], c.position);
        EXPECT_EQ(list.groundAltitudeWritten, c.warned);
        ASSERT_EQ(log.entries.size(), c.warned ? 1u : 0u);
        if (c.warned)
        {
            EXPECT_EQ(log.entries[0].text, warning);
        }
    }

    // The warning comes after the failure messages when the file cannot be written.
    TempFolder folder;
    MapList list = ListOf({Point(1, 2, kMapPoints, "", kRed, 25, 1)});
    LogCapture log;
    const wxString missing = folder.Path() + "/missing/out.geojson";
    list.SaveGeoJSON(missing, "");
    ASSERT_GE(log.entries.size(), 2u);
    // With the path, as the other saves name the file they failed on.
    EXPECT_EQ(log.entries[log.entries.size() - 2].text, "Failed to save GeoJSON output file.\n" + missing);
    EXPECT_EQ(log.entries.back().text, warning);
}

TEST(MapListGeoJSON, CircleGroup)
{
    MapList list;
    list.AddCircle(-33.86, 151.21, 100, kGreen, "Ring", kNoAltitude, 0);
    const Json::Value features = WriteGeoJSON(list)["features"];
    ASSERT_EQ(features.size(), 2u);
    const Json::Value& line = features[0]["geometry"]["coordinates"][0];
    // The centre, then around the circle to the point before the last; the steps are under a
    // degree, so nothing is put between them.
    std::vector<MapPoint> points(list.begin(), list.end());
    ASSERT_EQ(points.size(), 364u); // marker, centre, 361 points, break
    ASSERT_EQ(line.size(), 361u);
    EXPECT_EQ(line[0], Position(151.21, -33.86));
    // Ten significant digits: within 1e-7 degree.
    for (int i = 1; i <= 360; ++i)
    {
        ASSERT_EQ(line[i].size(), 2u);
        EXPECT_NEAR(line[i][0].asDouble(), points[i + 1].longitude, 1e-7) << i;
        EXPECT_NEAR(line[i][1].asDouble(), points[i + 1].latitude, 1e-7) << i;
    }
    EXPECT_EQ(features[0]["properties"]["color"].asString(), "#00FF00");
    // One labelled Point feature at the last circle point.
    EXPECT_NEAR(features[1]["geometry"]["coordinates"][0].asDouble(), points[362].longitude, 1e-7);
    EXPECT_NEAR(features[1]["geometry"]["coordinates"][1].asDouble(), points[362].latitude, 1e-7);
    EXPECT_EQ(features[1]["properties"]["name"].asString(), "Ring");
}

TEST(MapListGeoJSON, CircleGroupsCutShortReadNothingPastTheEnd)
{
    struct Case
    {
        std::vector<int> kinds;
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {{kMapCircle}, {}},
        {{kMapCircle, kMapBreak}, {}},
        {{kMapCircle, kMapBreak, kMapRun, kMapRun}, {"MultiLineString"}},
        {{kMapCircle, kMapCircle}, {}},
        {{kMapCircle, kMapCircle, kMapBreak}, {}},
        {{kMapCircle, kMapCircle, kMapCircle}, {"MultiPoint"}},
        {{kMapCircle, kMapCircle, kMapCircle, kMapBreak}, {"MultiPoint"}},
        {{kMapCircle, kMapCircle, kMapCircle, kMapCircle, kMapBreak}, {"MultiLineString"}},
    };
    for (const auto& c : cases)
    {
        MapList list;
        double latitude = 1;
        for (int kind : c.kinds)
            list.push_back(kind == kMapBreak ? Break() : Point(latitude++, 2, kind));
        LogCapture log;
        const Json::Value root = WriteGeoJSON(list);
        std::vector<std::string> types;
        for (const auto& feature : root["features"])
            types.push_back(feature["geometry"]["type"].asString());
        EXPECT_EQ(types, c.types);
        // No line of fewer than two positions.
        for (const auto& feature : root["features"])
        {
            if (feature["geometry"]["type"] == "MultiLineString")
            {
                for (const auto& each : feature["geometry"]["coordinates"])
                    EXPECT_GE(each.size(), 2u);
            }
        }
    }
}

TEST(MapListGeoJSON, NothingToWrite)
{
    TempFolder folder;
    MapList list;
    {
        LogCapture log;
        list.SaveGeoJSON(folder.File("empty.geojson"), "");
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].text, "Found no data to save!");
        EXPECT_FALSE(wxFileExists(folder.File("empty.geojson")));
    }
    list.AddPoint(Point(1, 2, kMapPoints));
    LogCapture log;
    list.SaveGeoJSON("", "");
    EXPECT_TRUE(log.entries.empty());
}

// The file is JSON as RFC 8259 has it, without a byte-order mark; the reader takes it, and a
// file with a mark, as other programs (and older versions of this one) write, alike.
TEST(MapListGeoJSON, WrittenWithoutAMarkAndReadWithOrWithout)
{
    TempFolder folder;
    MapList list = ListOf({Point(-33.86, 151.21, kMapPoints, "Sydney"), Break()});
    const wxString path = folder.File("out.geojson");
    list.SaveGeoJSON(path, "");
    const std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes.substr(0, 1), "{");
    const wxString marked = folder.File("marked.geojson");
    ASSERT_TRUE(WriteWholeFile(marked, "\xEF\xBB\xBF" + bytes));
    for (const wxString& file : {path, marked})
    {
        SCOPED_TRACE(file);
        MapList read;
        LogCapture log;
        ASSERT_TRUE(read.LoadFile(file)) << log.AllText();
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read.front().label, "Sydney");
        EXPECT_DOUBLE_EQ(read.front().latitude, -33.86);
    }
}

// A name is written as the readers take it, on one line; a label that is nothing on one line
// (line ends or blanks alone) is no name, and adds no Point feature of its own: read back, the
// list has as many points as the same list written as KML or as a map list.
TEST(MapListGeoJSON, LabelsAreDecidedAndWrittenOnOneLine)
{
    {
        MapList list = ListOf({Point(1, 2, kMapRun), Point(1.5, 2.5, kMapRun, wxString::FromUTF8("A\nB\u2028C")),
                               Point(2, 3, kMapRun)});
        const Json::Value features = WriteGeoJSON(list)["features"];
        ASSERT_EQ(features.size(), 2u);
        for (const char* member : {"name", "title", "description"})
            EXPECT_EQ(features[1]["properties"][member].asString(), "A B C") << member;
    }
    for (const wxString& blank : {wxString("\n"), wxString(" "), wxString("\r\n \t"), wxString::FromUTF8("\u2028")})
    {
        SCOPED_TRACE(blank.utf8_string());
        MapList circle;
        circle.AddCircle(-33.86, 151.21, 100, kGreen, blank, kNoAltitude, 0);
        EXPECT_EQ(WriteGeoJSON(circle)["features"].size(), 1u);
        MapList line = ListOf({Point(1, 2, kMapRun), Point(1.5, 2.5, kMapRun, blank), Point(2, 3, kMapRun)});
        EXPECT_EQ(WriteGeoJSON(line)["features"].size(), 1u);
        TempFolder folder;
        std::vector<size_t> counts;
        for (const char* name : {"line.maplist", "line.kml", "line.geojson"})
        {
            line.SaveData(folder.File(name), "");
            MapList back;
            ASSERT_TRUE(back.LoadFile(folder.File(name), "No points")) << name;
            size_t points = 0;
            for (const MapPoint& p : back)
                points += p.type != kMapBreak;
            counts.push_back(points);
        }
        EXPECT_EQ(counts, std::vector<size_t>(3, 3u));
    }
}
