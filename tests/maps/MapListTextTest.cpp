#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <sys/resource.h>

#include <wx/filefn.h>

#include "Constants.h"
#include "MapList.h"
#include "MapTestFiles.h"

namespace
{

// The list as (latitude, longitude, kind) triples, enough to see groups and breaks.
struct Shape
{
    double latitude, longitude;
    int type;
    bool operator==(const Shape&) const = default;
};

std::vector<Shape> ShapeOf(const MapList& list)
{
    std::vector<Shape> shape;
    for (const auto& p : list)
        shape.push_back({p.latitude, p.longitude, p.type});
    return shape;
}

const Shape kBreak{-999, -999, 2};

MapList ReadText(const std::string& bytes, bool* result = nullptr)
{
    TempFolder folder;
    MapList list;
    const bool ok = list.LoadText(WriteBytes(folder, "list.maplist", bytes));
    if (result)
        *result = ok;
    return list;
}

} // namespace

TEST(MapListText, PointLinesGiveCoordinatesAltitudeAndLabel)
{
    struct Case
    {
        wxString line;
        double latitude, longitude, altitude;
        wxString label;
    };
    const Case cases[] = {
        {"-33.86, 151.21, Sydney, Australia", -33.86, 151.21, -9999, "Sydney, Australia"},
        {"-33.86, 151.21, 25, Sydney", -33.86, 151.21, 25, " Sydney"}, // the blank after the comma stays
        {"-33.86,151.21,25,\"Sydney, NSW\"", -33.86, 151.21, 25, "Sydney, NSW"},
        {"-33.86,151.21,\"123\"", -33.86, 151.21, 123, ""}, // a numeric label is read as the altitude
        {"-33.86\t151.21\t25\tSite", -33.86, 151.21, 25, "Site"},
        {"-33.86 151.21 Sydney, Australia", -33.86, 151.21, -9999, "Sydney, Australia"},
        {"1,2,3,\"a \"\"b\"\"\"", 1, 2, 3, "a \"b\""},
        {"1,2", 1, 2, -9999, ""},
        {"  ,1,2,,", 1, 2, -9999, ""},
        {"1,2,3e2", 1, 2, 300, ""},
        {"1,2,25 m,Hill", 1, 2, -9999, "25 m,Hill"}, // no whole number: all of it is the label
        // A label that starts with a double quote survives the writer's quoting.
        {"1,2,\"\"\"Quoted\"\" name\"", 1, 2, -9999, "\"Quoted\" name"},
        // NaN and infinity are words, not altitudes: Nan is a city in Thailand.
        {"18.78,100.78,Nan", 18.78, 100.78, -9999, "Nan"},
        {"1,2,inf", 1, 2, -9999, "inf"},
        {"1,2,\"Nan, Thailand\"", 1, 2, -9999, "Nan, Thailand"},
        // Lines end at LF and CR only; the other line ends are blanks, as in labels read elsewhere.
        {L"1,2,\u2028Lot 7\u2029DP 1234\u2028", 1, 2, -9999, "Lot 7 DP 1234"},
        {L"1,2,Lot 7\vDP\f1234\u0085", 1, 2, -9999, "Lot 7 DP 1234"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        LogCapture log;
        MapList list;
        EXPECT_FALSE(list.AddFromString(c.line));
        ASSERT_EQ(list.size(), 1u);
        const MapPoint& p = list.front();
        EXPECT_EQ(p.latitude, c.latitude);
        EXPECT_EQ(p.longitude, c.longitude);
        EXPECT_EQ(p.altitude, c.altitude);
        EXPECT_EQ(p.label, c.label);
        EXPECT_TRUE(log.entries.empty());
    }
}

TEST(MapListText, ColourCommand)
{
    struct Case
    {
        wxString line;
        wxColour colour;
    };
    const Case cases[] = {
        {"C,-300,20,400", wxColour(255, 20, 255)},
        {"C,255", wxColour(255, 0, 0)},
        {"c 1 2 3", wxColour(1, 2, 3)},
        {"C1,2,3", wxColour(1, 2, 3)},
        {"C,-2147483648,99999999999,7", wxColour(255, 255, 7)}, // the extremes of an int, no overflow
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.line);
        MapList list;
        EXPECT_FALSE(list.AddFromString(c.line));
        EXPECT_EQ(list.currentColour, c.colour);
        EXPECT_EQ(list.currentColour.Alpha(), 255);
        list.AddFromString("1,2");
        EXPECT_EQ(list.front().colour, c.colour);
    }
}

TEST(MapListText, CommandsSetKindsAndGroups)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<Shape> shape;
    };
    const Case cases[] = {
        {"start state plots points", "1,1\n2,2\n", {{1, 1, 1}, {2, 2, 1}, kBreak}},
        {"W joins, an empty line breaks", "W\n1,1\n2,2\n\n3,3\n", {{1, 1, 0}, {2, 2, 0}, kBreak, {3, 3, 0}, kBreak}},
        {"only the first letter counts: Perth is P", "W\nPerth\n1,1\n", {{1, 1, 1}, kBreak}},
        {"lower case", "w\n1,1\np\n2,2\n", {{1, 1, 0}, {2, 2, 1}, kBreak}},
        {"L breaks after every point", "L\n1,1\n2,2\n", {{1, 1, 1}, kBreak, {2, 2, 1}, kBreak}},
        {"S joins each point to the first",
         "S\n1,1\n2,2\n3,3\n",
         {{1, 1, 1}, kBreak, {1, 1, 1}, {2, 2, 1}, kBreak, {1, 1, 1}, {3, 3, 1}, kBreak}},
        {"an empty line starts a new star", "S\n1,1\n2,2\n\n5,5\n6,6\n",
         {{1, 1, 1}, kBreak, {1, 1, 1}, {2, 2, 1}, kBreak, {5, 5, 1}, kBreak, {5, 5, 1}, {6, 6, 1}, kBreak}},
        {"A and H end the group", "W\n1,1\nH\n2,2\nA\n3,3\n", {{1, 1, 0}, kBreak, {2, 2, 0}, kBreak, {3, 3, 0}, kBreak}},
        {"comments are ignored", "// note\n;1,1\n/2,2\n4,4\n", {{4, 4, 1}, kBreak}},
        {"R 0 keeps the kind", "W\nR 0\n1,1\n", {{1, 1, 0}, kBreak}},
        {"an infinite radius is no radius", "W\nR inf\n1,1\n", {{1, 1, 0}, kBreak}},
        {"a circle with radius 0 adds only breaks", "1,1\nR 5\nR 0\n2,2\n3,3\n", {{1, 1, 1}, kBreak}},
        {"last line without line end", "1,1\r2,2\r\n3,3", {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, kBreak}},
        {"longitudes up to 360", "90,360\n-90,-360\n", {{90, 360, 1}, {-90, -360, 1}, kBreak}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const MapList list = ReadText(c.bytes);
        EXPECT_EQ(ShapeOf(list), c.shape);
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }
}

TEST(MapListText, CircleCommandDrawsAroundEachPoint)
{
    const MapList list = ReadText("C,0,255,0\nH\nR5\n-33.86,151.21,30,Ring\n");
    ASSERT_EQ(list.size(), 1u + 1u + 361u + 1u);
    auto it = list.begin();
    EXPECT_EQ(it->latitude, 5.0); // the radius marker
    EXPECT_EQ(it->type, 3);
    ++it;
    EXPECT_EQ(it->latitude, -33.86);
    EXPECT_EQ(it->label, "Ring");
    EXPECT_EQ(it->altitude, 30.0);
    EXPECT_EQ(it->altitudeMode, 1);
    EXPECT_EQ(it->colour, wxColour(0, 255, 0));
    EXPECT_EQ(list.back().type, 2);
}

TEST(MapListText, AltitudeReference)
{
    const MapList list = ReadText("1,1,5\nH\n2,2,6\nh\n3,3\na\n4,4,7\n");
    std::vector<int> modes;
    for (const auto& p : list)
        if (p.type != 2)
            modes.push_back(p.altitudeMode);
    EXPECT_EQ(modes, (std::vector<int>{0, 1, 1, 0}));
}

TEST(MapListText, CoordinatesOutOfRangeOrNotNumbersStopTheLoad)
{
    // A line of words, or a number run into a word, gives no coordinate: once it read as 0.
    for (const char* line : {"90.5,0", "-91,10", "0,360.5", "0,-361", "nan,0", "0,nan", "inf,0", "0,-inf", "NaN,1",
                             "just some words", "no numbers here", "12abc,5", "5,12abc", "10,20x", "1.5.2,3",
                             "-33.86S,151.21E", "12"})
    {
        SCOPED_TRACE(line);
        TempFolder folder;
        const std::string bytes = std::string("1,1\n2,2\n   ") + line + " ,\n3,3\n";
        LogCapture log;
        MapList list;
        EXPECT_FALSE(list.LoadText(WriteBytes(folder, "bad.txt", bytes)));
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(list.fileName.empty());
        // Every row runs, so a fault shows each line it touches.
        EXPECT_EQ(log.entries.size(), 1u) << log.AllText();
        if (log.entries.empty())
            continue;
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, wxString("Invalid file format.\n\nLatitude or Longitude value out of range.\n") +
                                           line + "\nTerminating file load.\n");
    }
}

TEST(MapListText, FilesWithoutPointsAndMissingFiles)
{
    TempFolder folder;
    for (const char* bytes : {"", "// only a comment\n\n", "W\nC,1,2,3\n"})
    {
        LogCapture log;
        MapList list;
        const wxString path = WriteBytes(folder, "none.txt", bytes);
        EXPECT_FALSE(list.LoadText(path));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.fileName, path); // nothing was read, so the name stays
        EXPECT_TRUE(log.entries.empty());
    }
    LogCapture log;
    MapList list;
    const wxString missing = folder.File("missing.txt");
    EXPECT_FALSE(list.LoadText(missing));
    EXPECT_EQ(list.fileName, missing);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + missing);
}

TEST(MapListText, EncodingsAndTheReaderStartState)
{
    // Code page 1252 without a mark, UTF-8 with one.
    EXPECT_EQ(ReadText("1,2,Z\xFCrich\n").front().label, wxString(L"Z\u00FCrich"));
    EXPECT_EQ(ReadText("\xEF\xBB\xBF" "1,2,Z\xC3\xBCrich\n").front().label, wxString(L"Z\u00FCrich"));

    // Nothing of one file's commands carries over into the next.
    TempFolder folder;
    MapList list;
    list.defaultColour = wxColour(9, 9, 9);
    ASSERT_TRUE(list.LoadText(WriteBytes(folder, "a.txt", "C,1,1,1\nW\nH\n1,1,5\n")));
    ASSERT_TRUE(list.LoadText(WriteBytes(folder, "b.txt", "2,2,5\n")));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().colour, wxColour(9, 9, 9));
    EXPECT_EQ(list.front().type, 1);
    EXPECT_EQ(list.front().altitudeMode, 0);
    EXPECT_EQ(list.fileName, folder.File("b.txt"));
}

TEST(MapListText, WriterLinesAreExact)
{
    MapList list;
    MapPoint p;
    p.latitude = -33.86;
    p.longitude = 151.21;
    p.altitude = 25;
    p.label = "Sydney, NSW";
    p.colour = wxColour(255, 0, 0);
    p.type = 1;
    list.AddPoint(p);
    p.latitude = -34;
    p.longitude = 151;
    p.altitude = -9999;
    p.label.clear();
    list.AddPoint(p);
    list.AddBreak();
    p = MapPoint();
    p.latitude = 10;
    p.longitude = 20;
    p.altitude = 5.25;
    p.altitudeMode = 1;
    p.colour = wxColour(0, 0, 255);
    p.label = "say \"hi\"";
    list.AddPoint(p);
    p.latitude = 11;
    p.longitude = 21;
    p.altitude = -9999;
    p.label.clear();
    list.AddPoint(p);
    list.AddBreak();

    TempFolder folder;
    const wxString path = folder.File("out.maplist");
    LogCapture log;
    list.SaveText(path, "//File created by Orvanta 0.1 \n");
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    EXPECT_EQ(list.fileName, path);
    EXPECT_EQ(list.altitudeMode, 1); // left at the reference of the last altitude written
    EXPECT_EQ(ReadWholeFile(path), "\xEF\xBB\xBF"
                               "//File created by Orvanta 0.1 \n"
                               "\n"
                               "C,255,0,0\n"
                               "-33.860000,151.210000,25,\"Sydney, NSW\"\n"
                               "-34.000000,151.000000\n"
                               "\n"
                               "C,0,0,255\n"
                               "W\n"
                               "H\n"
                               "10.000000,20.000000,5.25,\"say \"\"hi\"\"\"\n"
                               "11.000000,21.000000\n"
                               "\n"
                               "\n\n");
}

TEST(MapListText, WrittenFileReadsBackTheSame)
{
    MapList list;
    MapPoint p;
    const struct
    {
        double lat, lon, alt;
        int type, mode;
        wxColour colour;
        const char* label;
        bool breakAfter;
    } points[] = {
        {-33.867851, 151.207321, 58, 1, 0, wxColour(255, 255, 255), "Sydney, Australia", false},
        {51.50853, -0.12574, -9999, 1, 0, wxColour(255, 255, 255), "", true},
        {10, 20, 5, 0, 1, wxColour(1, 2, 3), "Mast \"A\"", false},
        {10.5, 20.5, 6, 0, 1, wxColour(1, 2, 3), "", false},
        {11, 21, -9999, 0, 1, wxColour(4, 5, 6), "", true},
        {12.123456, 359.5, 1.5, 1, 0, wxColour(4, 5, 6), "\"Quoted\"", true},
    };
    for (const auto& q : points)
    {
        p.latitude = q.lat;
        p.longitude = q.lon;
        p.altitude = q.alt;
        p.type = q.type;
        p.altitudeMode = q.mode;
        p.colour = q.colour;
        p.label = q.label;
        list.AddPoint(p);
        if (q.breakAfter)
            list.AddBreak();
    }
    list.AddCircle(-35.28, 149.13, 10.0, wxColour(7, 8, 9), "Ring", 571, 0);
    p = MapPoint();
    p.latitude = 1;
    p.type = 1;
    list.AddPoint(p);

    TempFolder folder;
    const wxString path = folder.File("round.maplist");
    list.SaveText(path, "");
    MapList back;
    ASSERT_TRUE(back.LoadText(path));
    // The reader ends with a break the original did not have.
    MapList expected = list;
    expected.AddBreak();
    ASSERT_EQ(back.size(), expected.size());
    auto a = expected.begin();
    for (auto b = back.begin(); b != back.end(); ++a, ++b)
    {
        SCOPED_TRACE(testing::Message() << "point " << std::distance(back.begin(), b));
        EXPECT_NEAR(b->latitude, a->latitude, 5e-7);
        EXPECT_NEAR(b->longitude, a->longitude, 5e-7);
        EXPECT_EQ(b->altitude, a->altitude);
        EXPECT_EQ(b->type, a->type);
        EXPECT_EQ(b->colour, a->colour);
        EXPECT_EQ(b->label, a->label);
        // A reference means something only with an altitude.
        if (a->altitude > -9999)
        {
            EXPECT_EQ(b->altitudeMode, a->altitudeMode);
        }
    }
    // The circle went out as one radius line and its centre.
    const std::string bytes = ReadWholeFile(path);
    EXPECT_NE(bytes.find("\nR 10.000\n-35.280000,149.130000,571,\"Ring\"\n"), std::string::npos);
}

TEST(MapListText, RoundTripLimitsTheFormatHas)
{
    // A run whose reference changes comes back split where the "H" line was written.
    MapList list;
    MapPoint p;
    p.label = "first";
    list.AddPoint(p);
    list.AddBreak();
    p = MapPoint();
    p.altitude = 5;
    list.AddPoint(p);
    p.altitudeMode = 1;
    list.AddPoint(p);
    TempFolder folder;
    list.SaveText(folder.File("l.txt"), "");
    MapList back;
    ASSERT_TRUE(back.LoadText(folder.File("l.txt")));
    EXPECT_EQ(ShapeOf(back), (std::vector<Shape>{{0, 0, 0}, kBreak, {0, 0, 0}, kBreak, {0, 0, 0}, kBreak}));
}

// Labels that read as numbers come back as labels, with or without an altitude: a point line
// holding only such a label would read it as the altitude, so the writer marks that there is
// none. The world map's contours and azimuth lines are labelled with their angles.
TEST(MapListText, NumberLabelsComeBackAsLabels)
{
    MapList list;
    const struct
    {
        const char* label;
        double altitude;
    } rows[] = {
        {"123", kNoAltitude}, {"-5.5", kNoAltitude}, {"1e3", kNoAltitude}, {" 7", kNoAltitude}, {"0", 0},
        {"80", 25.5},         {"-9999", kNoAltitude}, {"Perth", kNoAltitude}, {"", 12},
    };
    for (const auto& row : rows)
    {
        MapPoint p;
        p.latitude = -31.95;
        p.longitude = 115.86;
        p.type = kMapPoints;
        p.label = row.label;
        p.altitude = row.altitude;
        list.AddPoint(p);
        list.AddBreak();
    }
    list.AddElevationContour(0, 263, 0, kGeoOrbitRadiusKm, wxColour(255, 0, 0), 0);
    list.AddElevationContour(5, 263, 0, kGeoOrbitRadiusKm, wxColour(255, 0, 0), 0);
    list.AddAzimuthLine(350, 263, 0, kGeoOrbitRadiusKm, wxColour(0, 255, 0), 0);

    TempFolder folder;
    const wxString path = folder.File("labels.maplist");
    list.SaveText(path, "");
    MapList back;
    ASSERT_TRUE(back.LoadText(path));
    std::vector<std::pair<wxString, double>> written, read;
    for (const MapPoint& p : list)
        if (p.type != kMapBreak)
            written.emplace_back(p.label, p.altitude);
    for (const MapPoint& p : back)
        if (p.type != kMapBreak)
            read.emplace_back(p.label, p.altitude);
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i)
    {
        EXPECT_EQ(read[i].first, written[i].first) << "point " << i;
        EXPECT_EQ(read[i].second, written[i].second) << "point " << i << ", labelled " << written[i].first;
    }
}

// A label read from another format may hold a line break; written as it is, its second half
// would be read as a line of its own (here a colour command and a point).
TEST(MapListText, LineBreaksInLabelsAreWrittenAsBlanks)
{
    MapList list;
    MapPoint p;
    p.label = "first\nC,1,2,3\r\n5,5";
    list.AddPoint(p);
    TempFolder folder;
    list.SaveText(folder.File("l.txt"), "");
    MapList back;
    ASSERT_TRUE(back.LoadText(folder.File("l.txt")));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.front().label, "first C,1,2,3 5,5");
}

TEST(MapListText, CommentLinesAtTheTop)
{
    MapList list;
    list.AddPoint(MapPoint());
    TempFolder folder;
    list.SaveText(folder.File("c.txt"), "  first\n\n\t//second//\n");
    EXPECT_EQ(ReadWholeFile(folder.File("c.txt")), "\xEF\xBB\xBF//first\n//second\n\nC,0,0,0\nW\n0.000000,0.000000\n\n\n");
}

TEST(MapListText, WriteFailuresAreReportedAndKeepTheFileName)
{
    MapList list;
    list.AddPoint(MapPoint());
    list.fileName = "earlier.maplist";
    TempFolder folder;
    {
        LogCapture log;
        const wxString path = folder.Path() + "/no/such/folder.maplist";
        list.SaveText(path, "");
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + path);
        EXPECT_EQ(list.fileName, "earlier.maplist");
    }
    // A file-size limit below the file's size: every write goes into the stream's buffer and
    // the failure shows only when the buffer goes out, at the final flush.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const wxString path = folder.File("limited.maplist");
    LogCapture log;
    MapList big;
    for (int i = 0; i < 10; ++i)
        big.AddPoint(MapPoint());
    big.fileName = "earlier.maplist";
    big.SaveText(path, "");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Error Writing to File:\n" + path);
    EXPECT_EQ(big.fileName, "earlier.maplist");
}
