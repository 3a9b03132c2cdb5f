// The rain attenuation and summary reports written from the shipped models, as HTML and CSV.
#include <cmath>
#include <cstdio>

#include <wx/tokenzr.h>

#include <gtest/gtest.h>

#include "EarthVectors.h"
#include "GeoReports.h"
#include "ReportsTestSupport.h"
#include "SummaryReport.h"
#include "TestSupport.h"

namespace
{
// Splits on '\n' with wxTOKEN_RET_EMPTY, so a blank line between two line ends stays as an empty
// entry. The tests index rows by fixed offsets from a header line (first + 22, first + 23), and
// those offsets count the blank lines too.
std::vector<wxString> Lines(const std::string& text)
{
    std::vector<wxString> lines;
    wxStringTokenizer tokens(wxString::FromUTF8(text), "\n", wxTOKEN_RET_EMPTY);
    while (tokens.HasMoreTokens())
        lines.push_back(tokens.GetNextToken());
    return lines;
}

// Holds one PointingState over the shared loaded models. Each constructor calls SetSite, which
// also runs RecalculateValues, so azimuth, elevation, range, climate and topography are ready
// before Write is called.
struct RainSite
{
    // The member initializer builds the state before either constructor body runs, which SetSite
    // in the body relies on.
    PointingState state{LoadedModels()};
    RainSite(bool satEast = true)
    {
        // The default site is 33 S 151 E at 50 m, looking at a satellite at 156 degrees, east
        // unless satEast is false.
        SetSite(state, 33, false, 151, true, 50, 156, satEast);
    }
    // A sea-level site whose satellite longitude is always taken as east.
    RainSite(double latDeg, bool north, double lonDeg, bool east, double satLongitude)
    {
        SetSite(state, latDeg, north, lonDeg, east, 0, satLongitude, true);
    }
    // Only an "htm" extension selects the HTML writer; every other extension, "txt" included, gets
    // CSV. A negative range means the state's own slant range is passed; any other value replaces
    // only the range, leaving every other argument from the state.
    bool Write(const wxString& path, const wxString& name, double range = -1) const
    {
        const GeoReports r;
        const wxString ext = path.AfterLast('.');
        // A pointer to member lets both writers, which take the same arguments, share the one call
        // below.
        auto writer = ext == "htm" ? &GeoReports::RainHTMLFile : &GeoReports::RainCSVFile;
        return (r.*writer)(path, name, state.siteLatitude, state.siteLongitude, state.siteAltitude,
                           state.magneticVariation, state.SignedSatLongitude(), state.azimuth, state.elevation,
                           range < 0 ? state.rangeKm : range, &state.climate, &state.topo);
    }
};
// x as printf writes it with the given width and decimals after rounding half up, worked
// without the program's helpers.
std::string HalfUp(double x, int width, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    char text[32];
    // floor(x * scale + 0.5) rounds a tie upward: 5.25 with one decimal gives floor(53.0) / 10 =
    // 5.3, where printf's own rounding of 5.25 prints 5.2. Adding 0.0 turns a negative zero into
    // positive zero, so the text never reads "-0.0".
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, std::floor(x * scale + 0.5) / scale + 0.0);
    return text;
}
} // namespace

TEST(RainReport, CSVTableOfTwentyOneFrequenciesByFiveAvailabilities)
{
    // The margins come from the climate and vapour grids, so without them the table below would
    // mean nothing.
    ASSERT_TRUE(LoadedModels().climate.climateLoaded && LoadedModels().climate.vapourLoaded);
    TempFolder folder;
    RainSite site;
    ASSERT_GT(site.state.elevation, 0);
    // The leading '=' and the quotes check CSV escaping: the name must come out with an apostrophe
    // in front and each quote doubled, as the first expected piece shows.
    ASSERT_TRUE(site.Write(folder.File("r.txt"), "=Site, \"quoted\""));
    const std::string text = ReadWholeFile(folder.File("r.txt"));
    // rfind with position 0 is a starts-with test: the CSV file must begin with the UTF-8 byte
    // order mark and then the title line.
    ASSERT_EQ(text.rfind("\xEF\xBB\xBF\"RAIN ATTENUATION REPORT\"\n", 0), 0u);
    EXPECT_TRUE(InOrder(text, {"\"Site Name:\",\"'=Site, \"\"quoted\"\"\"\n", "\"Satellite Location :\",156.0,",
                               "\"Earth Station Climate Data from ITU-R models:\"\n",
                               "\n\"Rain Attenuation Path Loss Summary:\"\n"
                               "\"Frequency (GHz)\",\"Clear Sky Path Loss (dB)\",\"Rain Fade Margin (dB)\"\n"
                               " ,,99.00%,99.50%,99.90%,99.95%,99.98%\n"}));
    const std::vector<wxString> lines = Lines(text);
    size_t first = 0;
    // Finds the availability heading row, the only one starting " ,,", which the 21 frequency rows
    // follow directly.
    while (first < lines.size() && !lines[first].StartsWith(" ,,"))
        ++first;
    // Rows first+1 to first+21 are the frequencies, and first+22 and first+23 are the method note,
    // so the file needs more than first+24 lines.
    ASSERT_LT(first + 24, lines.size());
    const char* frequencies[] = {"1.0",  "1.5",  "2.0",  "2.5",  "3.0",  "4.0",  "5.0",
                                 "6.0",  "7.0",  "8.0",  "9.0",  "10.0", "12.0", "14.5",
                                 "20.0", "25.0", "30.0", "35.0", "40.0", "45.0", "50.0"};
    for (size_t i = 0; i < 21; ++i)
    {
        // Escape character 0 turns escaping off, so every comma splits. The seven fields are the
        // frequency, the clear-sky loss and the five margins.
        const wxArrayString fields = wxSplit(lines[first + 1 + i], ',', 0);
        ASSERT_EQ(fields.size(), 7u) << lines[first + 1 + i];
        EXPECT_EQ(fields[0], frequencies[i]);
        double previous = -1;
        // Starting at 2 skips the frequency and the clear-sky loss. previous starts at -1, so the
        // first margin only has to be non-negative.
        for (size_t k = 2; k < 7; ++k)
        {
            double margin = 0;
            ASSERT_TRUE(fields[k].ToCDouble(&margin));
            // A rarer outage needs at least as much margin.
            EXPECT_GE(margin, previous) << lines[first + 1 + i];
            previous = margin;
        }
    }
    EXPECT_EQ(lines[first + 22], "\"This method provides an estimate of the long-term statistics of attenuation due "
                                 "to rain using the methods described\"");
    // The second note line must carry the recommendation name at character 25.
    EXPECT_EQ(lines[first + 23].Find("P.618-13.  When"), 25);
}

TEST(RainReport, MarginsDoNotDependOnTheSlantRange)
{
    TempFolder folder;
    RainSite site;
    // The same site written with two slant ranges, 36000 and 40000 km, to separate what the range
    // affects from what it does not.
    ASSERT_TRUE(site.Write(folder.File("a.csv"), "", 36000));
    ASSERT_TRUE(site.Write(folder.File("b.csv"), "", 40000));
    std::vector<wxString> a = Lines(ReadWholeFile(folder.File("a.csv")));
    std::vector<wxString> b = Lines(ReadWholeFile(folder.File("b.csv")));
    ASSERT_EQ(a.size(), b.size());
    size_t compared = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        wxArrayString fa = wxSplit(a[i], ',', 0), fb = wxSplit(b[i], ',', 0);
        // Leaves out every line that is not a seven-field row, and the availability heading, which
        // also has seven fields.
        if (fa.size() != 7 || a[i].StartsWith(" ,"))
            continue;
        for (size_t k = 2; k < 7; ++k)
            EXPECT_EQ(fa[k], fb[k]) << a[i];
        EXPECT_NE(fa[1], fb[1]); // the clear-sky loss does
        ++compared;
    }
    // All 21 frequency rows, and nothing else, must have been compared.
    EXPECT_EQ(compared, 21u);
}

// McMurdo sees 180 E about 3 degrees up, below the 5 degrees the cloud model is made for. Each of
// the 21 frequencies asks the cloud model at that elevation; the report says so once.
TEST(RainReport, AWarningAboutTheSiteIsGivenOncePerReport)
{
    TempFolder folder;
    // 77.85 S 166.67 E looking at 180 E.
    const RainSite mcMurdo(77.85, false, 166.67, true, 180);
    ASSERT_GT(mcMurdo.state.elevation, 0);
    ASSERT_LT(mcMurdo.state.elevation, 5);
    for (const char* name : {"mcmurdo.csv", "mcmurdo.htm"})
    {
        SCOPED_TRACE(name);
        // A fresh capture for each form, so the single warning is counted per report rather than
        // across both.
        LogCapture log;
        ASSERT_TRUE(mcMurdo.Write(folder.File(name), "McMurdo"));
        // Exactly one entry, even though each of the 21 frequencies reaches the cloud model.
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_TRUE(log.entries[0].text.StartsWith(
            "Warning: Current CloudAttenuation calculation is not valid below 5deg elevation."))
            << log.AllText();
    }
}

TEST(RainReport, HTMLFormWithEscapedSiteName)
{
    TempFolder folder;
    // satEast false places the satellite at 156 W, which the heading below prints as "156.0° W".
    RainSite site(false);
    ASSERT_TRUE(site.Write(folder.File("r.htm"), "<script>alert(1)</script> & Co"));
    const std::string html = ReadWholeFile(folder.File("r.htm"));
    // No raw tag of the name may survive; it must appear only in its escaped form.
    EXPECT_EQ(Count(html, "<script>"), 0u);
    EXPECT_TRUE(InOrder(html, {"<title>r.htm - GEOSTATIONARY SATELLITE - RAIN ATTENUATION REPORT - ",
                               "<h2>Site Name: &lt;script&gt;alert(1)&lt;/script&gt; &amp; Co</h2>\n",
                               "Satellite Location : \t156.0\xC2\xB0 W", "Earth Station Climate Data",
                               "<h3>Rain Attenuation Path Loss Summary:</h3>\n",
                               "\n\t<td rowspan=\"2\"><p><b>Frequency (GHz)\n</b>",
                               "\n\t<td rowspan=\"2\"><p class=\"mid\"><b>Clear Sky Path Loss (dB)\n</b>",
                               "\n\t<td colspan=\"5\"><p class=\"mid\"><b>Rain Fade Margin (dB)\n</b>",
                               "<p class=\"mid\">99.00%\n", "<p class=\"mid\">99.98%\n",
                               "<p class=\"mid\"> 1.0\n", "<p class=\"mid\">14.5\n", "<p class=\"mid\">50.0\n",
                               "in Recommendation ITU-R P.618-13. &nbsp;When", "P.678).\n<br>\n</p>\n",
                               "\n</body>\n</html>\n"}));
    // Pins the number of table rows written. The two heading rows and the 21 frequency rows are
    // part of this total.
    EXPECT_EQ(Count(html, "\n<tr>"), 2u + 21u + 3u + 3u + 6u);
}

TEST(RainReport, OutputThatCannotBeWrittenIsReported)
{
    TempFolder folder;
    RainSite site;
    // The parent folder "missing" does not exist, so opening fails for both forms. Each must log
    // exactly one error and leave no file.
    for (const wxString& path : {folder.Path() + "/missing/r.csv", folder.Path() + "/missing/r.htm"})
    {
        LogCapture log;
        EXPECT_FALSE(site.Write(path, ""));
        EXPECT_EQ(log.ErrorCount(), 1u) << path;
        EXPECT_FALSE(wxFileName::Exists(path));
    }
    // /dev/full opens but fails every write, so this checks the write error rather than the open
    // error; it runs only where the device exists.
    if (Prerequisite(wxFileName::Exists("/dev/full"), "/dev/full"))
    {
        LogCapture log;
        EXPECT_FALSE(site.Write("/dev/full", ""));
        EXPECT_EQ(log.ErrorCount(), 1u);
        EXPECT_TRUE(log.AllText().Contains("/dev/full"));
    }
    // No climate model: nothing written.
    const GeoReports r;
    // Null climate and topography pointers make the CSV writer return false without creating the
    // file.
    EXPECT_FALSE(r.RainCSVFile(folder.File("x.csv"), "", 0, 0, 0, 0, 0, 0, 10, 36000, nullptr, nullptr));
    EXPECT_FALSE(wxFileName::Exists(folder.File("x.csv")));
}

TEST(SummaryReport, HTMLSectionsForANorthernInclinedSite)
{
    PointingState s(LoadedModels());
    s.siteName = "Home <1>";
    s.inclination = 0.1;
    // 40 N 10 E at 100 m, satellite at 20 W.
    SetSite(s, 40, true, 10, true, 100, 20, false);
    // The name and its coordinates are set again after SetSite, with the coordinates copied from
    // the computed site position.
    s.siteName = "Home <1>";
    s.siteNameLatitude = s.siteLatitude;
    s.siteNameLongitude = s.siteLongitude;
    TempFolder folder;
    ASSERT_TRUE(WriteSummaryHTMLFile(folder.File("s.htm"), s));
    const std::string html = ReadWholeFile(folder.File("s.htm"));
    EXPECT_TRUE(InOrder(
        html, {"<h1>SUMMARY REPORT - ANTENNA POINTING TO GEOSAT</h1>", "<h2>Site Name: Home &lt;1&gt;</h2>\n",
               "Satellite Location : \t20.0\xC2\xB0 W", "<h3>Inclined Orbit Pointing Angles:</h3>",
               "<p>Azimuth Range (TN):\n", "<p>Elevation Range :\n", "<h3>Antenna Pointing Angles for Polar Mounts:</h3>",
               "<p>Hour Angle:\n\n\t<td><p>Nominal:\n", "<p>Inclined:\n", "<h3>Linear Polarisation Tilt Angles:</h3>",
               "<p>V-pol :\n", "<p class=\"note\">Note: &nbsp;Polarisation Angles",
               "<h3>Nominal Satellite Range and Propagation Delay:</h3>",
               "earth station. &nbsp;Round trip delay", "<h3>Required Tracking Speeds:</h3>",
               " deg./min.\n", "<h3>Date &amp; Time of Peak Sun Interference:</h3>", "<p>Spring :\n",
               "<p>Autumn :\n", "satellite orbit inclination.\n", "Earth Station Climate Data from ITU-R models:",
               "\n</body>\n</html>\n"}));
    // A northern site's spring is the peak of the first half of the year.
    EXPECT_TRUE(InOrder(html, {"<p>Spring :\n\n\t<td><p class=\"mid\">" + s.sunSpringText.utf8_string()}));
    // The spring peak of this northern site must fall in February, March or April.
    EXPECT_TRUE(s.sunSpringDateTime.Contains("-02-") || s.sunSpringDateTime.Contains("-03-") ||
                s.sunSpringDateTime.Contains("-04-"))
        << s.sunSpringDateTime;
}

// From 34 S 151.0003 E the satellite at 151 E stands just west of north, 0.1 degrees north or
// south of the equator as well: 359.9995 from the vectors. The summary prints north as 0.
TEST(SummaryReport, NorthIsPrintedAsZero)
{
    // For satellite latitudes 0, +0.1 and -0.1, the vectors put the azimuth within 0.005 degrees
    // of 360. Rounding the nominal value or the inclined range would therefore reach 360 unless
    // the report wraps it.
    for (double satLat : {0.0, 0.1, -0.1})
        ASSERT_GT(earth::SatelliteAzimuthDeg(-34, 151.0003, 0, satLat, 151), 359.995) << satLat;
    PointingState s(LoadedModels());
    s.inclination = 0.1;
    SetSite(s, 34, false, 151.0003, true, 0, 151, true);
    TempFolder folder;
    ASSERT_TRUE(WriteSummaryHTMLFile(folder.File("s.htm"), s));
    const std::string html = ReadWholeFile(folder.File("s.htm"));
    EXPECT_TRUE(InOrder(html, {"<p>0.0\xC2\xB0 TN\n", "<p>Azimuth Range (TN):\n",
                               "  0.00\xC2\xB0 to   0.00\xC2\xB0\n"}))
        << html;
    // 360.0 must not appear anywhere, neither in the nominal azimuth nor in the range.
    EXPECT_EQ(Count(html, "360.0"), 0u);
}

TEST(SummaryReport, NoInclinationNoClimateAndTheRangeWithThousands)
{
    // The unique_ptr is declared before s, so these models outlive the state built on them.
    auto models = std::make_unique<SiteModels>(); // no grids loaded
    PointingState s(*models);
    s.inclination = 0;
    // A site on the equator at 100 E under a satellite at 100 E, so the satellite is straight
    // overhead.
    SetSite(s, 0, true, 100, true, 0, 100, true);
    TempFolder folder;
    ASSERT_TRUE(WriteSummaryHTMLFile(folder.File("s.htm"), s));
    const std::string html = ReadWholeFile(folder.File("s.htm"));
    // No site name was set, so the report has no name heading.
    EXPECT_EQ(Count(html, "Site Name:"), 0u);
    // Inclination 0 leaves out every inclined row and section.
    EXPECT_EQ(Count(html, "Inclined"), 0u);
    EXPECT_EQ(Count(html, "Climate Data"), 0u);
    // Straight overhead: 42164.57 - 6378.137 km.
    EXPECT_TRUE(InOrder(html, {"<p class=\"mid\">35,786.4 km\n"}));
    // The report must end directly after the inclination note and close the body.
    EXPECT_TRUE(InOrder(html, {"satellite orbit inclination.\n\n</body>"}));
}

// The polar-mount angles and the tilts, printed once from the geometry worked here on WGS-84
// vectors with the ITU-R P.834 bending. At 33.9 S 151.2 E looking at 180 E the declination at
// minus 0.1 degree of inclination is 5.2524, 5.3 with one decimal: rounded to the window's 5.25
// first, it was printed 5.2. From Singapore (1.3 N 103.8 E) at 168.1 E every hour angle is
// -72.5525: -72.6, where the window's -72.55 was printed -72.5. The tilts follow a spherical
// formula, within 0.03 degrees of the tilt between the vectors.
TEST(SummaryReport, PolarMountAnglesAndTiltsAreRoundedOnceFromTheGeometry)
{
    const struct
    {
        double latitude, longitude, satLongitude;
        const char* hourAngles; // the inclined rows as the geometry gives them
        const char* declinations;
    } cases[] = {
        {-33.9, 151.2, 180, "-32.7\xC2\xB0 to -32.7\xC2\xB0", " 5.5\xC2\xB0 to  5.3\xC2\xB0"},
        {1.3, 103.8, 168.1, "-72.6\xC2\xB0 to -72.6\xC2\xB0", "-0.1\xC2\xB0 to -0.3\xC2\xB0"},
    };
    const std::string deg = "\xC2\xB0", cell = "<p class=\"mid\">";
    for (const auto& c : cases)
    {
        PointingState s(LoadedModels());
        s.inclination = 0.1;
        // Turns each signed latitude into the magnitude and north flag that SetSite takes. Both
        // longitudes are east.
        SetSite(s, std::fabs(c.latitude), c.latitude >= 0, c.longitude, true, 0, c.satLongitude, true);
        TempFolder folder;
        ASSERT_TRUE(WriteSummaryHTMLFile(folder.File("s.htm"), s));
        const std::string html = ReadWholeFile(folder.File("s.htm"));

        using earth::ApparentPointing;
        // The pointing worked here independently at 0 and at plus and minus 0.1 degree, matching
        // s.inclination above.
        const earth::Pointing nominal = ApparentPointing(c.latitude, c.longitude, 0, c.satLongitude);
        const earth::Pointing plus = ApparentPointing(c.latitude, c.longitude, 0.1, c.satLongitude);
        const earth::Pointing minus = ApparentPointing(c.latitude, c.longitude, -0.1, c.satLongitude);
        // Each end of an inclined range is printed four wide with one decimal, followed by the
        // degree sign.
        auto range = [&](double a, double b) { return HalfUp(a, 4, 1) + deg + " to " + HalfUp(b, 4, 1) + deg; };
        // "Inclined:" occurs twice. InOrder searches on from the last match, so the second one is
        // found after the declination label, not the hour angle's.
        EXPECT_TRUE(InOrder(html, {"<p>Hour Angle:\n", cell + HalfUp(nominal.haDeg, 4, 1) + deg + "\n",
                                   "<p>Inclined:\n", cell + range(plus.haDeg, minus.haDeg) + "\n",
                                   "<p>Declination :\n", cell + HalfUp(nominal.decDeg, 5, 2) + deg + "\n",
                                   "<p>Inclined:\n", cell + range(plus.decDeg, minus.decDeg) + "\n"}))
            << c.latitude << " " << c.satLongitude;
        // The fixed strings pin the same rows, so a shift in the geometry functions themselves
        // also shows up here.
        EXPECT_TRUE(InOrder(html, {cell + c.hourAngles + "\n", cell + c.declinations + "\n"}));

        // Takes the first mid cell after the label and parses its leading number; stod stops at
        // the degree sign. A missing label makes both finds return npos, giving NAN, which fails
        // the checks below.
        auto printed = [&](const std::string& label) {
            const size_t at = html.find(cell, html.find(label));
            return at == std::string::npos ? NAN : std::stod(html.substr(at + cell.size()));
        };
        const double vPol = printed("<p>V-pol :\n"), hPol = printed("<p>H-pol :\n");
        // 0.05 allows for printing to one decimal, and 0.03 for the gap between the spherical tilt
        // formula and the vectors.
        EXPECT_NEAR(vPol, nominal.vPolTiltDeg, 0.05 + 0.03) << c.latitude;
        // The printed H-pol must be the printed V-pol minus exactly 90.
        EXPECT_NEAR(hPol, vPol - 90, 1e-9) << c.latitude;
    }
}
