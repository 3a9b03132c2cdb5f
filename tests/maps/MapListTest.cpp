#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MapList.h"
#include "MapTestFiles.h"

TEST(MapList, DefaultPointAndList)
{
    const MapPoint p;
    EXPECT_EQ(p.latitude, 0.0);
    EXPECT_EQ(p.longitude, 0.0);
    EXPECT_EQ(p.altitude, -9999.0);
    EXPECT_EQ(p.type, 0);
    EXPECT_TRUE(p.label.empty());
    EXPECT_EQ(p.colour, wxColour(0, 0, 0));
    EXPECT_EQ(p.altitudeMode, 0);

    const MapList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.defaultColour, wxColour(255, 255, 255));
    EXPECT_EQ(list.currentColour, list.defaultColour);
    EXPECT_EQ(list.pointType, 0);
    EXPECT_EQ(list.datum, 0);
    EXPECT_FALSE(list.newGroup);
}

TEST(MapList, BreaksNeverLeadAndNeverRepeat)
{
    MapList list;
    list.AddBreak();
    EXPECT_TRUE(list.empty());

    MapPoint p;
    p.latitude = -33.86;
    list.AddPoint(p);
    list.AddBreak();
    list.AddBreak();
    ASSERT_EQ(list.size(), 2u);
    const MapPoint& mark = list.back();
    EXPECT_EQ(mark.type, 2);
    EXPECT_EQ(mark.latitude, -999.0);
    EXPECT_EQ(mark.longitude, -999.0);
    EXPECT_EQ(mark.altitude, -9999.0);
    EXPECT_TRUE(mark.label.empty());
    EXPECT_EQ(mark.colour, wxColour(255, 255, 255));

    // A point at -900 or below counts as a break already.
    MapList low;
    p.latitude = -900.0;
    low.AddPoint(p);
    low.AddBreak();
    EXPECT_EQ(low.size(), 1u);
}

TEST(MapList, DialogStringsEndWithTwoBars)
{
    EXPECT_TRUE(MapListInputWildcard.EndsWith("|*.*||"));
    EXPECT_TRUE(MapListOutputWildcard.EndsWith("(*.json)|*.json||"));
    EXPECT_EQ(MapListOutputWildcard.Find("gpx"), wxNOT_FOUND);
    EXPECT_EQ(MapListOutputWildcard.Find("amg"), wxNOT_FOUND);
    EXPECT_EQ(MapListDefaultExt, "maplist");
    EXPECT_EQ(GeoJSONTypeNames[0], "Point");
    EXPECT_EQ(GeoJSONTypeNames[8], "FeatureCollection");
}

TEST(MapListFile, ChoosesTheReaderByExtensionInAnyCase)
{
    // One file body that each reader understands differently: the text reader sees a point at
    // 56 N 334000 E (out of range), the grid reader a point in zone 56.
    const std::string grid = "56 334000 6252000 Site A\n";
    const std::string text = "-33.86,151.21,Sydney\n";
    struct Case
    {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"sites.amg", grid, true},        {"sites.AMG", grid, true}, // any letter case names the format
        {"cities.txt", text, true},       {"list.maplist", text, true},
        {"list.maplist.txt", text, true}, {"list.csv", text, true},
        {"list.Kml", text, false},        {"list.GEOJSON", text, false}, {"list.dat", text, true},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        MapList list;
        EXPECT_EQ(list.LoadFile(WriteBytes(folder, c.name, c.bytes)), c.loads);
    }
}

TEST(MapListFile, InterchangeFormatsByExtension)
{
    // Each body read by its own reader gives one plotted point at 33 S 151 E; read by the text
    // reader it gives something else or nothing.
    const std::string gpx = "<gpx><wpt lat=\"-33\" lon=\"151\"/></gpx>\n";
    const std::string kml = "<kml><Placemark><Point><coordinates>151,-33</coordinates></Point></Placemark></kml>\n";
    const std::string json = "{\"type\": \"Point\", \"coordinates\": [151, -33]}\n";
    struct Case
    {
        const char* name;
        std::string bytes;
        bool ownReader;
    };
    const Case cases[] = {
        {"track.gpx", gpx, true},   {"places.kml", kml, true},    {"data.json", json, true},
        {"data.geojson", json, true}, {"track.GPX", gpx, true},   {"places.KML", kml, true},
        {"data.Json", json, true},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        MapList list;
        const bool ok = list.LoadFile(WriteBytes(folder, c.name, c.bytes));
        const bool onePoint = ok && list.size() == 2 && list.front().latitude == -33 &&
                              list.front().longitude == 151 && list.front().type == kMapPoints;
        EXPECT_EQ(onePoint, c.ownReader);
    }
}

TEST(MapListFile, SavesInterchangeFormatsByExtension)
{
    TempFolder folder;
    MapList list;
    list.AddPoint(MapPoint());
    struct Case
    {
        const char* name;
        std::string start;
    };
    const Case cases[] = {
        {"contours.kml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"},
        {"contours.json", "{"},
        {"contours.geojson", "{"},
        {"contours.KML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"},
        {"contours.GeoJSON", "{"},
        {"contours.maplist", "\xEF\xBB\xBF" "C,"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_TRUE(MapList::Writes(c.name));
        list.SaveData(folder.File(c.name), "");
        EXPECT_EQ(ReadWholeFile(folder.File(c.name)).substr(0, c.start.size()), c.start);
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }
}

TEST(MapListFile, SavesTextUnderItsOwnNames)
{
    TempFolder folder;
    MapList list;
    list.AddPoint(MapPoint());
    for (const char* name : {"contours.maplist", "contours.maplist.txt", "contours.TXT", "contours.csv", "contours"})
    {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_TRUE(MapList::Writes(name));
        list.SaveData(folder.File(name), "");
        EXPECT_EQ(ReadWholeFile(folder.File(name)).substr(0, 5), "\xEF\xBB\xBF" "C,");
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        EXPECT_EQ(list.fileName, folder.File(name));
    }
}

// Each writer puts a label as the readers take one (a line end inside it a blank, none at its
// ends), so that what is written reads back with the same labels.
TEST(MapListFile, LabelsWithLineEndsReadBackAsOneLineFromEveryWriter)
{
    MapList list;
    double latitude = 0;
    for (const LineEndName& c : LineEndNames())
    {
        MapPoint p;
        p.latitude = latitude++;
        p.type = kMapPoints;
        p.label = c.written;
        list.AddPoint(p);
        // A group of its own: KML draws a group of plotted points as a line as well.
        list.AddBreak();
    }
    TempFolder folder;
    for (const char* name : {"labels.maplist", "labels.kml", "labels.geojson"})
    {
        SCOPED_TRACE(name);
        list.SaveData(folder.File(name), "");
        MapList back;
        LogCapture log;
        ASSERT_TRUE(back.LoadFile(folder.File(name), "No points"));
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        std::vector<wxString> labels;
        for (const MapPoint& p : back)
            if (p.type != kMapBreak)
                labels.push_back(p.label);
        std::vector<wxString> expected;
        for (const LineEndName& c : LineEndNames())
            expected.push_back(c.read);
        EXPECT_EQ(labels, expected);
    }
}

// A name whose type the writers cannot produce (GPX is read only; a web page or a PDF is no map
// list) is refused: the text format under such a name would mislead whatever opens it.
TEST(MapListFile, RefusesNamesOfOtherTypes)
{
    TempFolder folder;
    MapList list;
    list.AddPoint(MapPoint());
    for (const char* name : {"contours.gpx", "contours.html", "contours.pdf", "contours.amg"})
    {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(MapList::Writes(name));
        list.SaveData(folder.File(name), "");
        EXPECT_FALSE(wxFileExists(folder.File(name)));
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_TRUE(log.entries[0].text.Contains(folder.File(name))) << log.entries[0].text;
    }
}

TEST(MapListFile, EmptyListOrPathWritesNothing)
{
    TempFolder folder;
    MapList list;
    {
        LogCapture log;
        list.SaveData(folder.File("empty.maplist"), "");
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, "Found no data to save!  ");
        EXPECT_FALSE(wxFileExists(folder.File("empty.maplist")));
    }
    list.AddPoint(MapPoint());
    LogCapture log;
    list.SaveData("", "");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(list.fileName.empty());
}

namespace
{
// Google's track extension: a Placemark whose only geometry is a gx:Track or a gx:MultiTrack.
const std::string kGxTrack = "<gx:Track><when>2010-05-28T02:02:09Z</when><when>2010-05-28T02:02:35Z</when>\n"
                             "<gx:coord>-122.207881 37.371915 156.0</gx:coord>\n"
                             "<gx:coord>-122.205712 37.373288 152.0</gx:coord>\n</gx:Track>";

std::string KmlDocument(const std::string& placemarks)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
           "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n<Document>\n" +
           placemarks + "</Document>\n</kml>\n";
}
} // namespace

// A file read without fault that gives no point says so, once, whatever its format; a file its
// reader refused keeps the reader's own message alone.
TEST(MapListFile, AFileThatGivesNoPointSaysSo)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.txt", ""},
        {"comment.txt", "// sites to come\n"},
        {"commands.maplist", "W\nC,1,2,3\n\n"},
        {"empty.amg", ""},
        {"empty.gpx", ""},
        {"nothing.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\">\n<metadata/>\n</gpx>\n"},
        {"empty.kml", ""},
        {"track.kml", KmlDocument("<Placemark><name>Drive</name>" + kGxTrack + "</Placemark>\n")},
        {"multitrack.kml",
         KmlDocument("<Placemark><name>Drive</name><gx:MultiTrack>" + kGxTrack + "</gx:MultiTrack></Placemark>\n")},
        {"empty.geojson", "{\"type\": \"FeatureCollection\", \"features\": []}\n"},
        {"nothing.json", "{\"type\": \"Feature\", \"geometry\": null, \"properties\": {\"name\": \"A\"}}\n"},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        MapList list;
        const wxString path = WriteBytes(folder, c.name, c.bytes);
        EXPECT_FALSE(list.LoadFile(path));
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, "No points found in file:\n" + path + "\n");
    }

    // A caller may name the list it was after.
    {
        LogCapture log;
        MapList list;
        const wxString path = folder.File("empty.txt");
        EXPECT_FALSE(list.LoadFile(path, "No valid sites found in file:"));
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].text, "No valid sites found in file:\n" + path + "\n");
    }

    const Case refused[] = {{"words.txt", "just some words\nno numbers here\n"},
                            {"words.amg", "just some words\n"},
                            {"off.gpx", "<gpx><wpt lat=\"95\" lon=\"1\"/></gpx>\n"}};
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        MapList list;
        EXPECT_FALSE(list.LoadFile(WriteBytes(folder, c.name, c.bytes)));
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_TRUE(log.entries[0].text.StartsWith("Invalid file format.")) << log.AllText();
    }
    LogCapture log;
    MapList list;
    const wxString missing = folder.File("missing.txt");
    EXPECT_FALSE(list.LoadFile(missing));
    ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + missing);

    // Tracks of Google's extension are not read; the points beside them are, without a word.
    log.entries.clear();
    ASSERT_TRUE(list.LoadFile(WriteBytes(
        folder, "mixed.kml",
        KmlDocument("<Placemark><name>Start</name><Point><coordinates>-122.2,37.3</coordinates></Point></Placemark>\n"
                    "<Placemark><name>Drive</name>" +
                    kGxTrack + "</Placemark>\n"))));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().label, "Start");
    EXPECT_EQ(list.front().latitude, 37.3);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}
