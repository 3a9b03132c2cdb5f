// Reports as a reader gets them: the PDF files opened by poppler's tools, the HTML files
// rendered by headless Chromium, and the main window's report commands with the viewer launch
// recorded instead of started.

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <utility>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#include "GeoReports.h"
#include "MainApp.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "PDFDocument.h"
#include "PDFLayout.h"
#include "PDFReportFile.h"
#include "Platform.h"
#include "ReportToolSupport.h"
#include "SunReportDlg.h"

using namespace ReportTools;

namespace
{
wxString Info(const wxString& pdf)
{
    return RunTool({"pdfinfo", pdf});
}

// A bordered table of a site list's columns, its heading row written and its next row opened.
wxString SiteTableStart()
{
    wxString table = "<table border=\"1\" cellpadding=\"2\"><tbody><tr>";
    for (const char* heading : {"Name", "Lat", "Lon", "Alt"})
        table += wxString("<td><p><b>") + heading + "</b></p></td>";
    return table + "</tr><tr>";
}
} // namespace

using ReportCommands = MainFrameTest;

TEST_F(ReportCommands, RainAndSummaryAreEnabledAndWriteEveryForm)
{
    MakeFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_TRUE(bar->IsEnabled(ID_SAVE_RAIN_REPORT));
    EXPECT_TRUE(bar->IsEnabled(ID_SAVE_SUMMARY));
    SetSydney(frame);
    NameTheSite(frame, "Opera <House> & \"Co\"");
    RecordedViewer viewer;
    TempFolder out;

    // The extension chooses the writer, whatever its case; "html" is a web page as much as
    // "htm" (it used to give CSV), and plain text is the CSV form.
    const std::string pdf = "%PDF-", html = "<!DOCTYPE HTML", csv = "\xEF\xBB\xBF\"RAIN ATTENUATION REPORT\"";
    const std::pair<const char*, std::string> forms[] = {
        {"rain.pdf", pdf}, {"rain.HTM", html}, {"rain.csv", csv}, {"rain.txt", csv}, {"rain.html", html}};
    for (const auto& [name, start] : forms)
    {
        const wxString path = out.File(name);
        ASSERT_TRUE(frame->SaveRainReport(path)) << name;
        EXPECT_EQ(ReadWholeFile(path).rfind(start, 0), 0u) << name;
    }
    EXPECT_EQ(Launched().size(), 5u);

    wxString summary = out.File("summary.pdf");
    frame->WriteSummaryPDF(summary);
    EXPECT_EQ(summary, out.File("summary.pdf"));
    wxString summaryHtml = out.File("summary.htm");
    frame->WriteSummaryHTML(summaryHtml);
    ASSERT_EQ(Launched().size(), 7u);
    EXPECT_EQ(Launched()[5], summary);
    EXPECT_EQ(Launched()[6], summaryHtml);

    if (!ProgramPrerequisite("pdfinfo"))
        return;
    for (const wxString& pdf : {out.File("rain.pdf"), summary})
    {
        const wxString info = Info(pdf);
        EXPECT_TRUE(InfoField(info, "Pages") == "1") << info;
        EXPECT_TRUE(InfoField(info, "Page size") == "595.276 x 841.89 pts (A4)") << info;
        EXPECT_TRUE(InfoField(info, "Author") == wxGetApp().versionTitle) << info;
    }
    const wxString rain = PDFText(out.File("rain.pdf"));
    for (const wchar_t* piece :
         {L"GEOSTATIONARY SATELLITE - RAIN ATTENUATION", L"Site Name: Opera <House> & \"Co\"",
          L"Satellite Location : 156.0\u00B0 E", L"33\u00B0 52' 0\" S", L"Rain Attenuation Path Loss Summary:",
          L"Frequency (GHz)", L"Rain Fade Margin (dB)", L"99.98%", L"14.5", L"50.0", L"P.618-13."})
        EXPECT_TRUE(rain.Contains(piece)) << wxString(piece) << "\n" << rain;
    const wxString text = PDFText(summary);
    for (const char* piece : {"SUMMARY REPORT - ANTENNA POINTING TO GEOSAT", "Required Tracking Speeds:",
                                 "deg./min.", "Date & Time of Peak Sun Interference:", "Mean Rain Height (hR) :",
                                 "Epoch: "})
        EXPECT_TRUE(text.Contains(piece)) << piece << "\n" << text;
    RunTool({"pdftoppm", "-png", "-r", "60", "-singlefile", summary, ArtefactPath("SummaryReport")});
    RunTool({"pdftoppm", "-png", "-r", "60", "-singlefile", out.File("rain.pdf"), ArtefactPath("RainReport")});
}

// Each report command writes what the chosen name says or refuses it with a message: no summary
// holds HTML under ".csv" or ".txt", no rain report CSV under ".doc".
TEST_F(ReportCommands, ANameOfATypeTheReportCannotWriteIsRefused)
{
    MakeFrame();
    SetSydney(frame);
    RecordedViewer viewer;
    TempFolder out;
    struct Case
    {
        int command;
        const char* name;
        const char* start; // nullptr: refused
    };
    const Case cases[] = {
        {ID_SAVE_SUMMARY, "summary.html", "<!DOCTYPE HTML"}, {ID_SAVE_SUMMARY, "summary.PDF", "%PDF-"},
        {ID_SAVE_SUMMARY, "summary.csv", nullptr},           {ID_SAVE_SUMMARY, "summary.txt", nullptr},
        {ID_SAVE_SUMMARY, "summary", nullptr},               {ID_SAVE_RAIN_REPORT, "rain.doc", nullptr},
        {ID_SAVE_RAIN_REPORT, "rain.html", "<!DOCTYPE HTML"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Launched().clear();
        LogCapture log;
        FileAnswers answers({out.File(c.name)});
        // The rain command also wants the climate grids; its writing half is what is tested.
        if (c.command == ID_SAVE_RAIN_REPORT)
            frame->SaveRainReport(out.File(c.name));
        else
        {
            wxCommandEvent menu(wxEVT_MENU, c.command);
            frame->ProcessWindowEvent(menu);
        }
        ProcessQueuedEvents();
        if (c.start)
        {
            EXPECT_EQ(ReadWholeFile(out.File(c.name)).rfind(c.start, 0), 0u);
            EXPECT_EQ(Launched().size(), 1u);
            EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
            continue;
        }
        EXPECT_FALSE(wxFileName::Exists(out.File(c.name)));
        EXPECT_TRUE(Launched().empty());
        ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
        EXPECT_TRUE(log.AllText().Contains(out.File(c.name))) << log.AllText();
    }
}

TEST_F(ReportCommands, FailedWritesAreReportedAndNothingIsOpened)
{
    MakeFrame();
    SetSydney(frame);
    RecordedViewer viewer;
    TempFolder out;
    const wxString missing = out.Path() + "/missing/";
    {
        LogCapture log;
        wxString path = missing + "s.pdf";
        frame->WriteSummaryPDF(path);
        EXPECT_TRUE(path.empty());
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
    {
        LogCapture log;
        wxString path = missing + "s.htm";
        frame->WriteSummaryHTML(path);
        EXPECT_TRUE(path.empty());
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
    {
        LogCapture log;
        EXPECT_FALSE(frame->SaveRainReport(missing + "r.pdf"));
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
    if (Prerequisite(wxFileName::Exists("/dev/full"), "/dev/full"))
    {
        LogCapture log;
        wxString path = "/dev/full";
        frame->WriteSummaryPDF(path);
        EXPECT_TRUE(path.empty());
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
    EXPECT_TRUE(Launched().empty());
    wxArrayString left;
    EXPECT_EQ(wxDir::GetAllFiles(out.Path(), &left), 0u);
}

TEST(PDFReportFile, TableAcrossPagesKeepsEveryRowWhole)
{
    TempFolder out;
    const wxString path = out.File("long.pdf");
    {
        PDFReportFile pdf(path, 1);
        pdf.title = "LONG TABLE";
        pdf.subtitle = "test";
        pdf.WriteTitle();
        pdf.StartTable("");
        for (int i = 1; i <= 150; ++i)
        {
            pdf.StartRow("");
            pdf.Cell(wxString::Format("Row %d", i), false, "", 1, 1);
            // Every fifth row is three lines high, so page ends fall within tall rows too.
            pdf.Cell(wxString::Format(i % 5 ? L"\u00B1%d.0\u00B0" : L"\u00B1%d.0\u00B0<br />more<br />end", i), false,
                     "mid", 1, 1);
        }
        pdf.EndTable(true);
        ASSERT_TRUE(pdf.Close());
        EXPECT_GT(pdf.doc->PageCount(), 2);
    }
    if (!ProgramPrerequisite("pdftotext"))
        return;
    const wxString info = Info(path);
    EXPECT_TRUE(InfoField(info, "Page size") == "595.276 x 841.89 pts (A4)") << info;
    long pages = 0;
    InfoField(info, "Pages").ToLong(&pages);
    EXPECT_GE(pages, 3);
    // Each row's two cells on the same page and line: no row was cut by a page end.
    for (long page = 1; page <= pages; ++page)
    {
        const wxString text = PDFText(path, page);
        for (int i = 1; i <= 150; ++i)
        {
            const bool label = text.Contains(wxString::Format("Row %d ", i)) ||
                               text.Contains(wxString::Format("Row %d\n", i));
            wxString value = wxString::Format(L"\u00B1%d.0\u00B0", i);
            if (label)
            {
                EXPECT_TRUE(text.Contains(value)) << "row " << i << " cut on page " << page;
            }
        }
    }
    const wxString all = PDFText(path);
    for (int i = 1; i <= 150; ++i)
        EXPECT_TRUE(all.Contains(wxString::Format(L"\u00B1%d.0\u00B0", i))) << i;
    EXPECT_EQ(all.Freq('\f'), static_cast<size_t>(pages));
    // Helvetica is the URW clone with the same metrics, embedded.
    const wxString fonts = RunTool({"pdffonts", path});
    EXPECT_TRUE(fonts.Contains("NimbusSans")) << fonts;
    RunTool({"pdftoppm", "-png", "-r", "50", "-f", "1", "-l", "2", path, ArtefactPath("LongTable")});
}

// A paragraph across a page end: the line that starts at the break used to be drawn on both
// pages, its top edge showing at the foot of the first and its words twice in the text layer.
TEST(PDFReportFile, ParagraphAcrossAPageEndShowsEachLineOnce)
{
    TempFolder out;
    const wxString path = out.File("paragraph.pdf");
    PDFDocument doc(false);
    doc.SetMargins(15, 15, 15);
    wxString paragraph;
    for (int i = 0; i < 400; ++i)
        paragraph << wxString::Format("w%d fall defined for gypsy ", i);
    ASSERT_TRUE(doc.WriteXml("<p>" + paragraph + "</p>"));
    ASSERT_TRUE(doc.SaveAsFile(path));
    if (!ProgramPrerequisite("pdftotext"))
        return;
    EXPECT_EQ(InfoField(Info(path), "Pages"), "2");
    std::map<wxString, int> seen;
    for (const wxString& word : wxSplit(RunTool({"pdftotext", path, "-"}), ' '))
        for (const wxString& part : wxSplit(word, '\n'))
            if (part.StartsWith("w"))
                ++seen[part];
    for (int i = 0; i < 400; ++i)
        EXPECT_EQ(seen[wxString::Format("w%d", i)], 1) << i;
}

// A heading used to stay alone at the foot of a page, what it heads starting the next. The
// heading is swept down the page a line at a time, one section a page, so that some section
// meets the page's foot at every height; its first word must share the page of what follows it,
// however that comes: a table, blank lines then a table, a second heading, or a paragraph.
TEST(PDFReportFile, AHeadingGoesToThePageOfWhatFollowsIt)
{
    struct Case
    {
        const char* what;
        std::function<void(PDFReportFile&, int section)> follow;
    };
    const auto table = [](PDFReportFile& pdf, int section) {
        pdf.StartTable("");
        for (int row = 0; row < 3; ++row)
        {
            pdf.StartRow("");
            pdf.Cell(wxString::Format("Row%dx%d", section, row), false, "", 1, 1);
            pdf.Cell("value", false, "", 1, 1);
        }
        pdf.EndTable(true);
    };
    const Case cases[] = {
        {"a table", table},
        {"blank lines, then a table",
         [&](PDFReportFile& pdf, int section) {
             pdf.LineBreak(2);
             table(pdf, section);
         }},
        {"a second heading, then a table",
         [&](PDFReportFile& pdf, int section) {
             pdf.Heading(wxString::Format("Sub%d heading", section), 3);
             table(pdf, section);
         }},
        {"a paragraph",
         [](PDFReportFile& pdf, int section) {
             pdf.StartParagraph("");
             pdf.WriteText(wxString::Format("Row%dx0 of a paragraph", section), false);
             pdf.EndParagraph();
         }},
    };
    if (!ProgramPrerequisite("pdftotext"))
        return;
    TempFolder out;
    constexpr int kFirstFiller = 60, kSections = 25;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = out.File("headings.pdf");
        {
            PDFReportFile pdf(path, 1);
            for (int section = 0; section < kSections; ++section)
            {
                if (section > 0)
                    pdf.doc->AddPage();
                for (int line = 0; line < kFirstFiller + section; ++line)
                {
                    pdf.StartParagraph("");
                    pdf.WriteText(wxString::Format("Fill%dx%d", section, line), false);
                    pdf.EndParagraph();
                }
                pdf.Heading(wxString::Format("Head%d heading", section), 3);
                c.follow(pdf, section);
            }
            ASSERT_TRUE(pdf.Close());
        }
        std::map<wxString, int> pageOf;
        for (const PDFWord& w : PDFWords(path))
            pageOf.emplace(w.text, w.page);
        // The sweep reaches past the page's foot: some headings start a page, others do not.
        int onNextPage = 0;
        for (int section = 0; section < kSections; ++section)
        {
            const wxString head = wxString::Format("Head%d", section);
            const wxString first = wxString::Format("Row%dx0", section);
            ASSERT_TRUE(pageOf.count(head) && pageOf.count(first)) << section;
            EXPECT_EQ(pageOf[head], pageOf[first]) << "section " << section;
            onNextPage += pageOf[head] != pageOf[wxString::Format("Fill%dx0", section)];
        }
        EXPECT_GT(onNextPage, 0);
        EXPECT_LT(onNextPage, kSections);
    }
}

// The sun report of Washington, D.C. with the satellite at 30 W, as the Sun Report command
// writes it: "Annual Outage Statistics for Sun Interference:" was left alone at the foot of
// page 1, its table on page 2.
TEST_F(ReportCommands, SunReportKeepsItsStatisticsUnderTheirHeading)
{
    if (!ProgramPrerequisite("pdftotext"))
        return;
    MakeFrame();
    frame->latDeg = 38, frame->latMin = 53, frame->latSec = 42.4, frame->siteNorth = true;
    frame->lonDeg = 77, frame->lonMin = 2, frame->lonSec = 10.9, frame->siteEast = false;
    frame->siteAltitude = 6;
    frame->satLongitude = 30, frame->satEast = false;
    frame->TransferDataToWindow();
    frame->Recalculate();
    NameTheSite(frame, "Washington, D.C.");
    RecordedViewer viewer;
    TempFolder out;
    const wxString path = out.File("sun.pdf");
    FileAnswers answer({path});
    WhenModal pressOK([](wxDialog& dialog) {
        // The year the fault was seen in: another year's outage days fill the page otherwise.
        dynamic_cast<SunReportDlg&>(dialog).yearSpin->SetValue(2026);
        PressButton(dialog, wxID_OK);
    });
    wxCommandEvent menu(wxEVT_MENU, ID_SAVE_SUN_REPORT);
    frame->ProcessWindowEvent(menu);
    ProcessQueuedEvents();
    ASSERT_TRUE(wxFileExists(path));
    int headingPage = 0, firstRowPage = 0;
    for (const PDFWord& w : PDFWords(path))
    {
        if (w.text == "Annual" && headingPage == 0)
            headingPage = w.page;
        if (w.text == "Effected" && firstRowPage == 0)
            firstRowPage = w.page;
    }
    EXPECT_GT(headingPage, 0);
    EXPECT_EQ(headingPage, firstRowPage);
    RunTool({"pdftoppm", "-png", "-r", "100", path, ArtefactPath("SunReport-Washington")});
}

TEST(PDFReportFile, LandscapePagesAndAPictureKeptWithoutLoss)
{
    TempFolder out;
    const wxString path = out.File("pictures.pdf");
    wxImage image(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.SetRGB(x, y, x * 6, y * 8, 100);
    {
        PDFReportFile pdf(path, 2);
        pdf.WriteTitle();
        pdf.doc->PlaceImage(image, 20, 40, 100, 75);
        pdf.doc->AddPage();
        pdf.doc->PlaceImage(image, 20, 20, 40, 30);
        ASSERT_TRUE(pdf.Close());
    }
    if (!ProgramPrerequisite("pdfimages"))
        return;
    const wxString info = Info(path);
    EXPECT_TRUE(InfoField(info, "Pages") == "2") << info;
    EXPECT_TRUE(InfoField(info, "Page size") == "841.89 x 595.276 pts (A4)") << info;
    const wxString list = RunTool({"pdfimages", "-list", path});
    // Two pictures 40 x 30, RGB, Flate (lossless), not JPEG.
    EXPECT_EQ(list.Freq('\n'), 3u) << list;
    EXPECT_TRUE(list.Contains("40    30  rgb")) << list;
    EXPECT_FALSE(list.Contains("jpeg")) << list;
}

// A word too wide for its column is cut into lines within it however it comes: bold, large,
// in a table nested in a cell, on a landscape page added before the table, or with margins set
// after the table was handed over.
TEST(PDFDocument, WordsTooWideForTheirColumnAreCutWithinThePage)
{
    struct Case
    {
        const char* name;
        bool landscapePage, marginsAfter;
        const char *open, *close;
    };
    const Case cases[] = {
        {"plain", false, false, "", ""},
        {"bold", false, false, "<b>", "</b>"},
        {"large", false, false, "<font size=\"18\">", "</font>"},
        {"nested", false, false, "<table><tr><td>", "</td></tr></table>"},
        {"landscape", true, false, "<b>", "</b>"},
        {"margins", false, true, "", ""},
    };
    const wxString word(L'W', 60);
    for (const Case& c : cases)
    {
        TempFolder out;
        const wxString path = out.File("cut.pdf");
        PDFDocument doc(false);
        if (c.landscapePage)
            doc.AddPage(true);
        const wxString cell = "<td><p>" + wxString(c.open) + word + c.close + "</p></td>";
        ASSERT_TRUE(doc.WriteXml("<table border=\"1\" cellpadding=\"2\"><tbody><tr>" + cell + cell + cell + cell +
                                 "</tr></tbody></table>"));
        const double rightMm = c.marginsAfter ? 40 : 20;
        if (c.marginsAfter)
            doc.SetMargins(rightMm, 15, rightMm);
        ASSERT_TRUE(doc.SaveAsFile(path)) << c.name;
        if (!ProgramPrerequisite("pdftotext"))
            return;
        std::vector<double> pageWidths;
        size_t letters = 0;
        for (const PDFWord& w : PDFWords(path, &pageWidths))
        {
            letters += w.text.Freq('W');
            EXPECT_LE(w.xMax, pageWidths[w.page - 1] - rightMm * 72 / 25.4 + 1) << c.name << ": " << w.text;
        }
        EXPECT_EQ(letters, 4 * word.length()) << c.name;
    }
}

// A word too long for its cell is cut where it reaches the cell's own width: it used to be cut
// at an equal share of the page's width whatever its column got, so a 90-letter label came in
// pieces of 15 letters in a column two and a half times as wide. Every piece but the last ends
// within two letters of the next column's text, whether the widths are set or follow the text.
TEST(PDFDocument, AWordTooLongForItsCellIsCutAtTheCellsWidth)
{
    struct Case
    {
        const char* name;
        const char* colgroup;
    };
    const Case cases[] = {
        {"widths from the text", ""},
        {"widths set", "<colgroup><col width=\"70\" /><col width=\"12\" /><col width=\"12\" /><col width=\"12\" />"
                       "<col width=\"12\" /><col width=\"12\" /><col width=\"12\" /><col width=\"12\" /></colgroup>"},
    };
    const wxString label(L'W', 90);
    for (const Case& c : cases)
    {
        TempFolder out;
        const wxString path = out.File("label.pdf");
        PDFDocument doc(false);
        wxString table = wxString("<table border=\"1\" cellpadding=\"2\">") + c.colgroup + "<tbody><tr>";
        for (const char* heading : {"Name", "Lat", "Lon", "Alt", "El", "Az", "Tilt", "Rain"})
            table += wxString("<td><p><b>") + heading + "</b></p></td>";
        table += "</tr>";
        for (const wxString& name :
             {wxString("Satellite ground station of the regional broadcasting authority, northern hill site"), label})
        {
            table += "<tr><td><p>" + name + "</p></td>";
            for (int i = 0; i < 7; ++i)
                table += "<td><p>-12.5</p></td>";
            table += "</tr>";
        }
        ASSERT_TRUE(doc.WriteXml(table + "</tbody></table>"));
        ASSERT_TRUE(doc.SaveAsFile(path)) << c.name;
        if (!ProgramPrerequisite("pdftotext"))
            return;
        const std::vector<PDFWord> words = PDFWords(path);
        double nextColumn = 1e9; // the left edge of the second column's text
        for (const PDFWord& w : words)
            if (w.text == "Lat")
                nextColumn = w.xMin;
        std::vector<PDFWord> pieces;
        size_t letters = 0;
        for (const PDFWord& w : words)
            if (w.text.find_first_not_of('W') == wxString::npos)
            {
                pieces.push_back(w);
                letters += w.text.length();
            }
        EXPECT_EQ(letters, label.length()) << c.name;
        ASSERT_GE(pieces.size(), 2u) << c.name;
        for (size_t i = 0; i + 1 < pieces.size(); ++i)
        {
            const double letter = (pieces[i].xMax - pieces[i].xMin) / static_cast<double>(pieces[i].text.length());
            EXPECT_LE(pieces[i].xMax, nextColumn) << c.name << ": piece " << i;
            EXPECT_LT(nextColumn - pieces[i].xMax, 2 * letter)
                << c.name << ": piece " << i << " of " << pieces[i].text.length() << " letters";
        }
    }
}

// A word of 300,000 letters is some 3.5 million pixels wide, past what Pango's int widths of
// 1/1024 px hold: its whole width came out negative, the word was kept whole and ran over
// every column of its row and off the page. It is cut to its cell like a short long word.
TEST(PDFDocument, AWordOfMillionsOfPixelsIsCutToItsCell)
{
    const wxString word(L'W', 300000);
    TempFolder out;
    const wxString path = out.File("huge.pdf");
    PDFDocument doc(false);
    wxString table = SiteTableStart() + "<td><p>" + word + "</p></td>";
    for (int i = 0; i < 3; ++i)
        table += "<td><p>-12.5</p></td>";
    ASSERT_TRUE(doc.WriteXml(table + "</tr></tbody></table>"));
    ASSERT_TRUE(doc.SaveAsFile(path));
    if (!ProgramPrerequisite("pdftotext"))
        return;
    std::vector<double> pageWidths;
    const std::vector<PDFWord> words = PDFWords(path, &pageWidths);
    double nextColumn = 1e9; // the left edge of the second column's text
    for (const PDFWord& w : words)
        if (w.text == "Lat")
            nextColumn = w.xMin;
    ASSERT_LT(nextColumn, pageWidths[0] / 2);
    size_t letters = 0, pieces = 0;
    for (const PDFWord& w : words)
        if (w.text.find_first_not_of('W') == wxString::npos)
        {
            letters += w.text.length();
            ++pieces;
            ASSERT_LE(w.xMax, nextColumn) << "piece " << pieces << " of " << w.text.length() << " letters";
        }
    // Every letter is there, once: the row, taller than a page, is split between lines.
    EXPECT_EQ(letters, word.length());
    EXPECT_GT(pieces, 1000u);
    RunTool({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", path,
             ArtefactPath("HugeWordTable")});
}

// A row taller than a page cannot move to the next page whole: it is split between two lines
// of its tall cells, as a paragraph is. It used to be cut through a line, which then showed at
// the foot of one page and again at the top of the next. A cell holds one long word cut into
// lines, or many short words, beside a cell of larger words whose lines fall elsewhere; read
// back, each cell's text comes once and in order, every line above the bottom margin.
TEST(PDFDocument, ARowTallerThanAPageIsSplitBetweenLines)
{
    struct Case
    {
        const char* name;
        const char* separator;
        bool besideLarger;
    };
    const Case cases[] = {{"one long word", "", false}, {"many words", " ", false}, {"two cells", " ", true}};
    for (const Case& c : cases)
    {
        wxString texts[2];
        for (int i = 0; i < 1800; ++i)
            texts[0] << wxString::Format("x%05d", i) << c.separator;
        for (int i = 0; c.besideLarger && i < 700; ++i)
            texts[1] << wxString::Format("y%05d ", i);
        TempFolder out;
        const wxString path = out.File("tall.pdf");
        PDFDocument doc(false);
        wxString table = SiteTableStart() + "<td><p>" + texts[0] + "</p></td>";
        table += c.besideLarger ? "<td><p><font size=\"16\">" + texts[1] + "</font></p></td>"
                                : wxString("<td><p>-12.5</p></td>");
        for (int i = 0; i < 2; ++i)
            table += "<td><p>-12.5</p></td>";
        ASSERT_TRUE(doc.WriteXml(table + "</tr><tr><td><p>last</p></td><td><p>a</p></td><td><p>b</p></td>"
                                         "<td><p>c</p></td></tr></tbody></table>"));
        ASSERT_TRUE(doc.SaveAsFile(path)) << c.name;
        if (!ProgramPrerequisite("pdftotext"))
            return;
        long pages = 0;
        InfoField(Info(path), "Pages").ToLong(&pages);
        EXPECT_GE(pages, 3) << c.name;
        const double bottom = (PDFLayout::kA4HeightMm - PDFLayout::kBottomMarginMm) * PDFLayout::kPtPerMm;
        wxString read[2];
        int below = 0; // words reaching under the bottom margin
        const std::vector<PDFWord> words = PDFWords(path);
        for (int k = 0; k < 2; ++k)
            for (const PDFWord& w : words)
                if (w.text.find_first_not_of(wxString(k ? "y" : "x") + "0123456789") == wxString::npos)
                {
                    read[k] += w.text;
                    if (w.yMax > bottom + 1)
                        ++below;
                }
        EXPECT_EQ(below, 0) << c.name;
        for (int k = 0; k < 2; ++k)
        {
            texts[k].Replace(" ", "");
            EXPECT_EQ(read[k].length(), texts[k].length()) << c.name;
            EXPECT_TRUE(read[k] == texts[k]) << c.name;
        }
        if (c.besideLarger)
            RunTool({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "2", path, ArtefactPath("TallRow")});
    }
}

// The marks over capitals clear the line above their cell: a cell's text used to sit on the
// row's upper border, and "Ü" read "U" ("Ürümqi" as "Urümqi", "ÉÜ" as "EU"), the dot of "İ"
// merged with the line. Looked for in the picture: white between the line and the mark, in the
// heading row (repeated on each page) and in the body rows; and the descenders still clear the
// line below.
TEST(PDFDocument, MarksOverCapitalsClearTheLineAboveTheirCell)
{
    TempFolder out;
    const wxString path = out.File("marks.pdf");
    const wxString names[] = {L"\u00C9\u00DC", L"\u00DCr\u00FCmqi", L"\u0130stanbul"};
    PDFDocument doc(false);
    wxString table = "<table border=\"1\" cellpadding=\"2\"><tbody><tr><td><p><b>" + names[0] +
                     "</b></p></td><td><p><b>Value</b></p></td></tr>";
    for (const wxString& name : names)
        table += "<tr><td><p>" + name + "</p></td><td><p align=\"center\">12.5</p></td></tr>";
    ASSERT_TRUE(doc.WriteXml(table + "</tbody></table>"));
    ASSERT_TRUE(doc.SaveAsFile(path));
    if (!ProgramPrerequisite("pdftoppm"))
        return;
    const int dpi = 300;
    RunTool({"pdftoppm", "-png", "-gray", "-r", wxString::Format("%d", dpi), "-singlefile", path, out.File("page")});
    wxImage page;
    ASSERT_TRUE(page.LoadFile(out.File("page.png"), wxBITMAP_TYPE_PNG));
    const double scale = dpi / 72.0;
    int checked = 0;
    for (const PDFWord& w : PDFWords(path))
    {
        if (std::find(std::begin(names), std::end(names), w.text) == std::end(names))
            continue;
        ++checked;
        const int x0 = static_cast<int>(w.xMin * scale) + 2, x1 = static_cast<int>(w.xMax * scale) - 2;
        auto inkColumns = [&](int y) {
            int ink = 0;
            for (int x = x0; x <= x1; ++x)
                ink += page.GetRed(x, y) < 230;
            return ink;
        };
        // From the middle of the word to the lines above and below it (rows dark almost all
        // across), then back to the word's ink: at least half a layout pixel of white each side.
        const int middle = static_cast<int>((w.yMin + w.yMax) / 2 * scale);
        for (const int step : {-1, 1})
        {
            int y = middle;
            while (y > 0 && y + 1 < page.GetHeight() && inkColumns(y) < (x1 - x0 + 1) * 9 / 10)
                y += step;
            int white = 0;
            while (inkColumns(y - step * (1 + white)) == 0)
                ++white;
            EXPECT_GE(white, 2) << w.text << (step < 0 ? " under the line above" : " over the line below");
        }
    }
    EXPECT_EQ(checked, 4);
    RunTool({"pdftoppm", "-png", "-r", "100", "-singlefile", path, ArtefactPath("MarksOverCapitals")});
}

TEST_F(ReportCommands, HTMLReportsRenderInChromium)
{
    if (!ProgramPrerequisite("chromium"))
        return;
    MakeFrame();
    SetSydney(frame);
    NameTheSite(frame, "<b>Bold</b> site");
    RecordedViewer viewer;
    TempFolder out;
    wxString summary = out.File("summary.htm");
    frame->WriteSummaryHTML(summary);
    ASSERT_TRUE(frame->SaveRainReport(out.File("rain.htm")));
    for (const wxString& page : {summary, out.File("rain.htm")})
    {
        const wxString url = "file://" + page;
        const wxString shot = ArtefactPath(wxFileName(page).GetName() + "-chromium.png");
        wxRemoveFile(shot);
        wxString errors;
        int code = 0;
        RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--enable-logging=stderr", "--v=0",
             "--screenshot=" + shot, "--window-size=1200,1600", url},
            &code, &errors);
        EXPECT_EQ(code, 0) << errors;
        EXPECT_TRUE(wxFileName::FileExists(shot));
        EXPECT_FALSE(errors.Contains("CONSOLE")) << errors;
    }
    // What the browser parsed (one report: each Chromium start takes seconds).
    const wxString dom =
        RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom", "file://" + summary});
    EXPECT_TRUE(dom.Contains("<title>summary.htm - SUMMARY REPORT - ANTENNA POINTING TO GEOSAT - ")) << dom.Left(500);
    // The site name came through as text, not markup.
    EXPECT_TRUE(dom.Contains("<h2>Site Name: &lt;b&gt;Bold&lt;/b&gt; site</h2>")) << dom.Left(2000);
    EXPECT_EQ(dom.Freq('\n') > 50 && dom.Contains("Earth Station Climate Data from ITU-R models:"), true);
}

TEST_F(ReportCommands, RainReportRefusesWithoutASatelliteInSightOrClimateGrids)
{
    RecordedViewer viewer;
    wxCommandEvent command(wxEVT_MENU, ID_SAVE_RAIN_REPORT);
    {
        MakeFrame(false, true); // the test's own models, never loaded
        SetSydney(frame);
        LogCapture log;
        frame->OnRainReport(command);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Message);
        EXPECT_EQ(log.entries[0].text, "Climate and/or Rain data files are not loaded.");
    }
    {
        frame->satLongitude = 30; // the far side of the Earth from Sydney
        frame->TransferDataToWindow();
        LogCapture log;
        frame->OnRainReport(command);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].text, "The specified satellite is below the horizon at this location!");
    }
    EXPECT_TRUE(Launched().empty());
}

// A name of one long word in a report's heading ran off the page's right edge, cut there; it now
// breaks at the edge and every letter stays on the page.
TEST_F(ReportCommands, AHeadingOfOneLongWordStaysOnThePage)
{
    MakeFrame();
    SetSydney(frame);
    NameTheSite(frame, wxString('W', 100));
    RecordedViewer viewer;
    TempFolder out;
    wxString summary = out.File("summary.pdf");
    frame->WriteSummaryPDF(summary);
    ASSERT_TRUE(frame->SaveRainReport(out.File("rain.pdf")));
    if (!ProgramPrerequisite("pdftotext"))
        return;
    for (const wxString& pdf : {summary, out.File("rain.pdf")})
    {
        SCOPED_TRACE(pdf);
        std::vector<double> widths;
        const std::vector<PDFWord> words = PDFWords(pdf, &widths);
        ASSERT_FALSE(widths.empty());
        const double right = widths[0] - 20 * 72 / 25.4 + 1; // the printable width's right edge
        size_t letters = 0;
        for (const PDFWord& w : words)
        {
            EXPECT_LE(w.xMax, right) << w.text;
            if (w.text.find_first_not_of('W') == wxString::npos)
                letters += w.text.length();
        }
        EXPECT_EQ(letters, 100u);
    }
    RunTool({"pdftoppm", "-png", "-r", "60", "-f", "1", "-singlefile", summary, ArtefactPath("SummaryLongName")});
}
