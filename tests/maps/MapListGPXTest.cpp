/*
 * Exercises MapList::LoadGPX by writing GPX bytes into a temporary folder, loading them, and
 * checking the result through ShapeOf and PointsOf, while a LogCapture collects whatever the
 * loader logs. The tests cover waypoints, routes and tracks, tag forms the scanner must tolerate,
 * refused files and their messages, a missing file, a receiver's track log fixture, and how names
 * and elevations are decoded and trimmed. Each test, and each table case, builds its own MapList,
 * folder and capture, so no state passes from one case to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapList.h"
#include "MapShape.h"
#include "MapTestFiles.h"

namespace
{

// Writes the bytes as track.gpx, loads them, and hands back the load's result through result so
// that callers can assert success before looking at the list; result must not be null.
MapList ReadGPX(const std::string& bytes, bool* result)
{
    // The folder exists only for this call, and the load finishes inside its lifetime.
    TempFolder folder;
    MapList list;
    *result = list.LoadGPX(WriteBytes(folder, "track.gpx", bytes));
    return list;
}

// Colours compared against MapPoint::colour: the first test shows white for waypoints, blue for
// route points and red for track points.
const wxColour kWhite(255, 255, 255);
const wxColour kBlue(0, 0, 255);
const wxColour kRed(255, 0, 0);

} // namespace

TEST(MapListGPX, WaypointsRoutesAndTracks)
{
    // The file mixes the forms a reader must cope with: lon written before lat, an empty-element
    // waypoint, a route point with no children, an elevation on the line after its tag, and two
    // segments in one track.
    const std::string gpx = "<?xml version=\"1.0\"?>\n"
                            "<gpx version=\"1.1\" creator=\"test\">\n"
                            "<wpt lat=\"-33.86\" lon=\"151.21\"><ele>25</ele><name> Sydney </name></wpt>\n"
                            "<wpt lon=\"144.96\" lat=\"-37.81\"/>\n"
                            "<rte><name>Route name</name>\n"
                            "<rtept lat=\"1\" lon=\"2\"><name>R1</name></rtept>\n"
                            "<rtept lat=\"3\" lon=\"4\"></rtept>\n"
                            "</rte>\n"
                            "<trk><trkseg>\n"
                            "<trkpt lat=\"10\" lon=\"20\"><ele>\n  120.5\n</ele></trkpt>\n"
                            "<trkpt lat=\"11\" lon=\"21\"/>\n"
                            "</trkseg><trkseg>\n"
                            "<trkpt lat=\"12\" lon=\"22\"/><trkpt lat=\"13\" lon=\"23\"/>\n"
                            "</trkseg></trk>\n"
                            "</gpx>\n";
    bool ok = false;
    const MapList list = ReadGPX(gpx, &ok);
    // Asserting here stops the test before the list is inspected after a failed load.
    ASSERT_TRUE(ok);
    // A third field of 1 marks a waypoint and 0 a route or track point. Each waypoint is closed by
    // its own kBreakShape, while a route or a track segment is one run with a single break at its
    // end, giving 13 entries.
    const std::vector<MapShape> expected = {
        {-33.86, 151.21, 1}, kBreakShape,                            // waypoint, then its break
        {-37.81, 144.96, 1}, kBreakShape,                            // one empty-element tag
        {1, 2, 0},           {3, 4, 0},   kBreakShape,               // route
        {10, 20, 0},         {11, 21, 0}, kBreakShape,               // first track segment
        {12, 22, 0},         {13, 23, 0}, kBreakShape,               // second track segment
    };
    EXPECT_EQ(ShapeOf(list), expected);

    // PointsOf leaves out the breaks, so 13 shapes minus 5 breaks leaves 8 points: 2 waypoints, 2
    // route points and 4 track points.
    const std::vector<MapPoint> points = PointsOf(list);
    ASSERT_EQ(points.size(), 8u);
    // The name " Sydney " loses the blanks around it.
    EXPECT_EQ(points[0].label, "Sydney");
    EXPECT_EQ(points[0].altitude, 25);
    EXPECT_EQ(points[0].colour, kWhite); // the default colour
    // The second waypoint has no ele element, so its altitude is kNoAltitude rather than zero.
    EXPECT_EQ(points[1].altitude, kNoAltitude);
    // A route's own name is overwritten by its first point's reset; the point's name is kept.
    EXPECT_EQ(points[2].label, "R1");
    EXPECT_EQ(points[3].label, "");
    // Index 2 is the first route point and index 4 the first track point, which is why their
    // colours are checked at those places.
    EXPECT_EQ(points[2].colour, kBlue);
    EXPECT_EQ(points[4].colour, kRed);
    // Exact equality works because "120.5" parses to the same double as the literal, once the
    // surrounding line ends and blanks are dropped.
    EXPECT_EQ(points[4].altitude, 120.5); // the number on the line after the tag
    EXPECT_EQ(points[4].altitudeMode, 0);
}

// Every body here must load successfully, give exactly the listed shapes, and log nothing at all.
TEST(MapListGPX, NamesAndAttributesAsTheScannerSeesThem)
{
    struct Case
    {
        const char* body;
        std::vector<MapShape> shape;
    };
    const Case cases[] = {
        // Element names in capitals are recognised.
        {"<GPX><WPT lat=\"5\" lon=\"6\"></WPT></GPX>", {{5, 6, 1}, kBreakShape}},
        // Attributes in single quotes are read as those in double quotes, also mixed in one tag.
        {"<gpx><wpt lat='5' lon='6'></wpt><wpt lat=\"7\" lon=\"8\"/></gpx>",
         {{5, 6, 1}, kBreakShape, {7, 8, 1}, kBreakShape}},
        {"<gpx><rte><rtept lat='5' lon='6'/><rtept lat=\"7\" lon=\"8\"/></rte></gpx>",
         {{5, 6, 0}, {7, 8, 0}, kBreakShape}},
        {"<gpx><wpt lat=\"1\" lon='2'/><wpt lat=\"3\" lon=\"4\"/></gpx>", {{1, 2, 1}, kBreakShape, {3, 4, 1}, kBreakShape}},
        // Blanks around the "=", as XML allows them.
        {"<gpx><wpt lat = \"1\"\tlon=\n'2'/></gpx>", {{1, 2, 1}, kBreakShape}},
        // An attribute is read by its name, not found inside another's value.
        {"<gpx><wpt desc='lat=\"9\" lon=\"9\"' lat=\"1\" lon=\"2\"/></gpx>", {{1, 2, 1}, kBreakShape}},
        // A track point outside any track starts its own run.
        {"<gpx><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"3\" lon=\"4\"/></gpx>", {{1, 2, 0}, {3, 4, 0}, kBreakShape}},
        // A tag split over lines is read whole.
        {"<gpx>\n<wpt lat=\"1\"\n lon=\"2\"></wpt>\n<wpt lat=\"3\" lon=\"4\"/>\n</gpx>",
         {{1, 2, 1}, kBreakShape, {3, 4, 1}, kBreakShape}},
        // Namespaced elements are someone else's.
        {"<gpx><gpxx:wpt lat=\"1\" lon=\"2\"/><wpt lat=\"3\" lon=\"4\"/></gpx>", {{3, 4, 1}, kBreakShape}},
        // Every tag of a last line without a line end is read.
        {"<gpx><wpt lat=\"1\" lon=\"2\"/><wpt lat=\"3\" lon=\"4\"/></gpx>",
         {{1, 2, 1}, kBreakShape, {3, 4, 1}, kBreakShape}},
    };
    // The cases below share one loop, and SCOPED_TRACE prints the failing body.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.body);
        // A fresh capture per case keeps one case's log entries from counting against the next.
        LogCapture log;
        bool ok = false;
        const MapList list = ReadGPX(c.body, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(ShapeOf(list), c.shape);
        EXPECT_TRUE(log.entries.empty());
    }
}

// Every case must fail and leave the list empty. Where a message is given, exactly one error is
// logged and it starts with that text. Otherwise nothing is logged.
TEST(MapListGPX, RefusedFiles)
{
    struct Case
    {
        const char* what;
        std::string body;
        wxString message; // how the one message given begins; none when empty
    };
    // Shared by out-of-range, non-numeric, infinite, empty and missing coordinates. Several of
    // these files hold a valid point before the bad one, yet the list must still end up empty, so
    // a refusal keeps no points already read.
    const wxString kOffGlobe = "Invalid file format.\n\nLatitude or Longitude value out of range.\n";
    const Case cases[] = {
        {"no gpx element", "<wpt lat=\"1\" lon=\"2\"/>\n", ""},
        {"no point", "<gpx><metadata><name>x</name></metadata></gpx>\n", ""},
        {"an empty tag name", "<gpx><wpt lat=\"1\" lon=\"2\"/><></gpx>\n", ""},
        {"empty file", "", ""},
        {"latitude beyond 90", "<gpx><wpt lat=\"1\" lon=\"2\"/><wpt lat=\"91\" lon=\"2\"/></gpx>\n", kOffGlobe},
        {"longitude beyond 360", "<gpx><trkpt lat=\"1\" lon=\"-361\"/></gpx>\n", kOffGlobe},
        {"not a number", "<gpx><trkpt lat=\"nan\" lon=\"2\"/></gpx>\n", kOffGlobe},
        {"infinite", "<gpx><trkpt lat=\"1\" lon=\"1e999\"/></gpx>\n", kOffGlobe},
        {"a latitude that is no number", "<gpx><wpt lat=\"undefined\" lon=\"2\"/></gpx>\n", kOffGlobe},
        {"an empty longitude", "<gpx><trkpt lat=\"1\" lon=\"\"/></gpx>\n", kOffGlobe},
        {"a latitude that is no number, no longitude",
         "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"undefined\"/></trkseg></trk></gpx>\n", kOffGlobe},
        {"a route point without a longitude",
         "<gpx><rte><rtept lat=\"-33.8\" lon=\"151.2\"></rtept><rtept lat=\"-34.5\"><name>B</name></rtept></rte></gpx>\n",
         kOffGlobe},
        {"a track point without a longitude",
         "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"3\"/></trkseg></trk></gpx>\n", kOffGlobe},
        {"a waypoint without a longitude", "<gpx><wpt lat=\"1\" lon=\"2\"/><wpt lat=\"3\"><name>B</name></wpt></gpx>\n",
         kOffGlobe},
        {"a track point without a latitude",
         "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lon=\"4\"/></trkseg></trk></gpx>\n", kOffGlobe},
        // A quote that never closes would take the rest of the file into its tag.
        {"a quote that never closes",
         "<gpx>\n<wpt lat=\"1\" lon=\"2\"/>\n<wpt lat='3 lon=\"4\"/>\n<wpt lat=\"5\" lon=\"6\"/>\n</gpx>\n",
         "Invalid file format.\n\nThe file ends inside a tag that begins on line 3.\n<wpt lat='3 lon=\"4\"/>\n"
         "Terminating file load.\n"},
        {"a file cut short in a tag", "<gpx>\n<wpt lat=\"1\" lon=\"2\"/>\n</gp",
         "Invalid file format.\n\nThe file ends inside a tag that begins on line 3.\n</gp\nTerminating file load.\n"},
    };
    // Unlike the other tests, this loop loads directly so that the list can be checked for
    // emptiness after a failed load.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        TempFolder folder;
        const wxString path = WriteBytes(folder, "track.gpx", c.body);
        MapList list;
        EXPECT_FALSE(list.LoadGPX(path));
        EXPECT_TRUE(list.empty());
        // StartsWith lets the message go on past the given text, for example with the file's name.
        if (!c.message.empty())
        {
            EXPECT_EQ(log.ErrorCount(), 1u);
            // The empty check keeps entries[0] in range when the count check above has already
            // failed. AllText is streamed so that a failure shows everything that was logged.
            EXPECT_TRUE(!log.entries.empty() && log.entries[0].text.StartsWith(c.message)) << log.AllText();
        }
        else
            EXPECT_TRUE(log.entries.empty());
    }
}

// No file is written, so opening fails.
TEST(MapListGPX, MissingFile)
{
    TempFolder folder;
    LogCapture log;
    MapList list;
    const wxString path = folder.File("none.gpx");
    EXPECT_FALSE(list.LoadGPX(path));
    ASSERT_EQ(log.ErrorCount(), 1u);
    // The message is the fixed text followed by the full path.
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + path);
    // fileName is set to the path even though the open failed.
    EXPECT_EQ(list.fileName, path);
}

// A track log as a GPS receiver writes it: namespaces, metadata, times, extensions, CR LF.
TEST(MapListGPX, TrackLogFromAReceiver)
{
    LogCapture log;
    MapList list;
    // Loads through LoadFile rather than LoadGPX, using a fixture file. Failure output includes
    // the whole log.
    ASSERT_TRUE(list.LoadFile(MapFixture("tracklog.gpx"))) << log.AllText();
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    const std::vector<MapPoint> points = PointsOf(list);
    ASSERT_EQ(points.size(), 8u);
    // Two waypoints, then two segments of three track points.
    EXPECT_EQ(points[0].label, "Trailhead");
    // A waypoint is stored with type kMapPoints.
    EXPECT_EQ(points[0].type, kMapPoints);
    EXPECT_DOUBLE_EQ(points[0].latitude, -33.7153);
    EXPECT_DOUBLE_EQ(points[0].longitude, 150.3100);
    EXPECT_DOUBLE_EQ(points[0].altitude, 1012.4);
    EXPECT_EQ(points[1].label, "Lookout & Falls");
    EXPECT_DOUBLE_EQ(points[1].altitude, 870.0);
    const std::vector<MapShape> tracks = {
        {-33.7153012, 150.3099987, 0}, {-33.7160105, 150.3104518, 0}, {-33.7171640, 150.3110207, 0}, kBreakShape,
        {-33.7288801, 150.3121093, 0}, {-33.7301233, 150.3122880, 0}, {-33.7318777, 150.3124012, 0}, kBreakShape,
    };
    const std::vector<MapShape> shape = ShapeOf(list);
    // The first four shapes are the two waypoints, each with its break. The remaining 8 shapes are
    // two segments of three points, each closed by a break.
    EXPECT_EQ(std::vector<MapShape>(shape.begin() + 4, shape.end()), tracks);
    // Points from index 2 on are the six track points.
    for (size_t i = 2; i < points.size(); ++i)
    {
        EXPECT_EQ(points[i].colour, kRed);
        EXPECT_TRUE(points[i].label.empty()); // the track's name is not kept
    }
    EXPECT_DOUBLE_EQ(points[7].altitude, 870.41);
}

// Forms that GPS units, track apps and converters write, each a waypoint named "A" at 1.5, 2.5
// unless the row says otherwise.
TEST(MapListGPX, FormsOtherProgramsWrite)
{
    // Most cases wrap their waypoint in start and end. The first two write their own root tag,
    // because the root's layout is what they test.
    const std::string start = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\">\n";
    const std::string end = "</gpx>\n";
    struct Case
    {
        const char* what;
        std::string file;
        wxString label;
        double altitude;
    };
    // In the "decoded once" case, &amp;lt; turns into the text &lt; and is not decoded a second
    // time. An unknown entity, a zero or surrogate character reference, and an &amp with no
    // semicolon are all kept as written.
    const Case cases[] = {
        {"a root tag over two lines",
         "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"\n creator=\"x\">\n"
         "<wpt lat=\"1.5\" lon=\"2.5\"><name>A</name></wpt>\n</gpx>\n",
         "A", kNoAltitude},
        {"a root tag an attribute a line, CR LF",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<gpx\r\n  xmlns=\"http://www.topografix.com/GPX/1/1\"\r\n"
         "  version=\"1.1\"\r\n  creator=\"x\">\r\n<wpt lat=\"1.5\" lon=\"2.5\"><name>A</name></wpt>\r\n</gpx>\r\n",
         "A", kNoAltitude},
        {"a point tag over three lines",
         start + "<wpt\n lat=\"1.5\"\n lon=\"2.5\"><ele>12</ele><name>A</name></wpt>\n" + end, "A", 12},
        {"a name in CDATA", start + "<wpt lat=\"1.5\" lon=\"2.5\"><name><![CDATA[LOOKOUT]]></name></wpt>\n" + end,
         "LOOKOUT", kNoAltitude},
        {"a name in CDATA is taken as written",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name><![CDATA[ A &amp; <b> ]]></name></wpt>\n" + end,
         "A &amp; <b>", kNoAltitude},
        {"the predefined entities",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name>Lookout &amp; Falls &lt;1&gt; &quot;a&quot; &apos;b&apos;</name>"
                 "</wpt>\n" + end,
         "Lookout & Falls <1> \"a\" 'b'", kNoAltitude},
        {"character references",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name>Caf&#233; &#xE9;&#XE9; &#x1F5FA;</name></wpt>\n" + end,
         wxString::FromUTF8("Caf\xC3\xA9 \xC3\xA9\xC3\xA9 \xF0\x9F\x97\xBA"), kNoAltitude},
        {"decoded once; what is no escape stays",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name>&amp;lt; AT&T &nbsp; &#0; &#xD800; &amp</name></wpt>\n" + end,
         "&lt; AT&T &nbsp; &#0; &#xD800; &amp", kNoAltitude},
        {"an empty elevation", start + "<wpt lat=\"1.5\" lon=\"2.5\"><ele></ele><name>A</name></wpt>\n" + end, "A",
         kNoAltitude},
        {"an elevation of blanks over lines",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name>A</name><ele>\n  \n</ele></wpt>\n" + end, "A", kNoAltitude},
        // Comments are no part of an element's text, wherever they stand in it.
        {"comments in an elevation",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><ele><!-- baro --> <!-- gps\n 14 -->\n12</ele><name>A</name></wpt>\n" +
             end,
         "A", 12},
        {"comments in a name",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name><!-- x --> Loo<!-- y\n z -->kout</name></wpt>\n" + end, "Lookout",
         kNoAltitude},
        {"a comment before a CDATA name",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name><!-- x --><![CDATA[A]]></name></wpt>\n" + end, "A", kNoAltitude},
        {"a CDATA name holding a comment is text",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name><![CDATA[<!-- b --> A]]></name></wpt>\n" + end, "<!-- b --> A",
         kNoAltitude},
        // The text without the white space and line ends around it; a line end inside is a blank.
        {"a name on the line after its tag", start + "<wpt lat=\"1.5\" lon=\"2.5\"><name>\nA</name></wpt>\n" + end, "A",
         kNoAltitude},
        {"a name ending in a line end", start + "<wpt lat=\"1.5\" lon=\"2.5\"><name>A\n</name></wpt>\n" + end, "A",
         kNoAltitude},
        {"a name over lines, CR LF and tabs",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name>\r\n\tLookout\r\nFalls\t\r\n</name></wpt>\n" + end,
         "Lookout Falls", kNoAltitude},
        {"line ends as character references",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name>&#10;Lookout&#13;&#10;Falls&#9;&#13;</name></wpt>\n" + end,
         "Lookout Falls", kNoAltitude},
        {"a CDATA name over lines",
         start + "<wpt lat=\"1.5\" lon=\"2.5\"><name><![CDATA[\nLookout\n&amp; Falls\n]]></name></wpt>\n" + end,
         "Lookout &amp; Falls", kNoAltitude},
    };
    // Each case must load silently and yield exactly one waypoint at 1.5, 2.5 with the listed
    // label and altitude.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        bool ok = false;
        const MapList list = ReadGPX(c.file, &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        const std::vector<MapPoint> points = PointsOf(list);
        // This guard keeps points[0] in range. ADD_FAILURE records the problem and the loop moves
        // on to the next case.
        if (points.size() != 1u)
        {
            ADD_FAILURE() << points.size() << " points";
            continue;
        }
        // Exact comparison is used because 1.5 and 2.5 are exact in binary.
        EXPECT_EQ(points[0].latitude, 1.5);
        EXPECT_EQ(points[0].longitude, 2.5);
        EXPECT_EQ(points[0].label, c.label);
        EXPECT_EQ(points[0].altitude, c.altitude);
    }

    // Track points named in CDATA, as a route planner writes them.
    bool ok = false;
    // The track's CDATA name is not expected on any point, while each track point takes its own
    // CDATA name. The line end opening TP002's CDATA is trimmed away.
    const MapList list = ReadGPX(start +
                                     "<trk><name><![CDATA[Day 1]]></name><trkseg>\n"
                                     "<trkpt lat=\"1\" lon=\"2\"><name><![CDATA[TP001]]></name></trkpt>\n"
                                     "<trkpt lat=\"3\" lon=\"4\"><name><![CDATA[\nTP002]]></name></trkpt>\n"
                                     "</trkseg></trk>\n" +
                                     end,
                                 &ok);
    ASSERT_TRUE(ok);
    const std::vector<MapPoint> points = PointsOf(list);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].label, "TP001");
    EXPECT_EQ(points[1].label, "TP002");
}

// Comments and CDATA sections hold no points, however many lines they run over; a '>' in a
// quoted attribute value does not end its tag. The last point of each file is at 1, 2 named "Real".
TEST(MapListGPX, CommentsCDATAAndQuotedAttributes)
{
    // Every case ends with this point, so its single shape and break are the usual expected
    // result.
    const std::string real = "<wpt lat=\"1\" lon=\"2\"><name>Real</name></wpt>\n";
    const std::vector<MapShape> one = {{1, 2, 1}, kBreakShape};
    struct Case
    {
        const char* what;
        std::string body; // inside the gpx element
        std::vector<MapShape> shape;
        // Only the case whose CDATA name runs over lines overrides this. There the inner line ends
        // become blanks and the trailing one is dropped, giving "Real <wpt lat=\"50\"
        // lon=\"60\"/>".
        wxString label = "Real"; // of the last point
    };
    // The "'>' quoted in empty-element tags" case is the only one expecting three points, because
    // those two tags are real waypoints and not hidden text.
    const Case cases[] = {
        {"a comment over several lines holding points",
         "<!-- old points:\n<wpt lat=\"10\" lon=\"20\"/>\n<wpt lat=\"30\" lon=\"40\"/>\n-->\n" + real, one},
        {"a comment holding a point on the line it starts",
         "<!-- old: <wpt lat=\"10\" lon=\"20\"/>\n<wpt lat=\"30\" lon=\"40\"><name>Old</name></wpt>\n-->\n" + real, one},
        {"a comment holding an apostrophe and a '>'", "<!-- don't read\n a > b -->\n" + real, one},
        {"a CDATA section over several lines holding a point",
         "<wpt lat=\"1\" lon=\"2\"><name>Real</name><desc><![CDATA[<b>old:</b>\n<wpt lat=\"50\" lon=\"60\"/>\n"
         "]]></desc></wpt>\n",
         one},
        {"a CDATA name over several lines holding a point",
         "<wpt lat=\"1\" lon=\"2\"><name><![CDATA[Real\n<wpt lat=\"50\" lon=\"60\"/>\n]]></name></wpt>\n", one,
         "Real <wpt lat=\"50\" lon=\"60\"/>"},
        {"a '>' quoted in a tag over two lines", "<wpt lat=\"1\"\n lon=\"2\" note=\"a>b\"><name>Real</name></wpt>\n",
         one},
        {"a '>' quoted in empty-element tags",
         "<wpt lat=\"5\"\n lon=\"6\" note=\"a>b\"/>\n<wpt lat=\"3\" lon=\"4\" note='c>d'/>\n" + real,
         {{5, 6, 1}, kBreakShape, {3, 4, 1}, kBreakShape, {1, 2, 1}, kBreakShape}},
        {"a '>' quoted in a tag on one line", "<wpt lat=\"1\" lon=\"2\" note='x>\"y'><name>Real</name></wpt>\n", one},
        // The quote a line ends in goes on on the next: the apostrophe there is inside it.
        {"an apostrophe in a value over two lines",
         "<wpt lat=\"1\" lon=\"2\" desc=\"a\nwaypoint's\"><name>Real</name></wpt>\n", one},
        {"a processing instruction with an apostrophe", "<?note don't mind?>\n" + real, one},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        bool ok = false;
        // Each body is wrapped in a gpx root element, with line ends, before loading.
        const MapList list = ReadGPX("<gpx>\n" + c.body + "</gpx>\n", &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        EXPECT_EQ(ShapeOf(list), c.shape);
        const std::vector<MapPoint> points = PointsOf(list);
        // On an empty list this compares an empty string, so back() is never called on an empty
        // vector.
        EXPECT_EQ(points.empty() ? wxString() : points.back().label, c.label);
    }
}
