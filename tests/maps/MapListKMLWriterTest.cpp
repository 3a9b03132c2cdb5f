/*
 * Tests of MapList's KML writer, which build lists through AddPoint, AddBreak, AddCircle and the
 * contour helpers, save them with SaveKML or SaveData into a temporary folder, and then inspect
 * the text. The checks use an exact comparison, substring searches and tag counts. Several cases
 * read the written file back through LoadKML or LoadFile to check that labels, colours, altitudes
 * and coordinates survive the round trip. LogCapture wraps each save or load so that success must
 * log nothing and each failure exactly one message. The helpers in the anonymous namespace build
 * points, write and read files, and count occurrences.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/filefn.h>

#include "Constants.h"
#include "MapList.h"
#include "MapShape.h"
#include "MapTestFiles.h"

namespace
{

// Fills every MapPoint field in one call. With the defaults (red, kNoAltitude, altitudeMode 0) the
// tests expect the point to be written with clampToGround.
MapPoint Point(double latitude, double longitude, int type, const wxString& label = "",
               wxColour colour = wxColour(255, 0, 0), double altitude = kNoAltitude, int altitudeMode = 0)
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

// Writes to a fixed name in a fresh temporary folder and reads the bytes back while the folder is
// still in scope.
std::string WriteKML(MapList& list, const wxString& comment = "")
{
    TempFolder folder;
    const wxString path = folder.File("out.kml");
    list.SaveKML(path, comment);
    return ReadWholeFile(path);
}

// Counts non-overlapping occurrences, since each search resumes past the whole match: "aa" in
// "aaa" counts 1.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace

TEST(MapListKMLWriter, OneLabelledPointExactly)
{
    MapList list;
    list.AddPoint(Point(-33.86, 151.21, kMapPoints, "Sydney"));
    list.AddBreak();
    // Colours are written in KML's aabbggrr order, so opaque red wxColour(255,0,0) becomes
    // ff0000ff. Lines end in \r\n, but each coordinate tuple ends in a bare \n inside its element.
    // The LookAt is centred on the point at range 5000000.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!--File created by Orvanta 1.0 \n-->\r\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
        "  <Document>\r\n"
        // LookAt's children in the order of the KML 2.2 schema, which validators hold them to.
        "    <LookAt>\r\n"
        "      <longitude>151.21</longitude>\r\n"
        "      <latitude>-33.86</latitude>\r\n"
        "      <altitude>0</altitude>\r\n"
        "      <heading>0</heading>\r\n"
        "      <tilt>0</tilt>\r\n"
        "      <range>5000000</range>\r\n"
        "      <altitudeMode>clampToGround</altitudeMode>\r\n"
        "    </LookAt>\r\n"
        "    <Placemark>\r\n"
        "      <name>Sydney</name>\r\n"
        "      <Style>\r\n"
        "        <LabelStyle>\r\n"
        "          <color>ff0000ff</color>\r\n"
        "          <colorMode>normal</colorMode>\r\n"
        "          <scale>2</scale>\r\n"
        "        </LabelStyle>\r\n"
        "      </Style>\r\n"
        "      <Point>\r\n"
        "        <altitudeMode>clampToGround</altitudeMode>\r\n"
        "        <coordinates>151.210000,-33.860000,0.000000\n</coordinates>\r\n"
        "      </Point>\r\n"
        "    </Placemark>\r\n"
        "  </Document>\r\n"
        "</kml>\r\n";
    LogCapture log;
    // The comment's leading "//" is dropped and its inner "\n" kept, giving "<!--File created by
    // Orvanta 1.0 \n-->".
    EXPECT_EQ(WriteKML(list, "//File created by Orvanta 1.0 \n"), expected);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

TEST(MapListKMLWriter, PlacemarksRunsAndAltitudes)
{
    // pointPlacemarks counts <Point> elements and linePlacemarks counts <LineString> elements.
    // Every Placemark holds one of the two, so their sum must equal the Placemark count.
    struct Case
    {
        const char* what;
        std::vector<MapPoint> points;
        size_t pointPlacemarks, linePlacemarks;
        std::vector<std::string> parts; // texts the file must hold
    };
    // Alpha 128 is 80 in hex, so this colour is written as 80ff0000: alpha 80, blue ff, green 00,
    // red 00.
    const wxColour blue(0, 0, 255, 128);
    const Case cases[] = {
        {"an unlabelled point has no name and an empty Style",
         {Point(1, 2, kMapPoints, "", blue)},
         1, 0, {"<Style/>"}},
        // A run of one point has no line, but is no less a place of the list.
        {"a run point alone between breaks, or last, is written as a Point",
         {Point(1, 2, kMapRun, "Lone"), Point(-999, -999, kMapBreak), Point(3, 4, kMapRun)},
         2, 0,
         {"<name>Lone</name>", "<coordinates>2.000000,1.000000,0.000000\n</coordinates>",
          "<coordinates>4.000000,3.000000,0.000000\n</coordinates>"}},
        {"a plotted point alone is written once",
         {Point(1, 2, kMapPoints), Point(-999, -999, kMapBreak), Point(3, 4, kMapPoints)},
         2, 0, {}},
        {"plotted points without a break between them also make a run",
         {Point(1, 2, kMapPoints, "A"), Point(3, 4, kMapPoints)},
         2, 1, {"<coordinates>2.000000,1.000000,0.000000\n4.000000,3.000000,0.000000\n</coordinates>"}},
        {"altitudes above ground and none",
         {Point(1, 2, kMapPoints, "", blue, 120, 1), Point(3, 4, kMapPoints, "", blue, 120, 0)},
         2, 1,
         {"<altitudeMode>relativeToGround</altitudeMode>\r\n        <coordinates>2.000000,1.000000,120.000000\n",
          "<altitudeMode>absolute</altitudeMode>\r\n        <coordinates>4.000000,3.000000,120.000000\n"}},
        {"a run takes its altitude mode from its first point",
         {Point(1, 2, kMapRun, "Run", blue), Point(3, 4, kMapRun, "", blue, 50, 1)},
         0, 1,
         {"<name>Run</name>", "<LineStyle>\r\n          <color>80ff0000</color>\r\n          <width>2</width>",
          "<altitudeMode>clampToGround</altitudeMode>\r\n        <coordinates>2.000000,1.000000,0.000000\n"
          "4.000000,3.000000,50.000000\n</coordinates>"}},
        {"a label with markup characters is escaped once",
         {Point(1, 2, kMapPoints, "A & B <C>")},
         1, 0, {"<name>A &amp; B &lt;C&gt;</name>"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        MapList list;
        for (const auto& p : c.points)
            p.type == kMapBreak ? list.AddBreak() : list.AddPoint(p);
        const std::string kml = WriteKML(list);
        EXPECT_EQ(Count(kml, "<Placemark>"), c.pointPlacemarks + c.linePlacemarks);
        EXPECT_EQ(Count(kml, "<Point>"), c.pointPlacemarks);
        EXPECT_EQ(Count(kml, "<LineString>"), c.linePlacemarks);
        for (const auto& part : c.parts)
            EXPECT_NE(kml.find(part), std::string::npos) << part << "\nin\n" << kml;
    }
}

// KML longitudes lie from 180 W to 180 E; a list may hold them in another turn (a satellite
// picked as 97 W is held as 263 E, a site list may hold 181.5). The list keeps what it holds.
TEST(MapListKMLWriter, LongitudesAreWrittenFrom180WestTo180East)
{
    struct Case
    {
        double held;
        const char* lookAt; // the same longitude, from 180 W to 180 E
        const char* tuple;
    };
    // The expected values follow from adding or subtracting whole turns: 263 - 360 = -97, 623 -
    // 720 = -97, -208.79 + 360 = 151.21, while 180 and -180 both stay as held. LookAt uses the
    // shortest number form; tuples use six decimals.
    const Case cases[] = {
        {263, "-97", "-97.000000,10.000000,0.000000\n"},
        {200, "-160", "-160.000000,10.000000,0.000000\n"},
        {359.5, "-0.5", "-0.500000,10.000000,0.000000\n"},
        {181.5, "-178.5", "-178.500000,10.000000,0.000000\n"},
        {-208.79, "151.21", "151.210000,10.000000,0.000000\n"},
        {623, "-97", "-97.000000,10.000000,0.000000\n"},
        {-97, "-97", "-97.000000,10.000000,0.000000\n"},
        {180, "180", "180.000000,10.000000,0.000000\n"},
        {-180, "-180", "-180.000000,10.000000,0.000000\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.held);
        MapList list;
        list.AddPoint(Point(10, c.held, kMapPoints, "Satellite"));
        list.AddBreak();
        list.AddPoint(Point(10, c.held, kMapRun, "Line"));
        list.AddPoint(Point(10.5, c.held, kMapRun));
        const std::string kml = WriteKML(list);
        EXPECT_NE(kml.find(std::string("<longitude>") + c.lookAt + "</longitude>"), std::string::npos) << kml;
        // The Point, and the first tuple of the run.
        EXPECT_EQ(Count(kml, "<coordinates>" + std::string(c.tuple)), 2u) << kml;
        // Writing must not change the list's own values.
        EXPECT_EQ(list.front().longitude, c.held);
        EXPECT_EQ(list.front().label, "Satellite");
    }
}

// The world map's contours of a satellite held as 263 E: every longitude of the file, the
// sub-satellite point and the first tuple of each azimuth line included.
TEST(MapListKMLWriter, ContoursOfASatelliteHeldPast180EastStayWithin180)
{
    MapList list;
    list.AddPoint(Point(0, 263, kMapPoints, "97.0W"));
    list.AddBreak();
    // Four elevation contours (0, 20, 40, 60) and then eight azimuth lines (0 to 315 in steps of
    // 45), all around 263 E.
    for (int elevation = 0; elevation <= 60; elevation += 20)
        list.AddElevationContour(elevation, 263.0, 0.0, kGeoOrbitRadiusKm, wxColour(255, 0, 0), 0.0);
    for (int azimuth = 0; azimuth < 360; azimuth += 45)
        list.AddAzimuthLine(azimuth, 263.0, 0.0, kGeoOrbitRadiusKm, wxColour(0, 255, 0), 0.0);
    const std::string kml = WriteKML(list);
    EXPECT_NE(kml.find("<longitude>-97</longitude>"), std::string::npos);
    size_t tuples = 0, atTheSatellite = 0;
    for (size_t at = kml.find("<coordinates>"); at != std::string::npos; at = kml.find("<coordinates>", at + 1))
    {
        const size_t end = kml.find("</coordinates>", at);
        // Adding 13 skips the "<coordinates>" tag itself. Each tuple ends in '\n', so the next
        // tuple starts one past it, and strtod stops at the comma after the longitude.
        for (size_t line = at + 13; line < end; line = kml.find('\n', line) + 1)
        {
            const double longitude = std::strtod(kml.c_str() + line, nullptr);
            ++tuples;
            EXPECT_LE(std::fabs(longitude), 180.0) << kml.substr(line, kml.find('\n', line) - line);
            // Tuples whose longitude is exactly -97, which is 263 E expressed from 180 W to 180 E.
            atTheSatellite += longitude == -97.0;
        }
    }
    // The total across all lines must exceed 4 × 73 = 292 tuples, so that the loop above really
    // examined the contours.
    EXPECT_GT(tuples, 4u * 73u);
    // The sub-satellite point plus the first tuple of each of the 8 azimuth lines, as the comment
    // above states.
    EXPECT_GE(atTheSatellite, 1u + 8u);
}

// A line of one point (a GPX track of one track point, a KML line with one tuple) comes back
// from a KML file as the point it is, with its label and altitude.
TEST(MapListKMLWriter, LinesOfOnePointReadBack)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Both bodies hold one point at 45.5, -122.6 with altitude 12 and label Start: one as a
    // one-point GPX track, the other as a one-tuple KML LineString.
    const Case cases[] = {
        {"one.gpx",
         "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
         "<trk><trkseg><trkpt lat=\"45.5\" lon=\"-122.6\"><ele>12</ele><name>Start</name></trkpt></trkseg></trk>\n"
         "</gpx>\n"},
        {"one.kml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
         "<Placemark><name>Start</name><LineString><altitudeMode>absolute</altitudeMode>\n"
         "<coordinates>-122.6,45.5,12</coordinates></LineString></Placemark>\n</kml>\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MapList list;
        ASSERT_TRUE(list.LoadFile(WriteBytes(folder, c.name, c.bytes)));
        ASSERT_EQ(PointsOf(list).size(), 1u);
        LogCapture log;
        const wxString path = folder.File("written.kml");
        // SaveData picks the KML writer from the .kml extension. The file must then load as the
        // single point rather than as a line that the reader drops.
        list.SaveData(path, "");
        MapList back;
        ASSERT_TRUE(back.LoadFile(path)) << log.AllText();
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        const std::vector<MapPoint> points = PointsOf(back);
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].latitude, 45.5);
        EXPECT_EQ(points[0].longitude, -122.6);
        EXPECT_EQ(points[0].altitude, 12);
        EXPECT_EQ(points[0].label, "Start");
    }
}

TEST(MapListKMLWriter, CircleIsOneLineAroundItsCentre)
{
    MapList list;
    // The test expects a circle of radius 100 to be written as a single unlabelled LineString of
    // 361 ground-level tuples, with the LookAt on its centre.
    list.AddCircle(-33.86, 151.21, 100, wxColour(0, 255, 0), "Ring", kNoAltitude, 0);
    const std::string kml = WriteKML(list);
    EXPECT_EQ(Count(kml, "<Placemark>"), 1u);
    EXPECT_EQ(Count(kml, "<LineString>"), 1u);
    EXPECT_EQ(Count(kml, "<name>"), 0u); // the first circle point has no label
    EXPECT_EQ(Count(kml, ",0.000000\n"), 361u);
    EXPECT_NE(kml.find("<longitude>151.21</longitude>\r\n      <latitude>-33.86</latitude>"), std::string::npos);
}

TEST(MapListKMLWriter, CircleMarkersCutShortReadNothingPastTheEnd)
{
    // Lists the program does not build; none may read past its end.
    const std::vector<std::vector<int>> lists = {
        {kMapCircle}, {kMapCircle, kMapCircle}, {kMapCircle, kMapCircle, kMapCircle},
        {kMapCircle, kMapBreak}, {kMapCircle, kMapCircle, kMapBreak}, {kMapCircle, kMapCircle, kMapCircle, kMapBreak},
        {kMapRun, kMapCircle},
    };
    for (const auto& kinds : lists)
    {
        MapList list;
        for (int kind : kinds)
            list.push_back(Point(kind == kMapBreak ? -999 : 10, 20, kind));
        LogCapture log;
        const std::string kml = WriteKML(list);
        EXPECT_NE(kml.find("</kml>"), std::string::npos);
        EXPECT_TRUE(log.entries.empty());
    }
}

TEST(MapListKMLWriter, Comments)
{
    struct Case
    {
        wxString comment;
        std::string expected; // the comment line, or empty for none
    };
    // "//////" strips down to nothing, so no comment is written. In "a --> b" the "-->" is
    // removed, leaving two spaces. In "v1 -- beta -" the "--" becomes "-", and a space follows the
    // final "-" so the comment does not end in "--->".
    const Case cases[] = {
        {"//File created by Orvanta\n//Second line\n", "<!--File created by Orvanta\nSecond line\n-->"},
        {"", ""},
        {"//////", ""},
        {"a --> b", "<!--a  b-->"},
        // "--" may not stand inside a comment, nor "-" at its end: strict readers refuse the file.
        {"v1 -- beta -", "<!--v1 - beta - -->"},
    };
    MapList list;
    list.AddPoint(Point(1, 2, kMapPoints));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.comment);
        const std::string kml = WriteKML(list, c.comment);
        if (c.expected.empty())
            EXPECT_EQ(kml.find("<!--"), std::string::npos);
        else
            EXPECT_NE(kml.find("?>\r\n" + c.expected + "\r\n<kml"), std::string::npos) << kml;
    }
}

TEST(MapListKMLWriter, ReadsBackThroughTheKMLReader)
{
    MapList list;
    // A labelled point with alpha 200 and altitude 25 in mode 0; its LabelStyle colour and its
    // altitude are expected back.
    list.AddPoint(Point(-33.861234, 151.211234, kMapPoints, "Site", wxColour(10, 20, 30, 200), 25, 0));
    list.AddBreak();
    list.AddPoint(Point(-34, 150, kMapPoints, "", wxColour(40, 50, 60)));
    list.AddBreak();
    list.AddPoint(Point(1, 2, kMapRun, "Line", wxColour(70, 80, 90, 100), 120, 1));
    list.AddPoint(Point(3, 4, kMapRun, "", wxColour(1, 1, 1), 130, 1));
    list.AddPoint(Point(5, 6, kMapRun));
    list.AddBreak();
    list.AddCircle(10, 20, 50, wxColour(0, 0, 255), "", kNoAltitude, 0);

    TempFolder folder;
    const wxString path = folder.File("round.kml");
    list.SaveKML(path, "//test");
    // A successful save records the path in fileName.
    EXPECT_EQ(list.fileName, path);
    MapList back;
    LogCapture log;
    ASSERT_TRUE(back.LoadKML(path));
    EXPECT_TRUE(log.entries.empty()) << log.AllText();

    const std::vector<MapPoint> points = PointsOf(back);
    // Two single points, a run of three, and the circle's 361 outline points.
    ASSERT_EQ(points.size(), 2u + 3u + 361u);
    EXPECT_NEAR(points[0].latitude, -33.861234, 1e-9);
    EXPECT_NEAR(points[0].longitude, 151.211234, 1e-9);
    EXPECT_EQ(points[0].type, kMapPoints);
    EXPECT_EQ(points[0].label, "Site");
    EXPECT_EQ(points[0].colour, wxColour(10, 20, 30, 200)); // a labelled point keeps its colour
    EXPECT_EQ(points[0].altitude, 25);
    EXPECT_EQ(points[0].altitudeMode, 0);
    EXPECT_EQ(points[1].colour, back.defaultColour); // an unlabelled point has no LabelStyle
    EXPECT_EQ(points[1].altitude, kNoAltitude);
    // The run: first point's name, colour and altitude mode; every tuple's altitude.
    EXPECT_EQ(points[2].type, kMapRun);
    EXPECT_EQ(points[2].label, "Line");
    EXPECT_EQ(points[3].label, "");
    for (int i = 2; i <= 4; ++i)
    {
        EXPECT_EQ(points[i].colour, wxColour(70, 80, 90, 100));
        EXPECT_EQ(points[i].altitudeMode, 1);
    }
    EXPECT_EQ(points[2].altitude, 120);
    EXPECT_EQ(points[3].altitude, 130);
    // The last run point has kNoAltitude and is written as 0, so it reads back as 0.
    EXPECT_EQ(points[4].altitude, 0); // written as 0 for none
    // The circle's outline, without its marker and centre.
    auto circle = list.begin();
    // Finds the first circle entry in the source list, then skips it and the next entry (the
    // marker and the centre), which are not written.
    while (circle->type != kMapCircle)
        ++circle;
    std::advance(circle, 2);
    for (size_t i = 5; i < points.size(); ++i, ++circle)
    {
        // Six-decimal tuples round to the nearest 1e-6, so an error of at most 5e-7 is allowed.
        EXPECT_NEAR(points[i].latitude, circle->latitude, 5e-7);
        EXPECT_NEAR(points[i].longitude, circle->longitude, 5e-7);
        EXPECT_EQ(points[i].type, kMapRun);
    }
}

TEST(MapListKMLWriter, Failures)
{
    TempFolder folder;
    {
        LogCapture log;
        MapList list;
        // An empty list logs one error and creates no file.
        list.SaveKML(folder.File("empty.kml"), "");
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].text, "Found no data to save!  ");
        EXPECT_FALSE(wxFileExists(folder.File("empty.kml")));
    }
    MapList list;
    list.AddPoint(Point(1, 2, kMapPoints));
    {
        LogCapture log;
        // An empty path returns quietly without logging anything.
        list.SaveKML("", "");
        EXPECT_TRUE(log.entries.empty());
    }
    // A missing folder, and a device that takes no byte (the failure shows at the flush).
    for (const wxString& path : {folder.Path() + "/missing/out.kml", wxString("/dev/full")})
    {
        SCOPED_TRACE(path);
        LogCapture log;
        // Cleared before each attempt so that the check below shows a failed save leaves fileName
        // empty.
        list.fileName.clear();
        list.SaveKML(path, "");
        ASSERT_EQ(log.entries.size(), 1u);
        // The open fails for the missing folder, while for /dev/full the error appears only at the
        // flush. Both must produce this same single message.
        EXPECT_EQ(log.entries[0].text, "Error Writing to File:\n" + path);
        EXPECT_TRUE(list.fileName.empty());
    }
}

TEST(MapListKMLWriter, ControlCharactersInLabelsAreLeftOut)
{
    // XML 1.0 has no place for them: one in a label read from some file would make strict
    // readers refuse the whole document.
    MapList list;
    // The literal is split because \x escapes are greedy: "\x01B" would read as one escape, since
    // B and C are hex digits. The writer is expected to drop \x01 and \x1f and keep ABC.
    list.AddPoint(Point(1, 2, kMapPoints, wxString("A\x01") + "B\x1f" + "C"));
    const std::string kml = WriteKML(list);
    EXPECT_NE(kml.find("<name>ABC</name>"), std::string::npos);
}
