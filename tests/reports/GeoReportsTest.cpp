// The site and climate sections in their three forms, and the rain attenuation report on the
// shipped climate grids.
#include <functional>

#include <gtest/gtest.h>

#include "GeoReports.h"
#include "HTMLReportFile.h"
#include "PDFReportFile.h"
#include "ReportOutputFile.h"
#include "ReportsTestSupport.h"
#include "TestSupport.h"

namespace
{
// The unit mark the reports write after angles and temperatures, spliced into each expected string
// that has one.
const std::string kDeg = "\xC2\xB0";

// Runs the body against a fresh HTML report in a temporary folder and returns the file's bytes.
// The inner scope destroys the writer after Close, so the file is read only once the writer is
// gone, while the folder outlives the read.
std::string HTMLOf(const std::function<void(HTMLReportFile&)>& body)
{
    TempFolder folder;
    const wxString path = folder.File("r.htm");
    {
        HTMLReportFile html(path);
        body(html);
        EXPECT_TRUE(html.Close());
    }
    return ReadWholeFile(path);
}

// Same pattern for CSV output; here the writer's Commit, not a close, must succeed before the file
// is read.
std::string CSVOf(const std::function<void(ReportOutputFile&)>& body)
{
    TempFolder folder;
    const wxString path = folder.File("r.csv");
    {
        ReportOutputFile file(path);
        body(file);
        EXPECT_TRUE(file.Commit());
    }
    return ReadWholeFile(path);
}

// Joins the fragments the PDF writer handed its document, each followed by a line end, so InOrder
// and Count can search them as one string. Nothing is saved, so the folder that doesn't exist does
// no harm.
std::string PDFMarkupOf(const std::function<void(PDFReportFile&)>& body)
{
    PDFReportFile pdf("/nonexistent-folder/unused.pdf", 1); // never laid out
    body(pdf);
    wxString all;
    for (const wxString& fragment : pdf.doc->Markup())
        all += fragment + "\n";
    return all.utf8_string();
}

// Pins the year used for the deviation note's epoch. The constructor swaps
// GeoReports::calendarYear for the given function and the destructor puts the previous one back,
// so later tests are unaffected. A captureless lambda converts to the plain function pointer this
// takes.
struct EpochYear
{
    explicit EpochYear(int (*year)()) : old(GeoReports::calendarYear) { GeoReports::calendarYear = year; }
    ~EpochYear() { GeoReports::calendarYear = old; }
    int (*old)();
};
} // namespace

TEST(SiteSection, AboveTheHorizonWithoutInclination)
{
    // 2024 lies within the model's years, so it is printed unchanged as the epoch.
    EpochYear year([] { return 2024; });
    const GeoReports r;
    const std::string html = HTMLOf(
        [&](HTMLReportFile& h) { r.SiteHTMLSection(h, -33.8688, 151.2093, 58, 12.5, 0, 156.0, 2.0, 25.3); });
    // Latitude -33.8688 gives 0.8688 × 60 = 52.128', then 0.128 × 60 = 7.68", and S because it is
    // negative; longitude 151.2093 gives 12.558' and 33.48". The magnetic azimuth wraps into the
    // compass range: 2.0 − 12.5 = −10.5, plus 360 = 349.5.
    EXPECT_TRUE(InOrder(html, {"<h3>Satellite Location : \t156.0" + kDeg + " E</h3>\n",
                               "\n<table class=\"nofrill\" >\n\n<tr class=\"nofrill\" >\n\n\t<td class=\"nofrill\">"
                               "<h3>Earth Station Location:</h3>\n\n<table >\n",
                               "\n\t<td><p>Latitude : \n\n\t<td><p>33" + kDeg + " 52' 7.68\" S",
                               "\n\t<td><p>Longitude : \n\n\t<td><p>151" + kDeg + " 12' 33.48\" E",
                               "\n\t<td><p>Altitude : \n\n\t<td><p>58 m\n",
                               "\n\t<td class=\"nofrill\"><h3>Nominal Antenna Pointing Angles:</h3>\n",
                               "\n\t<td><p>Elevation : \n\n\t<td><p>25.3" + kDeg + " \n",
                               "<p>2.0" + kDeg + " TN\n", "<p>349.5" + kDeg + " magnetic\n", // 2.0 - 12.5 on a compass
                               "<p class=\"ver\">Approximate local magnetic deviation relative to True North:  12.5" +
                                   kDeg + " &nbsp;&nbsp;(WMM-2025, Epoch: 2024)</p>\n"}));
    // Zero inclination writes no inclination line, and an elevation above the horizon takes no red
    // class.
    EXPECT_EQ(Count(html, "Inclination"), 0u);
    EXPECT_EQ(Count(html, "class=\"red\""), 0u);
    // With a satellite shown the section closes three tables; NoSatellite checks the smaller
    // layout.
    EXPECT_EQ(Count(html, "</table>"), 3u);

    // The CSV form writes the latitude as a signed decimal with an N unit instead of degrees,
    // minutes and seconds. A longitude of 151.0 prints as 151, so site numbers keep no fixed
    // decimal count, unlike the satellite longitude and the angles, which keep one.
    const std::string csv = CSVOf(
        [&](ReportOutputFile& f) { r.SiteCSVSection(f, -33.8688, 151.0, 58, 12.5, 0, 156.0, 2.0, 25.3); });
    EXPECT_EQ(csv, "\"Satellite Location :\",156.0,\"" + kDeg + "E\"\n"
                   "\"Earth Station Location:\"\n\"Latitude :\",-33.8688,\"" + kDeg + "N\"\n"
                   "\"Longitude :\",151,\"" + kDeg + "E\"\n"
                   "\"Altitude :\",58,\"m\"\n\n"
                   "\"Nominal Antenna Pointing Angles:\"\n\"Elevation :\",25.3,\"" + kDeg + "\"\n"
                   "\"Azimuth :\",2.0,\"" + kDeg + " TN\"\n"
                   "\"Azimuth :\",349.5,\"" + kDeg + " magnetic\"\n"
                   "\"Approximate local magnetic deviation relative to True North:\",12.5,\"" + kDeg + "\"\n\n");
}

TEST(SiteSection, BelowTheHorizonWithInclination)
{
    // Past the model's last year the epoch stays at that year.
    EpochYear year([] { return 2031; });
    const GeoReports r;
    // Two blanks after the colon: the HTML line pads the inclination to a width, as " 2.5" in
    // TheInclinationReadsAsTheRangesTookIt shows.
    const std::string inclination = "<h3>Satellite Orbit Inclination (Drift) :  2.5" + kDeg + "\n</h3>\n";
    // A satellite at −100 reads 100.0 W in HTML, and the elevation of −3.0 is below the horizon,
    // so its cell takes the red class.
    const std::string html =
        HTMLOf([&](HTMLReportFile& h) { r.SiteHTMLSection(h, 10, 20, 0, 1.0, 2.5, -100.0, 200.0, -3.0); });
    // The inclination line follows the deviation note, after the location tables.
    EXPECT_TRUE(InOrder(html, {"<h3>Satellite Location : \t100.0" + kDeg + " W</h3>\n", "Earth Station Location:",
                               "<p class=\"red\">-3.0" + kDeg + " \n", "(WMM-2025, Epoch: 2030)</p>\n",
                               inclination}));
    EXPECT_EQ(Count(html, "Inclination"), 1u);

    // The PDF form marks the negative elevation with a red font instead of a class, uses a
    // borderless outer table, and closes the nested tables in one run before the size-8 deviation
    // note.
    const std::string pdf =
        PDFMarkupOf([&](PDFReportFile& p) { r.SitePDFSection(p, 10, 20, 0, 1.0, 2.5, -100.0, 200.0, -3.0); });
    EXPECT_TRUE(InOrder(pdf, {"<table border=\"0\"", "<p><font color=\"red\">-3.0" + kDeg + " \n</font></p>",
                              "</tbody></table></td></tr></tbody></table><br />\n",
                              "<p><font size=\"8\">Approximate local magnetic deviation relative to True North:   "
                              "1.0" + kDeg + "   (WMM-2025, Epoch: 2030)</font></p>\n<br />\n",
                              "Satellite Orbit Inclination (Drift) :  2.5", "<br />"}));

    // No inclination line in CSV below the horizon; the longitude signed.
    const std::string csv =
        CSVOf([&](ReportOutputFile& f) { r.SiteCSVSection(f, 10, 20, 0, 1.0, 2.5, -100.0, 200.0, -3.0); });
    // rfind from position 0 can only match at 0, so this checks that the file begins with the
    // signed satellite longitude.
    EXPECT_EQ(csv.rfind("\"Satellite Location :\",-100.0,\"" + kDeg + "E\"\n\"Earth Station Location:\"", 0), 0u);
}

// The inclination line reads the inclination the ranges beside it were computed for: a main
// window entry of 0.05 degree is not the 0.1 its tenth would read.
TEST(SiteSection, TheInclinationReadsAsTheRangesTookIt)
{
    const GeoReports r;
    // Each case gives the inclination and the text the HTML/PDF and CSV forms must print. 2.5
    // carries a leading blank for the padded width in HTML, while 0.05, 0.012 and 1.234567 keep
    // all their digits, so no one-decimal rounding is applied.
    const struct
    {
        double inclination;
        const char *html, *csv;
    } cases[] = {{2.5, " 2.5", "2.5"}, {0.05, "0.05", "0.05"}, {0.012, "0.012", "0.012"}, {1.234567, "1.234567", "1.234567"}};
    for (const auto& c : cases)
    {
        // Labels any failure inside the loop with the case's inclination.
        SCOPED_TRACE(c.inclination);
        // The HTML and PDF forms share this text, and each must contain it exactly once.
        const std::string line = std::string("Satellite Orbit Inclination (Drift) : ") + c.html + kDeg;
        EXPECT_EQ(Count(HTMLOf([&](HTMLReportFile& h) { r.SiteHTMLSection(h, 10, 20, 0, 1.0, c.inclination, 25, 180, 60); }),
                        line), 1u);
        EXPECT_EQ(Count(PDFMarkupOf([&](PDFReportFile& p) { r.SitePDFSection(p, 10, 20, 0, 1.0, c.inclination, 25, 180, 60); }),
                        line), 1u);
        // In CSV the value follows a comma and a blank, without padding.
        EXPECT_EQ(Count(CSVOf([&](ReportOutputFile& f) { r.SiteCSVSection(f, 10, 20, 0, 1.0, c.inclination, 25, 180, 60); }),
                        std::string("\"Satellite Orbit Inclination (Drift) :\", ") + c.csv + ",\"" + kDeg + "\"\n"),
                  1u);
    }
}

// North is printed 0.0 in each form, never 360.0; an azimuth short of the wrap keeps its digits.
TEST(SiteSection, NorthIsPrintedAsZero)
{
    const GeoReports r;
    // 359.96 rounds to 360.0 at one decimal and must print as 0.0; 359.94 rounds to 359.9 and
    // stays; 0.04 rounds down to 0.0 from the other side.
    const std::pair<double, std::string> cases[] = {{359.96, "0.0"}, {359.94, "359.9"}, {0.04, "0.0"}};
    for (const auto& [azimuth, shown] : cases)
    {
        // The init-capture a = azimuth copies the structured binding, which a lambda can't capture
        // by name before C++20.
        const std::string html =
            HTMLOf([&, a = azimuth](HTMLReportFile& h) { r.SiteHTMLSection(h, -34, 151, 0, 0, 0, 151, a, 50); });
        EXPECT_NE(html.find("<p>" + shown + kDeg + " TN\n"), std::string::npos) << azimuth << html;
        const std::string pdf =
            PDFMarkupOf([&, a = azimuth](PDFReportFile& p) { r.SitePDFSection(p, -34, 151, 0, 0, 0, 151, a, 50); });
        EXPECT_NE(pdf.find(">" + shown + kDeg + " TN\n"), std::string::npos) << azimuth << pdf;
        const std::string csv =
            CSVOf([&, a = azimuth](ReportOutputFile& f) { r.SiteCSVSection(f, -34, 151, 0, 0, 0, 151, a, 50); });
        EXPECT_NE(csv.find("\"Azimuth :\"," + shown + ",\"" + kDeg + " TN\"\n"), std::string::npos)
            << azimuth << csv;
    }
}

TEST(SiteSection, NoSatellite)
{
    const GeoReports r;
    // A satellite longitude of -999, as this test takes no satellite, drops the satellite location
    // and the pointing angles but keeps the site and the deviation note.
    const std::string html =
        HTMLOf([&](HTMLReportFile& h) { r.SiteHTMLSection(h, 10, 20, 0, 1.0, 0, -999, 0, 0); });
    EXPECT_EQ(Count(html, "Satellite Location"), 0u);
    EXPECT_EQ(Count(html, "Nominal Antenna"), 0u);
    EXPECT_EQ(Count(html, "<td"), 7u); // the layout cell and three rows of two
    EXPECT_EQ(Count(html, "Approximate local magnetic deviation"), 1u);
    // The CSV form writes only the site block here, with no deviation line.
    const std::string csv = CSVOf([&](ReportOutputFile& f) { r.SiteCSVSection(f, 10, 20, 0, 1.0, 0, -999, 0, 0); });
    EXPECT_EQ(csv, "\"Earth Station Location:\"\n\"Latitude :\",10,\"" + kDeg + "N\"\n\"Longitude :\",20,\"" + kDeg +
                       "E\"\n\"Altitude :\",0,\"m\"\n\n");
}

TEST(ClimateSection, ValuesAndNotAvailable)
{
    const GeoReports r;
    // 300 K is 26.85 C, shown as 26.9. 1013.26 hPa shows as 1013.3. Vapour densities take two
    // decimals (12.346 to 12.35, 7.5 padded to " 7.50"), rain height takes three (4.200), and rain
    // rate takes one, padded (55.56 to " 55.6").
    const std::string html = HTMLOf([&](HTMLReportFile& h) { r.ClimateHTMLSection(h, 300, 12.346, 7.5, 4.2, 55.56, 1013.26); });
    EXPECT_TRUE(InOrder(html, {"<h3>Earth Station Climate Data from ITU-R models:</h3>\n",
                               "<p>Mean Annual Surface Temperature :\n\n\t<td><p class=\"mid\">300.0" + kDeg +
                                   "K,  26.9" + kDeg + "C",
                               "<p>Mean Surface Atmospheric Pressure :\n\n\t<td><p class=\"mid\">1013.3 hPa\n",
                               "<p>Mean Surface Water Vapour Density :\n\n\t<td><p class=\"mid\"> 7.50 g/m3\n",
                               "<p>Surface Water Vapour Density 1% :\n\n\t<td><p class=\"mid\">12.35 g/m3\n",
                               "<p>Mean Rain Height (hR) :\n\n\t<td><p class=\"mid\">4.200 km\n",
                               "<p>Rain Rate exceeded for 0.01% :\n\n\t<td><p class=\"mid\"> 55.6 mm/h\n"}));
    // All-zero inputs must print N/A in each of the six value cells.
    const std::string missing = HTMLOf([&](HTMLReportFile& h) { r.ClimateHTMLSection(h, 0, 0, 0, 0, 0, 0); });
    EXPECT_EQ(Count(missing, "N/A\n\n"), 0u); // no line end of its own
    EXPECT_EQ(Count(missing, "<p class=\"mid\">N/A"), 6u);

    // Only the zero temperature reads N/A here, so each value is judged on its own; CSV numbers
    // carry no padding.
    const std::string csv =
        CSVOf([&](ReportOutputFile& f) { r.ClimateCSVSection(f, 0, 12.346, 7.5, 4.2, 55.56, 1013.26); });
    EXPECT_EQ(csv, "\"Earth Station Climate Data from ITU-R models:\"\n"
                   "\"Mean Annual Surface Temperature :\",\"N/A\"\n"
                   "\"Mean Surface Atmospheric Pressure :\",1013.3,\"hPa\"\n"
                   "\"Mean Surface Water Vapour Density :\",7.50,\"g/m3\"\n"
                   "\"Surface Water Vapour Density 1%:\",12.35,\"g/m3\"\n"
                   "\"Mean Rain Height (hR) :\",4.200,\"km\"\n"
                   "\"Rain Rate exceeded for 0.01% :\",55.6,\"mm/h\"\n");
}

TEST(ReportTexts, DialogTextsAndSpreadsheetSafeCells)
{
    EXPECT_EQ(ReportDialogTitle, "Select Report Output File...");
    // Label and pattern pairs separated by bars, the form wx file dialogs take.
    EXPECT_EQ(ReportWildcard, "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm|Comma Separated (*.csv)|*.csv|"
                              "Plain Text (*.txt)|*.txt||");
    EXPECT_EQ(ReportDefaultExt, "pdf");
    // A text starting with =, +, - or @ gets an apostrophe in front so a spreadsheet reads it as
    // text. Inner quotes are doubled, and every cell is wrapped in quotes, the empty one included.
    const std::pair<const char*, const char*> cells[] = {{"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
                                                         {"+1", "\"'+1\""},
                                                         {"-cmd", "\"'-cmd\""},
                                                         {"@SUM(A1)", "\"'@SUM(A1)\""},
                                                         {"Sydney", "\"Sydney\""},
                                                         {"", "\"\""}};
    for (const auto& [text, quoted] : cells)
        EXPECT_EQ(CSVTextCell(text), quoted) << text;
    // A cell is one line of the file, as a label is read: a line end in it would split a row.
    const std::pair<const char*, const char*> lineEnds[] = {{"Opera\r\nHouse", "\"Opera House\""},
                                                            {"Line\u2028Separator\v", "\"Line Separator\""},
                                                            {"\n=1+1", "\"'=1+1\""}};
    // A CRLF pair becomes a single blank, U+2028 becomes a blank, and a trailing vertical tab is
    // dropped. The leading line end of the last case goes before the formula check, so "=1+1"
    // still gets its apostrophe. FromUTF8 makes the multi-byte separator arrive as one character.
    for (const auto& [text, quoted] : lineEnds)
        EXPECT_EQ(CSVTextCell(wxString::FromUTF8(text)), quoted) << text;
}
