// The az/el list: which positions it lists with which angles, its orderings, and its CSV, text
// and HTML files (the PDF form is checked with the windows, as it needs a display).
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include "CMagneticDeclination.h"
#include "EphemDat.h"
#include "EphemList.h"
#include "GeoAzElList.h"
#include "GeoReports.h"
#include "NumericHelpers.h"
#include "ReportsTestSupport.h"
#include "SatList.h"
#include "TLEList.h"
#include "TestSupport.h"

namespace
{
const std::string kDeg = "\xC2\xB0";
// The epoch line never names a year past the model's validity.
const std::string kLastYear = std::to_string(CMagneticDeclination::LastValidYear());

// Look angles of a satellite from a site by a plain WGS-84 east-north-up computation, without
// refraction: an independent check of the listed angles.
struct LookAngles
{
    double azimuth, elevation;
};
LookAngles Look(double siteLat, double siteLon, double siteHeightKm, double satLat, double satLon)
{
    const double a = 6378.137, f = 1 / 298.257223563, e2 = f * (2 - f);
    const double d = M_PI / 180;
    const double phi = siteLat * d, lam = siteLon * d;
    const double n = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    const double sx = (n + siteHeightKm) * std::cos(phi) * std::cos(lam);
    const double sy = (n + siteHeightKm) * std::cos(phi) * std::sin(lam);
    const double sz = (n * (1 - e2) + siteHeightKm) * std::sin(phi);
    const double r = 42164.57;
    const double dx = r * std::cos(satLat * d) * std::cos(satLon * d) - sx;
    const double dy = r * std::cos(satLat * d) * std::sin(satLon * d) - sy;
    const double dz = r * std::sin(satLat * d) - sz;
    const double east = -std::sin(lam) * dx + std::cos(lam) * dy;
    const double north = -std::sin(phi) * std::cos(lam) * dx - std::sin(phi) * std::sin(lam) * dy + std::cos(phi) * dz;
    const double up = std::cos(phi) * std::cos(lam) * dx + std::cos(phi) * std::sin(lam) * dy + std::sin(phi) * dz;
    double az = std::atan2(east, north) / d;
    if (az < 0)
        az += 360;
    return {az, std::asin(up / std::sqrt(dx * dx + dy * dy + dz * dz)) / d};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

GeoAzElPoint Point(double longitude, double inclination, const char* name)
{
    GeoAzElPoint p;
    p.longitudeEast = longitude;
    p.inclination = inclination;
    p.azimuth = 10.04, p.elevation = 20.05;
    p.azimuthPlus = 11.0, p.elevationPlus = 21.0, p.azimuthMinus = 12.0, p.elevationMinus = 22.0;
    p.name = wxString::FromUTF8(name);
    return p;
}

// Fixes the magnetic model's epoch year for the files' exact lines.
struct FixedYear
{
    FixedYear() : previous(GeoReports::calendarYear)
    {
        LoadedModels(); // the magnetic model's coefficients
        GeoReports::calendarYear = [] { return 2031; };
    }
    ~FixedYear() { GeoReports::calendarYear = previous; }
    int (*previous)();
};

std::string Written(const GeoAzElList& list, const char* name, double drift, const wxString& site = "")
{
    TempFolder folder;
    wxString path = folder.File(name);
    list.WriteFile(path, site, -33.5, 151.25, 0.0584, drift);
    EXPECT_EQ(path, folder.File(name));
    return ReadWholeFile(folder.File(name));
}

const TLEData kCrossing0{"Crossing 0", "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
                         "2 90010   0.0500   0.0000 0001000   0.0000 330.1162  1.00380000    17"};
TLEData MadeUpSet(const char* name, const char* motionAndRev)
{
    return {name, "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
            wxString("2 90010   0.0500   0.0000 0001000   0.0000 100.0000  ") + motionAndRev};
}
} // namespace

TEST(GeoAzElList, ArcListsTheVisibleWholeDegreesWithIndependentLookAngles)
{
    GeoAzElList list;
    const double lat = -33.87, lon = 151.21, h = 0.058;
    list.BuildArc(lat, lon, h, 0.1);
    ASSERT_FALSE(list.entries.empty());
    std::map<int, const GeoAzElPoint*> listed;
    for (const GeoAzElPoint& p : list.entries)
        listed[static_cast<int>(p.longitudeEast)] = &p;
    for (int longitude = 0; longitude < 360; ++longitude)
    {
        const LookAngles nominal = Look(lat, lon, h, 0, longitude);
        if (std::fabs(nominal.elevation) < 1)
            continue; // refraction decides right at the horizon
        ASSERT_EQ(listed.count(longitude), nominal.elevation > 0 ? 1u : 0u) << longitude;
        if (nominal.elevation < 10)
            continue;
        const GeoAzElPoint& p = *listed[longitude];
        const LookAngles plus = Look(lat, lon, h, 0.1, longitude), minus = Look(lat, lon, h, -0.1, longitude);
        EXPECT_NEAR(p.azimuth, nominal.azimuth, 0.01) << longitude;
        EXPECT_NEAR(p.elevation, nominal.elevation, 0.1) << longitude;
        EXPECT_NEAR(p.azimuthPlus, plus.azimuth, 0.01) << longitude;
        EXPECT_NEAR(p.elevationPlus, plus.elevation, 0.1) << longitude;
        EXPECT_NEAR(p.azimuthMinus, minus.azimuth, 0.01) << longitude;
        EXPECT_NEAR(p.elevationMinus, minus.elevation, 0.1) << longitude;
        EXPECT_NE(p.elevationPlus, p.elevationMinus);
        EXPECT_EQ(p.inclination, 0.1);
        EXPECT_TRUE(p.name.empty());
    }

    // Without inclination the drift fields repeat the nominal angles.
    list.BuildArc(lat, lon, h, 0);
    for (const GeoAzElPoint& p : list.entries)
    {
        EXPECT_EQ(p.azimuthPlus, p.azimuth);
        EXPECT_EQ(p.azimuthMinus, p.azimuth);
        EXPECT_EQ(p.elevationPlus, p.elevation);
        EXPECT_EQ(p.elevationMinus, p.elevation);
    }

    // Seen from 0 N 0 E the list starts at 0 and ends with the westernmost longitudes.
    list.BuildArc(0, 0, 0, 0);
    EXPECT_EQ(list.entries.front().longitudeEast, 0);
    EXPECT_EQ(list.entries.back().longitudeEast, 359);
    EXPECT_GT(list.entries.size(), 150u);
}

TEST(GeoAzElList, OnlyTheNominalElevationDecidesWhetherAPositionIsListed)
{
    // From 40 N, a satellite low in the east: moved south by its inclination it sets.
    GeoAzElList list;
    double low = -1;
    for (double longitude = 60; longitude < 80 && low < 0; longitude += 0.05)
    {
        const LookAngles look = Look(40, 0, 0, 0, longitude);
        if (look.elevation > 0.5 && look.elevation < 1.5)
            low = longitude;
    }
    ASSERT_GT(low, 0);
    ASSERT_TRUE(list.AddSatellite(low, 10, "Low", 40, 0, 0));
    EXPECT_GT(list.entries.back().elevation, 0);
    EXPECT_LT(list.entries.back().elevationMinus, 0);
    EXPECT_FALSE(list.AddSatellite(low + 10, 0, "Set", 40, 0, 0));
    EXPECT_EQ(list.entries.size(), 1u);
}

TEST(GeoAzElList, SatelliteListFilterMatchesLowerCaseLettersOfTheName)
{
    SatList sats;
    sats.name = "labels.csv";
    sats.Add({156, "OPTUS D1"});
    sats.Add({160, "Optus D3"});
    sats.Add({152, "Intelsat 19"});
    sats.Add({-30, "Hidden West"}); // below Sydney's horizon
    struct Case
    {
        const char* filter;
        std::vector<std::string> names;
    } cases[] = {{"optus", {"OPTUS D1", "Optus D3"}},
                 {"Optus", {}},
                 {"", {"OPTUS D1", "Optus D3", "Intelsat 19"}},
                 {"sat 1", {"Intelsat 19"}}};
    for (const Case& c : cases)
    {
        GeoAzElList list;
        EXPECT_EQ(list.BuildFromSatList(&sats, c.filter, -33.87, 151.21, 0, 0.1), !c.names.empty()) << c.filter;
        std::vector<std::string> names;
        for (const GeoAzElPoint& p : list.entries)
            names.push_back(p.name.ToStdString());
        EXPECT_EQ(names, c.names) << c.filter;
        EXPECT_EQ(list.labelsFile, "labels.csv");
    }

    // Nothing visible: empty, false, and still the list's name; a null or empty list keeps it.
    SatList west;
    west.name = "west.txt";
    west.Add({-60, "Far West"});
    GeoAzElList list;
    EXPECT_FALSE(list.BuildFromSatList(&west, "", -33.87, 151.21, 0, 0));
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(list.labelsFile, "west.txt");
    EXPECT_FALSE(list.BuildFromSatList(nullptr, "", -33.87, 151.21, 0, 0));
    SatList none;
    EXPECT_FALSE(list.BuildFromSatList(&none, "", -33.87, 151.21, 0, 0));
    EXPECT_EQ(list.labelsFile, "west.txt");
}

TEST(GeoAzElList, ElementSetsAreListedAtTheirMeanLongitudeAsAnIndependentPropagatorGivesIt)
{
    TLEList sets;
    ASSERT_TRUE(sets.LoadFile(TestDataFile("tle") + "/geo-2026-08.txt", false));
    // Seen from 0 N 0 E every steady object of the half of the arc over the Atlantic and Africa.
    GeoAzElList list;
    ASSERT_TRUE(list.BuildFromTLEList(sets, 0, 0, 0));
    EXPECT_TRUE(list.labelsFile.empty());

    // Reference: catalogue, mean, spread, name (python3-sgp4, see data/README.md).
    std::multimap<wxString, std::pair<double, double>> reference;
    const wxString csv = TestDataFile("tle") + "/geo-2026-08-longitudes.csv";
    wxStringTokenizer rows(wxString::FromUTF8(ReadWholeFile(csv)), "\n");
    while (rows.HasMoreTokens())
    {
        const wxArrayString f = wxSplit(rows.GetNextToken(), ',', 0);
        if (f.size() < 4 || f[1] == "nan")
            continue;
        wxString name = f[3];
        for (size_t i = 4; i < f.size(); ++i)
            name += "," + f[i];
        reference.insert({name.Strip(wxString::both), {wxAtof(f[1]), wxAtof(f[2])}});
    }
    size_t expected = 0, matched = 0;
    for (const auto& [name, stats] : reference)
    {
        const auto [mean, spread] = stats;
        // Leave out objects at the limits the two computations may judge differently.
        if (std::fabs(spread - 1.0) < 0.01 || std::fabs(Look(0, 0, 0, 0, mean).elevation) < 1)
            continue;
        const bool listed = spread <= 1.0 && Look(0, 0, 0, 0, mean).elevation > 0;
        expected += listed;
        for (const GeoAzElPoint& p : list.entries)
        {
            if (p.name != name || std::fabs(p.longitudeEast - mean) > 0.06)
                continue;
            EXPECT_TRUE(listed) << name;
            EXPECT_GE(p.inclination, 0);
            EXPECT_EQ(p.inclination, RoundHalfUp(p.inclination, 3));
            EXPECT_EQ(p.longitudeEast, RoundHalfUp(p.longitudeEast, 1));
            matched += listed;
            break;
        }
    }
    EXPECT_GT(expected, 100u);
    EXPECT_EQ(matched, expected);
}

TEST(GeoAzElList, ElementSetsAtTheSpreadLimitAndOverZeroDegrees)
{
    // Made-up sets and their statistics from an independent propagator
    // (tools/gen_satlist_reference.py sets): spreads 0.9868 and 1.0144 at 130.18 and 130.20 E;
    // one drifting 0.37 degree across 0 E with its mean at 359.9923.
    TLEList sets;
    sets.Add(MadeUpSet("Inside", "1.00558000    19"));
    sets.Add(MadeUpSet("Outside", "1.00566000    18"));
    sets.Add(kCrossing0);
    GeoAzElList fromEast, fromWest;
    ASSERT_TRUE(fromEast.BuildFromTLEList(sets, 0, 100, 0));
    ASSERT_EQ(fromEast.entries.size(), 1u);
    EXPECT_EQ(fromEast.entries.front().name, "Inside");
    EXPECT_EQ(fromEast.entries.front().longitudeEast, 130.2);
    ASSERT_TRUE(fromWest.BuildFromTLEList(sets, 0, 0, 0));
    ASSERT_EQ(fromWest.entries.size(), 1u);
    EXPECT_EQ(fromWest.entries.front().name, "Crossing 0");
    EXPECT_EQ(fromWest.entries.front().longitudeEast, 0.0);
    EXPECT_NEAR(fromWest.entries.front().inclination, 0.05, 0.01);
}

TEST(GeoAzElList, EphemeridesAreListedWhenValid)
{
    EphemList ephemerides;
    EphemDat builtIn; // the built-in test set at 177.85 E
    ephemerides.push_back(builtIn);
    EphemDat refused = builtIn;
    refused.valid = false;
    refused.name = "Refused";
    ephemerides.push_back(refused);
    GeoAzElList list;
    list.labelsFile = "old.csv";
    ASSERT_TRUE(list.BuildFromEphemList(ephemerides, -33.87, 151.21, 0));
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries.front().name, builtIn.name);
    EXPECT_NEAR(list.entries.front().longitudeEast, 177.85, 0.051);
    EXPECT_GT(list.entries.front().inclination, 0);
    EXPECT_TRUE(list.labelsFile.empty());
}

TEST(GeoAzElList, MergingAndStableSorts)
{
    GeoAzElList labels;
    labels.labelsFile = "labels.csv";
    labels.generatorText = "gen";
    labels.Add(Point(359.5, 0, "beta"));
    labels.Add(Point(10.0, 0, "ALPHA"));
    GeoAzElList others;
    others.Add(Point(10.0, 0, "Alpha"));
    others.Add(Point(200.0, 0, "alphabet"));
    labels.Append(others);
    EXPECT_TRUE(labels.labelsFile.empty());
    EXPECT_EQ(labels.generatorText, "gen");
    labels.Append(labels); // onto itself: each entry once more
    ASSERT_EQ(labels.entries.size(), 8u);
    labels.entries.resize(4);

    auto names = [&] {
        std::vector<std::string> out;
        for (const GeoAzElPoint& p : labels.entries)
            out.push_back(wxString::Format("%s@%g", p.name, p.longitudeEast).ToStdString());
        return out;
    };
    labels.entries.sort(LessByName);
    EXPECT_EQ(names(), (std::vector<std::string>{"ALPHA@10", "Alpha@10", "alphabet@200", "beta@359.5"}));
    labels.entries.sort(LessByLongitude);
    EXPECT_EQ(names(), (std::vector<std::string>{"ALPHA@10", "Alpha@10", "alphabet@200", "beta@359.5"}));
    labels.Clear();
    EXPECT_TRUE(labels.entries.empty());
    EXPECT_EQ(labels.generatorText, "gen");
}

TEST(GeoAzElListFiles, CSVLinesOfTheThreeLayouts)
{
    FixedYear year;
    GeoAzElList list;
    list.generatorText = "Orvanta version 4.4";
    list.Add(Point(156.0, 0.1, ""));
    const std::string head = "\xEF\xBB\xBF\"GEOSTATIONARY SATELLITE POINTING ANGLES.\"\n"
                             "\"Orvanta version 4.4\"\n\n";
    const std::string site = "\"LATITUDE :\",-33.5\n\"LONGITUDE :\",151.2\n\"ALTITUDE :\",58,\"m\"\n"
                             "\"Note all azimuth values given below are relative to True North.\"\n"
                             "\"Approximate local magnetic deviation relative to True North:\",";

    // Drift 0, no labels file: three columns. The heading row has as many fields as the rows;
    // it used to end in a comma and a blank, an empty fourth column in a spreadsheet.
    std::string csv = Written(list, "a.csv", 0, "Dish \"A\"");
    EXPECT_EQ(csv.rfind(head + "\"Site Name:\",\"Dish \"\"A\"\"\"\n" + site, 0), 0u) << csv;
    EXPECT_TRUE(InOrder(csv, {kDeg + "\"\n\"(WMM-2025, Epoch: " + kLastYear + ")\"\n\n\"Satellite Longitude " + kDeg +
                              "E\",\"Nominal Azimuth\",\"Nominal Elevation\"\n156.0,10.0,20.1\n\n"}))
        << csv;
    EXPECT_EQ(csv.find("Inclination"), std::string::npos);
    EXPECT_EQ(csv.substr(csv.size() - 18), "\n156.0,10.0,20.1\n\n");

    // Drift above 0: the inclination line and the drift pairs.
    csv = Written(list, "b.csv", 0.1);
    EXPECT_EQ(csv.find("Site Name"), std::string::npos);
    EXPECT_TRUE(InOrder(csv, {"\"Satellite Orbit Inclination (Drift):\",0.1,\"" + kDeg + "\"\n\n",
                              "\"Nominal Elevation\",\"Drift+ Azimuth\",\"Drift+ Elevation\",\"Drift- Azimuth\","
                              "\"Drift- Elevation\"\n156.0,10.0,20.1,11.0,21.0,12.0,22.0\n\n"}))
        << csv;
    // A drift of 0.05 degree is stated as such, not as the 0.1 of its tenth.
    csv = Written(list, "c.csv", 0.05);
    EXPECT_TRUE(InOrder(csv, {"\"Satellite Orbit Inclination (Drift):\",0.05,\"" + kDeg + "\"\n\n"})) << csv;

    // Each entry's own inclination (element sets): inclination and name columns, no
    // inclination line, and drift angles also for an inclination that rounds to 0.
    list.Clear();
    list.Add(Point(359.5, 0.04, "=SAT, \"X\""));
    csv = Written(list, "c.csv", -1);
    EXPECT_EQ(csv.find("Orbit Inclination"), std::string::npos);
    EXPECT_TRUE(InOrder(csv, {"\"Satellite Longitude " + kDeg + "E\",\"Inclination " + kDeg +
                              "\",\"Nominal Azimuth\",\"Nominal Elevation\",\"Drift+ Azimuth\",\"Drift+ Elevation\","
                              "\"Drift- Azimuth\",\"Drift- Elevation\",\"Satellite Name\"\n"
                              "359.5,0.0,10.0,20.1,11.0,21.0,12.0,22.0,\"'=SAT, \"\"X\"\"\"\n\n"}))
        << csv;
}

TEST(GeoAzElListFiles, TextLinesAndTheDashesOfTheTables)
{
    FixedYear year;
    GeoAzElList list;
    list.generatorText = "Orvanta version 4.4";
    list.Add(Point(7.0, 0.04, "Low <i>"));
    list.Add(Point(19.2, 1.5, "High & Co"));
    // The text and CSV files print every drift angle; HTML shows dashes for an inclination
    // that is 0 at a tenth of a degree.
    const std::vector<std::string> text = Lines(Written(list, "l.TXT", -1, "Site & Co"));
    const std::vector<std::string> expected{
        "\xEF\xBB\xBFGEOSTATIONARY SATELLITE POINTING ANGLES.",
        "Orvanta version 4.4",
        "",
        "Site Name: Site & Co",
        "LATITUDE : 33" + kDeg + " 30' 0\" S",
        "LONGITUDE : 151" + kDeg + " 15' 0\" E",
        "ALTITUDE : 58 m",
        "Note all azimuth values given below are relative to True North."};
    ASSERT_GT(text.size(), 15u);
    EXPECT_EQ(std::vector<std::string>(text.begin(), text.begin() + 8), expected);
    EXPECT_EQ(text[8].rfind("Approximate local magnetic deviation relative to True North:  ", 0), 0u) << text[8];
    EXPECT_EQ(text[9], "(WMM-2025, Epoch: " + kLastYear + ")");
    EXPECT_EQ(text[10], "");
    EXPECT_EQ(text[11], "Satellite\t\tNominal Pointing\t\t+Drift Pointing\t\t-Drift Pointing\t\tSatellite Name");
    EXPECT_EQ(text[12], "Longitude " + kDeg + "E\tInclination " + kDeg +
                            "\tAzimuth\tElevation\tAzimuth\tElevation\tAzimuth\tElevation");
    EXPECT_EQ(text[13], "  7.0\t  0.0\t   10.0\t   20.1\t   11.0\t   21.0\t   12.0\t   22.0\tLow <i>");
    EXPECT_EQ(text[14], " 19.2\t  1.5\t   10.0\t   20.1\t   11.0\t   21.0\t   12.0\t   22.0\tHigh & Co");
    EXPECT_EQ(text[15], "");

    const std::string html = Written(list, "l.htm", -1);
    EXPECT_EQ(Count(html, "<p class=\"mid\">--"), 4u);
    EXPECT_TRUE(InOrder(html, {"Low &lt;i&gt;", "<p class=\"mid\">  7.0", "<p class=\"mid\">0.0",
                               "<p class=\"mid\">--", "</tr>", "High &amp; Co", "<p class=\"mid\">1.5",
                               "<p class=\"mid\"> 11.0", "</tr>"}))
        << html;
}

// A name or a site name with line ends stays on its line, as a satellite list's reader would take
// the name: one blank for each line end inside it, none at its ends.
TEST(GeoAzElListFiles, NamesWithLineEndsStayOnTheirLines)
{
    FixedYear year;
    for (const LineEndName& c : LineEndNames())
    {
        SCOPED_TRACE(c.read);
        GeoAzElList list, oneLine;
        list.generatorText = oneLine.generatorText = "Orvanta version 4.4";
        GeoAzElPoint p = Point(7.0, 0.04, "");
        p.name = c.written;
        list.Add(p);
        p.name = c.read;
        oneLine.Add(p);
        for (const char* file : {"n.txt", "n.csv"})
            EXPECT_EQ(Written(list, file, -1, c.written), Written(oneLine, file, -1, c.read)) << file;
    }
}

// From 34 S 151.005 E the satellite at 151 E stands just west of north, also 0.1 degrees north
// or south of the equator (359.99 from the vectors). Every file prints north as 0.0: with
// longitudes up to 359.0 and elevations below 90, no "360.0" is left in any of them.
TEST(GeoAzElListFiles, NorthIsPrintedAsZero)
{
    FixedYear year;
    for (double satLat : {0.0, 0.1, -0.1})
        ASSERT_GT(Look(-34, 151.005, 0, satLat, 151).azimuth, 359.95) << satLat;
    GeoAzElList list;
    list.BuildArc(-34, 151.005, 0, 0.1);
    const std::string csv = Written(list, "n.csv", 0.1);
    EXPECT_NE(csv.find("\n151.0,0.0,50.5,0.0,"), std::string::npos) << csv;
    for (const char* name : {"n.csv", "n.txt", "n.htm"})
        EXPECT_EQ(Written(list, name, 0.1).find("360.0"), std::string::npos) << name;
}

TEST(GeoAzElListFiles, HTMLColumnsOfEachLayoutAndTheLabelsNote)
{
    FixedYear year;
    GeoAzElList list;
    list.Add(Point(156.0, 0.1, "Optus"));
    struct Case
    {
        const char* labels;
        double drift;
        size_t headerCells, rowCells;
        bool note;
    } cases[] = {
        {"", 0, 4, 3, false},         // location, nominal group; azimuth, elevation
        {"", 0.1, 10, 7, false},      // + two drift groups
        {"sats.csv", 0, 5, 4, true},  // + name column
        {"sats.csv", 0.1, 11, 8, true},
        {"", -1, 12, 9, false},       // name, location, inclination, three groups
    };
    for (const Case& c : cases)
    {
        list.labelsFile = c.labels;
        const std::string html = Written(list, "l.htm", c.drift, "Home");
        SCOPED_TRACE(c.drift);
        const size_t table = html.find("<h3>Antenna Pointing Angles:</h3>");
        ASSERT_NE(table, std::string::npos);
        const size_t firstData = html.find("</tr>", table);
        const std::string body = html.substr(table, firstData - table);
        EXPECT_EQ(Count(body, "<td"), c.headerCells + c.rowCells) << body;
        EXPECT_EQ(Count(html, "Satellite Orbit Inclination (Drift) :  0.1" + kDeg), c.drift > 0 ? 1u : 0u);
        EXPECT_EQ(Count(html, "Satellite labels from file : sats.csv"), c.note ? 1u : 0u);
        EXPECT_TRUE(InOrder(html, {"<title>l.htm - GEOSTATIONARY SATELLITE POINTING ANGLES - ",
                                   "<h2>Site Name: Home</h2>",
                                   "<h3>Earth Station Location:</h3>", "Latitude : ", "Altitude : ", "58 m",
                                   "(WMM-2025, Epoch: " + kLastYear + ")", "</html>"}));
    }
    EXPECT_EQ(Count(Written(list, "l.htm", 0), "Site Name"), 0u);
}

TEST(GeoAzElListFiles, TheExtensionChoosesTheFormatAndFailuresEmptyThePath)
{
    GeoAzElList list;
    list.Add(Point(156.0, 0.1, ""));
    // "html" is a web page as much as "htm" (it used to give plain text).
    const std::string csv = "\xEF\xBB\xBF\"GEOSTATIONARY", html = "<!DOCTYPE HTML",
                      text = "\xEF\xBB\xBFGEOSTATIONARY SATELLITE POINTING ANGLES.\n";
    const std::pair<const char*, std::string> forms[] = {
        {"a.html", html}, {"b.TXT", text}, {"c", text}, {"d.Csv", csv}, {"e.HTM", html}, {"f.HTML", html}};
    for (const auto& [name, start] : forms)
        EXPECT_EQ(Written(list, name, 0).rfind(start, 0), 0u) << name;

    TempFolder folder;
    // A type no writer here produces is refused, not written as text under its name.
    for (const char* name : {"x.doc", "x.kml", "x.png"})
    {
        LogCapture log;
        wxString path = folder.File(name);
        list.WriteFile(path, "", 0, 0, 0, 0);
        EXPECT_TRUE(path.empty()) << name;
        EXPECT_FALSE(wxFileName::Exists(folder.File(name))) << name;
        EXPECT_EQ(log.ErrorCount(), 1u) << name;
    }
    for (const char* name : {"x.csv", "x.txt", "x.htm"})
    {
        {
            LogCapture log;
            wxString path = folder.Path() + "/missing/" + name;
            list.WriteFile(path, "", 0, 0, 0, 0);
            EXPECT_TRUE(path.empty()) << name;
            EXPECT_EQ(log.ErrorCount(), 1u) << name;
        }
    }
    if (Prerequisite(wxFileName::Exists("/dev/full"), "/dev/full"))
    {
        GeoAzElList big = list;
        for (int i = 0; i < 3000; ++i)
            big.Add(Point(i % 360, 0.1, "a long enough name to fill the buffer of the file quickly"));
        for (auto writer : {&GeoAzElList::SatCSVFile, &GeoAzElList::SatTextFile, &GeoAzElList::SatHTMLFile})
        {
            LogCapture log;
            wxString path = "/dev/full";
            (big.*writer)(path, "", 0, 0, 0, 0);
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(log.ErrorCount(), 1u);
        }
    }

    // An empty list is reported and writes nothing.
    GeoAzElList empty;
    LogCapture log;
    wxString path = folder.File("none.csv");
    empty.WriteFile(path, "", 0, 0, 0, 0);
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(wxFileName::Exists(folder.File("none.csv")));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "Found no satellites to list!");
    EXPECT_EQ(log.entries[0].level, wxLOG_Message);
}
