// Batch plots of the GEO-arc window: one image per site or one PDF page per site, named,
// counted and reported as written, cancelled from the progress dialog, the window's own site
// restored afterwards.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <set>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "ITURTopo.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "Platform.h"
#include "PlotPanel.h"

namespace
{
std::vector<wxString> opened;
bool RecordViewer(const wxString& path)
{
    opened.push_back(path);
    return true;
}

std::string RunCommand(const wxString& command)
{
    std::string out;
    if (FILE* pipe = popen(command.utf8_str(), "r"))
    {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class BatchTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        opened.clear();
        previousViewer = SetViewerLauncher(RecordViewer);
        MakeFrame(false);
        arc = new GeoArcDlg(frame, -1, "Geostationary Arc");
        arc->panel->SetSize(640, 400);
        arc->siteLat = -34;
        arc->siteLon = 151;
        arc->siteHeightKm = 0.1;
        arc->title = "MY OWN TITLE";
        arc->siteName = "Home Station";
        arc->Recompute();
        arc->Redraw();
    }
    void TearDown() override
    {
        SetFileDialogAnswer(nullptr);
        SetViewerLauncher(previousViewer);
        MainFrameTest::TearDown();
    }
    // Starts the batch with the two file answers; the dialog titles asked are kept.
    void StartBatch(const wxString& sites, const wxString& output)
    {
        answers = {sites, output};
        nextAnswer = 0;
        SetFileDialogAnswer([this](const wxString& title) {
            titles.push_back(title);
            return nextAnswer < answers.size() ? answers[nextAnswer++] : wxString();
        });
        wxCommandEvent command(wxEVT_MENU, ID_GEO_BATCH);
        arc->GetEventHandler()->ProcessEvent(command);
    }
    // Starts the batch and lets idle time run it to the end.
    void RunBatch(const wxString& sites, const wxString& output)
    {
        StartBatch(sites, output);
        // No outside events arrive here: the batch must keep itself going on idle time.
        for (int i = 0; i < 200 && arc->batchRunning; ++i)
            wxTheApp->ProcessIdle();
        SetFileDialogAnswer(nullptr);
    }
    // Steps the batch one idle event at a time to its end; onSite is called once for each site
    // drawn, while the window still holds it.
    void StepBatch(const std::function<void()>& onSite)
    {
        size_t seen = 0;
        for (int i = 0; i < 20 && arc->batchRunning; ++i)
        {
            if (seen < static_cast<size_t>(arc->batchIndex))
            {
                onSite();
                ++seen;
            }
            wxIdleEvent step;
            arc->ProcessWindowEvent(step);
        }
    }
    // Presses Cancel in the progress dialog and lets the batch end.
    void CancelBatch()
    {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(arc->batchProgress);
        arc->batchProgress->GetEventHandler()->ProcessEvent(cancel);
        for (int i = 0; i < 50 && arc->batchRunning; ++i)
            wxTheApp->ProcessIdle();
    }
    wxString SiteFile(const wxString& name, const std::string& text)
    {
        EXPECT_TRUE(WriteWholeFile(home.File(name), text));
        return home.File(name);
    }
    std::vector<wxString> FilesIn(const wxString& folder, const wxString& pattern)
    {
        std::vector<wxString> names;
        wxArrayString found;
        wxDir::GetAllFiles(folder, &found, pattern, wxDIR_FILES);
        for (const wxString& path : found)
            names.push_back(wxFileName(path).GetFullName());
        std::sort(names.begin(), names.end());
        return names;
    }
    void ExpectSiteRestored()
    {
        EXPECT_FALSE(arc->batchRunning);
        EXPECT_EQ(arc->batchProgress, nullptr);
        EXPECT_EQ(arc->siteLat, -34);
        EXPECT_EQ(arc->siteLon, 151);
        EXPECT_EQ(arc->siteHeightKm, 0.1);
        EXPECT_EQ(arc->title, "MY OWN TITLE");
        EXPECT_EQ(arc->siteName, "Home Station");
        EXPECT_TRUE(arc->batchSites.empty());
    }

    // The program runs a batch inside the window's own event loop; without an active loop the
    // progress dialog would make a temporary one and free it under a running yield.
    wxGUIEventLoop loop;
    wxEventLoopActivator activeLoop{&loop};
    GeoArcDlg* arc = nullptr;
    ViewerLauncher previousViewer = nullptr;
    std::vector<wxString> titles;
    std::vector<wxString> answers;
    size_t nextAnswer = 0;
};
} // namespace

TEST_F(BatchTest, OneImagePerSiteWithDistinctNames)
{
    LogCapture log;
    wxFileName::Mkdir(home.File("out"));
    // Three plotted sites, a run between them that is no site, an unlabelled one and two whose
    // names are the same once made safe.
    const wxString sites = SiteFile("sites.txt", "P\n-33.87, 151.21, 250, Sydney\n"
                                                 "W\n-30, 150\n-31, 150\nP\n"
                                                 "-12.46, 130.84\n"
                                                 "-31.95, 115.86, 0, Perth/North\n"
                                                 "-31.95, 115.86, 0, Perth:North\n");
    RunBatch(sites, home.Path() + "/out/plots.png");
    EXPECT_EQ(titles, (std::vector<wxString>{"Select Batch Site Input File...", "Save GEOArc Images As..."}));
    const std::vector<wxString> files = FilesIn(home.File("out"), "*");
    EXPECT_EQ(files.size(), 4u);
    for (const wxString& name : files)
        EXPECT_TRUE(name.StartsWith("plots-") && name.EndsWith(".png")) << name;
    EXPECT_FALSE(wxFileExists(home.Path() + "/out/plots.png"));
    EXPECT_TRUE(wxFileExists(home.Path() + "/out/plots-Sydney.png"));
    // The unlabelled site is the second site, whatever came between.
    EXPECT_EQ(FilesIn(home.File("out"), "plots-Location*2.png").size(), 1u);
    // The two Perth names meet once made safe: the second gets a file of its own.
    EXPECT_EQ(FilesIn(home.File("out"), "plots-Perth*.png").size(), 2u);
    EXPECT_NE(log.AllText().Find("Batch Processing completed.\n\nSaved 4 images.\n"), wxNOT_FOUND) << log.AllText();
    ExpectSiteRestored();
    EXPECT_TRUE(opened.empty());
    // Each picture is the canvas's size.
    wxImage first(home.Path() + "/out/plots-Sydney.png");
    EXPECT_EQ(first.GetSize(), wxSize(arc->panel->bufferMaxX + 1, arc->panel->bufferMaxY + 1));
}

// One of a thing is said in the singular: the box said "Saved 1 images." and "Skipped 1 sites".
TEST_F(BatchTest, OneSiteDrawnAndOneSkippedAreCountedInTheSingular)
{
    const wxString sites = SiteFile("one.txt", "P\n-33.87, 151.21, 0, Sydney\n");
    const struct
    {
        const char* output;
        const char* saved;
    } cases[] = {
        {"one.png", "Batch Processing completed.\n\nSaved 1 image.\n"},
        {"one.pdf", "Batch Processing completed.\n\nSaved 1 page in one PDF document.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.output);
        LogCapture log;
        StartBatch(sites, home.File(c.output));
        // The readers refuse a point off the globe; one that came through would be skipped.
        arc->batchSkipped = 1;
        for (int i = 0; i < 200 && arc->batchRunning; ++i)
            wxTheApp->ProcessIdle();
        SetFileDialogAnswer(nullptr);
        std::vector<wxString> said;
        for (const auto& entry : log.entries)
            said.push_back(entry.text);
        EXPECT_EQ(said, (std::vector<wxString>{"Skipped 1 site outside the globe.\n", c.saved}));
    }
}

// A batch of one site that stops or is cancelled says its one picture or page in the singular
// ("Saved 0 of 1 images." it said).
TEST_F(BatchTest, OneSiteThatCannotBeWrittenOrIsCancelledIsCountedInTheSingular)
{
    const wxString sites = SiteFile("one.txt", "P\n-33.87, 151.21, 0, Sydney\n");
    // A run ahead of the site takes the first step, so the batch is still before its site.
    const wxString runFirst = SiteFile("run.txt", "W\n-30, 150\n-31, 150\nP\n-33.87, 151.21, 0, Sydney\n");
    // A folder under the picture's name; the document's folder moved away while the batch runs.
    ASSERT_TRUE(wxFileName::Mkdir(home.File("one-Sydney.png")));
    const wxString folder = home.Path() + "/gone";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const struct
    {
        wxString output;
        bool cancel;
        const char* said;
    } cases[] = {
        {home.File("one.png"), false,
         "Batch Processing stopped: the output could not be written.\n\nSaved 0 of 1 image.\n"},
        {folder + "/one.pdf", false,
         "Batch Processing stopped: the output could not be written.\n\nSaved 0 of 1 page.\n"},
        {home.File("cancelled.png"), true, "Batch Processing cancelled.\n\nSaved 0 of 1 image.\n"},
        {home.File("cancelled.pdf"), true, "Batch Processing cancelled.\n\nSaved 0 of 1 page.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.output);
        LogCapture log;
        StartBatch(c.cancel ? runFirst : sites, c.output);
        if (c.output.StartsWith(folder))
        {
            ASSERT_TRUE(wxRenameFile(folder, home.Path() + "/moved"));
        }
        if (c.cancel)
        {
            // Cancel is noticed only after a site with another to come, so the progress box
            // cannot stop a batch of one: it ends here as a noticed Cancel ends it.
            ASSERT_TRUE(arc->batchRunning);
            ASSERT_EQ(arc->batchIndex, 0);
            arc->EndBatch(true);
        }
        for (int i = 0; i < 200 && arc->batchRunning; ++i)
            wxTheApp->ProcessIdle();
        SetFileDialogAnswer(nullptr);
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back().text, c.said);
    }
}

TEST_F(BatchTest, FourSitesGiveOneFourPageLandscapePdfWithOneLosslessImageEach)
{
    LogCapture log;
    const wxString sites = SiteFile("four.txt", "P\n-33.87, 151.21, 0, Sydney\n-27.47, 153.03, 0, Brisbane\n"
                                                "-37.81, 144.96, 0, Melbourne\n51.5, -0.12, 0, London\n");
    const wxString pdf = home.File("arcs.pdf");
    RunBatch(sites, pdf);
    ASSERT_TRUE(wxFileExists(pdf)) << log.AllText();
    const std::string info = RunCommand("pdfinfo \"" + pdf + "\"");
    EXPECT_NE(info.find("Pages:           4"), std::string::npos) << info;
    // 841.89 x 595.28 points, as poppler writes them.
    EXPECT_NE(info.find("Page size:       841.89 x 595.27"), std::string::npos) << info;
    const std::string images = RunCommand("pdfimages -list \"" + pdf + "\"");
    // Two heading lines, then one line per image: page numbers 1 to 4, none JPEG-compressed,
    // each in the proportions of its 250 x 180 mm box at 150 pixels an inch or more, whatever
    // the window's size.
    std::vector<int> pages;
    size_t pos = images.find('\n', images.find('\n') + 1) + 1;
    while (pos < images.size())
    {
        const size_t end = images.find('\n', pos);
        const std::string line = images.substr(pos, end - pos);
        if (!line.empty())
        {
            pages.push_back(std::stoi(line));
            EXPECT_EQ(line.find("jpeg"), std::string::npos) << line;
            std::istringstream fields(line);
            std::string page, number, type, colour, components, bits, encoding, interpolated, object, id;
            double width = 0, height = 0, xPpi = 0, yPpi = 0;
            fields >> page >> number >> type >> width >> height >> colour >> components >> bits >> encoding >>
                interpolated >> object >> id >> xPpi >> yPpi;
            EXPECT_NEAR(width / height, 250.0 / 180.0, 0.005) << line;
            EXPECT_GE(xPpi, 150) << line;
            EXPECT_GE(yPpi, 150) << line;
        }
        pos = end == std::string::npos ? images.size() : end + 1;
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4})) << images;
    EXPECT_EQ(opened, std::vector<wxString>{pdf});
    // Pages of one document, not pictures, are what the batch saved.
    EXPECT_NE(log.AllText().Find("Batch Processing completed.\n\nSaved 4 pages in one PDF document.\n"), wxNOT_FOUND)
        << log.AllText();
    // The document information every other PDF of the program carries: a title, and the
    // program's name and version as author and creator.
    const auto field = [lines = "\n" + info](const std::string& name) {
        const size_t at = lines.find("\n" + name + ":");
        if (at == std::string::npos)
            return std::string();
        const size_t start = lines.find_first_not_of(' ', at + name.size() + 2);
        return lines.substr(start, lines.find('\n', start) - start);
    };
    EXPECT_EQ(field("Title"), "GEOSTATIONARY ARC - BATCH PLOTS") << info;
    EXPECT_EQ(field("Author"), arc->versionText.utf8_string()) << info;
    EXPECT_EQ(field("Creator"), arc->versionText.utf8_string()) << info;
    EXPECT_FALSE(arc->versionText.empty());
    ExpectSiteRestored();
    RunCommand("pdftoppm -png -r 40 -f 4 -l 4 \"" + pdf + "\" \"" + PickerArtefactPath("GeoArcBatchPage") + "\"");
    // The document itself, for outside readers to check.
    wxCopyFile(pdf, PickerArtefactPath("GeoArcBatch.pdf"));
}

TEST_F(BatchTest, CancelAfterTwoOfFiveRestoresTheSite)
{
    LogCapture log;
    const wxString sites = SiteFile("five.txt", "P\n-33.87, 151.21, 0, A\n-27.47, 153.03, 0, B\n-37.81, 144.96, 0, C\n"
                                                "-31.95, 115.86, 0, D\n-12.46, 130.84, 0, E\n");
    StartBatch(sites, home.File("five.png"));
    // The first site is done in the set-up; Cancel is pressed before the second.
    ASSERT_TRUE(arc->batchRunning);
    ASSERT_NE(arc->batchProgress, nullptr);
    EXPECT_EQ(arc->batchIndex, 1);
    CancelBatch();
    EXPECT_NE(log.AllText().Find("Batch Processing cancelled.\n\nSaved 2 of 5 images.\n"), wxNOT_FOUND)
        << log.AllText();
    EXPECT_EQ(FilesIn(home.Path(), "five-*.png").size(), 2u);
    ExpectSiteRestored();
}

// The progress box is a plain library dialog: F1 in it asks for no help (the pages say so).
TEST_F(BatchTest, F1InTheProgressBoxAsksForNoHelp)
{
    int helpRequests = 0;
    const auto count = [&](wxCommandEvent& event) {
        ++helpRequests;
        event.Skip();
    };
    arc->Bind(wxEVT_MENU, count, wxID_HELP_CONTEXT);
    frame->Bind(wxEVT_MENU, count, wxID_HELP_CONTEXT);
    const wxString sites = SiteFile("two.txt", "P\n-33.87, 151.21, 0, A\n-27.47, 153.03, 0, B\n");
    StartBatch(sites, home.File("two.png"));
    ASSERT_NE(arc->batchProgress, nullptr);
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(arc->batchProgress);
    arc->batchProgress->GetEventHandler()->ProcessEvent(f1);
    wxTheApp->ProcessPendingEvents(); // a help request would have been queued
    EXPECT_EQ(helpRequests, 0);
    CancelBatch();
}

// The name typed is not a file the batch writes, so the save dialog asks nothing of the pictures
// it does write: those that exist are asked about in one question before the first. No brings
// the save dialog back (here cancelled) and every file stays; Yes replaces them.
TEST_F(BatchTest, PicturesThatExistAreAskedAboutOnceBeforeTheFirst)
{
    const wxString sites = SiteFile("three.txt", "P\n-33.87, 151.21, 0, Sydney\n-31.95, 115.86, 0, Perth\n"
                                                 "-12.46, 130.84, 0, Darwin\n");
    const wxString sydney = home.File("plots-Sydney.png");
    const wxString darwin = home.File("plots-Darwin.png");
    for (const int reply : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(reply == wxID_YES ? "yes" : "no");
        LogCapture log;
        ASSERT_TRUE(WriteWholeFile(sydney, "the user's picture"));
        ASSERT_TRUE(WriteWholeFile(darwin, "another picture"));
        ASSERT_FALSE(wxFileExists(home.File("plots-Perth.png")));
        titles.clear();
        std::vector<wxString> questions;
        DialogAnswers answers([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
                questions.push_back(box->GetMessage());
            return reply;
        });
        RunBatch(sites, home.File("plots.png"));
        EXPECT_EQ(questions,
                  std::vector<wxString>{"2 of the 3 pictures already exist in this folder. Replace them?"});
        if (reply == wxID_NO)
        {
            EXPECT_EQ(titles, (std::vector<wxString>{"Select Batch Site Input File...", "Save GEOArc Images As...",
                                                     "Save GEOArc Images As..."}));
            EXPECT_TRUE(ReadWholeFile(sydney) == "the user's picture") << "the picture was replaced";
            EXPECT_TRUE(ReadWholeFile(darwin) == "another picture") << "the picture was replaced";
            EXPECT_FALSE(wxFileExists(home.File("plots-Perth.png")));
            EXPECT_TRUE(log.entries.empty()) << log.AllText();
        }
        else
        {
            for (const wxString& name : {sydney, darwin, home.File("plots-Perth.png")})
                EXPECT_EQ(ReadWholeFile(name).substr(0, 4), "\x89PNG") << name;
            EXPECT_NE(log.AllText().Find("Batch Processing completed.\n\nSaved 3 images.\n"), wxNOT_FOUND)
                << log.AllText();
        }
        ExpectSiteRestored();
    }
}

// Cancel leaves the progress dialog refusing new text; the document's end is still written and
// the dialog says so while it is.
TEST_F(BatchTest, AfterCancelThePdfDocumentIsShownBeingWritten)
{
    LogCapture log;
    const wxString sites = SiteFile("five.txt", "P\n-33.87, 151.21, 0, A\n-27.47, 153.03, 0, B\n-37.81, 144.96, 0, C\n"
                                                "-31.95, 115.86, 0, D\n-12.46, 130.84, 0, E\n");
    const wxString pdf = home.File("five.pdf");
    StartBatch(sites, pdf);
    ASSERT_TRUE(arc->batchRunning);
    wxWeakRef<wxGenericProgressDialog> progress(arc->batchProgress);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    cancel.SetEventObject(progress.get());
    progress->GetEventHandler()->ProcessEvent(cancel);
    // One step ends the batch; the dialog is destroyed at the next idle time, not before.
    wxIdleEvent step;
    arc->ProcessWindowEvent(step);
    EXPECT_FALSE(arc->batchRunning);
    ASSERT_TRUE(progress) << "the progress dialog went at once";
    EXPECT_EQ(progress->GetMessage(), "Writing the PDF document...\n\n" + pdf + "\n");
    // That last part cannot be cancelled: the button taken back to life for the text stays off.
    EXPECT_FALSE(progress->FindWindow(wxID_CANCEL)->IsEnabled());
    ProcessQueuedEvents();
    EXPECT_NE(log.AllText().Find("Batch Processing cancelled.\n\nSaved 2 of 5 pages.\n"), wxNOT_FOUND)
        << log.AllText();
    EXPECT_EQ(opened, std::vector<wxString>{pdf});
    ExpectSiteRestored();
}

TEST_F(BatchTest, FilesWithoutSitesAndFailedWritesAreReported)
{
    LogCapture log;
    // Only a run and a break: no site.
    const wxString runs = SiteFile("runs.txt", "W\n-30, 150\n-31, 151\n\n-32, 152\n");
    RunBatch(runs, home.File("never.png"));
    EXPECT_NE(log.AllText().Find("No valid sites found in file:\n" + runs + "\n"), wxNOT_FOUND) << log.AllText();
    EXPECT_EQ(titles.size(), 1u); // the output was not asked for
    EXPECT_FALSE(arc->batchRunning);

    // A picture that cannot be written (a folder stands under its name) is not counted, and
    // is said with its file; it used to pass with only the count. The batch stops there and
    // says so last, so the box heads with it (it used to say "completed").
    titles.clear();
    log.entries.clear();
    ASSERT_TRUE(wxFileName::Mkdir(home.File("two-B.png")));
    const wxString sites = SiteFile("two.txt", "P\n-33.87, 151.21, 0, A\n-27.47, 153.03, 0, B\n");
    RunBatch(sites, home.File("two.png"));
    EXPECT_TRUE(wxFileExists(home.File("two-A.png")));
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().text,
              "Batch Processing stopped: the output could not be written.\n\nSaved 1 of 2 images.\n");
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_NE(log.AllText().Find("Error Writing to File:\n" + home.File("two-B.png")), wxNOT_FOUND) << log.AllText();
    ExpectSiteRestored();

    log.entries.clear();
    ASSERT_TRUE(wxFileName::Mkdir(home.File("none-A.png")));
    ASSERT_TRUE(wxFileName::Mkdir(home.File("none-B.png")));
    RunBatch(sites, home.File("none.png"));
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().text,
              "Batch Processing stopped: the output could not be written.\n\nSaved 0 of 2 images.\n");
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_NE(log.AllText().Find("Error Writing to File:\n" + home.File("none-A.png")), wxNOT_FOUND) << log.AllText();
}

// A full disc (here a file-size limit, as a full disc fails a write) fails every picture after
// the first and the document as a whole: the batch stops at the first failure instead of drawing
// every site, and its box heads with the failure, never "completed".
TEST_F(BatchTest, AFullDiscStopsTheBatchAndItsBoxSaysTheOutputWasNotWritten)
{
    std::string text = "P\n";
    for (int i = 0; i < 40; ++i)
        text += std::to_string(-40 + i) + ", " + std::to_string(100 + i) + ", 0,Site " + std::to_string(i) + "\n";
    const wxString sites = SiteFile("forty.txt", text);
    for (const wxString form : {"png", "pdf"})
    {
        SCOPED_TRACE(form);
        const wxString out = home.Path() + "/full-" + form;
        ASSERT_TRUE(wxFileName::Mkdir(out));
        const wxString chosen = out + "/arcs." + form;
        LogCapture log;
        struct rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        small.rlim_cur = 4096;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        RunBatch(sites, chosen);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_LT(arc->batchIndex, form == "png" ? 2 : 20) << "the batch went on after the disc was full";
        ASSERT_GE(log.entries.size(), 2u) << log.AllText();
        EXPECT_EQ(log.entries.back().text, "Batch Processing stopped: the output could not be written.\n\nSaved 0 of 40 " +
                                               wxString(form == "png" ? "images" : "pages") + ".\n");
        EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
        const wxString failed = form == "png" ? out + "/arcs-Site_0.png" : chosen;
        EXPECT_EQ(log.entries[log.entries.size() - 2].text, "Error Writing to File:\n" + failed);
        EXPECT_TRUE(FilesIn(out, "*").empty());
        EXPECT_TRUE(opened.empty());
        ExpectSiteRestored();
    }
}

// A site file that gives no point, or a line of words for a site, ends the command with one
// message that says so, before the output is asked for; words were once plotted at 0, 0.
TEST_F(BatchTest, AFileWithoutPointsOrWithWordsForASiteIsReportedInOneMessage)
{
    const char* empty[][2] = {
        {"empty.txt", ""},
        {"comment.txt", "// sites to come\n"},
        {"empty.gpx", ""},
        {"track.kml", "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
                      "xmlns:gx=\"http://www.google.com/kml/ext/2.2\"><Document><Placemark><gx:Track>\n"
                      "<gx:coord>-122.2 37.3 156</gx:coord>\n<gx:coord>-122.1 37.4 152</gx:coord>\n"
                      "</gx:Track></Placemark></Document></kml>\n"},
    };
    for (const auto& [name, text] : empty)
    {
        titles.clear();
        LogCapture log;
        const wxString path = SiteFile(name, text);
        RunBatch(path, home.File("never.png"));
        ASSERT_EQ(log.ErrorCount(), 1u) << name << log.AllText();
        EXPECT_EQ(log.entries.back().text, "No valid sites found in file:\n" + path + "\n");
        EXPECT_EQ(titles.size(), 1u) << name;
        EXPECT_FALSE(arc->batchRunning);
    }

    titles.clear();
    LogCapture log;
    const wxString words = SiteFile("words.txt", "just some words\nno numbers here\n");
    RunBatch(words, home.File("words.png"));
    ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_EQ(log.entries.back().text,
              "Invalid file format.\n\nLatitude or Longitude value out of range.\njust some words\nTerminating file load.\n");
    EXPECT_EQ(titles.size(), 1u);
    EXPECT_EQ(FilesIn(home.Path(), "words*"), std::vector<wxString>{"words.txt"}); // no picture
    ExpectSiteRestored();
}

// A site list too big for the memory left ends the command with the message: no output is asked
// for, no batch starts and no half-read site list stays behind.
TEST_F(BatchTest, ASiteListThatRunsOutOfMemoryIsReportedAndStartsNothing)
{
    const wxString sites = SiteFile("two.txt", "P\n-33.87, 151.21, 0, A\n-27.47, 153.03, 0, B\n");
    LogCapture log;
    const ReadBlockHook previous = SetReadBlockHook([]() -> bool { throw std::bad_alloc(); });
    RunBatch(sites, home.File("two.png"));
    SetReadBlockHook(previous);
    ASSERT_GE(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "Insufficient memory to read file:\n" + sites) << log.AllText();
    EXPECT_EQ(titles.size(), 1u);
    EXPECT_FALSE(arc->batchRunning);
    EXPECT_TRUE(arc->batchSites.empty());
    EXPECT_FALSE(wxFileExists(home.File("two-A.png")));
}

TEST_F(BatchTest, EachIdleStepAsksForMoreAndThePdfOpensUnderItsOwnName)
{
    LogCapture log;
    const wxString sites = SiteFile("three.txt", "P\n-33.87, 151.21, 0, A\n-27.47, 153.03, 0, B\n-37.81, 144.96, 0, C\n");
    // An upper-case extension: the file written is the one opened.
    const wxString pdf = home.File("ARCS.PDF");
    StartBatch(sites, pdf);
    ASSERT_TRUE(arc->batchRunning);
    // Idle time that nothing else asks for: the step itself asks for more until the end.
    wxIdleEvent idle;
    arc->ProcessWindowEvent(idle);
    EXPECT_EQ(arc->batchIndex, 2);
    EXPECT_TRUE(idle.MoreRequested());
    // The last site, then whatever follows it in the file, and the batch ends.
    bool moreAtTheEnd = true;
    for (int i = 0; i < 5 && arc->batchRunning; ++i)
    {
        wxIdleEvent step;
        arc->ProcessWindowEvent(step);
        moreAtTheEnd = step.MoreRequested();
    }
    EXPECT_FALSE(arc->batchRunning);
    EXPECT_FALSE(moreAtTheEnd);
    EXPECT_TRUE(wxFileExists(pdf));
    EXPECT_FALSE(wxFileExists(home.File("ARCS.pdf")));
    EXPECT_EQ(opened, std::vector<wxString>{pdf});
    EXPECT_NE(log.AllText().Find("Saved 3 pages in one PDF document."), wxNOT_FOUND) << log.AllText();
    ExpectSiteRestored();
}

TEST_F(BatchTest, TheWindowsEndDuringABatchTakesItsProgressDialogAlong)
{
    LogCapture log;
    const wxString sites = SiteFile("two.txt", "P\n-33.87, 151.21, 0, A\n-27.47, 153.03, 0, B\n");
    StartBatch(sites, home.File("cut.pdf"));
    ASSERT_TRUE(arc->batchRunning);
    ASSERT_NE(arc->batchProgress, nullptr);
    EXPECT_TRUE(wxIsBusy());
    delete arc;
    arc = nullptr;
    ProcessQueuedEvents();
    EXPECT_FALSE(wxIsBusy());
    // The other windows are usable again.
    EXPECT_TRUE(frame->IsEnabled());
}

TEST_F(BatchTest, HeightsFromTheFileOrTheTerrain)
{
    LogCapture log;
    auto terrain = std::make_unique<ITURTopo>();
    ASSERT_TRUE(terrain->LoadTopo());
    arc->topo = terrain.get();
    // Above sea level as written; above ground and without altitude: the terrain alone. An
    // altitude the main window's Altitude field refuses (-1000 to 100000 m) counts as none.
    const wxString sites = SiteFile("heights.txt", "P\n-33.87, 151.21, 250,Sydney\nH\n-35.3, 149.1, 100,Canberra\n"
                                                   "A\nP\n-35.3, 149.1\n-40.0, -150.0, , Ocean\n"
                                                   "-35.3, 149.1, 100001, High\n-35.3, 149.1, -1001, Low\n"
                                                   "-35.3, 149.1, 5000000, Far\n-35.3, 149.1, 100000, Top\n"
                                                   "-35.3, 149.1, -1000, Bottom\n");
    StartBatch(sites, home.File("h.png"));
    std::vector<double> heights;
    std::vector<wxString> titles;
    StepBatch([&] {
        heights.push_back(arc->siteHeightKm);
        titles.push_back(arc->title);
    });
    ASSERT_EQ(heights.size(), 9u) << log.AllText();
    const double canberra = terrain->Height(-35.3, 149.1);
    EXPECT_GT(canberra, 0.3); // the tablelands, not the sea
    EXPECT_EQ(heights,
              (std::vector<double>{0.25, canberra, canberra, 0.0, canberra, canberra, canberra, 100.0, -1.0}));
    EXPECT_EQ(titles[0], "GEOSTATIONARY ARC VISIBLE AT Sydney");
    EXPECT_EQ(titles[2], "GEOSTATIONARY ARC VISIBLE AT Location #3");
    ExpectSiteRestored();
}

// Each plot's info line names the site of its title, not the window's own site; a site without a
// label has no name there (its title says "Location #n").
TEST_F(BatchTest, EachPlotNamesItsOwnSite)
{
    LogCapture log;
    // The run at the end keeps the batch going for one step after the last site is drawn.
    const wxString sites = SiteFile("named.txt", "P\n-23.55, -46.63, 0,S\xC3\xA3o Paulo\n-12.46, 130.84\n"
                                                 "51.5, -0.12, 0,London\nW\n-30, 150\n");
    StartBatch(sites, home.File("named.png"));
    std::vector<wxString> names;
    StepBatch([&] { names.push_back(arc->siteName); });
    EXPECT_EQ(names, (std::vector<wxString>{wxString::FromUTF8("S\xC3\xA3o Paulo"), "", "London"}));
    ExpectSiteRestored();
}

// The pages go to disc as the sites are done, beside the document's name, which appears only
// when the batch ends (a cancel included) and then holds every page done.
TEST_F(BatchTest, PdfPagesAreWrittenAsTheBatchGoesAndTheDocumentAppearsWhole)
{
    LogCapture log;
    wxFileName::Mkdir(home.File("out"));
    std::string text = "P\n";
    for (int i = 0; i < 8; ++i)
        text += std::to_string(-40 + 3 * i) + ", " + std::to_string(100 + 2 * i) + ", 0,Site " + std::to_string(i) + "\n";
    const wxString sites = SiteFile("eight.txt", text);
    const wxString out = home.Path() + "/out";
    const wxString pdf = out + "/arcs.pdf";
    StartBatch(sites, pdf);
    for (int i = 0; i < 5 && arc->batchRunning; ++i)
    {
        wxIdleEvent step;
        arc->ProcessWindowEvent(step);
    }
    ASSERT_TRUE(arc->batchRunning);
    EXPECT_EQ(arc->batchIndex, 6);
    EXPECT_FALSE(wxFileExists(pdf));
    wxULongLong written = 0;
    for (const wxString& name : FilesIn(out, "*"))
        written += wxFileName::GetSize(out + "/" + name);
    EXPECT_GT(written, 0u) << "nothing written after five pages";

    CancelBatch();
    EXPECT_NE(log.AllText().Find("Batch Processing cancelled.\n\nSaved 7 of 8 pages.\n"), wxNOT_FOUND)
        << log.AllText();
    EXPECT_EQ(FilesIn(out, "*"), std::vector<wxString>{"arcs.pdf"});
    EXPECT_NE(RunCommand("pdfinfo \"" + pdf + "\"").find("Pages:           7"), std::string::npos);
    EXPECT_EQ(opened, std::vector<wxString>{pdf});
    ExpectSiteRestored();
}

TEST_F(BatchTest, APdfThatCannotBeWrittenCountsNothing)
{
    LogCapture log;
    const wxString sites = SiteFile("two.txt", "P\n-33.87, 151.21, 0, A\n-27.47, 153.03, 0, B\n");
    const wxString folder = home.Path() + "/gone";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    StartBatch(sites, folder + "/arcs.pdf");
    ASSERT_TRUE(arc->batchRunning);
    // The folder moves away while the batch runs: the document cannot be put under its name.
    ASSERT_TRUE(wxRenameFile(folder, home.Path() + "/moved"));
    for (int i = 0; i < 20 && arc->batchRunning; ++i)
        wxTheApp->ProcessIdle();
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().text,
              "Batch Processing stopped: the output could not be written.\n\nSaved 0 of 2 pages.\n");
    EXPECT_GE(log.ErrorCount(), 1u);
    EXPECT_NE(log.AllText().Find(folder + "/arcs.pdf"), wxNOT_FOUND) << log.AllText();
    EXPECT_TRUE(opened.empty());
    ExpectSiteRestored();
}

// A picture's name longer than a file name may be (255 bytes here) stopped the whole batch at
// that site. Each name is cut to fit, at whole letters, keeping the extension and the number
// that tells two cut names apart.
TEST_F(BatchTest, LongNamesAreCutToTheLongestFileNameAndStayApart)
{
    ASSERT_EQ(::pathconf(home.Path().fn_str(), _PC_NAME_MAX), 255);
    const std::string label(240, 'L');
    const std::string chosen = "GEO-Arc-Plot-for-the-eastern-seaboard-stations-2026-review";
    std::string letters = "x"; // one byte, then 83 letters of three bytes each: 250 bytes
    for (int i = 0; i < 83; ++i)
        letters += "\xE6\x9D\xB1";
    // The stem chosen + "-" + label, cut so that the ending fits in 255 bytes.
    const auto cut = [](const std::string& stem, const std::string& ending) {
        return stem.substr(0, 255 - ending.size()) + ending;
    };
    struct Case
    {
        const char* name;
        std::string chosen;
        std::string sites;
        std::vector<std::string> written;
    } cases[] = {
        {"a label of 240 letters, and one that meets it once cut", chosen,
         "P\n-33.87, 151.21, 0, Alpha\n-27.47, 153.03, 0, " + label + "\n-37.81, 144.96, 0, Gamma\n" +
             "-31.95, 115.86, 0, " + label + "-annex\n",
         {chosen + "-Alpha.png", cut(chosen + "-" + label, ".png"), chosen + "-Gamma.png",
          cut(chosen + "-" + label, "-2.png")}},
        // The cut for "-2" falls inside the last letter: the whole letter goes.
        {"a chosen name of three-byte letters", letters,
         "P\n-33.87, 151.21, 0, Alpha\n-27.47, 153.03, 0, Beta\n",
         {letters + "-.png", letters.substr(0, letters.size() - 3) + "-2.png"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TempFolder out;
        const wxString sites = SiteFile("long.txt", c.sites);
        RunBatch(sites, out.Path() + "/" + wxString::FromUTF8(c.chosen) + ".png");
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back().text,
                  wxString::Format("Batch Processing completed.\n\nSaved %i images.\n", int(c.written.size())))
            << log.AllText();
        std::vector<std::string> written;
        for (const wxString& name : FilesIn(out.Path(), "*"))
            written.push_back(name.utf8_string());
        std::vector<std::string> expected = c.written;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(written, expected);
        for (const std::string& name : written)
        {
            EXPECT_LE(name.size(), 255u) << name;
            EXPECT_EQ(ReadWholeFile(out.Path() + "/" + wxString::FromUTF8(name)).substr(0, 4), "\x89PNG") << name;
        }
        ExpectSiteRestored();
    }
}

// A file of many sites of one label: each later one is numbered from where the last stopped, so
// naming 20000 pictures tries each number once (it tried every number taken before, 2e8 names).
TEST_F(BatchTest, ManySitesOfOneLabelAreNumberedInAMoment)
{
    arc->batchSites.clear();
    MapPoint site;
    site.type = kMapPoints;
    site.latitude = -33.87;
    site.longitude = 151.21;
    site.label = "A";
    for (int i = 0; i < 20000; ++i)
        arc->batchSites.push_back(site);
    const std::vector<wxString> names = arc->BatchImageNames(home.File("Sites.png"));
    ASSERT_EQ(names.size(), 20000u);
    EXPECT_EQ(names[0], home.File("Sites-A.png"));
    EXPECT_EQ(names[1], home.File("Sites-A-2.png"));
    EXPECT_EQ(names.back(), home.File("Sites-A-20000.png"));
    EXPECT_EQ(std::set<wxString>(names.begin(), names.end()).size(), names.size());
    arc->batchSites.clear();
}

// Labels in other scripts, of blanks or of marks only leave no letter or digit in a file name:
// their pictures are named as a site without a label, by the site's place, so none can be taken
// for another. The plot itself is headed with the label as written; a label of blanks is no
// label, in the heading and on the site line.
TEST_F(BatchTest, LabelsThatLeaveNoLetterInANameAreNamedByTheirPlace)
{
    LogCapture log;
    wxFileName::Mkdir(home.File("out"));
    struct Site
    {
        const char* label;
        const char* file;
        const char* heading;
        const char* siteLine;
    } const rows[] = {
        {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, \xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F",
         "T-Location_#1.png",
         "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, \xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F",
         "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0, \xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F"},
        {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1, \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
         "T-Location_#2.png",
         "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1, \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1",
         "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1, \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1"},
        {"\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD, \xE6\x97\xA5\xE6\x9C\xAC", "T-Location_#3.png",
         "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD, \xE6\x97\xA5\xE6\x9C\xAC",
         "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD, \xE6\x97\xA5\xE6\x9C\xAC"},
        {"   ", "T-Location_#4.png", "Location #4", ""},
        {"..", "T-Location_#5.png", "..", ".."},
        {"S\xC3\xA3o Paulo", "T-S_o_Paulo.png", "S\xC3\xA3o Paulo", "S\xC3\xA3o Paulo"},
    };
    std::string text;
    for (const Site& row : rows)
        text += "-33.87,151.21,\"" + std::string(row.label) + "\"\n";
    text += "W\n-30, 150\n"; // the batch goes on for one step after the last site
    StartBatch(SiteFile("scripts.txt", text), home.Path() + "/out/T.png");
    std::vector<wxString> headings, siteLines;
    StepBatch([&] {
        headings.push_back(arc->title);
        siteLines.push_back(arc->siteName);
    });
    ASSERT_EQ(headings.size(), std::size(rows)) << log.AllText();
    std::vector<wxString> files;
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(rows[i].file);
        files.push_back(rows[i].file);
        EXPECT_EQ(headings[i], "GEOSTATIONARY ARC VISIBLE AT " + wxString::FromUTF8(rows[i].heading));
        EXPECT_EQ(siteLines[i], wxString::FromUTF8(rows[i].siteLine));
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(FilesIn(home.File("out"), "*"), files);
    ExpectSiteRestored();
    wxCopyFile(home.Path() + "/out/T-Location_#1.png", PickerArtefactPath("GeoArcBatchOtherScript.png"));
}
