#include <gtest/gtest.h>

#include <string>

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
        list.SaveData(folder.File(name), "");
        EXPECT_EQ(ReadWholeFile(folder.File(name)).substr(0, 5), "\xEF\xBB\xBF" "C,");
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        EXPECT_EQ(list.fileName, folder.File(name));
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
