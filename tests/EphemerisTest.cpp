#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <wx/ffile.h>

#include "EphemDat.h"
#include "EphemList.h"
#include "TestSupport.h"

namespace
{

// Half up to four decimals, the way the operators print their predicted positions.
double Printed(double x)
{
    return std::floor(x * 10000.0 + 0.5) / 10000.0;
}

wxString SampleFile(const wxString& name)
{
    return wxFileName(TestDataFile("ephemeris"), name).GetFullPath();
}

wxString WriteBytes(const TempFolder& folder, const std::string& bytes, const wxString& name = "ephem.txt")
{
    const wxString path = folder.File(name);
    WriteWholeFile(path, bytes);
    return path;
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// An object whose every field differs from the test set and from the sample files, so that a
// field the reader did not reach is seen to keep its value.
EphemDat Marked()
{
    EphemDat d;
    d.year = d.month = d.day = d.hour = d.minute = d.second = 77;
    d.LM0 = d.LM1 = d.LM2 = d.LONC = d.LONC1 = d.LONS = d.LONS1 = 77;
    d.LATC = d.LATC1 = d.LATS = d.LATS1 = 77;
    d.nominalLongitude = d.checkLatitude = d.checkLongitude = 77;
    d.checkHours = 77;
    d.name = "MARK";
    return d;
}

// --- Reference: an exact two-body orbit seen from an Earth turning at the format's sidereal
// --- rate, written from the textbook relations and sharing nothing with EphemDat.

constexpr double kDeg = M_PI / 180.0;
constexpr double kEarthRate = 360.98564; // degrees a day
constexpr double kGeoRadius = 42164.57;  // km, the radius of a synchronous orbit

struct Orbit
{
    double e, iDeg, raanDeg, perigeeDeg, meanAnomalyDeg, driftDegPerDay;
    double siderealAngleDeg; // of Greenwich at the epoch
};

struct Fix
{
    double lat, lon, radius;
};

Fix Keplerian(const Orbit& o, double t)
{
    const double n = kEarthRate + o.driftDegPerDay;
    const double a = kGeoRadius * std::pow(kEarthRate / n, 2.0 / 3.0);
    const double m = (o.meanAnomalyDeg + n * t) * kDeg;
    double ecc = m;
    for (int k = 0; k < 50; ++k)
        ecc -= (ecc - o.e * std::sin(ecc) - m) / (1.0 - o.e * std::cos(ecc));
    const double nu = 2.0 * std::atan2(std::sqrt(1.0 + o.e) * std::sin(ecc / 2.0),
                                       std::sqrt(1.0 - o.e) * std::cos(ecc / 2.0));
    const double r = a * (1.0 - o.e * std::cos(ecc));
    const double u = o.perigeeDeg * kDeg + nu;
    const double node = o.raanDeg * kDeg;
    const double inc = o.iDeg * kDeg;
    const double x = r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(inc));
    const double y = r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(inc));
    const double z = r * std::sin(u) * std::sin(inc);
    return {std::asin(z / r) / kDeg, std::atan2(y, x) / kDeg - o.siderealAngleDeg - kEarthRate * t, r};
}

// The eleven parameters of that orbit to first order in e and i: mean longitude and drift, the
// equation of the centre 2e sin M as the longitude oscillation, i sin u as the latitude one.
EphemDat ElevenParameters(const Orbit& o)
{
    EphemDat d;
    d.LM0 = o.raanDeg + o.perigeeDeg + o.meanAnomalyDeg - o.siderealAngleDeg;
    d.LM1 = o.driftDegPerDay;
    d.LM2 = 0;
    const double twoE = 2.0 * o.e / kDeg;
    d.LONC = twoE * std::sin(o.meanAnomalyDeg * kDeg);
    d.LONS = twoE * std::cos(o.meanAnomalyDeg * kDeg);
    const double u0 = (o.perigeeDeg + o.meanAnomalyDeg) * kDeg;
    d.LATC = o.iDeg * std::sin(u0);
    d.LATS = o.iDeg * std::cos(u0);
    d.LONC1 = d.LONS1 = d.LATC1 = d.LATS1 = 0;
    return d;
}

const std::vector<std::string>& SampleFiles()
{
    static const std::vector<std::string> files{"TestSet177E.txt", "Operator302E.txt"};
    return files;
}

} // namespace

TEST(EphemDat, TestSetPassesItsOwnCheckAt170Hours)
{
    EphemDat d;
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.name, "TEST DATA 177.85E");
    d.valid = false;
    EXPECT_TRUE(d.CheckPrediction());
    EXPECT_TRUE(d.valid);

    // The set's own published prediction at 170 hours, to the four decimals it prints.
    double lat = 0, lon = 0, radius = 0;
    d.GetPosition(170.0 / 24.0, &lat, &lon, &radius);
    EXPECT_EQ(Printed(lat), -8.4425);
    EXPECT_EQ(Printed(lon), 177.8694);
    // The set prints no radius. The format takes it from the epoch's eccentricity, 2e being the
    // amplitude of LONC, LONS: the two-body orbit of that e and phase, drifting at LM1, gives it
    // to within the a e^2 (0.002 km) the format leaves out.
    Orbit twoBody{};
    twoBody.e = std::hypot(d.LONC, d.LONS) * kDeg / 2.0;
    twoBody.meanAnomalyDeg = std::atan2(d.LONC, d.LONS) / kDeg;
    twoBody.driftDegPerDay = d.LM1;
    EXPECT_NEAR(radius, Keplerian(twoBody, 170.0 / 24.0).radius, 0.002);
}

// The operator's own calculator gives 301.9191 E, 0.0257 N at 170 hours for this published set,
// and an independent implementation of the format (Orekit 12, IntelsatElevenElementsPropagator
// test) gives 302.0355 E, 0.0378 N and 42172456.005 m at the epoch.
TEST(EphemDat, PublishedOperatorSetGivesTheOperatorsPositions)
{
    EphemDat d;
    d.LM0 = 302.0058;
    d.LM1 = -0.0096;
    d.LM2 = -0.000629;
    d.LONC = 0.0297;
    d.LONC1 = -0.0004;
    d.LONS = -0.0194;
    d.LONS1 = 0.0007;
    d.LATC = 0.0378;
    d.LATC1 = -0.0018;
    d.LATS = -0.0011;
    d.LATS1 = 0.0015;

    double lat = 0, lon = 0, radius = 0;
    d.GetPosition(0, &lat, &lon, &radius);
    EXPECT_EQ(Printed(lon), 302.0355);
    EXPECT_EQ(Printed(lat), 0.0378);
    EXPECT_NEAR(radius, 42172.456005, 1e-6);

    d.checkHours = 170;
    d.checkLongitude = 301.9191;
    d.checkLatitude = 0.0257;
    EXPECT_TRUE(d.CheckPrediction());
}

// Compared with an exact two-body orbit: the drift and its radius change, the equation of the
// centre, the latitude oscillation and the longitude coupling term (pi/720)(LATC^2 - LATS^2) sin 2a
// - (pi/360) LATC LATS cos 2a, which is -(i^2/4) sin 2u. The tolerances are the terms the
// format leaves out (i^3 in latitude, e^2 and i^4 in longitude, e^2 and drift^2 in the radius).
TEST(EphemDat, PositionFollowsAnExactOrbitToFirstOrder)
{
    struct Case
    {
        const char* what;
        Orbit orbit;
        double latTol, lonTol, radiusTol;
    };
    const Case cases[] = {
        {"inclined 3 degrees, circular, drifting east", {0, 3.0, 80, 250, 30, 0.1, 100}, 1e-3, 1e-4, 0.01},
        {"eccentric, equatorial, drifting west", {5e-4, 0, 10, 120, 200, -0.2, 300}, 1e-9, 1e-4, 0.03},
        {"station-kept", {2e-4, 0.05, 275, 333, 119, 0.002, 10}, 1e-4, 1e-4, 0.01},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const EphemDat d = ElevenParameters(c.orbit);
        double worstLat = 0, worstLon = 0, worstRadius = 0;
        for (int hour = 0; hour <= 120; ++hour)
        {
            const double t = hour / 24.0;
            const Fix ref = Keplerian(c.orbit, t);
            double lat = 0, lon = 0, radius = 0;
            d.GetPosition(t, &lat, &lon, &radius);
            worstLat = std::max(worstLat, std::fabs(lat - ref.lat));
            worstLon = std::max(worstLon, std::fabs(std::remainder(lon - ref.lon, 360.0)));
            worstRadius = std::max(worstRadius, std::fabs(radius - ref.radius));
        }
        EXPECT_LT(worstLat, c.latTol);
        EXPECT_LT(worstLon, c.lonTol);
        EXPECT_LT(worstRadius, c.radiusTol);
    }
}

TEST(EphemDat, CheckRoundsHalfUpToFourDecimalsAndComparesExactly)
{
    EphemDat d;
    d.LM0 += 0.00005; // longitude at 170 h becomes 177.869484...
    EXPECT_FALSE(d.CheckPrediction());
    EXPECT_FALSE(d.valid);
    d.checkLongitude = 177.8695;
    EXPECT_TRUE(d.CheckPrediction());
    d.checkLatitude = -8.4426; // -8.442541 rounds to -8.4425, not down to -8.4426
    EXPECT_FALSE(d.CheckPrediction());

    EphemDat wild;
    wild.LM1 = NAN;
    EXPECT_FALSE(wild.CheckPrediction());
    wild = EphemDat();
    wild.LM0 = 1e300;
    EXPECT_FALSE(wild.CheckPrediction());
}

TEST(EphemDat, ReadsTheSampleFiles)
{
    LogCapture log;
    EphemDat d = Marked();
    ASSERT_TRUE(d.ReadFile(SampleFile("TestSet177E.txt")));
    EXPECT_TRUE(d.valid);
    const EphemDat t; // the file holds the test set
    EXPECT_EQ(d.name, "TESTSAT 177.85E "); // a blank before the slash stays
    EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute, d.second}),
              std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}));
    EXPECT_EQ(std::vector<double>({d.LM0, d.LM1, d.LM2, d.LONC, d.LONC1, d.LONS, d.LONS1, d.LATC,
                                   d.LATC1, d.LATS, d.LATS1}),
              std::vector<double>({t.LM0, t.LM1, t.LM2, t.LONC, t.LONC1, t.LONS, t.LONS1, t.LATC,
                                   t.LATC1, t.LATS, t.LATS1}));
    EXPECT_EQ(d.nominalLongitude, 177.85);
    EXPECT_EQ(d.checkHours, 170);
    EXPECT_EQ(d.checkLongitude, 177.8694);
    EXPECT_EQ(d.checkLatitude, -8.4425);

    // Comma-separated values, CR LF line ends and no line end after the last line.
    EphemDat op = Marked();
    ASSERT_TRUE(op.ReadFile(SampleFile("Operator302E.txt")));
    EXPECT_EQ(op.name, "SPACECRAFT 4521");
    EXPECT_EQ(std::vector<int>({op.year, op.month, op.day, op.hour, op.minute, op.second}),
              std::vector<int>({2023, 12, 4, 0, 0, 0}));
    EXPECT_EQ(op.LM2, -0.000629);
    EXPECT_EQ(op.LATS1, 0.0015);
    EXPECT_EQ(op.nominalLongitude, 302.0);
    EXPECT_EQ(op.checkLongitude, 301.9191);
    EXPECT_EQ(op.checkLatitude, 0.0257);
    EXPECT_EQ(log.entries.size(), 0u) << log.AllText();
}

const std::string kLongitudeBlock = "    LONC         LONC1          LONS          LONS1\n"
                                   "   (DEG)       (DEG/DAY)        (DEG)       (DEG/DAY)\n"
                                   "   0.0179       -0.0081         0.0125        -0.0073\n";
const std::string kLatitudeBlock = "    LATC         LATC1          LATS          LATS1\n"
                                  "   (DEG)       (DEG/DAY)        (DEG)       (DEG/DAY)\n"
                                  "  -7.6520       -0.0024        -3.8563         0.0008\n";

// Each case edits the test-set sample file and says whether the result must still pass.
TEST(EphemDat, ReaderRulesOnEditedFiles)
{
    struct Case
    {
        const char* what;
        std::string from, to;
        bool passes;
    };
    const Case cases[] = {
        {"CR LF line ends", "\n", "\r\n", true},
        {"CR line ends", "\n", "\r", true},
        {"UTF-8 byte-order mark", "SUBJECT", "\xEF\xBB\xBFSUBJECT", true},
        {"keyword lines indented with tabs and commas", "    LONC ", "\t,, LONC ", true},
        {"lower-case keyword", "    LATC    ", "    latc    ", false},
        {"one blank between YEAR and MONTH", "YEAR  MONTH", "YEAR MONTH", false},
        {"lower-case subject", "SUBJECT: ELEVEN", "Subject: Eleven", false},
        {"epoch written with minus signs", "2011     6     4", "-2011    -6    -4", true},
        {"(MINUS) as filler between values", "0.0003        -0.000786", "0.0003 (MINUS) -0.000786", true},
        {"(MINUS) never makes a value negative", "0.0003        -0.000786", "0.0003 0.000786 (MINUS)", false},
        {"a wrong predicted longitude", "177.8694 DEG", "177.8695 DEG", false},
        {"predicted position with a comma only", "177.8694 DEG. E AND -8.4425 DEG. N", "177.8694, -8.4425", true},
        {"a value that is no number", "-0.0024", "X0.0024", false},
        {"heading without its blank", "    LM0           LM1            LM2", "    LM0,LM1,LM2", false},
        {"nothing after the last keyword", "EPOCH ARE 177.8694 DEG. E AND -8.4425 DEG. N", "EPOCH ARE", false},
        {"latitude block before the longitude block", kLongitudeBlock + "\n" + kLatitudeBlock,
         kLatitudeBlock + "\n" + kLongitudeBlock, false},
    };
    const std::string sample = ReadWholeFile(SampleFile("TestSet177E.txt"));
    ASSERT_FALSE(sample.empty());
    TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string text = sample;
        if (c.from == "\n")
        {
            std::string replaced;
            for (char ch : text)
                replaced += ch == '\n' ? c.to : std::string(1, ch);
            text = replaced;
        }
        else
            Replace(text, c.from, c.to);
        LogCapture log;
        EphemDat d = Marked();
        EXPECT_EQ(d.ReadFile(WriteBytes(folder, text)), c.passes);
        EXPECT_EQ(d.valid, c.passes);
        EXPECT_EQ(log.entries.size(), 0u) << log.AllText();
    }
}

TEST(EphemDat, ReaderEdgeValues)
{
    const std::string sample = ReadWholeFile(SampleFile("TestSet177E.txt"));
    TempFolder folder;
    EphemDat d;

    std::string text = sample;
    Replace(text, "2011     6     4    15      19       0", "-2011 -6 -4 -15 -19 -2147483648");
    EXPECT_TRUE(d.ReadFile(WriteBytes(folder, text)));
    EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute, d.second}),
              std::vector<int>({2011, 6, 4, 15, 19, INT_MAX}));

    text = sample;
    Replace(text, "0.0003        -0.000786", "0.0003 0.000786 (MINUS)");
    EXPECT_FALSE(d.ReadFile(WriteBytes(folder, text)));
    EXPECT_EQ(d.LM2, 0.000786);

    text = sample;
    Replace(text, "-7.6520       -0.0024", "-7.6520 MINUS 0.0024");
    EXPECT_FALSE(d.ReadFile(WriteBytes(folder, text)));
    EXPECT_EQ(d.LATC1, 0.0024);
    EXPECT_EQ(d.LATS, -3.8563);

    text = sample;
    Replace(text, "-7.6520", "ABC");
    EXPECT_FALSE(d.ReadFile(WriteBytes(folder, text)));
    EXPECT_EQ(d.LATC, 0.0);

    // A name in the Windows code page: the degree sign is byte 0xB0 there.
    text = sample;
    Replace(text, "TESTSAT 177.85E /", "TESTSAT 177.85\xB0 E/");
    EXPECT_TRUE(d.ReadFile(WriteBytes(folder, text)));
    EXPECT_EQ(d.name, wxString::FromUTF8("TESTSAT 177.85\xC2\xB0 E"));
}

TEST(EphemDat, SubjectLineGivesTheNameBetweenForAndTheFirstSlash)
{
    struct Case
    {
        std::string subject;
        wxString name;
    };
    const Case cases[] = {
        {"SUBJECT: ELEVEN PARAMETER EPHEMERIS FOR SAT-1/170E", "SAT-1"},
        // Lines end at LF and CR only; another line end in the name is a blank.
        {"SUBJECT: ELEVEN PARAMETER EPHEMERIS FOR SAT\u2028" "1/170E", "SAT 1"},
        {"SUBJECT: ELEVEN PARAMETER EPHEMERIS FOR A / B / C", "A "},
        {"SUBJECT: ELEVEN PARAMETER EPHEMERIS FOR  /170E", " "},
        {"SUBJECT: ELEVEN PARAMETER EPHEMERIS", ""},
        {"SUBJECT: ELEVEN PARAMETER EPHEMERIS FOR SAT-1 170E", ""},
        {"SUBJECT: ELEVEN/PARAMETER EPHEMERIS FOR SAT-1/170E", ""},
        {"SUBJECT: ELEVEN PARAMETER EPHEMERIS FOR /170E", ""},
    };
    const std::string sample = ReadWholeFile(SampleFile("TestSet177E.txt"));
    TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subject);
        std::string text = sample;
        const size_t lineEnd = text.find('\n');
        text.replace(0, lineEnd, c.subject);
        EphemDat d;
        EXPECT_TRUE(d.ReadFile(WriteBytes(folder, text)));
        EXPECT_EQ(d.name, c.name);
    }
}

TEST(EphemDat, FieldsTheFileDidNotReachKeepTheirValues)
{
    const std::string sample = ReadWholeFile(SampleFile("TestSet177E.txt"));
    TempFolder folder;

    // Cut after the epoch heading: its value line is missing.
    const std::string cut = sample.substr(0, sample.find("    2011"));
    EphemDat d = Marked();
    EXPECT_FALSE(d.ReadFile(WriteBytes(folder, cut)));
    EXPECT_FALSE(d.valid);
    EXPECT_EQ(d.name, "TESTSAT 177.85E ");
    EXPECT_EQ(d.year, 77);
    EXPECT_EQ(d.LM0, 77);

    // Cut inside the latitude block, before its values.
    const std::string cut2 = sample.substr(0, sample.find("  -7.6520"));
    d = Marked();
    EXPECT_FALSE(d.ReadFile(WriteBytes(folder, cut2)));
    EXPECT_EQ(d.year, 2011);
    EXPECT_EQ(d.LONS1, -0.0073);
    EXPECT_EQ(d.LATC, 77);
    EXPECT_EQ(d.checkHours, 77);
}

TEST(EphemDat, FilesThatCannotBeReadAreReportedOnce)
{
    TempFolder folder;
    struct Case
    {
        const char* what;
        wxString path;
        const char* message; // nullptr: no message
    };
    const Case cases[] = {
        {"missing file", folder.File("none.txt"), "Error - Failed to open file:\n"},
        {"a folder", folder.Path(), "Error Reading from File:\n"},
        {"empty file", WriteBytes(folder, "", "empty.txt"), nullptr},
        {"binary bytes", WriteBytes(folder, std::string("\0\xFF\xFE\0\r\r\n", 7), "bin.txt"), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EphemDat d;
        EXPECT_FALSE(d.ReadFile(c.path));
        EXPECT_FALSE(d.valid);
        if (c.message)
        {
            ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
            EXPECT_EQ(log.entries[0].level, wxLOG_Error);
            EXPECT_EQ(log.entries[0].text, wxString(c.message) + c.path);
        }
        else
            EXPECT_EQ(log.entries.size(), 0u) << log.AllText();
    }
}

// A track is refused by the latitude it reaches at any moment up to the check time, the whole
// hours or between them; the inclination stays the largest latitude of the hourly positions.
// The latitudes were worked out anew by tools/gen_ephemeris_reference.py from the format's
// formula in 50-digit arithmetic.
TEST(EphemDat, TrackIsRefusedByTheLatitudeItReachesBetweenTheHours)
{
    struct Case
    {
        const char* file;
        double farthest;     // at any moment, signed
        double hourly;       // largest size at the whole hours
        const char* reached; // the latitude the refusal names; nullptr: taken
    };
    const Case cases[] = {
        {"TestSet177E.txt", -8.58137877875, 8.55440982306, nullptr},
        {"TestSetBeyondPole.txt", -120.07852505, 120.066373732, "-120.079"},
        // Below 90 at every whole hour, 90.5 half an hour after the epoch.
        {"TestSetPoleBetweenHours.txt", 90.5000370409, 89.9157758927, "90.5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EphemDat d;
        const bool taken = d.LoadFile(SampleFile(c.file), "not an ephemeris");
        EXPECT_TRUE(d.valid);
        EXPECT_NEAR(d.TrackExtremeLatitude(), c.farthest, 1e-6);
        EXPECT_NEAR(d.Inclination(), c.hourly, 1e-9);
        if (!c.reached)
        {
            EXPECT_TRUE(taken);
            EXPECT_EQ(log.entries.size(), 0u) << log.AllText();
            continue;
        }
        EXPECT_FALSE(taken);
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].text, "Data could not be loaded.\nThe ephemeris's track reaches latitude " +
                                           wxString(c.reached) + ", beyond 90 degrees north or south.");
    }
}

TEST(EphemList, HoldsCopiesOfItsEntries)
{
    EphemList list;
    for (const std::string& file : SampleFiles())
    {
        EphemDat d;
        ASSERT_TRUE(d.ReadFile(SampleFile(file)));
        list.push_back(d);
        d.name = "CHANGED";
        d.valid = false;
    }
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().name, "TESTSAT 177.85E ");
    EXPECT_EQ(list.back().name, "SPACECRAFT 4521");
    EXPECT_TRUE(list.back().valid);
    EXPECT_EQ(list.back().LM0, 302.0058);
}

TEST(EphemDat, OpenDialogTexts)
{
    EXPECT_EQ(EphemInputWildcard, "Text Files (*.txt)|*.txt|Ephem Dat Files (*.dat)|*.dat|All Files (*.*)|*.*||");
    EXPECT_EQ(EphemDefaultExt, "txt");
    EXPECT_EQ(EphemInputTitle, "Select 11 Parameter Ephemeris File...");
}

// The check time a track is worked out to, hour by hour: up to a year after the epoch. A file
// that passes its own check at any time (a satellite that keeps its station exactly) is refused
// beyond that by name, before an hourly walk to the largest int could hold the program.
TEST(EphemDat, CheckTimeIsTakenUpToAYear)
{
    const std::string set = ReadWholeFile(SampleFile("TestSetStationary.txt"));
    const std::pair<const char*, bool> cases[] = {
        {"170", true}, {"8784", true}, {"8785", false}, {"100000000", false}, {"2147483647", false}};
    for (const auto& [hours, taken] : cases)
    {
        SCOPED_TRACE(hours);
        std::string text = set;
        Replace(text, "AT 170 HOURS", std::string("AT ") + hours + " HOURS");
        TempFolder folder;
        LogCapture log;
        EphemDat d;
        EXPECT_EQ(d.LoadFile(WriteBytes(folder, text), "not an ephemeris"), taken);
        EXPECT_TRUE(d.valid);
        EXPECT_EQ(d.checkHours, std::stol(hours));
        if (taken)
        {
            EXPECT_TRUE(log.entries.empty()) << log.AllText();
            int positions = 0;
            d.HourlyTrack([&positions](double, double, double) { ++positions; });
            EXPECT_EQ(positions, d.checkHours + 1);
            continue;
        }
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].text, wxString::Format("Data could not be loaded.\nHOURS AFTER EPOCH: \"%s\" is more "
                                                        "than 8784 (366 days).",
                                                        hours));
    }
}

// A value refused just beyond its limit is named with the decimals that show it beyond, never
// as the limit itself.
TEST(EphemDat, RefusalsNameTheValueBeyondTheLimit)
{
    const struct Case
    {
        double LATC, nominal;
        const char* message;
    } cases[] = {
        {90.0004, 0, "Data could not be loaded.\nThe ephemeris's track reaches latitude 90.0004, beyond 90 degrees "
                     "north or south."},
        {-90.0000001, 0, "Data could not be loaded.\nThe ephemeris's track reaches latitude -90.0000001, beyond 90 "
                         "degrees north or south."},
        {-120.0785, 0, "Data could not be loaded.\nThe ephemeris's track reaches latitude -120.079, beyond 90 degrees "
                       "north or south."},
        {0, 360.0000001, "Data could not be loaded.\nNOMINAL ORBITAL LOCATION: \"360.0000001\" is not a number from "
                         "-360 to 360."},
        {0, -360.0004, "Data could not be loaded.\nNOMINAL ORBITAL LOCATION: \"-360.0004\" is not a number from -360 "
                       "to 360."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        EphemDat d;
        d.LM1 = d.LM2 = d.LONC = d.LONC1 = d.LONS = d.LONS1 = d.LATC1 = d.LATS = d.LATS1 = 0;
        d.LATC = c.LATC;
        d.nominalLongitude = c.nominal;
        d.checkHours = 0;
        LogCapture log;
        EXPECT_FALSE(d.CheckNominalLocation() && d.CheckTrackLatitude());
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].text, c.message);
    }
}
