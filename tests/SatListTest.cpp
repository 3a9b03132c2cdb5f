#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/tokenzr.h>

#include "EphemList.h"
#include "SatList.h"
#include "TLEList.h"
#include "TestSupport.h"
#include "TextLineReader.h"

namespace
{

using Points = std::vector<std::pair<double, wxString>>;

Points PointsOf(const SatList& list)
{
    Points points;
    for (const SatPoint& p : list)
        points.emplace_back(p.longitude, p.name);
    return points;
}

// The distance between two longitudes on the circle.
double LongitudeDifference(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

wxString GeoFile()
{
    return TestDataFile("tle") + "/geo-2026-08.txt";
}

// Made-up geostationary sets (inclination 0.05 degree) with their mean longitude and one-day
// spread computed independently by tools/gen_satlist_reference.py (python3-sgp4 positions,
// IAU-82 sidereal time of each sample).
struct MadeUpSet
{
    TLEData set;
    double mean;
    double spread;
};
const MadeUpSet At10East{{"At 10 E", "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
                          "2 90010   0.0500   0.0000 0001000   0.0000 340.3162  1.00273791    18"},
                         10.0092, 0.0192};
// Drifts east across 0 degrees over the day.
const MadeUpSet Crossing0{{"Crossing 0", "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
                           "2 90010   0.0500   0.0000 0001000   0.0000 330.1162  1.00380000    17"},
                          359.9923, 0.3714};
const MadeUpSet JustInside{{"Drift 0.99", "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
                            "2 90010   0.0500   0.0000 0001000   0.0000 100.0000  1.00558000    19"},
                           130.1829, 0.9868};
const MadeUpSet JustOutside{{"Drift 1.01", "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
                             "2 90010   0.0500   0.0000 0001000   0.0000 100.0000  1.00566000    18"},
                            130.1967, 1.0144};
const MadeUpSet Drifting{{"Drift 1.5", "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
                          "2 90010   0.0500   0.0000 0001000   0.0000 100.0000  1.00708000    16"},
                         130.4417, 1.5043};
const TLEData LowEarthOrbit{"LEO", "1 90002U 26001A   26234.00000000  .00000300  00000-0  35000-4 0  9992",
                            "2 90002  98.2000  45.0000 0012000  90.0000 270.0000 14.30000000    11"};

} // namespace

TEST(SatList, LoadFileReadsALongitudeAndANamePerLine)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        Points points;
    };
    const wxString degree(wxUniChar(0xB0));
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("19.2,Sat\xB0\r\n"))
    {
        utf16 += c;
        utf16 += '\0';
    }
    const Case cases[] = {
        {"comma", "156,Alpha D1\n", {{156, "Alpha D1"}}},
        {"tab", "156\tAlpha D1\n", {{156, "Alpha D1"}}},
        {"blank", "156 Alpha D1\n", {{156, "Alpha D1"}}},
        {"CSV-quoted name", "156,\"Alpha D1\"\n", {{156, "Alpha D1"}}},
        {"quoted name with a comma", "156,\"Alpha, D1\",more\n", {{156, "Alpha, D1"}}},
        {"quoted name with a doubled quote", "156,\"Say \"\"Hi\"\"\"\n", {{156, "Say \"Hi\""}}},
        {"separators at both ends", " ,\t156 ,\t Alpha D1\t, \n", {{156, "Alpha D1"}}},
        {"CR LF and CR line ends", "1 A\r\n2 B\r3 C\r\n", {{1, "A"}, {2, "B"}, {3, "C"}}},
        // Lines end at LF and CR only; the other line ends in a name are blanks.
        {"other line ends in a name", "156,\u2028Alpha\u2029D1\v\u0085\n", {{156, "Alpha D1"}}},
        // The last satellite of a file that ends without a line end used to be lost.
        {"no line end after the last line", "1 A\n2 B", {{1, "A"}, {2, "B"}}},
        {"empty file", "", {}},
        {"lines of separators only", "\n ,\t, \n,,,\n\n", {}},
        {"number only", "156,\n-97.25\n", {{156, ""}, {-97.25, ""}}},
        {"the limits", "360 A\n-360 B\n", {{360, "A"}, {-360, "B"}}},
        {"west letter is not read", "156W Alpha\n", {{156, "Alpha"}}},
        {"exponent", "1.5e2 X\n", {{150, "X"}}},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "19.2,Sat\n", {{19.2, "Sat"}}},
        {"UTF-8", "19.2,Sat\xC2\xB0\n", {{19.2, "Sat" + degree}}},
        {"code page 1252", "19.2,Sat\xB0\n", {{19.2, "Sat" + degree}}},
        {"UTF-16 byte-order mark", utf16, {{19.2, "Sat" + degree}}},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        const wxString path = folder.File("list.csv");
        WriteWholeFile(path, c.bytes);
        LogCapture log;
        SatList list;
        list.Add({1, "old"});
        EXPECT_TRUE(list.LoadFile(path, "")) << c.what;
        EXPECT_EQ(PointsOf(list), c.points) << c.what;
        EXPECT_EQ(list.name, "list.csv") << c.what;
        EXPECT_TRUE(log.entries.empty()) << c.what;
    }
}

TEST(SatList, LongitudeBeyond360OrNotANumberStopsTheLoadAndEmptiesTheList)
{
    struct Case
    {
        std::string bytes;
        wxString rest;
    };
    // "nan" and "inf" are numbers to the number reader, also at the front of a word.
    const Case cases[] = {
        {"1 A\n360.5 Far Away\n2 B\n", "Far Away"},
        {"1 A\n-360.01,\"Quoted, name\"\n", "\"Quoted, name\""},
        {"nan X\n", "X"},
        {"Nancy\n", "y"},
        {"1e999 Y\n", "Y"},
        {"-inf\n", ""},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        const wxString path = folder.File("bad.txt");
        WriteWholeFile(path, c.bytes);
        LogCapture log;
        SatList list;
        EXPECT_FALSE(list.LoadFile(path, "")) << c.bytes;
        EXPECT_TRUE(list.empty()) << c.bytes;
        ASSERT_EQ(log.entries.size(), 1u) << c.bytes;
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text,
                  "Invalid file format.\n\nLongitude value out of range.     \n" + c.rest + "\nTerminating file load.\n");
    }
}

// A line that does not begin with a number (a heading, a word, the first line of a KML or HTML
// file) is no satellite at 0 named after its rest, nor a longitude out of range: the list stops
// there saying the line holds no longitude, and shows the whole line.
TEST(SatList, LineWithoutALongitudeStopsTheLoadSayingSo)
{
    const struct
    {
        const char* what;
        std::string bytes;
        wxString line;
    } rows[] = {
        {"a heading first", "Name,Latitude,Longitude\n156,Alpha\n", "Name,Latitude,Longitude"},
        {"a heading led by Longitude", "Longitude,Name\n156,Alpha\n", "Longitude,Name"},
        {"a KML file", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml>\n", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"an HTML page", "<!DOCTYPE html>\n<html>\n", "<!DOCTYPE html>"},
        {"a name after satellites", "156,Alpha\nCOSMOS 2492 [GLONASS-M]\n", "COSMOS 2492 [GLONASS-M]"},
        {"a long word", "156,Alpha\n" + std::string(100, 'x') + "\n",
         wxString(60, 'x') + wxString::FromUTF8("\xE2\x80\xA6")},
    };
    TempFolder folder;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const wxString path = folder.File("headed.csv");
        WriteWholeFile(path, row.bytes);
        LogCapture log;
        SatList list;
        EXPECT_FALSE(list.LoadFile(path, ""));
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, "Invalid file format.\n\nNo longitude at the start of this line:\n" + row.line +
                                           "\nTerminating file load.\n");
    }
}

// The usual three-line element-set files are handed out as .txt: a file holding element sets is
// read as an element-set file is, whatever its name, never as satellites named after pieces of
// its lines.
TEST(SatList, FileOfElementSetsIsReadAsElementSetsWhateverItsName)
{
    const auto text = [](std::initializer_list<TLEData> sets) {
        std::string bytes;
        for (const TLEData& set : sets)
            bytes += set.name.ToStdString() + "\n" + set.line1.ToStdString() + "\n" + set.line2.ToStdString() + "\n";
        return bytes;
    };
    const std::string sets = text({At10East.set, LowEarthOrbit, Drifting.set, Crossing0.set});
    const std::string lowOnly = text({LowEarthOrbit});
    struct Case
    {
        const char* file;
        std::string bytes;
        const char* filter;
        std::vector<const MadeUpSet*> kept;
    };
    const Case cases[] = {
        {"sets.txt", sets, "", {&At10East, &Crossing0}},
        {"sets.csv", sets, "", {&At10East, &Crossing0}},
        {"sets", sets, "", {&At10East, &Crossing0}},
        {"sets.txt", sets, "crossing", {&Crossing0}},
        {"header and empty lines.txt", "Elements of 2026-08-22\n\n" + sets, "", {&At10East, &Crossing0}},
        // None of them geostationary: an empty list, as from a .tle.
        {"low orbit.txt", lowOnly, "", {}},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " filter " + c.filter);
        const wxString path = folder.File(c.file);
        WriteWholeFile(path, c.bytes);
        LogCapture log;
        SatList list;
        ASSERT_TRUE(list.LoadFile(path, c.filter));
        ASSERT_EQ(list.size(), c.kept.size());
        auto point = list.begin();
        for (const MadeUpSet* set : c.kept)
        {
            EXPECT_EQ(point->name, set->set.name);
            EXPECT_LT(LongitudeDifference(point->longitude, set->mean), 0.01) << point->name;
            ++point;
        }
        EXPECT_EQ(list.name, c.file);
        EXPECT_TRUE(log.entries.empty()) << log.entries.front().text;
    }
}

// Element sets without their name lines (as many services hand them out) are no satellites at
// 1 and 2 E: the load is refused with the form a set needs.
TEST(SatList, ElementSetsWithoutNameLinesAreRefusedWithTheFormASetNeeds)
{
    TempFolder folder;
    const wxString path = folder.File("two-line.txt");
    WriteWholeFile(path, ReadWholeFile(TestDataFile("tle") + "/geo-two-line.txt"));
    LogCapture log;
    SatList list;
    EXPECT_FALSE(list.LoadFile(path, ""));
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_TRUE(log.entries[0].text.StartsWith("No element sets found in file:\n" + path + "\n")) << log.entries[0].text;
}

// The real geostationary file is a .txt: as a satellite list it keeps the sets that the
// independent computation finds within 1 degree a day, under their own names.
TEST(SatList, RealElementSetFileNamedTxtGivesItsGeostationarySatellites)
{
    std::vector<wxString> expected;
    TextLineReader reference(TestDataFile("tle") + "/geo-2026-08-longitudes.csv");
    ASSERT_EQ(reference.GetStatus(), TextLineReader::kOk);
    wxString line;
    while (reference.NextLine(line))
    {
        wxStringTokenizer fields(line, ",");
        fields.GetNextToken();
        fields.GetNextToken();
        double spread = 0;
        ASSERT_TRUE(fields.GetNextToken().ToCDouble(&spread)) << line;
        if (spread <= 1.0)
            expected.push_back(fields.GetString());
    }
    SatList list;
    LogCapture log;
    ASSERT_TRUE(list.LoadFile(GeoFile(), ""));
    std::vector<wxString> names;
    for (const SatPoint& p : list)
        names.push_back(p.name);
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(log.entries.empty());
}

TEST(SatList, LoadFileFilterIsComparedAsPassedWithTheLowerCasedName)
{
    TempFolder folder;
    const wxString path = folder.File("list.txt");
    WriteWholeFile(path, "156,\"Alpha D1\"\n10 ALPHA 3\n20 Beta\n");
    SatList list;
    ASSERT_TRUE(list.LoadFile(path, "alpha"));
    EXPECT_EQ(PointsOf(list), (Points{{156, "Alpha D1"}, {10, "ALPHA 3"}}));
    ASSERT_TRUE(list.LoadFile(path, "Alpha"));
    EXPECT_TRUE(list.empty());
}

TEST(SatList, FileThatDoesNotOpenIsReportedAndKeepsTheName)
{
    TempFolder folder;
    SatList list;
    list.Add({1, "old"});
    list.name = "old.csv";
    LogCapture log;
    EXPECT_FALSE(list.LoadFile(folder.File("missing.csv"), ""));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.name, "old.csv");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + folder.File("missing.csv"));
}

TEST(SatList, ReadErrorGivesFalseWithoutAMessage)
{
    // A folder opens as a file on this system, but reading it fails.
    TempFolder folder;
    SatList list;
    list.Add({1, "old"});
    LogCapture log;
    EXPECT_FALSE(list.LoadFile(folder.Path(), ""));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.entries.empty());
}

TEST(SatList, FileWithExtensionTleIsReadAsElementSets)
{
    TempFolder folder;
    const wxString path = folder.File("LIST.TLE");
    WriteWholeFile(path, "156 Alpha\n");
    SatList list;
    ASSERT_TRUE(list.LoadFile(path, ""));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.name, "LIST.TLE");

    const TLEData sets[] = {At10East.set, Drifting.set, Crossing0.set};
    std::string text;
    for (const TLEData& set : sets)
        text += set.name.ToStdString() + "\r\n" + set.line1.ToStdString() + "\r\n" + set.line2.ToStdString() + "\r\n";
    WriteWholeFile(path, text);
    ASSERT_TRUE(list.LoadFile(path, ""));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().name, "At 10 E");
    EXPECT_EQ(list.back().name, "Crossing 0");

    // The filter goes to the element sets as well.
    ASSERT_TRUE(list.LoadFile(path, "crossing"));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().name, "Crossing 0");

    // An element-set file that does not open gives false with the element list's message.
    LogCapture log;
    EXPECT_FALSE(list.LoadFile(folder.File("missing.tle"), ""));
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST(SatList, AddFromTLEListKeepsSetsWithinOneDegreeADayAtTheirMeanLongitude)
{
    TLEList sets;
    for (const MadeUpSet* m : {&At10East, &Crossing0, &JustInside, &JustOutside, &Drifting})
        sets.Add(m->set);
    sets.Add(LowEarthOrbit);
    // Refused by the parser: its checksum is wrong.
    TLEData broken = At10East.set;
    broken.name = "Broken";
    broken.line2.Last() = '9';
    sets.Add(broken);
    // Accepted by the parser, but its orbit reaches into the earth and its statistics are not
    // numbers, which must count as failing.
    sets.Add({"Not a number", At10East.set.line1,
              "2 90010   0.0500   0.0000 9999999   0.0000 340.3162  1.00273791    10"});

    SatList list;
    list.Add({1, "old"});
    list.AddFromTLEList(&sets, false, "");
    ASSERT_EQ(list.size(), 3u);
    auto p = list.begin();
    for (const MadeUpSet* m : {&At10East, &Crossing0, &JustInside})
    {
        EXPECT_EQ(p->name, m->set.name);
        // The reference takes another sidereal time and another SDP4 revision.
        EXPECT_LT(LongitudeDifference(p->longitude, m->mean), 0.002) << p->name;
        EXPECT_GE(p->longitude, 0.0);
        EXPECT_LT(p->longitude, 360.0);
        ++p;
    }
}

TEST(SatList, SatelliteNear0DegreesStaysInListsFromElementSets)
{
    // Its longitudes go from just below 360 to just above 0: compared as plain numbers they
    // spread over the whole circle, and the satellite vanished from lists built from TLE files.
    TLEList sets;
    sets.Add(Crossing0.set);
    SatList list;
    list.AddFromTLEList(&sets, false, "");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list.front().longitude, Crossing0.mean, 0.002);
}

TEST(SatList, AddFromTLEListLowerCasesItsFilterAndAppendsWhenAsked)
{
    TLEList sets;
    for (const char* name : {"Alpha D1", "ALPHA 3", "Beta"})
    {
        TLEData set = At10East.set;
        set.name = name;
        sets.Add(set);
    }
    SatList list;
    list.Add({1, "old"});
    list.AddFromTLEList(&sets, true, "Alpha");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.front().name, "old");
    EXPECT_EQ(std::next(list.begin())->name, "Alpha D1");
    EXPECT_EQ(list.back().name, "ALPHA 3");

    list.AddFromTLEList(nullptr, true, "");
    EXPECT_EQ(list.size(), 3u);
    list.AddFromTLEList(nullptr, false, "");
    EXPECT_TRUE(list.empty());
}

TEST(SatList, GeostationaryFilterOnTheRealFileAgreesWithAnIndependentComputation)
{
    // Reference: tests/data/tle/geo-2026-08-longitudes.csv, per set the mean longitude and the
    // one-day spread from python3-sgp4 (tools/gen_satlist_reference.py). The spreads agree to
    // 0.0003 degree; a set whose reference spread lay within 0.005 degree of the limit would not
    // be judged (none does: the nearest is USA 170 at 1.0133).
    TLEList sets;
    ASSERT_TRUE(sets.LoadFile(GeoFile(), false));
    ASSERT_EQ(sets.size(), 568u);
    SatList list;
    list.AddFromTLEList(&sets, false, "");

    std::map<wxString, double> kept;
    for (const SatPoint& p : list)
        kept[p.name] = p.longitude;
    EXPECT_EQ(kept.size(), list.size()) << "names are unique in this file";

    TextLineReader reference(TestDataFile("tle") + "/geo-2026-08-longitudes.csv");
    ASSERT_EQ(reference.GetStatus(), TextLineReader::kOk);
    wxString line;
    size_t rows = 0, judged = 0, keptByReference = 0;
    double worstMean = 0;
    wxString worstName;
    while (reference.NextLine(line))
    {
        ++rows;
        wxStringTokenizer fields(line, ",");
        fields.GetNextToken();
        double mean = 0, spread = 0;
        ASSERT_TRUE(fields.GetNextToken().ToCDouble(&mean)) << line;
        ASSERT_TRUE(fields.GetNextToken().ToCDouble(&spread)) << line;
        const wxString name = fields.GetString();
        const auto found = kept.find(name);
        if (found != kept.end())
        {
            const double difference = LongitudeDifference(found->second, mean);
            if (difference > worstMean)
            {
                worstMean = difference;
                worstName = name;
            }
        }
        if (std::fabs(spread - 1.0) < 0.005)
            continue;
        ++judged;
        keptByReference += spread <= 1.0;
        EXPECT_EQ(found != kept.end(), spread <= 1.0) << name << " spread " << spread;
    }
    EXPECT_EQ(rows, 568u);
    EXPECT_EQ(judged, 568u);
    EXPECT_EQ(keptByReference, list.size());
    EXPECT_LT(worstMean, 0.02) << worstName;
    std::cout << "kept " << list.size() << " of 568; mean longitude within " << worstMean << " degree of the reference ("
              << worstName << ")\n";
}

TEST(SatList, WellKnownSatellitesSitAtTheSlotTheirNameCarries)
{
    // Slots from the operators' names; the satellites keep station within about 0.1 degree,
    // and the nominal slot of a few lies 0.2 degree off the round number (117 West at 116.8 W).
    // Tolerance 0.5 degree. EXPRESS 103 is left out: it was moved to 96.5 E.
    struct Case
    {
        const char* name;
        double slot; // degrees east
    };
    const Case cases[] = {
        {"EUTELSAT HOTBIRD 13F", 13.0}, {"EUTELSAT HOTBIRD 13G", 13.0}, {"EUTELSAT 7C", 7.0},
        {"EUTELSAT 10B", 10.0},         {"EUTELSAT 36D", 36.0},         {"EUTELSAT 172B", 172.0},
        {"EUTELSAT 117 WEST B", -117.0}, {"EUTELSAT 65 WEST A", -65.0},  {"EUTELSAT 5 WEST B", -5.0},
        {"HISPASAT 30W-6", -30.0},      {"HISPASAT 36W-1", -36.0},      {"EXPRESS 80", 80.0},
        {"TURKMENALEM52E/MONACOSAT", 52.0}, {"KOREASAT 116", 116.0},
    };
    TLEList sets;
    ASSERT_TRUE(sets.LoadFile(GeoFile(), false));
    SatList list;
    list.AddFromTLEList(&sets, false, "");
    for (const Case& c : cases)
    {
        const SatPoint* found = nullptr;
        for (const SatPoint& p : list)
            if (p.name == c.name)
                found = &p;
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_LT(LongitudeDifference(found->longitude, c.slot), 0.5) << c.name << " at " << found->longitude;
    }
}

TEST(SatList, AddFromEphemListAppendsValidEphemeridesAtTheirNominalLongitude)
{
    EphemList ephemerides;
    ephemerides.push_back(EphemDat());
    EphemDat invalid;
    invalid.valid = false;
    invalid.name = "Invalid";
    ephemerides.push_back(invalid);
    EphemDat other;
    other.name = "Other 302E";
    other.nominalLongitude = 302.0;
    ephemerides.push_back(other);

    SatList list;
    list.Add({1, "old"});
    list.AddFromEphemList(&ephemerides, "");
    EXPECT_EQ(PointsOf(list), (Points{{1, "old"}, {177.85, "TEST DATA 177.85E"}, {302.0, "Other 302E"}}));

    list.clear();
    list.AddFromEphemList(&ephemerides, "OTHER");
    EXPECT_EQ(PointsOf(list), (Points{{302.0, "Other 302E"}}));
    list.AddFromEphemList(nullptr, "");
    EXPECT_EQ(list.size(), 1u);
}

TEST(SatList, SaveFileWritesCsvOrTabSeparatedLinesBehindAByteOrderMark)
{
    const wxString degree(wxUniChar(0xB0));
    SatList list;
    list.Add({156, "Alpha D1"});
    list.Add({0.125, "Say \"Hi\", twice"});
    list.Add({-0.125, "Sat" + degree});
    list.Add({-97.1, ""});
    list.Add({359.999, "Near 0"});
    list.Add({-0.001, "Zero"});
    struct Case
    {
        const char* file;
        std::string bytes;
    };
    // Rounded half up: 0.125 gives 0.13, -0.125 gives -0.12.
    const Case cases[] = {
        {"out.csv", "\xEF\xBB\xBF" "156,\"Alpha D1\"\n0.13,\"Say \"\"Hi\"\", twice\"\n-0.12,\"Sat\xC2\xB0\"\n"
                    "-97.1,\"\"\n360,\"Near 0\"\n0,\"Zero\"\n\n"},
        {"OUT.CSV", "\xEF\xBB\xBF" "156,\"Alpha D1\"\n0.13,\"Say \"\"Hi\"\", twice\"\n-0.12,\"Sat\xC2\xB0\"\n"
                    "-97.1,\"\"\n360,\"Near 0\"\n0,\"Zero\"\n\n"},
        {"out.txt", "\xEF\xBB\xBF" "156\tAlpha D1\n0.13\tSay \"Hi\", twice\n-0.12\tSat\xC2\xB0\n-97.1\t\n"
                    "360\tNear 0\n0\tZero\n\n"},
        {"out.dat", "\xEF\xBB\xBF" "156\tAlpha D1\n0.13\tSay \"Hi\", twice\n-0.12\tSat\xC2\xB0\n-97.1\t\n"
                    "360\tNear 0\n0\tZero\n\n"},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        LogCapture log;
        ASSERT_TRUE(list.SaveFile(folder.File(c.file))) << c.file;
        EXPECT_EQ(ReadWholeFile(folder.File(c.file)), c.bytes) << c.file;
        EXPECT_TRUE(log.entries.empty());
    }

    SatList empty;
    ASSERT_TRUE(empty.SaveFile(folder.File("empty.csv")));
    EXPECT_EQ(ReadWholeFile(folder.File("empty.csv")), "\xEF\xBB\xBF\n");
}

TEST(SatList, NameWithANulCharacterIsWrittenWholeWithItsClosingQuote)
{
    SatList list;
    list.Add({19.2, wxString(L"AB\0CD", 5)});
    const struct
    {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"nul.csv", std::string("\xEF\xBB\xBF" "19.2,\"AB\0CD\"\n\n", 17)},
        {"nul.txt", std::string("\xEF\xBB\xBF" "19.2\tAB\0CD\n\n", 15)},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        ASSERT_TRUE(list.SaveFile(folder.File(c.file))) << c.file;
        EXPECT_EQ(ReadWholeFile(folder.File(c.file)), c.bytes) << c.file;
    }
}

TEST(SatList, SavedFileLoadsBackWithTheSameNamesAndRoundedLongitudes)
{
    TLEList sets;
    ASSERT_TRUE(sets.LoadFile(GeoFile(), false));
    SatList list;
    list.AddFromTLEList(&sets, false, "");
    list.Add({-12.345678, "Quote \" and, comma"});
    TempFolder folder;
    for (const char* file : {"round.csv", "round.txt"})
    {
        ASSERT_TRUE(list.SaveFile(folder.File(file)));
        SatList back;
        ASSERT_TRUE(back.LoadFile(folder.File(file), ""));
        EXPECT_EQ(back.name, file);
        ASSERT_EQ(back.size(), list.size()) << file;
        auto b = back.begin();
        for (const SatPoint& p : list)
        {
            EXPECT_EQ(b->name, p.name) << file;
            EXPECT_NEAR(b->longitude, p.longitude, 0.005 + 1e-9) << p.name;
            EXPECT_EQ(b->longitude, std::round(b->longitude * 100) / 100) << p.name;
            ++b;
        }
    }
}

// A name with line ends (typed into a field, or read from a file that allows them) is written on
// its satellite's line, as the reader takes a name: the whole list reads back.
TEST(SatList, NamesWithLineEndsAreWrittenAsTheyReadBack)
{
    SatList list;
    for (const LineEndName& c : LineEndNames())
        list.Add({177.85, c.written});
    list.Add({180, "Plain"});
    TempFolder folder;
    for (const char* file : {"names.csv", "names.txt"})
    {
        SCOPED_TRACE(file);
        ASSERT_TRUE(list.SaveFile(folder.File(file)));
        SatList back;
        LogCapture log;
        ASSERT_TRUE(back.LoadFile(folder.File(file), ""));
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        Points expected;
        for (const LineEndName& c : LineEndNames())
            expected.emplace_back(177.85, c.read);
        expected.emplace_back(180, "Plain");
        EXPECT_EQ(PointsOf(back), expected);
    }
}

TEST(SatList, WriteThatFailsAtTheFlushCloseOrAWriteIsAnError)
{
    // Writes to /dev/full go into the buffer and fail when it is flushed: a short list fails
    // only at the flush or the close and used to be reported as written; a long one fails
    // part-way through.
    if (!Prerequisite(std::filesystem::exists("/dev/full"), "/dev/full"))
        return;
    SatList shortList;
    shortList.Add({19.2, "Short"});
    SatList longList;
    for (int i = 0; i < 5000; ++i)
        longList.Add({i * 0.07, "Satellite with a long name to fill the buffer"});
    for (const SatList* list : {&shortList, &longList})
    {
        LogCapture log;
        EXPECT_FALSE(list->SaveFile("/dev/full"));
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, "Error Writing to File:\n/dev/full");
    }
}

TEST(SatList, NameThatCannotBeWrittenAsUtf8FailsTheSaveAndLeavesTheFile)
{
    // A value beyond U+10FFFF has no UTF-8 form: the save must fail rather than drop the name.
    // (wx asserts on it too; that report is not this test's concern.)
    wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    TempFolder folder;
    const wxString path = folder.File("out.csv");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    SatList list;
    list.Add({19.2, "Good"});
    list.Add({-97.25, "Bad " + wxString(wxUniChar(0x110000))});
    LogCapture log;
    EXPECT_FALSE(list.SaveFile(path));
    wxSetAssertHandler(assertHandler);
    ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Error Writing to File:\n" + path);
    EXPECT_EQ(ReadWholeFile(path), "old");
}

TEST(SatList, OutputFileThatDoesNotOpenIsReportedOnce)
{
    TempFolder folder;
    SatList list;
    list.Add({19.2, "A"});
    LogCapture log;
    const wxString path = folder.Path() + "/no such folder/out.csv";
    EXPECT_FALSE(list.SaveFile(path));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + path);
}
