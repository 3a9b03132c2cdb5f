/*
 * Tests the KML reader of MapList: each case writes a small document to a temporary file, loads it
 * with LoadKML or LoadFile, and compares the points, shapes, labels, colours and altitudes that
 * come back with fixed expectations. ReadKML is the common path: the bytes go to a file in a
 * TempFolder, are loaded, and the list's points are taken out with PointsOf. Document and
 * PointPlacemark build the text around each case. The cases cover style lookup by reference,
 * altitude modes, tuple parsing, the decoding of name text, scanner edge cases such as comments
 * and CDATA, refused files with their log messages, and names that are written and then read back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KMLStyleList.h"
#include "MapList.h"
#include "MapShape.h"
#include "MapTestFiles.h"
#include "TextLineReader.h"

namespace
{

// The outcome of one read: whether LoadKML reported success, the list it filled, and that list's
// points from PointsOf. Keeping all three lets a test check the shape and the fields of each
// point.
struct KMLRead
{
    bool ok = false;
    MapList list;
    std::vector<MapPoint> points;
};

// Writes the bytes unchanged to places.kml in a local TempFolder and loads them there. The points
// are copied out before returning, so callers never need the file again.
KMLRead ReadKML(const std::string& bytes)
{
    TempFolder folder;
    KMLRead read;
    read.ok = read.list.LoadKML(WriteBytes(folder, "places.kml", bytes));
    read.points = PointsOf(read.list);
    return read;
}

// Wraps a body in an XML declaration, a kml root with the KML 2.2 namespace and a Document, so a
// case supplies only its Styles and Placemarks. RefusedFiles and a few scanner cases pass raw
// bytes instead when they need that root missing or shaped differently.
std::string Document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n" +
           body + "\n</Document>\n</kml>\n";
}

// One Placemark holding a single Point, with the inside text placed before the Point, where names
// and styleUrls go. The default tuple 151,-33 is longitude then latitude, so it reads as latitude
// -33, longitude 151.
std::string PointPlacemark(const std::string& inside, const std::string& coordinates = "151,-33")
{
    return "<Placemark>" + inside + "<Point><coordinates>" + coordinates + "</coordinates></Point></Placemark>\n";
}

// The colour a point ends up with when no style applies, as every fallback case expects.
const wxColour kWhite(255, 255, 255);

} // namespace

TEST(MapListKML, StylesByReferenceInAnyOrder)
{
    // The blue style is not here; it is appended after the Placemark in each document. The #blue
    // case therefore shows that references are resolved against styles defined later in the file
    // as well.
    const std::string styles =
        "<Style id=\"red\"><LabelStyle><color>ff0000ff</color></LabelStyle>"
        "<LineStyle><color>8000ff00</color></LineStyle></Style>\n"
        "<StyleMap id=\"map\"><Pair><key>normal</key><styleUrl>#red</styleUrl></Pair>"
        "<Pair><key>highlight</key><styleUrl>#blue</styleUrl></Pair></StyleMap>\n"
        "<StyleMap id=\"lost\"><Pair><key>normal</key><styleUrl>#nowhere</styleUrl></Pair></StyleMap>\n"
        "<StyleMap id=\"inline\"><Pair><key>normal</key><Style><LabelStyle><color>ffff0000</color></LabelStyle>"
        "</Style></Pair></StyleMap>\n"
        "<Style id='green'><LabelStyle><color>ff00ff00</color></LabelStyle></Style>\n"
        "<StyleMap\n id = 'greenMap'><Pair><key>normal</key><styleUrl>#green</styleUrl></Pair></StyleMap>\n";
    struct Case
    {
        const char* styleUrl;
        wxColour label;
    };
    // For #red, ff0000ff splits as alpha ff, blue 00, green 00, red ff, which gives (255,0,0).
    // Red's LineStyle colour does not reach a Point, which takes the label colour.
    const Case cases[] = {
        {"#blue", wxColour(0, 0, 255)},        // defined after the Placemark
        {"#red", wxColour(255, 0, 0)},          // aabbggrr
        {"#map", wxColour(255, 0, 0)},          // StyleMap, normal pair; highlight ignored
        {"#lost", kWhite},                      // refers to a style that does not exist
        {"#inline", kWhite},                    // inline Style in the pair: not kept
        {"other.kml#red", kWhite},              // another file
        {"http://example.com/s.kml#red", kWhite}, // a web address
        {"#none", kWhite},
        {"#green", wxColour(0, 255, 0)},    // an id in single quotes
        {"#greenMap", wxColour(0, 255, 0)}, // blanks around its "="
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.styleUrl);
        // Every document holds all the styles, then one Placemark with this case's styleUrl, then
        // the blue style last. Only the reference changes from case to case.
        const KMLRead read =
            ReadKML(Document(styles + PointPlacemark(std::string("<styleUrl>") + c.styleUrl + "</styleUrl>") +
                             "<Style id=\"blue\"><LabelStyle><color>ffff0000</color></LabelStyle></Style>"));
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.points.size(), 1u);
        EXPECT_EQ(read.points[0].colour, c.label);
    }
}

TEST(MapListKML, StyleRecordsTheWorkingColours)
{
    // A style that sets only a label colour keeps the line colour the elements before it left.
    const KMLRead read = ReadKML(Document(
        "<Style id=\"a\"><LineStyle><color>ff00ff00</color></LineStyle></Style>\n"
        "<Style id=\"b\"><LabelStyle><color>ff0000ff</color></LabelStyle></Style>\n"
        "<Placemark><styleUrl>#b</styleUrl><LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark>\n"
        "<Placemark><styleUrl>#b</styleUrl><Point><coordinates>5,6</coordinates></Point></Placemark>\n"
        // After a Placemark start the working colours are the default again.
        "<Style id=\"c\"><LabelStyle><color>ffff0000</color></LabelStyle></Style>\n"
        "<Placemark><styleUrl>#c</styleUrl><LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark>\n"));
    ASSERT_TRUE(read.ok);
    // Five points: two from the first line, one from the Point, and two from the last line.
    ASSERT_EQ(read.points.size(), 5u);
    // Style a's LineStyle ff00ff00 decodes to (0,255,0). Style b sets no line colour, so the first
    // line keeps green.
    EXPECT_EQ(read.points[0].colour, wxColour(0, 255, 0));
    // The Point under #b takes b's label colour, ff0000ff, which is red.
    EXPECT_EQ(read.points[2].colour, wxColour(255, 0, 0));
    // Style c sets only a label colour, and the working line colour was reset when the Placemark
    // started, so this line falls back to white.
    EXPECT_EQ(read.points[3].colour, kWhite);
}

TEST(MapListKML, StyleReferenceCyclesEnd)
{
    // Read with the default colours, as for a reference that is not found.
    for (const char* styles :
         {"<StyleMap id=\"self\"><Pair><key>normal</key><styleUrl>#self</styleUrl></Pair></StyleMap>",
          "<StyleMap id=\"self\"><Pair><key>normal</key><styleUrl>#other</styleUrl></Pair></StyleMap>"
          "<StyleMap id=\"other\"><Pair><key>normal</key><styleUrl>#self</styleUrl></Pair></StyleMap>"})
    {
        SCOPED_TRACE(styles);
        // The Placemark refers to #self, which leads back to itself directly in the first case and
        // by way of other in the second.
        const KMLRead read = ReadKML(Document(std::string(styles) + PointPlacemark("<styleUrl>#self</styleUrl>")));
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.points.size(), 1u);
        EXPECT_EQ(read.points[0].colour, kWhite);
    }

    // KMLStyleList is tested directly here: each entry's second field is the styleUrl it follows,
    // so a leads to b, b leads to c, and c ends the chain with an empty reference.
    KMLStyleList styles;
    styles.push_back({"a", "b", wxColour(1, 1, 1), wxColour(2, 2, 2), wxColour(3, 3, 3)});
    styles.push_back({"b", "c", wxColour(4, 4, 4), wxColour(5, 5, 5), wxColour(6, 6, 6)});
    styles.push_back({"c", "", wxColour(7, 7, 7), wxColour(8, 8, 8), wxColour(9, 9, 9)});
    KMLStyle style;
    // The style returned is the end of the chain: its id is c and its label colour is c's second
    // colour, (8,8,8).
    ASSERT_TRUE(styles.Find("a", style)); // a chain as long as the list still resolves
    EXPECT_EQ(style.id, "c");
    EXPECT_EQ(style.labelColour, wxColour(8, 8, 8));
    EXPECT_FALSE(styles.Find("A", style)); // ids match with case
    // Pointing c back at a closes the loop a, b, c, a, which Find reports as not found.
    styles.back().styleUrl = "a";
    EXPECT_FALSE(styles.Find("a", style));
}

TEST(MapListKML, AltitudeModes)
{
    struct Case
    {
        const char* mode;
        double altitude;
        int altitudeMode;
    };
    // The first Point's tuple carries a third value of 25. Only absolute and relativeToGround keep
    // it, and relativeToGround also sets altitudeMode 1. No mode, clampToGround and the gx
    // sea-floor mode all leave kNoAltitude.
    const Case cases[] = {
        {"", kNoAltitude, 0},
        {"<altitudeMode>absolute</altitudeMode>", 25, 0},
        {"<altitudeMode>relativeToGround</altitudeMode>", 25, 1},
        {"<altitudeMode>clampToGround</altitudeMode>", kNoAltitude, 0},
        {"<gx:altitudeMode>relativeToSeaFloor</gx:altitudeMode>", kNoAltitude, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        // The second Placemark has a third value of 30 and no mode, so it should read as
        // kNoAltitude whatever the first Placemark set.
        const KMLRead read = ReadKML(Document(
            std::string("<Placemark><Point>") + c.mode + "<coordinates>151,-33,25</coordinates></Point></Placemark>\n" +
            // The mode ends with its Placemark.
            PointPlacemark("", "1,2,30")));
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.points.size(), 2u);
        EXPECT_EQ(read.points[0].altitude, c.altitude);
        EXPECT_EQ(read.points[0].altitudeMode, c.altitudeMode);
        EXPECT_EQ(read.points[1].altitude, kNoAltitude);
        // The list's own altitudeMode stays 0 in every case, because modes are recorded on each
        // point.
        EXPECT_EQ(read.list.altitudeMode, 0);
    }
}

// Hand-written files put blanks after the commas of a tuple; the numbers are read with their
// leading blanks skipped, as everywhere else.
TEST(MapListKML, BlanksAfterTheCommasOfATuple)
{
    struct Case
    {
        const char* what;
        std::string body;
        std::vector<MapShape> shape;
    };
    // In the line, the text 10, 20, 1 11, 21 splits into the tuples 10,20,1 and 11,21. A blank
    // after a comma continues a tuple; a blank after a complete number ends it.
    const Case cases[] = {
        {"a point", PointPlacemark("", "151.2, -33.8"), {{-33.8, 151.2, 1}, kBreakShape}},
        {"a point with a tab and several blanks", PointPlacemark("", "151.2,\t -33.8,  10"),
         {{-33.8, 151.2, 1}, kBreakShape}},
        {"a line",
         "<Placemark><LineString><coordinates>10, 20, 1 11, 21\n 12,  22</coordinates></LineString></Placemark>",
         {{20, 10, 0}, {21, 11, 0}, {22, 12, 0}, kBreakShape}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const KMLRead read = ReadKML(Document(c.body));
        ASSERT_TRUE(read.ok);
        // ShapeOf ignores altitude, so the third values in these cases change nothing here.
        EXPECT_EQ(ShapeOf(read.list), c.shape);
    }

    // The altitude after a blank too.
    const KMLRead read = ReadKML(Document(
        "<Placemark><Point><altitudeMode>absolute</altitudeMode><coordinates>151.2, -33.8, 10</coordinates></Point>"
        "</Placemark>"));
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.points.size(), 1u);
    EXPECT_EQ(read.points[0].latitude, -33.8);
    EXPECT_EQ(read.points[0].longitude, 151.2);
    // With absolute set, the third value, read past its blank, becomes the altitude 10.
    EXPECT_EQ(read.points[0].altitude, 10);
}

TEST(MapListKML, LinesRingsAndMultiGeometry)
{
    // One MultiGeometry Placemark holding a Point, two LineStrings and another Point, then a
    // Polygon with an outer and an inner ring. Each geometry becomes its own group, closed by a
    // break.
    const KMLRead read = ReadKML(Document(
        "<Style id=\"s\"><LineStyle><color>ff00ff00</color></LineStyle>"
        "<LabelStyle><color>ff0000ff</color></LabelStyle></Style>\n"
        "<Placemark><name>Multi</name><styleUrl>#s</styleUrl><MultiGeometry>\n"
        "<Point><coordinates>1,1</coordinates></Point>\n"
        "<LineString><coordinates>\n 10,20,1\n11,21,2 \t12,22,3\n\t13,23</coordinates></LineString>\n"
        "<LineString><coordinates>30,40 31,41</coordinates></LineString>\n"
        "<Point><coordinates>2,2</coordinates></Point>\n"
        "</MultiGeometry></Placemark>\n"
        "<Placemark><styleUrl>#s</styleUrl><Polygon><outerBoundaryIs><LinearRing><coordinates>"
        "0,0 0,1 1,1 0,0</coordinates></LinearRing></outerBoundaryIs><innerBoundaryIs><LinearRing><coordinates>"
        "0.2,0.2 0.2,0.4 0.4,0.4 0.2,0.2</coordinates></LinearRing></innerBoundaryIs></Polygon></Placemark>\n"));
    ASSERT_TRUE(read.ok);
    // Each ring keeps its closing tuple, so the outer ring gives four points. The first line's
    // coordinates use line ends, blanks and tabs interchangeably as separators.
    const std::vector<MapShape> expected = {
        {1, 1, 1},     kBreakShape,
        {20, 10, 0},   {21, 11, 0},     {22, 12, 0},     {23, 13, 0}, kBreakShape,
        {40, 30, 0},   {41, 31, 0},     kBreakShape,
        {2, 2, 1},     kBreakShape,
        {0, 0, 0},     {1, 0, 0},       {1, 1, 0},       {0, 0, 0},   kBreakShape,
        {0.2, 0.2, 0}, {0.4, 0.2, 0},   {0.4, 0.4, 0},   {0.2, 0.2, 0}, kBreakShape,
    };
    EXPECT_EQ(ShapeOf(read.list), expected);
    // Indexes follow the shape above: 0 is the first Point, 1 to 4 the first line, 5 and 6 the
    // second line, 7 the second Point, and 8 the outer ring's first point.
    const std::vector<wxString> labels = {"Multi", "Multi", "", "", "", "", "", "Multi", ""};
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(read.points[i].label, labels[i]) << i;
    // Every Point carries the name, also after a line; the lines only on the first one's first point.
    EXPECT_EQ(read.points[0].colour, wxColour(255, 0, 0)); // label colour
    for (size_t i = 1; i < read.points.size(); ++i)
        EXPECT_EQ(read.points[i].colour, read.points[i].type == kMapRun ? wxColour(0, 255, 0) : wxColour(255, 0, 0))
            << i; // the line colour on lines and rings, the label colour on points
    // No altitudeMode: the third values are not altitudes.
    EXPECT_EQ(read.points[1].altitude, kNoAltitude);
}

TEST(MapListKML, Names)
{
    struct Case
    {
        std::string name;
        wxString label;
    };
    // Outside CDATA, named entities and numeric references are decoded once, so &amp;amp; gives
    // &amp; and an unknown &nbsp; stays as typed. Inside CDATA, tags such as <b> are dropped,
    // entities are still decoded, and &nbsp; becomes a blank. A decoded CR LF counts as one line
    // end, while a decoded tab stays. The NAME case shows element names match regardless of case.
    const Case cases[] = {
        {"<name>Sydney</name>", "Sydney"},
        {"<name>\n   Next line  </name>", "Next line"},
        // The text without the white space and line ends around it; a line end inside is a blank.
        {"<name>Site A\n</name>", "Site A"},
        {"<name>Split\nover\nlines</name>", "Split over lines"},
        {"<name>\r\n\tSite\r\nC\t\r\n</name>", "Site C"},
        {"<name>&#10;A&#13;&#10;B&#9;C&#13;</name>", "A B\tC"},
        {"<name><![CDATA[\n<b>Site</b>\nD\n]]></name>", "Site D"},
        {"<name>A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;</name>", "A & B <c> \"d\" 'e'"},
        {"<name>Caf&#233; &#xe9; &amp;amp; &nbsp;</name>", wxString::FromUTF8("Caf\xC3\xA9 \xC3\xA9 &amp; &nbsp;")},
        {"<name><![CDATA[<b>A &amp; B</b>]]></name>", "A & B"},
        {"<name><![CDATA[&amp;lt;&#233;]]></name>", wxString::FromUTF8("&lt;\xC3\xA9")},
        {"<name><![CDATA[\n x &lt;y&gt;&nbsp;z]]></name>", "x <y> z"},
        {"<name></name>", ""},
        {"<NAME>Capitals</NAME>", "Capitals"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const KMLRead read = ReadKML(Document(PointPlacemark(c.name) + PointPlacemark("")));
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.points.size(), 2u);
        EXPECT_EQ(read.points[0].label, c.label);
        EXPECT_EQ(read.points[1].label, ""); // no name: no label, whatever came before
    }

    // A CR LF in a name across the end of a block of the file is one line end.
    const std::string head = "<kml><Document><!--";
    const std::string start = "--><Placemark><name>Site";
    // The head, the padding and start together take kBlockBytes - 1 bytes. The CR appended next
    // therefore lands at index kBlockBytes - 1, the last byte of the first block, and its LF at
    // the first byte of the second block.
    const std::string padding(TextLineReader::kBlockBytes - 1 - head.size() - start.size(), 'x');
    const std::string file = head + padding + start +
                             "\r\nE</name><Point><coordinates>1,2</coordinates></Point></Placemark></Document></kml>";
    ASSERT_EQ(file.find('\r'), TextLineReader::kBlockBytes - 1);
    const KMLRead read = ReadKML(file);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.points.size(), 1u);
    EXPECT_EQ(read.points[0].label, "Site E");
}

TEST(MapListKML, ScannerEdgeCases)
{
    struct Case
    {
        const char* what;
        std::string body;
        std::vector<MapShape> shape;
    };
    // Each case's shape lists only what its own body adds; an empty list means the body yields
    // nothing.
    const Case cases[] = {
        {"an empty element with a blank before the slash runs its start and its end",
         "<Placemark><Point /><Point><coordinates>1,2</coordinates></Point></Placemark>",
         {{2, 1, 1}, kBreakShape}},
        {"without the blank it is no Point",
         "<Placemark><Point/><coordinates>1,2</coordinates></Placemark>", {}},
        {"a namespace prefix is not recognised",
         "<kml:Placemark><Point><coordinates>1,2</coordinates></Point></kml:Placemark>"
         "<Placemark><Point><coordinates>3,4</coordinates></Point></Placemark>",
         {{4, 3, 1}, kBreakShape}},
        {"comments and CDATA over several lines are skipped",
         "<!-- <Placemark><Point><coordinates>9,9</coordinates></Point></Placemark>\n"
         "<Placemark> -->\n<Placemark><description><![CDATA[<Point>\n<coordinates>8,8</coordinates>\n"
         "</Point>]]></description><Point><coordinates>5,6</coordinates></Point></Placemark>",
         {{6, 5, 1}, kBreakShape}},
        {"tags over several lines",
         "<Placemark\n id=\"a\"><name\n>A</name><Point><coordinates\r\n>1,2</coordinates></Point\n></Placemark>",
         {{2, 1, 1}, kBreakShape}},
        {"a comment over several lines holding a '>'",
         "<!-- a\n b > c\n<Placemark><Point><coordinates>9,9</coordinates></Point></Placemark>\n-->", {}},
        // Up to its first '>' it reads like the start of a CDATA section, which it is not.
        {"a comment naming a CDATA section before a '>'",
         "<!-- descriptions are <![CDATA[ sections; a > b\n"
         "<Placemark><Point><coordinates>9,9</coordinates></Point></Placemark>\n-->\n"
         "<Placemark><Point><coordinates>5,6</coordinates></Point></Placemark>",
         {{6, 5, 1}, kBreakShape}},
        {"a CDATA name over several lines holding a Placemark",
         "<Placemark><name><![CDATA[A\n<Placemark><Point><coordinates>9,9</coordinates></Point></Placemark>\n]]>"
         "</name><Point><coordinates>5,6</coordinates></Point></Placemark>",
         {{6, 5, 1}, kBreakShape}},
        {"a '>' quoted in a tag over two lines",
         "<Placemark><Point><coordinates\n note=\"a>b\">5,6</coordinates></Point></Placemark>", {{6, 5, 1}, kBreakShape}},
        {"coordinates outside a Placemark are not read", "<Point><coordinates>1,2</coordinates></Point>", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // Every body is followed by a Placemark at 100,50, expected as the last shape. A scanner
        // that lost its place inside the case would also lose or misread this point.
        const KMLRead read = ReadKML(Document(c.body + PointPlacemark("", "100,50")));
        EXPECT_TRUE(read.ok) << log.AllText();
        std::vector<MapShape> expected = c.shape;
        expected.push_back({50, 100, 1});
        expected.push_back(kBreakShape);
        EXPECT_EQ(ShapeOf(read.list), expected);
    }

    // A file on one line is read whole, with or without a final line end.
    for (const char* end : {"\n", ""})
    {
        // There is no XML declaration or namespace here: a bare kml element is enough for the
        // reader.
        const KMLRead read =
            ReadKML(std::string("<kml><Document>") + PointPlacemark("<name>A</name>", "1,2") +
                    PointPlacemark("<name>B</name>", "3,4") + "</Document></kml>" + end);
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.points.size(), 2u);
        // Checking the second label shows the reader got past the first Placemark on the same
        // line.
        EXPECT_EQ(read.points[1].label, "B");
    }
}

// Comments are no part of an element's text, wherever they stand in it; what a comment holds
// is not read.
TEST(MapListKML, CommentsInAnElementsText)
{
    struct Case
    {
        const char* what;
        std::string body;
        std::vector<MapShape> shape;
        wxString label;  // of the first point
        double altitude; // of the first point
    };
    // In the first case, the comment that spans 7,8 hides that tuple, so the line has four points,
    // not five. Its first point carries the label T.
    const Case cases[] = {
        {"comments among a line's tuples",
         "<Placemark><name>T</name><LineString><coordinates>1,2\n<!-- bat: 89% (3473) -->\n3,4 <!-- x -->5,6<!-- y\n"
         "7,8 -->\n9,10</coordinates></LineString></Placemark>",
         {{2, 1, 0}, {4, 3, 0}, {6, 5, 0}, {10, 9, 0}, kBreakShape}, "T", kNoAltitude},
        {"a comment before a Point's tuple",
         "<Placemark><Point><coordinates><!-- c -->\n 1,2</coordinates></Point></Placemark>", {{2, 1, 1}, kBreakShape},
         "", kNoAltitude},
        {"comments in a name",
         "<Placemark><name><!-- a --> A<!-- b -->B </name><Point><coordinates>1,2</coordinates></Point></Placemark>",
         {{2, 1, 1}, kBreakShape}, "AB", kNoAltitude},
        {"a comment before a CDATA name",
         "<Placemark><name><!-- a\n --><![CDATA[A]]></name><Point><coordinates>1,2</coordinates></Point></Placemark>",
         {{2, 1, 1}, kBreakShape}, "A", kNoAltitude},
        {"a comment before an altitude mode",
         "<Placemark><Point><altitudeMode><!-- m -->absolute</altitudeMode><coordinates>1,2,25</coordinates></Point>"
         "</Placemark>",
         {{2, 1, 1}, kBreakShape}, "", 25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const KMLRead read = ReadKML(Document(c.body));
        EXPECT_TRUE(read.ok) << log.AllText();
        EXPECT_EQ(ShapeOf(read.list), c.shape);
        // The guard keeps the indexing below from running on an empty point list.
        if (read.points.empty())
            continue;
        EXPECT_EQ(read.points[0].label, c.label);
        // The altitude-mode case reads 25 because the comment before absolute is dropped from the
        // mode's text.
        EXPECT_EQ(read.points[0].altitude, c.altitude);
    }
}

// A flight track as a vario writes it, with its battery state in comments among the tuples: all
// 40 tuples are read, as Python's xml.etree reads them.
TEST(MapListKML, TrackWithCommentsAmongItsTuples)
{
    LogCapture log;
    MapList list;
    ASSERT_TRUE(list.LoadFile(MapFixture("vario.kml"))) << log.AllText();
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    const std::vector<MapPoint> points = PointsOf(list);
    ASSERT_EQ(points.size(), 40u);
    struct Tuple
    {
        size_t index;
        double longitude, latitude, altitude;
    };
    // Checks the first, second, middle and last tuples. KML order is longitude, latitude,
    // altitude, and each one must still come out as a run point with its altitude.
    for (const Tuple& t : {Tuple{0, 16.214, 49.1875, 612}, Tuple{1, 16.21437, 49.18731, 614},
                           Tuple{20, 16.2214, 49.1833, 666}, Tuple{39, 16.22843, 49.17939, 725}})
    {
        SCOPED_TRACE(t.index);
        EXPECT_EQ(points[t.index].longitude, t.longitude);
        EXPECT_EQ(points[t.index].latitude, t.latitude);
        EXPECT_EQ(points[t.index].altitude, t.altitude);
        EXPECT_EQ(points[t.index].type, kMapRun);
    }
    // The Placemark's name is checked on the run's first point, the point where the reader puts a
    // line's label.
    EXPECT_EQ(points[0].label, "Flight 2026-08-14 11:02");
}

TEST(MapListKML, RefusedFiles)
{
    struct Case
    {
        const char* what;
        std::string body;
        wxString message; // how the one message given begins; none when empty
    };
    // The message for any coordinate that is off the globe, not a number, infinite or missing.
    const wxString kOffGlobe = "Invalid file format.\n\nLatitude or Longitude value out of range.\n";
    // Some refusals log nothing: an empty file, styles without a Placemark, a nameless end tag,
    // and input that ends inside an element's text. A missing kml root, a bad coordinate or an
    // unclosed quote each give exactly one error.
    const Case cases[] = {
        {"no kml element", "<Document>" + PointPlacemark("") + "</Document>\n",
         "Invalid file format.\n\nThe file is not a KML document: it has no kml element.\n"},
        {"Placemarks alone", PointPlacemark("") + PointPlacemark(""),
         "Invalid file format.\n\nThe file is not a KML document: it has no kml element.\n"},
        {"empty file", "", ""},
        {"styles but no Placemark", Document("<Style id=\"a\"><LineStyle><color>ff00ff00</color></LineStyle></Style>"),
         ""},
        {"a tag without a name", Document(PointPlacemark("") + "</>"), ""},
        {"the input ends looking for a colour", "<kml><Style id=\"a\"><LineStyle><color>\n\n", ""},
        {"the input ends looking for a name", "<kml><Placemark><name>", ""},
        {"latitude beyond 90", Document(PointPlacemark("", "1,2") + PointPlacemark("", "151,-91")), kOffGlobe},
        {"longitude beyond 360 on a line",
         Document("<Placemark><LineString><coordinates>1,2 361,2</coordinates></LineString></Placemark>"), kOffGlobe},
        {"not a number", Document(PointPlacemark("", "nan,2")), kOffGlobe},
        {"infinite", Document(PointPlacemark("", "1,-1e999")), kOffGlobe},
        {"coordinates that are no number", Document(PointPlacemark("", "no,no")), kOffGlobe},
        {"a latitude that is no number", Document(PointPlacemark("", "151,abc")), kOffGlobe},
        {"no latitude", Document(PointPlacemark("", "151.2, ")), kOffGlobe},
        {"a tuple of a line that is no number",
         Document("<Placemark><LineString><coordinates>1,2 no,no</coordinates></LineString></Placemark>"), kOffGlobe},
        {"a quote that never closes",
         "<kml>\n" + PointPlacemark("") + "<Placemark id='a>\n" + PointPlacemark("") + "</kml>\n",
         "Invalid file format.\n\nThe file ends inside a tag that begins on line 3.\n<Placemark id='a>\n"
         "Terminating file load.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const KMLRead read = ReadKML(c.body);
        EXPECT_FALSE(read.ok);
        // A refused file leaves the list empty even when earlier Placemarks were good, such as the
        // point at 1,2 before the one at latitude -91.
        EXPECT_TRUE(read.list.empty());
        if (!c.message.empty())
        {
            EXPECT_EQ(log.ErrorCount(), 1u);
            EXPECT_TRUE(!log.entries.empty() && log.entries[0].text.StartsWith(c.message)) << log.AllText();
        }
        else
            EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }

    // A path that does not exist gives one error naming the path, and the list still records that
    // path as its fileName.
    TempFolder folder;
    LogCapture log;
    MapList list;
    const wxString path = folder.File("none.kml");
    EXPECT_FALSE(list.LoadKML(path));
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + path);
    EXPECT_EQ(list.fileName, path);
}

// Parcels as a cadastre export writes them, each value followed by a line end before its end
// tag. The labels are the names as Python's xml.etree reads them, without the white space around
// them and with a blank for each line end inside.
TEST(MapListKML, NamesEndingInALineEnd)
{
    MapList list;
    ASSERT_TRUE(list.LoadFile(MapFixture("parcels.kml")));
    // Only the outline's first point carries the parcel's name, since a line's label goes on its
    // first point alone.
    std::vector<wxString> labels;
    for (const MapPoint& point : PointsOf(list))
        labels.push_back(point.label);
    // The parcel's Point, its outline of four, then the two lots.
    const std::vector<wxString> expected = {"D50027/Q53", "D50027/Q53", "", "", "", "Lot 7 DP 1234", "Reserve 12"};
    EXPECT_EQ(labels, expected);
}

// A file as a globe viewer saves it: namespaces, StyleMaps, IconStyles, LookAts inside
// Placemarks, CDATA descriptions, folders, tab indents and CR LF.
TEST(MapListKML, FileFromAGlobeViewer)
{
    LogCapture log;
    MapList list;
    ASSERT_TRUE(list.LoadFile(MapFixture("harbour.kml")));
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    // Two Points, a three-point path, and a polygon whose outer ring has four tuples and inner
    // ring three, each ring closed on its first tuple.
    const std::vector<MapShape> expected = {
        {-33.8568, 151.2152, 1}, kBreakShape,
        {-33.8612, 151.2301, 1}, kBreakShape,
        {-33.8615, 151.2108, 0}, {-33.8590, 151.2201, 0}, {-33.8551, 151.2297, 0}, kBreakShape,
        {-33.8720, 151.2160, 0}, {-33.8720, 151.2200, 0}, {-33.8760, 151.2200, 0}, {-33.8720, 151.2160, 0}, kBreakShape,
        {-33.8730, 151.2170, 0}, {-33.8730, 151.2180, 0}, {-33.8730, 151.2170, 0}, kBreakShape,
    };
    EXPECT_EQ(ShapeOf(list), expected);
    const std::vector<MapPoint> points = PointsOf(list);
    ASSERT_EQ(points.size(), 12u);
    EXPECT_EQ(points[0].label, "Opera House");
    EXPECT_EQ(points[1].label, "Dish East & mast");
    EXPECT_EQ(points[2].label, "Ferry path");
    EXPECT_EQ(points[5].label, "Park");
    EXPECT_EQ(points[6].label, "");
    // The StyleMap's normal style: label ff14b4ff, line ff1400ff (aabbggrr).
    EXPECT_EQ(points[0].colour, wxColour(255, 180, 20, 255));
    EXPECT_EQ(points[2].colour, wxColour(255, 0, 20, 255));
    // Index 11 is the inner ring's closing point, which still has the line colour.
    EXPECT_EQ(points[11].colour, wxColour(255, 0, 20, 255));
    // Opera House has no altitude, while the second Point keeps 12.5 with mode 1, the
    // relativeToGround mode.
    EXPECT_EQ(points[0].altitude, kNoAltitude);
    EXPECT_EQ(points[1].altitude, 12.5);
    EXPECT_EQ(points[1].altitudeMode, 1);
}

// Root tags as track apps and converters write them: an attribute a line.
TEST(MapListKML, RootTagOverSeveralLines)
{
    for (const char* newline : {"\n", "\r\n"})
    {
        SCOPED_TRACE(newline[0] == '\r' ? "CR LF" : "LF");
        const std::string n = newline;
        // The kml start tag's second namespace attribute sits on its own line, so the root must be
        // recognised across that line end, for both LF and CR LF.
        const KMLRead read =
            ReadKML("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + n + "<kml xmlns=\"http://www.opengis.net/kml/2.2\"" +
                    n + "  xmlns:gx=\"http://www.google.com/kml/ext/2.2\">" + n + "<Document>" + n +
                    PointPlacemark("<name>A</name>", "2.5,1.5") + "</Document>" + n + "</kml>" + n);
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.points.size(), 1u);
        EXPECT_EQ(read.points[0].label, "A");
        // The tuple 2.5,1.5 gives latitude 1.5, which confirms that longitude comes first.
        EXPECT_EQ(read.points[0].latitude, 1.5);
    }
}

// The writer escapes what it writes and the reader decodes it: names come back as they were,
// but for a line end in one, which comes back a blank.
TEST(MapListKML, WrittenNamesReadBack)
{
    struct Case
    {
        wxString label;
        wxString back;
    };
    const Case cases[] = {
        {"Lookout & Falls", "Lookout & Falls"},
        {"<tag>", "<tag>"},
        {"\"quoted\"", "\"quoted\""},
        {"it's", "it's"},
        {wxString::FromUTF8("Caf\xC3\xA9"), wxString::FromUTF8("Caf\xC3\xA9")},
        {"&amp; as typed", "&amp; as typed"},
        {wxString::FromUTF8("A & <b> \"c\" 'd' \xC3\xA9"), wxString::FromUTF8("A & <b> \"c\" 'd' \xC3\xA9")},
        {"Two\nlines", "Two lines"},
        {"Ends in a line end\r\n", "Ends in a line end"},
    };
    // One labelled plotted point per case, each in its own group, placed at latitudes 0, 1, 2 and
    // so on so that no two points coincide.
    MapList written;
    double latitude = 0;
    for (const Case& c : cases)
    {
        MapPoint point;
        point.latitude = latitude;
        point.longitude = 10;
        point.type = kMapPoints;
        point.label = c.label;
        written.AddPoint(point);
        written.AddBreak();
        latitude += 1;
    }
    TempFolder folder;
    const wxString path = folder.File("names.kml");
    written.SaveData(path, "");
    MapList read;
    ASSERT_TRUE(read.LoadFile(path));
    const std::vector<MapPoint> points = PointsOf(read);
    // Each case comes back as exactly one point, in the order written, so index i matches case i.
    ASSERT_EQ(points.size(), std::size(cases));
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i].label, cases[i].back) << i;
}
