// The az/el list commands of the main window, driven through their menu entries with the file
// dialogs answered, and the lists as a reader gets them (PDF through poppler, HTML through
// Chromium).
#include <algorithm>
#include <map>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/progdlg.h>

#include "FileCommonGui.h"
#include "FileReplaceChecks.h"
#include "GeoAzElList.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "NumericHelpers.h"
#include "ReportToolSupport.h"
#include "TLEList.h"
#include "WorkProgress.h"

using namespace ReportTools;

namespace
{
const std::string kDeg = "\xC2\xB0";

void SetSite(MainFrame* frame, double latDeg, bool north, double lonDeg, bool east, bool inclined)
{
    frame->latDeg = latDeg, frame->latMin = 0, frame->latSec = 0, frame->siteNorth = north;
    frame->lonDeg = lonDeg, frame->lonMin = 0, frame->lonSec = 0, frame->siteEast = east;
    frame->siteAltitude = 58;
    frame->inclinedOrbit = inclined;
    frame->inclination = 0.5;
    frame->TransferDataToWindow();
    frame->Recalculate();
}

void Command(MainFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    frame->ProcessWindowEvent(event);
}

std::vector<wxString> DataLines(const wxString& csvPath)
{
    std::vector<wxString> rows;
    bool table = false;
    for (const wxString& line : wxSplit(wxString::FromUTF8(ReadWholeFile(csvPath)), '\n', 0))
    {
        if (table && !line.empty())
            rows.push_back(line);
        table = table || line.StartsWith("\"Satellite Longitude");
    }
    return rows;
}
} // namespace

using AzElListCommands = MainFrameTest;

TEST_F(AzElListCommands, VisibleArcInEveryFormatOpensTheWrittenFile)
{
    MakeFrame();
    for (int id : {ID_LIST_ALL, ID_LIST_FILE_BY_LOCATION, ID_LIST_FILE_BY_NAME})
        EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(id));
    SetSite(frame, 34, false, 151, true, false);
    RecordedViewer viewer;
    TempFolder out;
    const wxString names[] = {"arc.pdf", "arc.htm", "arc.csv", "arc.txt", "inclined.PDF", "inclined.htm"};
    for (const wxString& name : names)
    {
        if (name.StartsWith("inclined"))
            SetSite(frame, 34, false, 151, true, true);
        FileAnswers answers({out.File(name)});
        Command(frame, ID_LIST_ALL);
        ASSERT_EQ(answers.titles, std::vector<wxString>{"Save AzEl List As..."});
        ASSERT_EQ(Launched().size(), 1u) << name;
        EXPECT_EQ(Launched().back(), out.File(name));
        Launched().clear();
    }
    GeoAzElList arc;
    arc.BuildArc(frame->siteLatitude, frame->siteLongitude, frame->siteAltitudeKm, 0);
    EXPECT_EQ(DataLines(out.File("arc.csv")).size(), arc.entries.size());
    EXPECT_EQ(DataLines(out.File("arc.csv")).front(), wxString::Format("%3.1f,%3.1f,%3.1f",
                                                                       arc.entries.front().longitudeEast,
                                                                       arc.entries.front().azimuth,
                                                                       arc.entries.front().elevation));
    const std::string html = ReadWholeFile(out.File("inclined.htm"));
    EXPECT_NE(html.find("Satellite Orbit Inclination (Drift) :  0.5" + kDeg), std::string::npos);
    EXPECT_NE(html.find("+Drift Pointing"), std::string::npos);
    EXPECT_EQ(GeoAzElList::ProposedFileName(""), "GEOAzElList");
    EXPECT_EQ(GeoAzElList::ProposedFileName("Opera House"), "GEOAzElList-Opera_House");

    if (!ProgramPrerequisite("pdfinfo"))
        return;
    // Without a labels file both stay portrait, with or without drift.
    EXPECT_EQ(PDFInfoField(out.File("arc.pdf"), "Page size"), kPortraitA4);
    EXPECT_EQ(PDFInfoField(out.File("inclined.PDF"), "Page size"), kPortraitA4);
    const wxString text = PDFText(out.File("arc.pdf"));
    for (const char* piece : {"GEOSTATIONARY SATELLITE POINTING ANGLES", "Earth Station Location:",
                              "Antenna Pointing Angles:", "Nominal Pointing", "Epoch: "})
        EXPECT_TRUE(text.Contains(piece)) << piece << "\n" << text;
    EXPECT_FALSE(text.Contains("Drift"));
    EXPECT_TRUE(PDFText(out.File("inclined.PDF")).Contains("-Drift Pointing"));
    SavePDFPicture(out.File("inclined.PDF"), "AzElListArc");
    if (ProgramPrerequisite("chromium"))
    {
        EXPECT_TRUE(SaveChromiumPicture(out.File("inclined.htm"), "AzElListArc-chromium"));
    }
}

TEST_F(AzElListCommands, ElementSetFileIsListedWithEachObjectsInclinationSortedBothWays)
{
    MakeFrame();
    SetSite(frame, 0, true, 0, true, true);
    RecordedViewer viewer;
    TempFolder out;
    // A txt file holding element sets is read as such; the real geostationary file.
    const wxString input = out.File("geo.txt");
    ASSERT_TRUE(wxCopyFile(TestDataFile("tle") + "/geo-2026-08.txt", input));
    for (const char* name : {"byLocation.csv", "byName.csv", "geo.pdf", "geo.htm", "geo-list.txt"})
    {
        FileAnswers answers({input, out.File(name)});
        Command(frame, wxString(name).StartsWith("byName") ? ID_LIST_FILE_BY_NAME : ID_LIST_FILE_BY_LOCATION);
        EXPECT_EQ(answers.titles, (std::vector<wxString>{"Satellite Label Input File...", "Save AzEl List As..."}));
        EXPECT_EQ(Launched().size(), 1u);
        Launched().clear();
    }
    const std::string listText = ReadWholeFile(out.File("geo-list.txt"));
    EXPECT_NE(listText.find("\tSatellite Name\nLongitude " + kDeg + "E\tInclination " + kDeg), std::string::npos);
    EXPECT_NE(ReadWholeFile(out.File("geo.htm")).find("Satellite <BR>Inclination"), std::string::npos);
    const std::vector<wxString> byLocation = DataLines(out.File("byLocation.csv"));
    const std::vector<wxString> byName = DataLines(out.File("byName.csv"));
    ASSERT_GT(byLocation.size(), 100u);
    ASSERT_EQ(byLocation.size(), byName.size());
    const std::string csv = ReadWholeFile(out.File("byName.csv"));
    EXPECT_NE(csv.find("\"Inclination " + kDeg + "\""), std::string::npos);
    // The heading row ends with its last heading: no blank or comma opening an empty column.
    EXPECT_NE(csv.find("\"Satellite Name\"\n"), std::string::npos);
    EXPECT_EQ(csv.find("Orbit Inclination"), std::string::npos);
    for (size_t i = 1; i < byLocation.size(); ++i)
    {
        EXPECT_LE(wxAtof(byLocation[i - 1].BeforeFirst(',')), wxAtof(byLocation[i].BeforeFirst(',')));
        auto name = [](const wxString& row) { return row.AfterFirst('"').BeforeLast('"').Lower(); };
        EXPECT_LE(name(byName[i - 1]), name(byName[i])) << byName[i];
        EXPECT_EQ(wxSplit(byName[i], ',').size() >= 9, true) << byName[i];
    }

    if (!ProgramPrerequisite("pdfinfo"))
        return;
    EXPECT_EQ(PDFInfoField(out.File("geo.pdf"), "Page size"), kLandscapeA4);
    // Objects held within 0.05 degree of the equator show dashes for their drift.
    size_t small = 0;
    for (const wxString& row : byLocation)
        small += RoundHalfUp(wxAtof(wxSplit(row, ',')[1]), 1) == 0;
    ASSERT_GT(small, 0u);
    const wxString text = PDFText(out.File("geo.pdf"));
    EXPECT_GE(static_cast<size_t>(text.Freq('-')), 4 * small);
    EXPECT_TRUE(text.Contains("Satellite Name"));
    SavePDFPicture(out.File("geo.pdf"), "AzElListTLE");
    if (ProgramPrerequisite("chromium"))
    {
        EXPECT_TRUE(SaveChromiumPicture(out.File("geo.htm"), "AzElListTLE-chromium"));
    }
}

TEST_F(AzElListCommands, SatelliteListKeepsItsNamesAndNamesTheFile)
{
    MakeFrame();
    RecordedViewer viewer;
    TempFolder out;
    const wxString input = out.File("labels.txt");
    WriteWholeFile(input, "359.5\tZeta <West>\n10.0\talpha & co\n-30\tBeta\n");
    for (bool inclined : {true, false})
    {
        SetSite(frame, 0, true, 0, true, inclined);
        const wxString pdf = out.File(inclined ? "inclined.pdf" : "flat.pdf");
        const wxString csv = out.File(inclined ? "inclined.csv" : "flat.csv");
        const wxString htm = out.File(inclined ? "inclined.htm" : "flat.htm");
        const wxString txt = out.File(inclined ? "inclined.txt" : "flat.txt");
        for (const wxString& target : {pdf, csv, htm, txt})
        {
            FileAnswers answers({input, target});
            Command(frame, ID_LIST_FILE_BY_LOCATION);
        }
        const std::vector<wxString> rows = DataLines(csv);
        ASSERT_EQ(rows.size(), 3u);
        // Longitudes as the file gives them; 359.5 comes after 10.0; a satellite list keeps the
        // window's drift.
        EXPECT_TRUE(rows[0].StartsWith("-30.0,")) << rows[0];
        EXPECT_TRUE(rows[1].StartsWith("10.0,")) << rows[1];
        EXPECT_TRUE(rows[2].StartsWith("359.5,")) << rows[2];
        EXPECT_EQ(wxSplit(rows[1], ',').size(), inclined ? 8u : 4u) << rows[1];
        EXPECT_TRUE(rows[2].EndsWith(",\"Zeta <West>\""));
        EXPECT_NE(ReadWholeFile(htm).find("Satellite labels from file : labels.txt"), std::string::npos);
        EXPECT_NE(ReadWholeFile(txt).find("\tZeta <West>\n"), std::string::npos);
        if (ProgramPrerequisite("pdfinfo"))
        {
            EXPECT_EQ(PDFInfoField(pdf, "Page size"), inclined ? kLandscapeA4 : kPortraitA4);
            const wxString text = PDFText(pdf);
            EXPECT_TRUE(text.Contains("Satellite labels from file : labels.txt")) << text;
            EXPECT_TRUE(text.Contains("Zeta <West>"));
            EXPECT_TRUE(text.Contains("alpha & co"));
        }
    }
    if (ProgramPrerequisite("pdftoppm"))
        SavePDFPicture(out.File("inclined.pdf"), "AzElListLabels");
}

TEST_F(AzElListCommands, NothingToListIsToldAndAsksForNoOutputFile)
{
    MakeFrame();
    RecordedViewer viewer;
    TempFolder out;
    WriteWholeFile(out.File("empty.tle"), "");
    WriteWholeFile(out.File("west.csv"), "-60,Far West\n");
    struct Case
    {
        int command;
        wxString input;
        bool toldNothingFound;
    } cases[] = {
        {ID_LIST_FILE_BY_NAME, out.File("empty.tle"), true},
        {ID_LIST_FILE_BY_NAME, out.File("west.csv"), true},
        {ID_LIST_FILE_BY_LOCATION, out.File("missing.csv"), false}, // the reader's own error
        {ID_LIST_FILE_BY_LOCATION, "", false},                      // cancelled
    };
    SetSite(frame, 34, false, 151, true, false);
    for (const Case& c : cases)
    {
        LogCapture log;
        FileAnswers answers({c.input, out.File("never.pdf")});
        Command(frame, c.command);
        EXPECT_EQ(answers.titles.size(), 1u) << c.input;
        EXPECT_EQ(log.AllText().Contains("Found no satellites to list!"), c.toldNothingFound) << log.AllText();
        EXPECT_EQ(log.ErrorCount(), c.input.Contains("missing") ? 1u : 0u) << log.AllText();
    }
    // From 85 N no part of the arc rises.
    SetSite(frame, 85, true, 0, true, false);
    LogCapture log;
    FileAnswers answers({out.File("never.pdf")});
    Command(frame, ID_LIST_ALL);
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_EQ(log.AllText(), "Found no satellites to list!\n");
    EXPECT_TRUE(Launched().empty());
    EXPECT_FALSE(wxFileName::Exists(out.File("never.pdf")));
}

// An element-set file without a set is said so once, with the form a set needs: not again as
// an empty satellite list.
TEST_F(AzElListCommands, ElementSetFileWithoutASetIsToldOnce)
{
    MakeFrame();
    RecordedViewer viewer;
    TempFolder out;
    const std::string nameless = ReadWholeFile(TestDataFile("tle") + "/geo-two-line.txt");
    const struct
    {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"words.tle", "not an element set\n"},
        {"nameless.tle", nameless},
        {"nameless.txt", nameless},
    };
    SetSite(frame, 34, false, 151, true, false);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const wxString input = out.File(c.file);
        WriteWholeFile(input, c.bytes);
        LogCapture log;
        FileAnswers answers({input, out.File("never.pdf")});
        Command(frame, ID_LIST_FILE_BY_NAME);
        EXPECT_EQ(answers.titles.size(), 1u);
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_TRUE(log.entries[0].text.StartsWith("No element sets found in file:\n" + input + "\n"))
            << log.AllText();
    }
    EXPECT_TRUE(Launched().empty());
}

// A long az/el list PDF read back: each page after the first starts with the two heading rows,
// every value of the last column is on the page, a 100-character name leaves every column on
// the page, and a name holding a control character and markup is written as text.
TEST(AzElListPDF, LongListRepeatsItsHeadingsAndKeepsEveryColumnOnThePage)
{
    GeoAzElList list;
    list.generatorText = "test";
    for (int i = 0; i < 150; ++i)
    {
        wxString name = wxString::Format("Sat %d", i);
        if (i == 3)
            name = wxString('N', 100);
        if (i == 5)
            name = wxString("Odd") + wxUniChar(1) + "Name & <b>Co</b>";
        ASSERT_TRUE(list.AddSatellite(100.0 + i * 0.5, 0.05 * (i % 40), name, -33.87, 151.21, 0.05));
    }
    TempFolder out;
    wxString path = out.File("long.pdf");
    list.SatPDFFile(path, "Sydney", -33.87, 151.21, 0.05, -1);
    ASSERT_EQ(path, out.File("long.pdf"));
    if (!ProgramPrerequisite("pdftotext"))
        return;
    std::vector<double> pageWidths;
    const std::vector<ReportTools::PDFWord> words = ReportTools::PDFWords(path, &pageWidths);
    ASSERT_GE(pageWidths.size(), 3u);
    const double right = pageWidths[0] - 20 * 72 / 25.4 + 1;
    std::map<wxString, int> found;
    size_t ns = 0;
    int markup = 0;
    for (const ReportTools::PDFWord& w : words)
    {
        EXPECT_LE(w.xMax, right) << w.text << " on page " << w.page;
        ++found[w.text];
        if (w.text.find_first_not_of('N') == wxString::npos)
            ns += w.text.length();
        markup += w.text.Contains("Co</b>");
    }
    EXPECT_EQ(ns, 100u);
    EXPECT_EQ(markup, 1);
    std::map<wxString, int> expected;
    for (const GeoAzElPoint& p : list.entries)
        if (p.inclination >= 0.05)
            ++expected[wxString::Format("%5.1f", p.elevationMinus).Strip(wxString::both)];
    for (const auto& [value, count] : expected)
        EXPECT_GE(found[value], count) << value;
    for (int page = 2; page <= static_cast<int>(pageWidths.size()); ++page)
    {
        const std::vector<wxString> top = ReportTools::TopLine(words, page);
        EXPECT_TRUE(std::find(top.begin(), top.end(), "Nominal") != top.end()) << "page " << page;
    }
    RunTool({"pdftoppm", "-png", "-r", "50", "-f", "1", "-l", "2", path, ArtefactPath("AzElListLong")});
}

// A list is laid out a few hundred rows at a time: the table still reads as one, its heading once
// at the top of every page and never between two blocks, and every row once, in order.
TEST(AzElListPDF, AListLaidOutInBlocksReadsAsOneTable)
{
    GeoAzElList list;
    list.generatorText = "test";
    for (int i = 0; i < 700; ++i)
        ASSERT_TRUE(list.AddSatellite(100.0 + i * 0.1, 0, wxString::Format("Sat%04d", i), -33.87, 151.21, 0.05));
    list.labelsFile = "many.txt";
    TempFolder out;
    wxString path = out.File("blocks.pdf");
    list.SatPDFFile(path, "Sydney", -33.87, 151.21, 0.05, 0);
    ASSERT_EQ(path, out.File("blocks.pdf"));
    if (!ProgramPrerequisite("pdftotext"))
        return;
    std::vector<double> pageWidths;
    const std::vector<ReportTools::PDFWord> words = ReportTools::PDFWords(path, &pageWidths);
    ASSERT_GE(pageWidths.size(), 10u);
    std::vector<int> headings(pageWidths.size() + 1, 0);
    std::vector<wxString> names;
    int seam = 1; // the page where the second block starts
    for (const ReportTools::PDFWord& w : words)
    {
        headings[w.page] += w.text == "Nominal";
        if (w.text.StartsWith("Sat") && w.text.length() == 7)
            names.push_back(w.text);
        if (w.text == "Sat0256")
            seam = w.page;
    }
    for (int page = 1; page <= static_cast<int>(pageWidths.size()); ++page)
        EXPECT_EQ(headings[page], 1) << "page " << page;
    for (int page = 2; page <= static_cast<int>(pageWidths.size()); ++page)
    {
        const std::vector<wxString> top = ReportTools::TopLine(words, page);
        EXPECT_TRUE(std::find(top.begin(), top.end(), "Nominal") != top.end()) << "page " << page;
    }
    ASSERT_EQ(names.size(), 700u);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], wxString::Format("Sat%04zu", i));
    const wxString page = wxString::Format("%d", seam);
    RunTool({"pdftoppm", "-png", "-r", "60", "-f", page, "-l", page, "-singlefile", path,
             ArtefactPath("AzElListBlockSeam")});
}

// A satellite list of one line of a megabyte is one satellite whose name is the line: the PDF
// table shows the start of the name, cut with an ellipsis, where laying the whole name out
// word by word took minutes; the text list keeps it whole.
TEST_F(AzElListCommands, ANameOfAMegabyteIsCutInThePDFTable)
{
    MakeFrame();
    RecordedViewer viewer;
    TempFolder out;
    SetSite(frame, 0, true, 0, true, false);
    const wxString input = out.File("one-line.csv");
    const std::string name = "Relay" + std::string(1 << 20, 'x');
    WriteWholeFile(input, "10.0," + name);
    const wxString pdf = out.File("list.pdf");
    const wxString txt = out.File("list.txt");
    for (const wxString& target : {pdf, txt})
    {
        FileAnswers answers({input, target});
        Command(frame, ID_LIST_FILE_BY_LOCATION);
    }
    EXPECT_NE(ReadWholeFile(txt).find(name), std::string::npos);
    if (ProgramPrerequisite("pdftotext"))
    {
        // The cut name runs over several lines of its cell, between the other columns' text.
        const wxString text = PDFText(pdf);
        EXPECT_TRUE(text.Contains("Relay")) << text.Left(500);
        EXPECT_TRUE(text.Contains(wxString::FromUTF8("x\u2026"))) << text.Left(500);
        const long xs = std::count(text.begin(), text.end(), wxUniChar('x'));
        EXPECT_GE(xs, 195);
        EXPECT_LE(xs, 205);
    }
}

// A list of many satellites takes a while to write: the progress is shown, and Cancel stops the
// write and leaves no file, as the batch report does. Used to run without either.
TEST_F(AzElListCommands, ALongListShowsItsProgressAndCancelLeavesNoFile)
{
    MakeFrame();
    RecordedViewer viewer;
    TempFolder in, out;
    SetSite(frame, 0, true, 0, true, false);
    const wxString input = in.File("many.txt");
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += wxString::Format("%.2f\tSAT %d\n", -70.0 + (i % 14000) * 0.01, i).utf8_string();
    ASSERT_TRUE(WriteWholeFile(input, lines));
    const long delay = WorkProgress::delayMs;
    WorkProgress::delayMs = 0; // shown at once, however quick the machine
    // Cancel pressed as soon as the dialog is up: the next question to it stops the write.
    wxString title, message;
    WorkProgress::shown = [&](wxProgressDialog& dialog) {
        title = dialog.GetTitle();
        message = dialog.GetMessage();
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(cancel);
    };
    for (const char* name : {"many.pdf", "many.csv", "many.htm", "many.txt"})
    {
        SCOPED_TRACE(name);
        title.clear();
        message.clear();
        LogCapture log;
        FileAnswers answers({input, out.File(name)});
        Command(frame, ID_LIST_FILE_BY_LOCATION);
        ProcessQueuedEvents();
        EXPECT_EQ(title, "AzEl List");
        EXPECT_TRUE(message.StartsWith("Writing satellite ")) << message;
        EXPECT_TRUE(message.EndsWith(" of 20000...")) << message;
        EXPECT_EQ(FilesIn(out.Path()), 0u);
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }
    WorkProgress::shown = nullptr;
    WorkProgress::delayMs = delay;
    EXPECT_TRUE(Launched().empty());
}
