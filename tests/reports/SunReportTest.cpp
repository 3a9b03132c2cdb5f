// The sun interference report as text, CSV and HTML: the rows of the worked example, the seasons
// by hemisphere, the outage days as the sun-outage model gives them, the statistics, and the
// refusals. (The PDF form and the command are in tests/gui.)
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/dir.h>

#include "EarthVectors.h"
#include "GeoArcCalc.h"
#include "GeoReports.h"
#include "NumericHelpers.h"
#include "ReportOutputFile.h"
#include "ReportsTestSupport.h"
#include "TestSupport.h"

namespace
{
// A geometry as the sun report command leaves it: satellite on the arc, site set, the receive
// system's elevation from the pointing.
GeoArcCalc Geometry(double latitude, double longitude, double heightKm, double satLongitude)
{
    GeoArcCalc g;
    // The satellite sits at latitude 0 on the arc at the given longitude.
    g.SetSatellite(0, satLongitude);
    g.SetSite(latitude, longitude, heightKm);
    double az = 0, el = 0;
    g.CalcAzEl(&az, &el);
    // The receive system's elevation is copied from the pointing worked out just above.
    g.receive.elevationDeg = el;
    // 288.15 K is 15 degrees Celsius.
    g.receive.ambientK = 288.15;
    return g;
}

// Calls one of the three sun writers through a member pointer on a temporary GeoReports. The path
// is passed by non-const reference because the writers empty it on failure.
std::string Write(void (GeoReports::*writer)(wxString&, GeoArcCalc&, int) const, GeoArcCalc& g, int year,
                  const wxString& path)
{
    wxString p = path;
    (GeoReports().*writer)(p, g, year);
    // A successful write leaves the path the caller gave unchanged.
    EXPECT_EQ(p, path);
    return ReadWholeFile(path);
}
} // namespace

TEST(SunReport, RowsOfOneOutageDayInEachForm)
{
    // 21 March 2024 is day 81; the outage starts at 12:34:56.6 UT and lasts 12.4 minutes.
    SunOutageEvent e;
    e.dayOfYear = 81;
    // 12 + 0.56667 + 0.01572 = 12.58239 hours.
    e.startHoursUT = 12 + 34 / 60.0 + 56.6 / 3600.0;
    // 12.4 minutes is 0.20667 hours, added to the start.
    e.endHoursUT = e.startHoursUT + 12.4 / 60.0;
    e.minGT = 16.9;
    TempFolder folder;
    const GeoReports reports;
    {
        ReportOutputFile file(folder.File("rows.txt"));
        // The returned value is the total outage minutes written: two rows of 12.4 give 24.8.
        EXPECT_NEAR(reports.SunEventsText(file, {e, e}, 2024), 24.8, 1e-9);
        // An empty list writes no row and returns 0.
        EXPECT_EQ(reports.SunEventsText(file, {}, 2024), 0.0);
        // The file is committed inside the block, before it is read back.
        ASSERT_TRUE(file.Commit());
    }
    // 2024 is a leap year, so day 81 is 31 + 29 + 21, that is 21 March. 56.6 seconds is printed
    // rounded as :57.
    EXPECT_EQ(ReadWholeFile(folder.File("rows.txt")), "\t    21 March 2024 \t12:34:57 UTC \t12.4 mins \t16.9 dB/K\n"
                                                      "\t    21 March 2024 \t12:34:57 UTC \t12.4 mins \t16.9 dB/K\n");
    {
        // The CSV stamp shows the text row's time, rounded as it is, not cut a second earlier.
        ReportOutputFile file(folder.File("rows.csv"));
        reports.SunEventsCSV(file, {e}, 2024);
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadWholeFile(folder.File("rows.csv")), "21 March 2024,2024-03-21 12:34:57,12.4,16.9\n");
}

// The expected lines come from tools/gen_sun_outage_reference.py, which computes the pointing,
// the sun's angle, the gain and the sun noise another way (see there).
TEST(SunReport, TextAtTheDefaultSiteHoldsTheOutageDaysOfAnIndependentComputation)
{
    TempFolder folder;
    // The generator text is static, so setting it fixes the report's second line for this and
    // later tests.
    GeoReports::generator = "Orvanta 1.0 test";
    GeoArcCalc g = Geometry(-34, 151, 0, 180);
    g.title = "Site Name: Home & Away";
    const std::string text = Write(&GeoReports::SunTextFile, g, 2024, folder.File("sun.txt"));

    // A starts-with check over the header, the site block and the nominal pointing.
    EXPECT_EQ(text.rfind("SUN INTERFERENCE PREDICTION\nOrvanta 1.0 test\n\nSite Name: Home & Away\n\n"
                         "Satellite Location : \t180.0\xC2\xB0 E\n\n"
                         "Earth Station Location:\n\tLatitude : \t34\xC2\xB0 0' 0\" S\n"
                         "\tLongitude : \t151\xC2\xB0 0' 0\" E\n\tAltitude : \t0 m\n\n"
                         "Nominal Antenna Pointing Angles:\n\tElevation : \t39.8\xC2\xB0 \n"
                         "\tAzimuth : \t44.8\xC2\xB0 TN\n",
                         0),
              0u)
        << text.substr(0, 600);
    // A southern site: the March crossing is its autumn, and its days come first.
    EXPECT_TRUE(InOrder(
        text,
        {" magnetic\nApproximate local magnetic deviation relative to True North: ",
         "Antenna Characteristics:\n\tAntenna Diameter : \t1.00 m\n\tReceive Frequency : \t12.000 GHz\n"
         "\tAntenna G/T :      \t21.1 dB/K\n\tDownlink Margin : \t3.0 dB\n\tThreshold G/T : \t18.1 dB/K = "
         "(Antenna G/T - Margin) \n\n",
         "Estimated Date & Time of Peak Sun Interference : \n\tSpring : \t8 September 2024, 23:41:40 UTC\n"
         "\tAutumn : \t2 April 2024, 23:47:39 UTC\n\n",
         "Total Number of Days with Sun Outages : \n\tSpring : \t10 days\n\tAutumn : \t9 days\n\n",
         "Note: For the purposes of this report, a \"Sun outage\" is considered to have occurred when, \n",
         "minus the link budget Receive Margin.\n\nList of Estimated Sun Outage Events: \n"
         "\t       Day       \t Start Time \tDuration \tWorst-Case G/T \n"
         "\t    29 March 2024 \t23:44:45 UTC \t8.3 mins \t16.1 dB/K\n"
         "\t    30 March 2024 \t23:42:45 UTC \t11.7 mins \t13.9 dB/K\n"
         "\t    31 March 2024 \t23:41:33 UTC \t13.5 mins \t12.2 dB/K\n"
         "\t     1 April 2024 \t23:40:45 UTC \t14.5 mins \t11.3 dB/K\n"
         "\t     2 April 2024 \t23:40:21 UTC \t14.7 mins \t11.0 dB/K\n"
         "\t     3 April 2024 \t23:40:15 UTC \t14.3 mins \t11.4 dB/K\n"
         "\t     4 April 2024 \t23:40:27 UTC \t13.3 mins \t12.4 dB/K\n"
         "\t     5 April 2024 \t23:41:09 UTC \t11.4 mins \t14.1 dB/K\n"
         "\t     6 April 2024 \t23:42:33 UTC \t8.0 mins \t16.3 dB/K\n"
         "\n"
         "\t 3 September 2024 \t23:40:34 UTC \t5.7 mins \t17.3 dB/K\n"
         "\t 4 September 2024 \t23:37:58 UTC \t10.3 mins \t15.0 dB/K\n"
         "\t 5 September 2024 \t23:36:28 UTC \t12.6 mins \t13.1 dB/K\n"
         "\t 6 September 2024 \t23:35:28 UTC \t14.0 mins \t11.7 dB/K\n"
         "\t 7 September 2024 \t23:34:46 UTC \t14.6 mins \t11.1 dB/K\n"
         "\t 8 September 2024 \t23:34:22 UTC \t14.7 mins \t11.0 dB/K\n"
         "\t 9 September 2024 \t23:34:22 UTC \t14.0 mins \t11.7 dB/K\n"
         "\t10 September 2024 \t23:34:40 UTC \t12.7 mins \t13.0 dB/K\n"
         "\t11 September 2024 \t23:35:34 UTC \t10.3 mins \t14.9 dB/K\n"
         "\t12 September 2024 \t23:37:28 UTC \t5.7 mins \t17.3 dB/K\n"
         "\n"
         "Note: These start times are estimates",
         "fall below the threshold may still result in service degradation, but is not defined as an\n"
         "outage for this report.\n\nAnnual Outage Statistics for Sun Interference: \n"
         "\tTotal Days Effected : \t19 \n\tTotal Outage Time : \t224.3 minutes \n"
         "\tAnnual Availability (sun outage only):\t99.96 % \n"
         "\tWorst Month Availability (sun outage only):\t99.74 % \n\n\n"}))
        << text;
    // Unlike the CSV form, the text form has no UTF-8 byte order mark.
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
    // The text ends with three line ends after the statistics.
    EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");
}

TEST(SunReport, SeasonsFollowTheHemisphereWithTheEquatorNorth)
{
    // Peaks and first outage rows from tools/gen_sun_outage_reference.py; the local autumn's days
    // come first, so a northern site lists September before March.
    struct Case
    {
        double latitude;
        const char* spring;      // local spring peak
        const char* autumn;      // local autumn peak
        const char* autumnFirst; // first row of the local autumn's days
        const char* springFirst; // first row of the local spring's days
        const char* csvFirst;    // first CSV row's day and start, at the text row's second
    };
    const Case cases[] = {
        {34, "6 March 2025, 01:26:08", "7 October 2025, 01:02:44",
         "\t   3 October 2025 \t00:59:38 UTC \t8.7 mins \t16.0 dB/K\n",
         "\t     2 March 2025 \t01:24:02 UTC \t6.0 mins \t17.2 dB/K\n", "3 October 2025,2025-10-03 00:59:38"},
        {0, "20 March 2025, 01:21:08", "23 September 2025, 01:06:02",
         "\t18 September 2025 \t01:06:56 UTC \t1.9 mins \t18.2 dB/K\n",
         "\t    16 March 2025 \t01:19:32 UTC \t5.7 mins \t17.4 dB/K\n", "18 September 2025,2025-09-18 01:06:56"},
        {-0.001, "23 September 2025, 01:06:02", "20 March 2025, 01:21:08",
         "\t    16 March 2025 \t01:19:32 UTC \t5.7 mins \t17.4 dB/K\n",
         "\t18 September 2025 \t01:06:56 UTC \t1.9 mins \t18.2 dB/K\n", "16 March 2025,2025-03-16 01:19:32"},
        {-34, "8 September 2025, 01:12:37", "3 April 2025, 01:18:13",
         "\t    30 March 2025 \t01:16:25 UTC \t6.1 mins \t17.2 dB/K\n",
         "\t 4 September 2025 \t01:10:49 UTC \t6.4 mins \t17.1 dB/K\n", "30 March 2025,2025-03-30 01:16:25"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.latitude);
        TempFolder folder;
        // Every case uses 151 E and a satellite at 160 E; only the latitude changes. Latitude 0
        // counts as northern, while -0.001 already swaps the seasons.
        GeoArcCalc g = Geometry(c.latitude, 151, 0, 160);
        const std::string text = Write(&GeoReports::SunTextFile, g, 2025, folder.File("s.txt"));
        EXPECT_TRUE(InOrder(text, {std::string("\tSpring : \t") + c.spring + " UTC\n",
                                   std::string("\tAutumn : \t") + c.autumn + " UTC\n", c.autumnFirst, c.springFirst}))
            << text;
        // In the CSV form, the row right after the column heads is the first day of the local
        // autumn, at the same second as the text row.
        const std::string csv = Write(&GeoReports::SunCSVFile, g, 2025, folder.File("s.csv"));
        EXPECT_TRUE(InOrder(csv, {std::string("\"Day\",\"Start Time (UTC)\",\"Duration (mins)\",\"Worst-Case G/T "
                                              "(dB/K)\"\n") +
                                  c.csvFirst + ","}))
            << csv;
    }
}

TEST(SunReport, NoOutageDaysGiveTheCappedAvailabilities)
{
    TempFolder folder;
    GeoArcCalc g = Geometry(-34, 151, 0, 180);
    // A 40 dB margin drops the threshold to 21.1 - 40 = -18.9 dB/K, far below the 11.0 dB/K that
    // is the lowest worst-case G/T of the default run. So no day counts as an outage.
    g.receive.marginDb = 40;
    const std::string text = Write(&GeoReports::SunTextFile, g, 2024, folder.File("none.txt"));
    EXPECT_TRUE(InOrder(text, {"\tSpring : \t0 days\n\tAutumn : \t0 days\n\n",
                               "\tWorst-Case G/T \n\n\nNote: These start times",
                               "\tTotal Days Effected : \t0 \n\tTotal Outage Time : \t0.0 minutes \n"
                               "\tAnnual Availability (sun outage only):\t99.99 % \n"
                               "\tWorst Month Availability (sun outage only):\t99.99 % \n\n\n"}));
    // The HTML form is written from the same geometry, with both outage lists empty.
    const std::string html = Write(&GeoReports::SunHTMLFile, g, 2024, folder.File("none.htm"));
    // The two empty lists leave only the line break between them.
    EXPECT_TRUE(InOrder(html, {"<b>Worst-Case G/T</b><br>\n\n</table>"}));
}

// A dish in Sydney, 33 52' 7.68" S 151 12' 33.48" E, looking at 151.2 E sees it just west of
// north: 359.983 from the vectors. The text and CSV forms print north as 0.0, never 360.0.
TEST(SunReport, NorthIsPrintedAsZero)
{
    // The vectors must put the satellite within 0.05 degrees of 360, so one-decimal rounding would
    // print 360.0 without wrapping.
    ASSERT_GT(earth::SatelliteAzimuthDeg(-33.8688, 151.2093, 0, 0, 151.2), 359.95);
    TempFolder folder;
    GeoArcCalc g = Geometry(-33.8688, 151.2093, 0, 151.2);
    const std::string text = Write(&GeoReports::SunTextFile, g, 2024, folder.File("n.txt"));
    // The text form prints the azimuth as 0.0.
    EXPECT_NE(text.find("\tAzimuth : \t0.0\xC2\xB0 TN\n"), std::string::npos) << text.substr(0, 600);
    const std::string csv = Write(&GeoReports::SunCSVFile, g, 2024, folder.File("n.csv"));
    // The CSV form puts the number in its own field, with the unit in the field after it.
    EXPECT_NE(csv.find("\"Azimuth :\",0.0,\"\xC2\xB0 TN\"\n"), std::string::npos) << csv.substr(0, 900);
}

TEST(SunReport, SatelliteBelowTheHorizonGivesOnlyTheWarning)
{
    TempFolder folder;
    // From 34 S 151 E a satellite at 20 E is below the horizon.
    GeoArcCalc g = Geometry(-34, 151, 0, 20);
    ASSERT_LT(g.elDeg, 0);
    const std::string text = Write(&GeoReports::SunTextFile, g, 2024, folder.File("w.txt"));
    EXPECT_TRUE(InOrder(text, {"magnetic deviation relative to True North: ",
                               "\n\nWARNING - THE SPECIFIED SATELLITE IS NOT VISIBLE AT THIS LOCATION.\n\n\n"}));
    // The text stops right after the warning, with no antenna or outage sections.
    EXPECT_EQ(text.substr(text.size() - 4), ".\n\n\n");
    const std::string csv = Write(&GeoReports::SunCSVFile, g, 2024, folder.File("w.csv"));
    const std::string warning = "\"\n\n\"WARNING - THE SPECIFIED SATELLITE IS NOT VISIBLE AT THIS LOCATION.\"\n\n\n";
    // In CSV the warning is the last line, quoted, after the closing quote of the line before it.
    EXPECT_EQ(csv.substr(csv.size() - warning.size()), warning);
    const std::string html = Write(&GeoReports::SunHTMLFile, g, 2024, folder.File("w.htm"));
    EXPECT_TRUE(InOrder(html, {"<h2>WARNING - THE SPECIFIED SATELLITE IS NOT VISIBLE AT THIS LOCATION.</h2>\n",
                               "\n</body>\n</html>\n"}));
    // The HTML form drops the antenna section as well.
    EXPECT_EQ(Count(html, "Antenna Characteristics"), 0u);
}

// The title is one line of the text and CSV forms, as a label is read: a line end in it would
// start a line of its own.
TEST(SunReport, TitleWithLineEndsIsWrittenOnOneLine)
{
    // The second title starts with a Unicode line separator, has a vertical tab inside and a line
    // end at its close. It must read as the same single line, with the ends trimmed and the inner
    // break turned into a space.
    const std::pair<const char*, const char*> titles[] = {{"Rooftop\r\ndish", "Rooftop dish"},
                                                          {"\u2028Site Name: Opera\vHouse\n", "Site Name: Opera House"}};
    GeoReports::generator = "Orvanta 1.0 test";
    for (const auto& [title, oneLine] : titles)
    {
        SCOPED_TRACE(oneLine);
        TempFolder folder;
        for (const auto writer : {&GeoReports::SunTextFile, &GeoReports::SunCSVFile})
        {
            // 34 N 80 W at 0.2 km, looking at 100 W.
            GeoArcCalc g = Geometry(34, -80, 0.2, -100);
            g.title = wxString::FromUTF8(title);
            // Both runs write the same path, so the second overwrites the first. Its output must
            // match the first's byte for byte.
            const std::string written = Write(writer, g, 2024, folder.File("t.txt"));
            g.title = oneLine;
            EXPECT_EQ(written, Write(writer, g, 2024, folder.File("t.txt")));
        }
    }
}

TEST(SunReport, CSVTitleAndHeads)
{
    struct Case
    {
        const char* title;
        const char* line; // what follows the generator line and its blank line
    };
    // A "Site Name:" prefix is split into a label field and a value field. A leading '=' gets an
    // apostrophe. Quotes are doubled. An empty title writes no line at all, so "Satellite" follows
    // directly.
    const Case cases[] = {{"Site Name: Opera \"House\"", "\"Site Name:\",\"Opera \"\"House\"\"\"\n\"Satellite"},
                          {"Rooftop dish", "\"Rooftop dish\"\n\"Satellite"},
                          {"=1+1", "\"'=1+1\"\n\"Satellite"},
                          {"", "\"Satellite"}};
    GeoReports::generator = "Orvanta 1.0 test";
    for (const Case& c : cases)
    {
        TempFolder folder;
        GeoArcCalc g = Geometry(34, -80, 0.2, -100);
        g.title = c.title;
        const std::string csv = Write(&GeoReports::SunCSVFile, g, 2024, folder.File("t.csv"));
        // The CSV starts with the byte order mark, the quoted title, the generator and a blank
        // line.
        EXPECT_EQ(csv.rfind(std::string("\xEF\xBB\xBF\"SUN INTERFERENCE PREDICTION\"\n\"Orvanta 1.0 test\"\n\n") +
                                c.line,
                            0),
                  0u)
            << c.title;
        // The 0.2 km height prints as 200 m.
        EXPECT_TRUE(InOrder(csv, {"\"Altitude :\",200,\"m\"\n",
                                  "\"Antenna Characteristics:\"\n\"Antenna Diameter :\",1.00,\"m\"\n"
                                  "\"Receive Frequency :\",12.000,\"GHz\"\n\"Antenna G/T :\",",
                                  ",\"dB/K = (Antenna G/T - Margin)\"\n\n\"Day\",",
                                  "\n\n\"Note: These start times are estimates based on the nominal satellite "
                                  "position and antenna\"\n",
                                  "\"An 'outage' is considered to start when",
                                  "\"'outage' for this report.\"\n\n\n"}))
            << c.title;
    }
}

TEST(SunReport, HTMLEscapesTheTitleAndCentresOnlyTheOutageRows)
{
    TempFolder folder;
    GeoArcCalc g = Geometry(-34, 151, 0, 180);
    g.title = "Site Name: <b>Rock</b> & Roll";
    const std::string html = Write(&GeoReports::SunHTMLFile, g, 2024, folder.File("s.htm"));
    // The raw tag must not survive in the heading; only its escaped form may.
    EXPECT_EQ(Count(html, "<b>Rock"), 0u);
    EXPECT_TRUE(InOrder(
        html,
        {"<title>s.htm - GEOSTATIONARY SATELLITE - SUN INTERFERENCE PREDICTION - ",
         "<h2>Site Name: &lt;b&gt;Rock&lt;/b&gt; &amp; Roll</h2>\n", "Satellite Location : \t180.0\xC2\xB0 E",
         "<h3>Antenna Characteristics:</h3>\n", "<p>Antenna G/T :      \n",
         "<h3>Estimated Date &amp; Time of Peak Sun Interference : </h3>\n", "<p><b>Equinox</b>",
         "<p>Spring : \n", " UTC\n\t<td>", "<p>Autumn : \n",
         "<p class=\"note\">Note: For the purposes of this report", "Receive Margin.\n<br>\n",
         "<h3>List of Estimated Sun Outage Events: </h3>\n", "<p class=\"mid\">", " mins\n", " dB/K\n", "<br>\n",
         "\"outage\" for this report.\n\n<br>\n<h3>Annual Outage Statistics for Sun Interference: </h3>\n",
         "<p>Total Days Effected : \n", "<p>Worst Month Availability (sun outage only): \n", " % \n",
         "\n</body>\n</html>\n"}));
    // Each outage row has four centred cells, and the default site has 19 outage days.
    EXPECT_EQ(Count(html, "class=\"mid\""), 4 * 19u); // the days of the text report above
    // An empty title: no heading.
    g.title.clear();
    // With no title the HTML has no h2 heading.
    EXPECT_EQ(Count(Write(&GeoReports::SunHTMLFile, g, 2024, folder.File("e.htm")), "<h2>"), 0u);
}

TEST(SunReport, FailuresAreReportedEmptyThePathAndLeaveNoFile)
{
    TempFolder folder;
    GeoArcCalc g = Geometry(-34, 151, 0, 180);
    // The pipe gets its own folder, so the check at the end can expect the first folder to be
    // empty.
    TempFolder pipeFolder;
    const wxString pipe = pipeFolder.File("report.txt");
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    // Opening for reading without blocking returns at once with no writer. Keeping a reader open
    // means the pipe would accept a writer, so any refusal has to come from the writers checking
    // the file type.
    const int reader = open(pipe.fn_str(), O_RDONLY | O_NONBLOCK);
    void (GeoReports::*writers[])(wxString&, GeoArcCalc&, int) const = {
        &GeoReports::SunTextFile, &GeoReports::SunCSVFile, &GeoReports::SunHTMLFile};
    for (auto writer : writers)
    {
        {
            LogCapture log;
            // The missing parent folder makes the open fail.
            wxString path = folder.Path() + "/missing/s.txt";
            (GeoReports().*writer)(path, g, 2024);
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(log.ErrorCount(), 1u);
            EXPECT_TRUE(log.AllText().Contains("Error - Failed to open file:")) << log.AllText();
        }
        {
            LogCapture log;
            // An empty path writes nothing and logs nothing.
            wxString path;
            (GeoReports().*writer)(path, g, 2024);
            EXPECT_TRUE(log.entries.empty());
        }
        {
            // A pipe someone reads from would take the report; a report is refused there at once.
            LogCapture log;
            wxString path = pipe;
            (GeoReports().*writer)(path, g, 2024);
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(log.ErrorCount(), 1u);
            EXPECT_EQ(log.AllText(), "Error - Not a regular file (a device, a pipe or a socket):\n" + pipe + "\n");
            char byte = 0;
            // read gives 0 with no data and no writer, or -1; more than 0 means report bytes
            // reached the pipe.
            EXPECT_LE(read(reader, &byte, 1), 0) << "the report went into the pipe";
        }
        if (Prerequisite(wxFileName::Exists("/dev/full"), "/dev/full"))
        {
            LogCapture log;
            wxString path = "/dev/full";
            (GeoReports().*writer)(path, g, 2024);
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(log.ErrorCount(), 1u);
            EXPECT_TRUE(log.AllText().Contains("Error Writing to File:")) << log.AllText();
        }
    }
    // The read end stays open through all three writers so each meets a pipe that has a reader.
    close(reader);
    wxArrayString left;
    // No failed run may leave a file behind in the folder, complete or partial.
    EXPECT_EQ(wxDir::GetAllFiles(folder.Path(), &left), 0u);
}
// A season of one outage day reads "1 day": at 34 S 151 E towards 180 E a noise margin of 10 dB
// leaves two days in spring and one in autumn.
TEST(SunReport, OneOutageDayIsSaidInTheSingular)
{
    TempFolder folder;
    GeoArcCalc g = Geometry(-34, 151, 0, 180);
    // A 10 dB margin gives a threshold of 21.1 - 10 = 11.1 dB/K at this site, close to the lowest
    // worst-case values of the default run.
    g.receive.marginDb = 10;
    EXPECT_TRUE(InOrder(Write(&GeoReports::SunTextFile, g, 2024, folder.File("one.txt")),
                        {"\tSpring : \t2 days\n\tAutumn : \t1 day\n\n"}));
    const std::string html = Write(&GeoReports::SunHTMLFile, g, 2024, folder.File("one.htm"));
    // The HTML form must give the same counts, with the singular too.
    EXPECT_TRUE(InOrder(html, {"2 days\n", "1 day\n"})) << html;
    // "1 days" must not appear anywhere in the HTML.
    EXPECT_EQ(html.find("1 days"), std::string::npos);
}
