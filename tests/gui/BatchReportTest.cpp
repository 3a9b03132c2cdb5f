// The batch site report: the command with its dialogs answered, the site lists it reads, its
// rows and heads in CSV, HTML and PDF, the below-horizon question, and the window's own site
// after a run.
#include <algorithm>
#include <map>
#include <utility>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "BatchReport.h"
#include "EarthVectors.h"
#include "FileCommonGui.h"
#include "GeoReports.h"
#include "MainApp.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "MapList.h"
#include "Platform.h"
#include "ReportToolSupport.h"

using namespace ReportTools;

namespace
{
const std::string kDeg = "\xC2\xB0";

size_t Count(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// The fields of a CSV line, quoted fields with their doubled quotes undone.
std::vector<wxString> CSVFields(const wxString& line)
{
    std::vector<wxString> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.length(); ++i)
    {
        const wxUniChar c = line[i];
        if (c == '"' && quoted && i + 1 < line.length() && line[i + 1] == '"')
            fields.back() += '"', ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The data rows of a batch CSV file (after the title line).
std::vector<std::vector<wxString>> CSVRows(const wxString& path, std::vector<wxString>* titles = nullptr)
{
    std::vector<std::vector<wxString>> rows;
    bool table = false;
    for (const wxString& line : wxSplit(wxString::FromUTF8(ReadWholeFile(path)), '\n', 0))
    {
        if (table && !line.empty())
            rows.push_back(CSVFields(line));
        if (!table && line.StartsWith("\"Name\""))
        {
            table = true;
            if (titles)
                *titles = CSVFields(line);
        }
    }
    return rows;
}

class BatchReportCommand : public MainFrameTest
{
protected:
    // Sydney, named, looking at 156 E.
    void SetUp() override
    {
        MakeFrame();
        SetSydney(frame);
        NameTheSite(frame, "Home Dish");
        frame->answerQuestion = [this](const wxString& question) {
            questions.push_back(question);
            return answer;
        };
    }

    // The window still on its own site, with its name, in the members and the fields.
    void ExpectStartingSite()
    {
        EXPECT_EQ(frame->siteName, "Home Dish");
        EXPECT_NEAR(frame->siteLatitude, -(33 + 52 / 60.0), 1e-9);
        EXPECT_NEAR(frame->siteLongitude, 151.2, 1e-9);
        EXPECT_EQ(frame->siteAltitude, 58);
        EXPECT_EQ(frame->latMinCtrl->GetValue(), "52");
        EXPECT_TRUE(frame->southRadio->GetValue());
    }

    MapList Load(const wxString& path)
    {
        MapList list;
        EXPECT_TRUE(list.LoadFile(path)) << path;
        return list;
    }

    TempFolder out;
    std::vector<wxString> questions;
    int answer = wxYES;
};
} // namespace

TEST_F(BatchReportCommand, DefaultNameComesFromTheSiteListsName)
{
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_BATCH_REPORT));
    const char* cases[][2] = {{"sites.maplist.txt", "BatchGEOReport-sites"},
                              {"sites.csv", "BatchGEOReport-sites"},
                              {"my.stations.gpx", "BatchGEOReport-my.stations"},
                              {"harbour.kml", "BatchGEOReport-harbour"}};
    for (const auto& c : cases)
        EXPECT_EQ(MainFrame::BatchReportName(c[0]), c[1]);
}

TEST_F(BatchReportCommand, CityFileInEveryFormatAsksOnceAndRestoresTheSite)
{
    const MapList cities = Load(ResourceFile("majorcities.txt"));
    size_t sites = 0;
    for (const MapPoint& p : cities)
        sites += BatchReport::IsSite(p);
    ASSERT_GT(sites, 1400u);
    RecordedViewer viewer;

    // Yes: every city, 15 fields a row, the title line as wide as the rows.
    wxString csv = out.File("cities.csv");
    frame->WriteBatchReport(csv, cities, "majorcities.txt");
    ASSERT_EQ(csv, out.File("cities.csv"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Do you want to include sites in the report where the satellite is below the horizon?");
    std::vector<wxString> titles;
    const auto rows = CSVRows(csv, &titles);
    EXPECT_EQ(titles.size(), 15u);
    EXPECT_EQ(titles[11], "Mean Rain Height hR (km)");
    EXPECT_EQ(titles[12], "Mean Surface Atmospheric Pressure (hPa)");
    ASSERT_EQ(rows.size(), sites);
    size_t below = 0;
    for (const auto& row : rows)
    {
        ASSERT_EQ(row.size(), 15u) << row[0];
        below += wxAtof(row[4]) <= 0;
        // Dates in the form 2026-03-01 12:34:56, or the horizon text.
        EXPECT_TRUE(row[13] == "Below horizon" || (row[13].length() == 19 && row[13][4] == '-')) << row[13];
    }
    EXPECT_GT(below, 100u);
    ExpectStartingSite();

    // No: only the cities that see the satellite; every form notes the exclusion.
    answer = wxNO;
    questions.clear();
    for (const char* name : {"cities-no.csv", "cities-no.htm", "cities-no.pdf"})
    {
        wxString path = out.File(name);
        frame->WriteBatchReport(path, cities, "majorcities.txt");
        ASSERT_EQ(path, out.File(name));
    }
    EXPECT_EQ(questions.size(), 3u); // once per report, the PDF's two tables included
    const auto above = CSVRows(out.File("cities-no.csv"));
    EXPECT_EQ(above.size(), sites - below);
    for (const auto& row : above)
        EXPECT_GT(wxAtof(row[4]), 0) << row[0];
    const std::string html = ReadWholeFile(out.File("cities-no.htm"));
    const std::string excluded = "Sites where the satellite is below the horizon have been excluded from this report.";
    EXPECT_EQ(Count(html, excluded), 1u);
    EXPECT_EQ(Count(html, "<p class=\"red\">"), 0u);
    EXPECT_EQ(Count(html, "\n<tr>"), above.size() + 1);
    EXPECT_NE(html.find("Site List from file : majorcities.txt"), std::string::npos);
    EXPECT_TRUE(Launched().empty()); // only the command opens what it wrote
    ExpectStartingSite();

    if (!ProgramPrerequisite("pdfinfo"))
        return;
    EXPECT_EQ(PDFInfoField(out.File("cities-no.pdf"), "Page size"), kLandscapeA4);
    const wxString text = PDFText(out.File("cities-no.pdf"));
    EXPECT_EQ(text.Freq('\f') >= 2, true);
    EXPECT_TRUE(text.Contains("TABLE 1: POINTING DATA"));
    EXPECT_TRUE(text.Contains("TABLE 2: CLIMATE DATA"));
    size_t notes = 0;
    for (size_t at = text.find("excluded from this report."); at != wxString::npos;
         at = text.find("excluded from this report.", at + 1))
        ++notes;
    EXPECT_EQ(notes, 2u);
    SavePDFPicture(out.File("cities-no.pdf"), "BatchReportCities");
    if (ProgramPrerequisite("chromium"))
    {
        EXPECT_TRUE(SaveChromiumPicture(out.File("cities-no.htm"), "BatchReportCities-chromium"));
    }
}

TEST_F(BatchReportCommand, RowsOfOneSiteAndTheHeadsOfAWesternSatellite)
{
    frame->satLongitude = 100, frame->satEast = false;
    frame->TransferDataToWindow();
    frame->Recalculate();
    // 120 m above sea level is kept; no altitude or one above ground takes the terrain height.
    WriteWholeFile(out.File("sites.maplist.txt"), "-33.8568,151.2153,120,\"Opera <House>, \"\"Sydney\"\"\"\n"
                                                  "39.7392,-104.9903,,\"Denver\"\n"
                                                  "H\n39.7392,-104.9903,5,\"Denver above ground\"\n");
    const MapList sites = Load(out.File("sites.maplist.txt"));
    wxString csv = out.File("r.csv"), html = out.File("r.htm");
    frame->WriteBatchReport(csv, sites, "sites.maplist.txt");
    frame->WriteBatchReport(html, sites, "sites.maplist.txt");
    ASSERT_FALSE(csv.empty());
    ASSERT_FALSE(html.empty());
    EXPECT_EQ(questions.size(), 2u); // Sydney cannot see 100 W

    const std::string text = ReadWholeFile(csv);
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF\"BATCH SITE REPORT\"\n\"" + wxGetApp().versionTitle.ToStdString() +
                             "\"\n\n\"Batch Input File : \",\"sites.maplist.txt\"\n"
                             "\"Satellite Location :\",-100.0,\"" + kDeg + "E\"\n\n\"Name\",\"Latitude\",",
                         0),
              0u)
        << text;
    const auto rows = CSVRows(csv);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "Opera <House>, \"Sydney\"");
    EXPECT_EQ(rows[0][1], "-33.8568");
    EXPECT_EQ(rows[0][2], "151.2153");
    EXPECT_EQ(rows[0][3], "120");
    EXPECT_EQ(rows[0][13], "Below horizon");
    const SiteModels& models = wxGetApp().siteModels;
    ASSERT_TRUE(models.topo.loaded);
    const double denver = std::max(0.0, models.topo.Height(39.7392, -104.9903)) * 1000;
    EXPECT_GT(denver, 1000);
    EXPECT_EQ(rows[1][3], wxString::Format("%1.0f", denver));
    EXPECT_EQ(rows[2][3], wxString::Format("%1.0f", denver));
    EXPECT_EQ(rows[1][13].length(), 19u) << rows[1][13];

    const std::string page = ReadWholeFile(html);
    EXPECT_NE(page.find("<h3>Satellite Location : \t100.0" + kDeg + " W</h3>"), std::string::npos) << page;
    EXPECT_NE(page.find("Opera &lt;House&gt;, &quot;Sydney&quot;"), std::string::npos);
    EXPECT_NE(page.find("World Magnetic Model: WMM-2025, Epoch: "), std::string::npos);
    // Title row and rows alike: a name cell and 14 values; Sydney's row red.
    const size_t titleRow = page.find("<b>Name\n");
    const size_t firstRow = page.find("\n<tr>", titleRow);
    EXPECT_EQ(Count(page.substr(titleRow, firstRow - titleRow), "<b>"), 15u);
    const size_t secondRow = page.find("\n<tr>", firstRow + 1);
    const std::string sydney = page.substr(firstRow, secondRow - firstRow);
    EXPECT_EQ(Count(sydney, "<td"), 15u);
    EXPECT_EQ(Count(sydney, "<p class=\"red\">"), 14u);
    EXPECT_NE(sydney.find("-33.8568"), std::string::npos);
    ExpectStartingSite();
}

// A site file's altitude the main window's Altitude field refuses (-1000 to 100000 m) counts as
// none, as in the site picker: the row takes the terrain height, never the altitude as written
// (which gave a pressure above sea level's at 100 km). The ends of the range stand.
TEST_F(BatchReportCommand, AnAltitudeTheFieldRefusesCountsAsNone)
{
    std::string features;
    for (const char* altitude : {"100001", "-1001", "5000000", "100000", "-1000", "100000.0000004"})
        features += std::string(features.empty() ? "" : ",") +
                    R"({"type":"Feature","properties":{"name":"At )" + altitude +
                    R"("},"geometry":{"type":"Point","coordinates":[149.1,-35.3,)" + altitude + "]}}";
    WriteWholeFile(out.File("heights.geojson"), R"({"type":"FeatureCollection","features":[)" + features + "]}");
    const MapList sites = Load(out.File("heights.geojson"));
    wxString csv = out.File("h.csv");
    frame->WriteBatchReport(csv, sites, "heights.geojson");
    ASSERT_FALSE(csv.empty());
    const auto rows = CSVRows(csv);
    ASSERT_EQ(rows.size(), 6u);
    const double canberra = std::max(0.0, wxGetApp().siteModels.topo.Height(-35.3, 149.1)) * 1000;
    const wxString terrain = wxString::Format("%1.0f", canberra);
    const wxString expected[] = {terrain, terrain, terrain, "100000", "-1000", "100000"};
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][3], expected[i]) << rows[i][0];
    ExpectStartingSite();
}

// From the North Pole, taken at 0 E, north runs along 0 E on over the pole towards 180, where
// the satellite at 180 W stands: azimuth 0 from the vectors. From the South Pole north runs
// towards 0 E, away from it: 180. Both lie below the horizon, included as asked. North is
// written 0.0, never 360.0.
TEST_F(BatchReportCommand, NorthIsWrittenAsZero)
{
    frame->satLongitude = 180, frame->satEast = false;
    frame->TransferDataToWindow();
    frame->Recalculate();
    WriteWholeFile(out.File("poles.maplist.txt"), "90,0,0,\"North Pole\"\n-90,0,0,\"South Pole\"\n");
    const MapList sites = Load(out.File("poles.maplist.txt"));
    wxString csv = out.File("r.csv"), html = out.File("r.htm");
    frame->WriteBatchReport(csv, sites, "poles.maplist.txt");
    frame->WriteBatchReport(html, sites, "poles.maplist.txt");
    ASSERT_FALSE(csv.empty());
    ASSERT_FALSE(html.empty());

    ASSERT_LT(earth::FromNorthDeg(earth::SatelliteAzimuthDeg(90, 0, 0, 0, -180)), 0.05);
    ASSERT_NEAR(earth::SatelliteAzimuthDeg(-90, 0, 0, 0, -180), 180.0, 1e-9);
    const auto rows = CSVRows(csv);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][5], "0.0");
    EXPECT_EQ(rows[1][5], "180.0");
    // The web page's row: the azimuth follows the elevation, -8.6 below the horizon.
    const std::string page = ReadWholeFile(html);
    const size_t north = page.find("North Pole");
    ASSERT_NE(north, std::string::npos);
    const std::string row = page.substr(north, page.find("South Pole") - north);
    EXPECT_NE(row.find("-8.6\n\t<td><p class=\"red\">  0.0\n"), std::string::npos) << row;
}

// A GPS unit's "Lookout &amp; Falls" is the name Lookout & Falls: so in the CSV, and escaped once
// in the web page.
TEST_F(BatchReportCommand, EscapedNamesOfAGPSFileAreReadOnce)
{
    const MapList sites = Load(wxFileName(TestDataFile("maps"), "tracklog.gpx").GetFullPath());
    wxString csv = out.File("r.csv"), html = out.File("r.htm");
    frame->WriteBatchReport(csv, sites, "tracklog.gpx");
    frame->WriteBatchReport(html, sites, "tracklog.gpx");
    ASSERT_FALSE(csv.empty());
    ASSERT_FALSE(html.empty());
    const auto rows = CSVRows(csv);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "Lookout & Falls");
    const std::string page = ReadWholeFile(html);
    EXPECT_NE(page.find("Lookout &amp; Falls"), std::string::npos) << page;
    EXPECT_EQ(page.find("&amp;amp;"), std::string::npos);
}

// "html" is a web page as much as "htm" (it used to give CSV); a type the report has no form for
// is refused before any site is computed or anything asked.
TEST_F(BatchReportCommand, TheNameChoosesTheFormOrIsRefused)
{
    WriteWholeFile(out.File("one.maplist"), "-33.8568,151.2153,120,\"Opera\"\n");
    const MapList sites = Load(out.File("one.maplist"));
    const std::pair<const char*, const char*> cases[] = {
        {"r.html", "<!DOCTYPE HTML"}, {"r.TXT", "\xEF\xBB\xBF\"BATCH SITE REPORT\""}, {"r.doc", nullptr}};
    for (const auto& [name, start] : cases)
    {
        SCOPED_TRACE(name);
        LogCapture log;
        wxString path = out.File(name);
        frame->WriteBatchReport(path, sites, "one.maplist");
        if (start)
        {
            EXPECT_EQ(path, out.File(name));
            EXPECT_EQ(ReadWholeFile(out.File(name)).rfind(start, 0), 0u);
            EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
            continue;
        }
        EXPECT_TRUE(path.empty());
        EXPECT_FALSE(wxFileName::Exists(out.File(name)));
        ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
        EXPECT_TRUE(log.AllText().Contains(out.File(name))) << log.AllText();
    }
    EXPECT_TRUE(questions.empty()); // Sydney sees 156 E
    ExpectStartingSite();
}

TEST_F(BatchReportCommand, SiteFilesOfEveryFormatAndOffGlobeCoordinates)
{
    RecordedViewer viewer;
    WriteWholeFile(out.File("a.maplist"), "-33.9,151.2,10,\"Text site\"\n");
    WriteWholeFile(out.File("b.amg"), "56 334000 6252000 40 Grid site\n");
    WriteWholeFile(out.File("c.gpx"), "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                                      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"-27.47\" "
                                      "lon=\"153.02\"><ele>30</ele><name>Waypoint site</name></wpt>\n</gpx>\n");
    WriteWholeFile(out.File("d.kml"),
                   "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark>"
                   "<name>Placemark site</name><Point><coordinates>144.96,-37.81,0</coordinates></Point>"
                   "</Placemark></Document></kml>\n");
    WriteWholeFile(out.File("e.geojson"), "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\","
                                          "\"properties\":{\"name\":\"Feature site\"},\"geometry\":{\"type\":"
                                          "\"Point\",\"coordinates\":[138.6,-34.93]}}]}\n");
    const char* expected[] = {"Text site", "Grid site", "Waypoint site", "Placemark site", "Feature site"};
    const char* inputs[] = {"a.maplist", "b.amg", "c.gpx", "d.kml", "e.geojson"};
    for (size_t i = 0; i < 5; ++i)
    {
        LogCapture log;
        FileAnswers answers({out.File(inputs[i]), out.File(wxString::Format("r%zu.csv", i))});
        wxCommandEvent command(wxEVT_MENU, ID_BATCH_REPORT);
        frame->ProcessWindowEvent(command);
        ASSERT_EQ(answers.titles,
                  (std::vector<wxString>{"Select Batch Site Input File...", "Select Report Output File..."}));
        const auto rows = CSVRows(out.File(wxString::Format("r%zu.csv", i)));
        ASSERT_EQ(rows.size(), 1u) << inputs[i] << log.AllText();
        EXPECT_EQ(rows[0][0], expected[i]);
        EXPECT_GT(wxAtof(rows[0][4]), 0);
        EXPECT_EQ(Launched().size(), i + 1);
    }
    ExpectStartingSite();

    // Off the globe, no number or no point at all: a message, and no output dialog.
    const char* bad[][2] = {
        {"bad.maplist", "95,10,0,\"Too far north\"\n"},
        {"nan.maplist", "-33.9,nan,0,\"No number\"\n"},
        {"bad.gpx", "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                    "<wpt lat=\"nan\" lon=\"153.02\"><name>Word</name></wpt></gpx>\n"},
        {"bad.geojson", "{\"type\":\"Point\",\"coordinates\":[\"east\",-34.9]}\n"},
        {"words.maplist", "just some words\n"},
        {"empty.maplist", ""},
    };
    for (const auto& [name, bytes] : bad)
    {
        WriteWholeFile(out.File(name), bytes);
        LogCapture log;
        FileAnswers answers({out.File(name), out.File("bad.csv")});
        wxCommandEvent command(wxEVT_MENU, ID_BATCH_REPORT);
        frame->ProcessWindowEvent(command);
        EXPECT_EQ(answers.titles.size(), 1u) << name;
        EXPECT_GE(log.ErrorCount(), 1u) << name;
        EXPECT_FALSE(wxFileName::Exists(out.File("bad.csv")));
    }
    ExpectStartingSite();
}

TEST_F(BatchReportCommand, StoppedRunWritesNothingAndAFailedWriteIsReported)
{
    const MapList cities = Load(ResourceFile("majorcities.txt"));
    size_t calls = 0;
    frame->batchProgress = [&](size_t done, size_t total) {
        ++calls;
        EXPECT_LE(done, total);
        return done < 200;
    };
    for (const char* name : {"stopped.csv", "stopped.pdf"})
    {
        wxString path = out.File(name);
        frame->WriteBatchReport(path, cities, "majorcities.txt");
        EXPECT_TRUE(path.empty());
        EXPECT_FALSE(wxFileName::Exists(out.File(name)));
    }
    EXPECT_GT(calls, 10u);
    ExpectStartingSite();

    frame->batchProgress = nullptr;
    MapList one;
    one.AddPoint({-33.9, 151.2, 10, kMapPoints, "One"});
    LogCapture log;
    wxString path = out.Path() + "/missing/r.htm";
    frame->WriteBatchReport(path, one, "one.txt");
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(log.ErrorCount(), 1u);
    ExpectStartingSite();
}

// Laying out and writing the PDF, the longest part of a big report, moves the progress on to its
// end; a stop there writes nothing and reports nothing.
TEST_F(BatchReportCommand, WritingThePDFShowsProgressAndCanBeStopped)
{
    MapList sites;
    for (int i = 0; i < 300; ++i)
        sites.AddPoint({-60.0 + 0.4 * i, 100.0 + 0.3 * i, 0, kMapPoints, wxString::Format("Site %d", i)});
    std::vector<size_t> values;
    size_t stopAt = 2000;
    frame->batchProgress = [&](size_t done, size_t total) {
        values.push_back(done);
        EXPECT_LE(done, total);
        return done < stopAt;
    };
    LogCapture log;
    wxString path = out.File("whole.pdf");
    frame->WriteBatchReport(path, sites, "sites.txt");
    EXPECT_TRUE(wxFileExists(out.File("whole.pdf")));
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // Half the bar for the sites, the other half for the two tables, told page by page.
    const auto writing = std::count_if(values.begin(), values.end(), [](size_t v) { return v > 500; });
    EXPECT_GT(writing, 20) << values.size();
    EXPECT_EQ(values.back(), 1000u);

    values.clear();
    stopAt = 750;
    path = out.File("stopped.pdf");
    frame->WriteBatchReport(path, sites, "sites.txt");
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(wxFileName::Exists(out.File("stopped.pdf")));
    ASSERT_FALSE(values.empty());
    EXPECT_GE(values.back(), 750u);
    EXPECT_LT(values.back(), 1000u);
    EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
    ExpectStartingSite();
}

// The PDF read back page by page: every column of both tables within the printable width
// whatever the labels (a 100-character word, a 90-character name), every value of each table's
// last column present, the heading row on top of every continuation page, and a name holding a
// control character and markup written, its markup shown as text.
TEST_F(BatchReportCommand, PDFTablesStayOnThePageAndRepeatTheirHeadings)
{
    const wxString longWord('W', 100);
    const wxString longName = "Satellite ground station of the regional broadcasting authority, northern hill site";
    MapList sites;
    sites.AddPoint({-33.9, 151.2, 10, kMapPoints, longWord});
    sites.AddPoint({-27.5, 153.0, 30, kMapPoints, longName});
    sites.AddPoint({-37.8, 145.0, 30, kMapPoints, wxString("Odd") + wxUniChar(1) + "Name & <b>Co</b>"});
    for (int i = 0; i < 80; ++i)
        sites.AddPoint({-10.0 - i * 0.4, 140.0 + (i % 20), 0, kMapPoints, wxString::Format("Site %d", i)});
    wxString path = out.File("long.pdf");
    frame->WriteBatchReport(path, sites, "sites.maplist");
    ASSERT_EQ(path, out.File("long.pdf"));
    EXPECT_TRUE(questions.empty());
    if (!ProgramPrerequisite("pdftotext"))
        return;

    std::vector<double> pageWidths;
    const std::vector<PDFWord> words = PDFWords(path, &pageWidths);
    ASSERT_GE(pageWidths.size(), 4u);
    const double right = pageWidths[0] - 20 * 72 / 25.4 + 1; // the printable width's right edge
    std::map<wxString, int> found;
    size_t ws = 0;
    for (const PDFWord& w : words)
    {
        EXPECT_LE(w.xMax, right) << w.text << " on page " << w.page;
        ++found[w.text];
        if (w.text.find_first_not_of('W') == wxString::npos)
            ws += w.text.length();
    }
    EXPECT_EQ(ws, 200u); // the long word, broken but whole, in both tables

    BatchReport report(*frame, "sites.maplist");
    ASSERT_TRUE(report.Compute(sites));
    ASSERT_EQ(report.rows.size(), 83u);
    std::map<wxString, int> expected;
    for (const BatchReport::Row& row : report.rows)
    {
        ++expected[wxString::Format("%4.1f", row.vPolTilt).Strip(wxString::both)];
        for (const wxString& word : wxSplit(row.autumnText, ' ', 0))
            if (!word.Strip(wxString::both).empty())
                ++expected[word.Strip(wxString::both)];
    }
    for (const auto& [word, count] : expected)
        EXPECT_GE(found[word], count) << word;

    // Continuation pages start with the heading row.
    // (Title cells of several lines are centred: the top line holds the longest titles.)
    const std::vector<wxString> headingWords{"Name",      "Latitude", "Longitude",    "Altitude", "Elevation",
                                             "Azimuth",   "Mean",     "Polarisation", "Rain",     "Sun",
                                             "Temperature", "TABLE"};
    for (int page = 2; page <= static_cast<int>(pageWidths.size()); ++page)
    {
        const std::vector<wxString> top = TopLine(words, page);
        const bool heading = std::any_of(top.begin(), top.end(), [&](const wxString& w) {
            return std::find(headingWords.begin(), headingWords.end(), w) != headingWords.end();
        });
        EXPECT_TRUE(heading) << "page " << page << ": " << wxJoin(wxArrayString(top.size(), top.data()), ' ');
    }
    const std::vector<wxString> second = TopLine(words, 2);
    EXPECT_TRUE(std::find(second.begin(), second.end(), "Polarisation") != second.end());

    int markup = 0;
    for (const PDFWord& w : words)
        markup += w.text.Contains("Co</b>");
    EXPECT_EQ(markup, 2);
    EXPECT_EQ(found["OddName"], 2);
    RunTool({"pdftoppm", "-png", "-r", "50", path, ArtefactPath("BatchReportLong")});
}
