// The sun interference report as text, CSV and HTML: the rows of the worked example, the seasons
// by hemisphere, the outage days as the sun-outage model gives them, the statistics, and the
// refusals. (The PDF form and the command are in tests/gui.)
#include <cmath>

#include <gtest/gtest.h>
#include <wx/dir.h>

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
    g.SetSatellite(0, satLongitude);
    g.SetSite(latitude, longitude, heightKm);
    double az = 0, el = 0;
    g.CalcAzEl(&az, &el);
    g.receive.elevationDeg = el;
    g.receive.ambientK = 288.15;
    return g;
}

std::string Write(void (GeoReports::*writer)(wxString&, GeoArcCalc&, int) const, GeoArcCalc& g, int year,
                  const wxString& path)
{
    wxString p = path;
    (GeoReports().*writer)(p, g, year);
    EXPECT_EQ(p, path);
    return ReadWholeFile(path);
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// The rows that the text form gives for a list of days, computed here from the events.
std::string TextRows(const std::vector<SunOutageEvent>& events, int year, double* minutes)
{
    std::string rows;
    for (const SunOutageEvent& e : events)
    {
        const wxString stamp = DayTimeString(e.dayOfYear, e.startHoursUT, year);
        const double m = (e.endHoursUT - e.startHoursUT) * 60.0;
        *minutes += m;
        rows += Utf8(wxString::Format("\t%17s \t%s UTC \t%3.1f mins \t%4.1f dB/K\n", stamp.BeforeFirst(','),
                                      stamp.AfterFirst(',').Trim(false), m, e.minGT));
    }
    return rows;
}
} // namespace

TEST(SunReport, RowsOfOneOutageDayInEachForm)
{
    // 21 March 2024 is day 81; the outage starts at 12:34:56.6 UT and lasts 12.4 minutes.
    SunOutageEvent e;
    e.dayOfYear = 81;
    e.startHoursUT = 12 + 34 / 60.0 + 56.6 / 3600.0;
    e.endHoursUT = e.startHoursUT + 12.4 / 60.0;
    e.minGT = 16.9;
    TempFolder folder;
    const GeoReports reports;
    {
        ReportOutputFile file(folder.File("rows.txt"));
        EXPECT_NEAR(reports.SunEventsText(file, {e, e}, 2024), 24.8, 1e-9);
        EXPECT_EQ(reports.SunEventsText(file, {}, 2024), 0.0);
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadWholeFile(folder.File("rows.txt")), "\t    21 March 2024 \t12:34:57 UTC \t12.4 mins \t16.9 dB/K\n"
                                                      "\t    21 March 2024 \t12:34:57 UTC \t12.4 mins \t16.9 dB/K\n");
    {
        // The CSV stamp cuts the seconds where the text row rounds them.
        ReportOutputFile file(folder.File("rows.csv"));
        reports.SunEventsCSV(file, {e}, 2024);
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadWholeFile(folder.File("rows.csv")), "21 March 2024,2024-03-21 12:34:56,12.4,16.9\n");
}

TEST(SunReport, TextAtTheDefaultSiteHoldsTheModelsOutageDays)
{
    TempFolder folder;
    GeoReports::generator = "Orvanta 1.0 test";
    GeoArcCalc g = Geometry(-34, 151, 0, 180);
    g.title = "Site Name: Home & Away";
    const std::string text = Write(&GeoReports::SunTextFile, g, 2024, folder.File("sun.txt"));

    // The days as the sun-outage model gives them for this receive system and year.
    GeoArcCalc model = Geometry(-34, 151, 0, 180);
    SunOutageSummary s;
    model.PredictSunOutages(&s, 2024);
    ASSERT_GT(s.springEventCount, 3);
    ASSERT_GT(s.autumnEventCount, 3);
    double minutes = 0;
    // A southern site: the March crossing is its autumn, and its days come first.
    const std::string rows = TextRows(*s.springEvents, 2024, &minutes) + "\n" +
                             TextRows(*s.autumnEvents, 2024, &minutes) + "\n";
    const double gt = model.receive.GetGT();
    const int days = s.springEventCount + s.autumnEventCount;
    const double annual = (525960 - minutes) / 525960 * 100;
    const double month = (43200 - minutes * 0.5) / 43200 * 100;
    ASSERT_LT(annual, 99.99);
    ASSERT_LT(month, 99.99);
    double az = 0, el = 0;
    model.CalcAzEl(&az, &el);

    EXPECT_EQ(text.rfind("SUN INTERFERENCE PREDICTION\nOrvanta 1.0 test\n\nSite Name: Home & Away\n\n"
                         "Satellite Location : \t180.0\xC2\xB0 E\n\n"
                         "Earth Station Location:\n\tLatitude : \t34\xC2\xB0 0' 0\" S\n"
                         "\tLongitude : \t151\xC2\xB0 0' 0\" E\n\tAltitude : \t0 m\n\n"
                         "Nominal Antenna Pointing Angles:\n\tElevation : \t" +
                             Utf8(wxString::Format(L"%3.1f\u00B0 \n\tAzimuth : \t%3.1f\u00B0 TN\n", el, az)),
                         0),
              0u)
        << text.substr(0, 600);
    EXPECT_TRUE(InOrder(
        text,
        {" magnetic\nApproximate local magnetic deviation relative to True North: ",
         "Antenna Characteristics:\n\tAntenna Diameter : \t1.00 m\n\tReceive Frequency : \t12.000 GHz\n"
         "\tAntenna G/T :      \t" +
             Utf8(wxString::Format("%3.1f dB/K\n\tDownlink Margin : \t3.0 dB\n\tThreshold G/T : \t%3.1f dB/K = "
                                   "(Antenna G/T - Margin) \n\n",
                                   gt, gt - 3)),
         "Estimated Date & Time of Peak Sun Interference : \n\tSpring : \t" +
             Utf8(DayTimeString(s.autumnPeak.dayOfYear, s.autumnPeak.hoursUT, 2024)) + " UTC\n\tAutumn : \t" +
             Utf8(DayTimeString(s.springPeak.dayOfYear, s.springPeak.hoursUT, 2024)) + " UTC\n\n",
         Utf8(wxString::Format("Total Number of Days with Sun Outages : \n\tSpring : \t%i days\n\tAutumn : \t%i "
                               "days\n\n",
                               s.autumnEventCount, s.springEventCount)),
         "Note: For the purposes of this report, a \"Sun outage\" is considered to have occurred when, \n",
         "minus the link budget Receive Margin.\n\nList of Estimated Sun Outage Events: \n"
         "\t       Day       \t Start Time \tDuration \tWorst-Case G/T \n" +
             rows + "Note: These start times are estimates",
         "fall below the threshold may still result in service degradation, but is not defined as an\n"
         "outage for this report.\n\nAnnual Outage Statistics for Sun Interference: \n" +
             Utf8(wxString::Format("\tTotal Days Effected : \t%i \n\tTotal Outage Time : \t%3.1f minutes \n"
                                   "\tAnnual Availability (sun outage only):\t%5.2f %% \n"
                                   "\tWorst Month Availability (sun outage only):\t%5.2f %% \n\n\n",
                                   days, minutes, annual, month))}));
    // Spring and autumn days fall around the equinoxes, March before September.
    EXPECT_LT(s.springEvents->back().dayOfYear, 150);
    EXPECT_GT(s.autumnEvents->front().dayOfYear, 200);
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "\n\n\n");
}

TEST(SunReport, SeasonsFollowTheHemisphereWithTheEquatorNorth)
{
    struct Case
    {
        double latitude;
        bool marchIsSpring;
    };
    for (const Case c : {Case{34, true}, Case{0, true}, Case{-0.001, false}, Case{-34, false}})
    {
        TempFolder folder;
        GeoArcCalc g = Geometry(c.latitude, 151, 0, 160);
        const std::string text = Write(&GeoReports::SunTextFile, g, 2025, folder.File("s.txt"));
        const SunOutagePeak& spring = c.marchIsSpring ? g.springPeak : g.autumnPeak;
        const SunOutagePeak& autumn = c.marchIsSpring ? g.autumnPeak : g.springPeak;
        EXPECT_LT(g.springPeak.dayOfYear, 120) << c.latitude;
        EXPECT_TRUE(InOrder(text, {"\tSpring : \t" + Utf8(DayTimeString(spring.dayOfYear, spring.hoursUT, 2025)),
                                   "\tAutumn : \t" + Utf8(DayTimeString(autumn.dayOfYear, autumn.hoursUT, 2025))}))
            << c.latitude;
        // The local autumn's days first.
        const std::vector<SunOutageEvent>& first = c.marchIsSpring ? g.autumnEvents : g.springEvents;
        const std::vector<SunOutageEvent>& second = c.marchIsSpring ? g.springEvents : g.autumnEvents;
        ASSERT_FALSE(first.empty() || second.empty()) << c.latitude;
        double minutes = 0;
        EXPECT_TRUE(InOrder(text, {TextRows(first, 2025, &minutes) + "\n" + TextRows(second, 2025, &minutes) + "\n"}))
            << c.latitude;

        const std::string csv = Write(&GeoReports::SunCSVFile, g, 2025, folder.File("s.csv"));
        const SunOutageEvent& e = first.front();
        wxString date = DayTimeString(e.dayOfYear, e.startHoursUT, 2025).BeforeFirst(',');
        EXPECT_TRUE(InOrder(csv, {"\"Day\",\"Start Time (UTC)\",\"Duration (mins)\",\"Worst-Case G/T (dB/K)\"\n" +
                                  Utf8(date + "," + DayOfYearToDateTime(e.dayOfYear, e.startHoursUT, 2025))}))
            << c.latitude;
    }
}

TEST(SunReport, NoOutageDaysGiveTheCappedAvailabilities)
{
    TempFolder folder;
    GeoArcCalc g = Geometry(-34, 151, 0, 180);
    g.receive.marginDb = 40;
    const std::string text = Write(&GeoReports::SunTextFile, g, 2024, folder.File("none.txt"));
    EXPECT_TRUE(InOrder(text, {"\tSpring : \t0 days\n\tAutumn : \t0 days\n\n",
                               "\tWorst-Case G/T \n\n\nNote: These start times",
                               "\tTotal Days Effected : \t0 \n\tTotal Outage Time : \t0.0 minutes \n"
                               "\tAnnual Availability (sun outage only):\t99.99 % \n"
                               "\tWorst Month Availability (sun outage only):\t99.99 % \n\n\n"}));
    const std::string html = Write(&GeoReports::SunHTMLFile, g, 2024, folder.File("none.htm"));
    // The two empty lists leave only the line break between them.
    EXPECT_TRUE(InOrder(html, {"<b>Worst-Case G/T</b><br>\n\n</table>"}));
}

TEST(SunReport, SatelliteBelowTheHorizonGivesOnlyTheWarning)
{
    TempFolder folder;
    GeoArcCalc g = Geometry(-34, 151, 0, 20);
    ASSERT_LT(g.elDeg, 0);
    const std::string text = Write(&GeoReports::SunTextFile, g, 2024, folder.File("w.txt"));
    EXPECT_TRUE(InOrder(text, {"magnetic deviation relative to True North: ",
                               "\n\nWARNING - THE SPECIFIED SATELLITE IS NOT VISIBLE AT THIS LOCATION.\n\n\n"}));
    EXPECT_EQ(text.substr(text.size() - 4), ".\n\n\n");
    const std::string csv = Write(&GeoReports::SunCSVFile, g, 2024, folder.File("w.csv"));
    const std::string warning = "\"\n\n\"WARNING - THE SPECIFIED SATELLITE IS NOT VISIBLE AT THIS LOCATION.\"\n\n\n";
    EXPECT_EQ(csv.substr(csv.size() - warning.size()), warning);
    const std::string html = Write(&GeoReports::SunHTMLFile, g, 2024, folder.File("w.htm"));
    EXPECT_TRUE(InOrder(html, {"<h2>WARNING - THE SPECIFIED SATELLITE IS NOT VISIBLE AT THIS LOCATION.</h2>\n",
                               "\n</body>\n</html>\n"}));
    EXPECT_EQ(Count(html, "Antenna Characteristics"), 0u);
}

TEST(SunReport, CSVTitleAndHeads)
{
    struct Case
    {
        const char* title;
        const char* line; // what follows the generator line and its blank line
    };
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
        EXPECT_EQ(csv.rfind(std::string("\xEF\xBB\xBF\"SUN INTERFERENCE PREDICTION\"\n\"Orvanta 1.0 test\"\n\n") +
                                c.line,
                            0),
                  0u)
            << c.title;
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
    const size_t rows = g.springEvents.size() + g.autumnEvents.size();
    ASSERT_GT(rows, 0u);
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
    EXPECT_EQ(Count(html, "class=\"mid\""), 4 * rows);
    // An empty title: no heading.
    g.title.clear();
    EXPECT_EQ(Count(Write(&GeoReports::SunHTMLFile, g, 2024, folder.File("e.htm")), "<h2>"), 0u);
}

TEST(SunReport, FailuresAreReportedEmptyThePathAndLeaveNoFile)
{
    TempFolder folder;
    GeoArcCalc g = Geometry(-34, 151, 0, 180);
    void (GeoReports::*writers[])(wxString&, GeoArcCalc&, int) const = {
        &GeoReports::SunTextFile, &GeoReports::SunCSVFile, &GeoReports::SunHTMLFile};
    for (auto writer : writers)
    {
        {
            LogCapture log;
            wxString path = folder.Path() + "/missing/s.txt";
            (GeoReports().*writer)(path, g, 2024);
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(log.ErrorCount(), 1u);
            EXPECT_TRUE(log.AllText().Contains("Error - Failed to open file:")) << log.AllText();
        }
        {
            LogCapture log;
            wxString path;
            (GeoReports().*writer)(path, g, 2024);
            EXPECT_TRUE(log.entries.empty());
        }
        if (wxFileName::Exists("/dev/full"))
        {
            LogCapture log;
            wxString path = "/dev/full";
            (GeoReports().*writer)(path, g, 2024);
            EXPECT_TRUE(path.empty());
            EXPECT_EQ(log.ErrorCount(), 1u);
            EXPECT_TRUE(log.AllText().Contains("Error Writing to File:")) << log.AllText();
        }
    }
    wxArrayString left;
    EXPECT_EQ(wxDir::GetAllFiles(folder.Path(), &left), 0u);
}
