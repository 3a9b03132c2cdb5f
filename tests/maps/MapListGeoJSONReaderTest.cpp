#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <json/value.h>

#include "MapList.h"
#include "MapShape.h"
#include "MapTestFiles.h"

namespace
{

struct GeoJSONRead
{
    bool ok = false;
    wxString path;
    MapList list;
    std::vector<MapPoint> points;
    std::vector<LogCapture::Entry> log;
};

GeoJSONRead ReadGeoJSON(const std::string& text)
{
    TempFolder folder;
    GeoJSONRead read;
    LogCapture log;
    read.path = WriteBytes(folder, "data.geojson", text);
    read.ok = read.list.LoadGeoJSON(read.path);
    read.points = PointsOf(read.list);
    read.log = log.entries;
    return read;
}

// A refusal as the reader logs it: the message, then the file's name on a line of its own.
wxString Refusal(const GeoJSONRead& read, const wxString& message)
{
    return message + "\n" + read.path + "\n";
}

std::string Feature(const std::string& geometry, const std::string& properties = "{}")
{
    return "{\"type\": \"Feature\", \"properties\": " + properties + ", \"geometry\": " + geometry + "}";
}

std::string Collection(const std::vector<std::string>& features)
{
    std::string text = "{\"type\": \"FeatureCollection\", \"features\": [";
    for (size_t i = 0; i < features.size(); ++i)
        text += (i ? ", " : "") + features[i];
    return text + "]}";
}

const wxColour kWhite(255, 255, 255);

} // namespace

TEST(MapListGeoJSONReader, GeometryTypes)
{
    struct Case
    {
        const char* geometry;
        std::vector<MapShape> shape;
        size_t labelled; // points that carry the feature's name
    };
    const Case cases[] = {
        {"{\"type\": \"Point\", \"coordinates\": [151, -33]}", {{-33, 151, 1}, kBreakShape}, 1},
        {"{\"type\": \"MultiPoint\", \"coordinates\": [[1, 2], [3, 4], [], [5, 6]]}",
         {{2, 1, 1}, kBreakShape, {4, 3, 1}, kBreakShape, {6, 5, 1}, kBreakShape}, 1},
        {"{\"type\": \"LineString\", \"coordinates\": [[1, 2], [3, 4]]}", {{2, 1, 0}, {4, 3, 0}, kBreakShape}, 1},
        {"{\"type\": \"MultiLineString\", \"coordinates\": [[[1, 2], [3, 4]], [[5, 6], [7, 8]]]}",
         {{2, 1, 0}, {4, 3, 0}, kBreakShape, {6, 5, 0}, {8, 7, 0}, kBreakShape}, 1},
        // The outline only: the outer ring and the hole each a run.
        {"{\"type\": \"Polygon\", \"coordinates\": [[[0, 0], [0, 4], [4, 4], [0, 0]], [[1, 1], [1, 2], [2, 2], [1, 1]]]}",
         {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}, kBreakShape, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 1, 0},
          kBreakShape},
         1},
        {"{\"type\": \"MultiPolygon\", \"coordinates\": [[[[0, 0], [0, 1], [1, 0], [0, 0]]], [[[5, 5], [5, 6], [6, 5], "
         "[5, 5]]]]}",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, kBreakShape, {5, 5, 0}, {6, 5, 0}, {5, 6, 0}, {5, 5, 0},
          kBreakShape},
         1},
        {"{\"type\": \"GeometryCollection\", \"geometries\": [{\"type\": \"Point\", \"coordinates\": [1, 2]}, "
         "{\"type\": \"LineString\", \"coordinates\": [[3, 4], [5, 6]]}]}",
         {{2, 1, 1}, kBreakShape, {4, 3, 0}, {6, 5, 0}, kBreakShape},
         2}, // each member is a geometry with the feature's name
        {"{\"type\": \"Point\", \"coordinates\": []}", {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.geometry);
        // At the root, and inside a Feature.
        for (const bool inFeature : {false, true})
        {
            const GeoJSONRead read =
                ReadGeoJSON(inFeature ? Feature(c.geometry, "{\"name\": \"N\"}") : std::string(c.geometry));
            EXPECT_TRUE(read.ok);
            EXPECT_TRUE(read.log.empty());
            EXPECT_EQ(ShapeOf(read.list), c.shape);
            // Only a geometry's first point carries the label; the colour is the default.
            size_t labelled = 0;
            for (const auto& p : read.points)
            {
                labelled += p.label == "N";
                EXPECT_EQ(p.colour, kWhite);
            }
            EXPECT_EQ(labelled, inFeature ? c.labelled : 0u);
            if (inFeature && c.labelled)
            {
                EXPECT_EQ(read.points[0].label, "N");
            }
        }
    }
}

TEST(MapListGeoJSONReader, Positions)
{
    struct Case
    {
        const char* position;
        bool ok;
        double latitude, longitude, altitude;
    };
    const Case cases[] = {
        {"[151, -33.9]", true, -33.9, 151, kNoAltitude},
        {"[151.0, -33.9]", true, -33.9, 151, kNoAltitude},
        {"[151, -33.9, 25]", true, -33.9, 151, 25},
        {"[151, -33.9, 25, 99]", true, -33.9, 151, 25},
        {"[151, -33.9, \"x\"]", true, -33.9, 151, kNoAltitude},
        {"[-360, 90]", true, 90, -360, kNoAltitude},
        {"[18446744073709551615, 0]", false, 0, 0, 0},
        {"[\"151\", -33.9]", false, 0, 0, 0},
        {"[151]", false, 0, 0, 0},
        {"[true, 1]", false, 0, 0, 0},
        {"[-400, 0]", false, 0, 0, 0},
        // Upper bounds too: no site off the globe reaches the models.
        {"[400, 0]", false, 0, 0, 0},
        {"[0, 90.5]", false, 0, 0, 0},
        {"[0, -91]", false, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.position);
        const GeoJSONRead read = ReadGeoJSON(std::string("{\"type\": \"Point\", \"coordinates\": ") + c.position + "}");
        EXPECT_EQ(read.ok, c.ok);
        if (!c.ok)
        {
            EXPECT_TRUE(read.list.empty());
            ASSERT_EQ(read.log.size(), 1u);
            EXPECT_EQ(read.log[0].text, Refusal(read, "Invalid GeoJSON file: invalid Point coordinates format."));
            continue;
        }
        ASSERT_EQ(read.points.size(), 1u);
        EXPECT_EQ(read.points[0].latitude, c.latitude);
        EXPECT_EQ(read.points[0].longitude, c.longitude);
        EXPECT_EQ(read.points[0].altitude, c.altitude);
        EXPECT_EQ(read.points[0].altitudeMode, 0);
    }
}

TEST(MapListGeoJSONReader, ColoursAndLabels)
{
    const std::string point = "{\"type\": \"Point\", \"coordinates\": [1, 2]}";
    struct Case
    {
        std::string text;
        wxColour colour;
        wxString label;
    };
    const Case cases[] = {
        {Feature(point, "{\"color\": \"red\", \"stroke\": \"#00ff00\"}"), wxColour(0, 255, 0), ""},
        {Feature(point, "{\"color\": \"red\"}"), wxColour(255, 0, 0), ""},
        {Feature(point, "{\"color\": \"#0000ff80\"}"), wxColour(0, 0, 255, 128), ""},
        {Feature(point, "{\"stroke\": \"not a colour\", \"color\": \"#f00\"}"), wxColour(255, 0, 0), ""},
        {Feature(point, "{}"), kWhite, ""},
        {"{\"type\": \"Feature\", \"name\": \"\", \"properties\": {\"title\": \"A &amp; B/nsecond line\"}, "
         "\"geometry\": " + point + "}",
         kWhite, "A & B"},
        {Feature(point, "{\"name\": null, \"description\": \"<b>Bold</b>&nbsp;&lt;x&gt;\"}"), kWhite, "Bold <x>"},
        {Feature(point, "{\"name\": 42}"), kWhite, "42"},
        // The geometry's own colour and label come before the feature's.
        {Feature("{\"type\": \"Point\", \"coordinates\": [1, 2], \"name\": \"Own\", \"properties\": {\"color\": "
                 "\"blue\"}}",
                 "{\"name\": \"Feature\", \"color\": \"red\"}"),
         wxColour(0, 0, 255), "Own"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const GeoJSONRead read = ReadGeoJSON(c.text);
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.points.size(), 1u);
        EXPECT_EQ(read.points[0].colour, c.colour);
        EXPECT_EQ(read.points[0].label, c.label);
    }

    // A GeometryCollection in a Feature: each member's own colour, else the feature's.
    const GeoJSONRead read = ReadGeoJSON(Feature(
        "{\"type\": \"GeometryCollection\", \"geometries\": [" + point +
            ", {\"type\": \"Point\", \"coordinates\": [3, 4], \"properties\": {\"stroke\": \"#00ff00\"}}]}",
        "{\"stroke\": \"#ff0000\", \"name\": \"Pair\"}"));
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.points.size(), 2u);
    EXPECT_EQ(read.points[0].colour, wxColour(255, 0, 0));
    EXPECT_EQ(read.points[1].colour, wxColour(0, 255, 0));
    EXPECT_EQ(read.points[0].label, "Pair");
    EXPECT_EQ(read.points[1].label, "Pair"); // each member is a geometry of its own
}

// The label is the first of name, title and description (the feature's own, then its properties')
// that is not empty once read as a label: tools converting from KML write an empty KML name as
// "\n" beside the description.
TEST(MapListGeoJSONReader, LabelIsTheFirstMemberLeftWithText)
{
    const std::string point = "{\"type\": \"Point\", \"coordinates\": [1, 2]}";
    struct Case
    {
        std::string text;
        wxString label;
    };
    const Case cases[] = {
        {Feature(point, "{\"name\": \"\\n  \", \"title\": \"Title Site\"}"), "Title Site"},
        {Feature(point, "{\"name\": \"\\n\", \"description\": \"Described site\"}"), "Described site"},
        {Feature(point, "{\"name\": \"\\r\\n\", \"title\": \"\\t\\u2028\", \"description\": \"Described site\"}"),
         "Described site"},
        {Feature(point, "{\"name\": \"\", \"title\": \"Title Site\"}"), "Title Site"},
        {Feature(point, "{\"name\": \" Named \", \"title\": \"Title Site\"}"), "Named"},
        {Feature(point, "{\"name\": \"<b> </b>\", \"title\": \"Title Site\"}"), "Title Site"},
        {Feature(point, "{\"name\": \"/nsecond line\", \"title\": \"Title Site\"}"), "Title Site"},
        {Feature(point, "{\"name\": \"\\n\"}"), ""},
        // The feature's own blank name gives way to its properties.
        {"{\"type\": \"Feature\", \"name\": \"\\n\", \"properties\": {\"name\": \"In properties\"}, \"geometry\": " +
             point + "}",
         "In properties"},
        // A geometry's blank name gives way to the feature's label.
        {Feature("{\"type\": \"Point\", \"coordinates\": [1, 2], \"name\": \"\\n\"}", "{\"name\": \"Feature\"}"),
         "Feature"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const GeoJSONRead read = ReadGeoJSON(c.text);
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.points.size(), 1u);
        EXPECT_EQ(read.points[0].label, c.label);
    }
}

TEST(MapListGeoJSONReader, FeatureCollections)
{
    const std::string point = "{\"type\": \"Point\", \"coordinates\": [1, 2]}";
    {
        // A feature without a location adds nothing; reading goes on.
        const GeoJSONRead read = ReadGeoJSON(Collection({Feature("null"), Feature(point)}));
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.points.size(), 1u);
    }
    {
        const GeoJSONRead read = ReadGeoJSON(Collection({}));
        EXPECT_TRUE(read.ok);
        EXPECT_TRUE(read.list.empty());
        EXPECT_TRUE(read.log.empty());
    }
    {
        // Reading stops at the first error; what came before stays.
        const GeoJSONRead read = ReadGeoJSON(Collection(
            {Feature(point), "{\"type\": \"Feature\", \"properties\": {}}", Feature(point)}));
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(ShapeOf(read.list), (std::vector<MapShape>{{2, 1, 1}, kBreakShape}));
        ASSERT_EQ(read.log.size(), 1u);
        EXPECT_EQ(read.log[0].text, Refusal(read, "Invalid GeoJSON file: Feature object missing \"geometry\" member."));
    }
}

TEST(MapListGeoJSONReader, ErrorsStopTheReading)
{
    const std::string point = "{\"type\": \"Point\", \"coordinates\": [1, 2]}";
    struct Case
    {
        std::string text;
        wxString message;
    };
    const Case cases[] = {
        {"[1, 2]", "Invalid JSON file."},
        {"{\"coordinates\": [1, 2]}", "Invalid GeoJSON file: GeoJSON object missing \"type\" member."},
        {"{\"type\": \"point\", \"coordinates\": [1, 2]}", "Invalid GeoJSON file: GeoJSON object has invalid type.\npoint"},
        {"{\"type\": \"FeatureCollection\"}", "Invalid GeoJSON file: FeatureCollection object missing \"features\" member."},
        {"{\"type\": \"FeatureCollection\", \"features\": {}}", "Invalid GeoJSON file: \"features\" member is not array."},
        {Collection({"3"}), "Invalid JSON file."},
        {Collection({"{\"geometry\": null}"}), "Invalid GeoJSON file: GeoJSON object missing \"type\" member."},
        {Collection({point}), "Invalid GeoJSON file: Expected a feature object not Point."},
        {Feature("{\"type\": \"Feature\"}"), "Invalid GeoJSON file: Geometry object has invalid type.\nFeature"},
        {Feature("[]"), "Invalid JSON file."},
        {"{\"type\": \"GeometryCollection\"}",
         "Invalid GeoJSON file: GeometryCollection object missing \"geometries\" member."},
        {"{\"type\": \"GeometryCollection\", \"geometries\": 1}", "Invalid GeoJSON file: \"geometries\" member is not array."},
        {"{\"type\": \"LineString\"}", "Invalid GeoJSON file: Geometry object missing \"coordinates\" member."},
        {"{\"type\": \"LineString\", \"coordinates\": {}}", "Invalid GeoJSON file: \"coordinates\" member is not array."},
        {"{\"type\": \"MultiPoint\", \"coordinates\": [1]}", "Invalid GeoJSON file: invalid MultiPoint coordinates format."},
        {"{\"type\": \"LineString\", \"coordinates\": [[1, 2], 3]}",
         "Invalid GeoJSON file: invalid LineString coordinates format."},
        {"{\"type\": \"Polygon\", \"coordinates\": [3]}", "Invalid GeoJSON file: invalid MultiLineString coordinates format."},
        {"{\"type\": \"MultiPolygon\", \"coordinates\": [3]}",
         "Invalid GeoJSON file: invalid MultiLineString coordinates format."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const GeoJSONRead read = ReadGeoJSON(c.text);
        EXPECT_FALSE(read.ok);
        ASSERT_EQ(read.log.size(), 1u);
        EXPECT_EQ(read.log[0].level, wxLOG_Error);
        EXPECT_EQ(read.log[0].text, Refusal(read, c.message));
    }

    // The LineString's points before the bad one stay, closed by a break.
    const GeoJSONRead read = ReadGeoJSON("{\"type\": \"LineString\", \"coordinates\": [[1, 2], [3, 4], [999, 0]]}");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(ShapeOf(read.list), (std::vector<MapShape>{{2, 1, 0}, {4, 3, 0}, kBreakShape}));
}

TEST(MapListGeoJSONReader, NestedCollectionsAreBounded)
{
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "{\"type\": \"GeometryCollection\", \"geometries\": [";
        text += "{\"type\": \"Point\", \"coordinates\": [1, 2]}";
        for (int i = 0; i < depth; ++i)
            text += "]}";
        return text;
    };
    EXPECT_TRUE(ReadGeoJSON(nested(32)).ok);
    const GeoJSONRead deep = ReadGeoJSON(nested(33));
    EXPECT_FALSE(deep.ok);
    ASSERT_EQ(deep.log.size(), 1u);
    EXPECT_EQ(deep.log[0].text, Refusal(deep, "Invalid GeoJSON file: GeometryCollection objects nested too deeply."));
    // Deeper than the parser goes: its own error, no crash.
    const GeoJSONRead deeper = ReadGeoJSON(nested(2000));
    EXPECT_FALSE(deeper.ok);
    ASSERT_EQ(deeper.log.size(), 2u);
    EXPECT_EQ(deeper.log[1].text, Refusal(deeper, "ERROR: the JSON document is not well-formed"));
}

TEST(MapListGeoJSONReader, FilesThatDoNotParseOrOpen)
{
    // A missing final brace, and a number beyond the range of a double, which jsoncpp refuses
    // rather than read as infinity.
    for (const char* text : {"{\"type\": \"Point\", \"coordinates\": [1, 2]",
                             "{\"type\": \"Point\", \"coordinates\": [1e999, 2]}",
                             "{\"type\": \"Point\", \"coordinates\": [1, 2, -1e999]}"})
    {
        SCOPED_TRACE(text);
        const GeoJSONRead read = ReadGeoJSON(text);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.list.empty());
        ASSERT_EQ(read.log.size(), 2u);
        EXPECT_EQ(read.log[1].text, Refusal(read, "ERROR: the JSON document is not well-formed"));
    }

    // The file stream's own message only.
    TempFolder folder;
    LogCapture log;
    MapList list;
    const wxString path = folder.File("none.geojson");
    EXPECT_FALSE(list.LoadGeoJSON(path));
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(log.entries[0].text.Find("Error - Failed"), wxNOT_FOUND);
    EXPECT_EQ(list.fileName, path);
}

// Read as the site pickers and the batch commands read a map file: the file that is refused is
// named under the message, as the other formats name it; an empty one is told as an empty KML.
TEST(MapListGeoJSONReader, RefusalsNameTheFile)
{
    const wxString notWellFormed = "ERROR: the JSON document is not well-formed";
    struct Case
    {
        const char* what;
        std::string text;
        wxString message;
    };
    const Case cases[] = {
        {"no bytes", "", "No points found in file:"},
        {"blanks only", " \r\n\t\n  ", "No points found in file:"},
        {"byte-order mark alone", "\xEF\xBB\xBF", "No points found in file:"},
        {"byte-order mark and blanks", "\xEF\xBB\xBF \r\n\t", "No points found in file:"},
        {"byte-order mark and a number", "\xEF\xBB\xBF 42", notWellFormed},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF{}", notWellFormed},
        {"cut", "{\"type\": \"Point\", \"coordinates\": [151.2", notWellFormed},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), notWellFormed},
        {"1e400", "{\"type\": \"Point\", \"coordinates\": [1e400, -33.9]}", notWellFormed},
        {"string coordinates", "{\"type\": \"Point\", \"coordinates\": [\"151.2\", \"-33.9\"]}",
         "Invalid GeoJSON file: invalid Point coordinates format."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const wxString path = WriteBytes(folder, "sites.geojson", c.text);
        LogCapture log;
        MapList list;
        EXPECT_FALSE(list.LoadFile(path));
        EXPECT_TRUE(list.empty());
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back().text, c.message + "\n" + path + "\n") << log.AllText();
        // The parser's places count from line 1, column 1, as an editor shows the text.
        const wxString all = log.AllText();
        for (size_t at = all.find("Column "); at != wxString::npos; at = all.find("Column ", at + 1))
        {
            long column = 0;
            EXPECT_TRUE(all.Mid(at + 7).BeforeFirst('\n').ToLong(&column) && column >= 1) << all;
        }
    }
}

// A FeatureCollection as GIS programs export it: a "crs" member, ids, numeric and null
// properties, marker and fill colours beside the stroke, a feature without geometry.
TEST(MapListGeoJSONReader, FeatureCollectionFromAnotherProgram)
{
    LogCapture log;
    MapList list;
    ASSERT_TRUE(list.LoadFile(MapFixture("stations.geojson")));
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    const std::vector<MapShape> expected = {
        {-33.9461, 151.1772, 1}, kBreakShape,
        {-34.4278, 150.8931, 1}, kBreakShape,
        {-33.9461, 151.1772, 0}, {-34.2, 151.0, 0}, {-34.4278, 150.8931, 0}, kBreakShape,
        {-33.0, 151.0, 0}, {-33.0, 151.5, 0}, {-33.5, 151.5, 0}, {-33.5, 151.0, 0}, {-33.0, 151.0, 0}, kBreakShape,
        {-33.2, 151.2, 0}, {-33.2, 151.3, 0}, {-33.3, 151.3, 0}, {-33.2, 151.2, 0}, kBreakShape,
        {-33.0, 151.0, 1}, kBreakShape,
        {-33.1, 151.0, 1}, kBreakShape,
    };
    EXPECT_EQ(ShapeOf(list), expected);
    const std::vector<MapPoint> points = PointsOf(list);
    ASSERT_EQ(points.size(), 16u);
    EXPECT_EQ(points[0].label, "Gateway A");
    EXPECT_EQ(points[0].altitude, 57);
    EXPECT_EQ(points[0].colour, wxColour(255, 120, 0));
    EXPECT_EQ(points[1].label, "Relay site 2"); // markup dropped, cut at "/n"
    EXPECT_EQ(points[1].colour, kWhite);        // a marker colour is not a stroke
    EXPECT_EQ(points[2].label, "Backhaul");
    EXPECT_EQ(points[2].colour, wxColour(0x55, 0x55, 0x55));
    EXPECT_EQ(points[3].label, "");
    EXPECT_EQ(points[5].label, "Exclusion zone");
    EXPECT_EQ(points[5].colour, wxColour(0, 128, 255));
    EXPECT_EQ(points[14].label, "Survey marks");
    EXPECT_EQ(points[14].colour, wxColour(255, 0, 0));
    EXPECT_EQ(points[15].label, "");
}

// A name over several lines is one label, the same whichever of the three formats holds it: the
// line ends around it dropped, each one inside it a single blank. Every line end counts: LF, CR LF,
// CR, and also VT, FF, NEL, LS and PS, which text views and reports break a line at too.
TEST(MapListGeoJSONReader, NamesOverSeveralLinesReadAsKMLAndGPXReadThem)
{
    struct Case
    {
        std::string name; // as it is meant, before any format's escaping
        wxString label;
        std::string xmlName = {}; // how KML and GPX write it, when not as it is
    };
    const Case cases[] = {
        {"Lot 7\nDP 1234", "Lot 7 DP 1234"},
        {"\r\n  Reserve 12\r\n", "Reserve 12"},
        {"A\r\nB\rC\n", "A B C"},
        {"\tTabbed\tinside\t", "Tabbed\tinside"},
        {"Two\n\nbreaks", "Two  breaks"},
        {"Lot 7\u2028DP 1234", "Lot 7 DP 1234"},
        {"Lot 7\u2029DP 1234", "Lot 7 DP 1234"},
        {"Lot 7\u0085DP 1234", "Lot 7 DP 1234"},
        {"Lot 7\vDP\f1234", "Lot 7 DP 1234"},
        {"\u2029\f Reserve 12 \u2028\v\u0085", "Reserve 12"},
        {"A\r\u2028B", "A  B"}, // CR then LS: two line ends
        // XML writes them as character references too.
        {"Lot 7\u2028DP 1234", "Lot 7 DP 1234", "Lot 7&#x2028;DP 1234"},
        {"Lot 7\u2028DP 1234", "Lot 7 DP 1234", "Lot 7&#8232;DP 1234"},
        {"\u2029Lot 7\u0085DP 1234\u2029", "Lot 7 DP 1234", "&#x2029;Lot 7&#133;DP 1234&#8233;"},
    };
    // JSON escapes the control characters and, as writers do, the separators.
    const auto jsonEscaped = [](const std::string& name) {
        static const std::pair<std::string, std::string> escapes[] = {
            {"\n", "\\n"}, {"\r", "\\r"}, {"\t", "\\t"}, {"\v", "\\u000b"},
            {"\f", "\\f"}, {"\u0085", "\\u0085"}, {"\u2028", "\\u2028"}, {"\u2029", "\\u2029"},
        };
        std::string text;
        for (size_t i = 0; i < name.size();)
        {
            const auto escape = std::find_if(std::begin(escapes), std::end(escapes), [&](const auto& e) {
                return name.compare(i, e.first.size(), e.first) == 0;
            });
            if (escape != std::end(escapes))
            {
                text += escape->second;
                i += escape->first.size();
            }
            else
                text += name[i++];
        }
        return text;
    };
    for (const Case& c : cases)
    {
        const std::string xmlName = c.xmlName.empty() ? c.name : c.xmlName;
        SCOPED_TRACE(jsonEscaped(c.name) + " / " + jsonEscaped(xmlName));
        TempFolder folder;
        const std::map<std::string, std::string> files = {
            {"site.geojson", Feature("{\"type\": \"Point\", \"coordinates\": [151.2, -33.9]}",
                                     "{\"name\": \"" + jsonEscaped(c.name) + "\"}")},
            {"site.kml", "<kml><Placemark><name>" + xmlName +
                             "</name><Point><coordinates>151.2,-33.9</coordinates></Point></Placemark></kml>\n"},
            {"site.gpx", "<gpx><wpt lat=\"-33.9\" lon=\"151.2\"><name>" + xmlName + "</name></wpt></gpx>\n"},
        };
        for (const auto& [name, bytes] : files)
        {
            SCOPED_TRACE(name);
            MapList list;
            ASSERT_TRUE(list.LoadFile(WriteBytes(folder, name, bytes)));
            const std::vector<MapPoint> points = PointsOf(list);
            ASSERT_EQ(points.size(), 1u);
            EXPECT_EQ(points[0].label, c.label);
        }
    }
}
