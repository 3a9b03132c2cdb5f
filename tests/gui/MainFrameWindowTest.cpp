// The program's start-up, the main window as shown, its menus, the about box and help topics.

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "AboutDialog.h"
#include "HelpBookController.h"
#include "MainApp.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "Platform.h"
#include "ScreenReaderSupport.h"
#include "WindowPicture.h"

namespace
{
// Scans every top-level window and returns the first AboutDialog that is currently shown, so it
// finds the splash and the about box alike; a hidden dialog still in the list counts as absent.
AboutDialog* OpenAboutDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* about = dynamic_cast<AboutDialog*>(window); about && about->IsShown())
            return about;
    return nullptr;
}

} // namespace

// StartMainWindow is expected to return only after the splash has gone, so the probe timer started
// before the call fires while the call is still running; if it never fires, both flags stay false
// and the expectations below fail.
TEST(MainWindow, StartUpShowsTheSplashThenTheMainWindow)
{
    // HOME moves to an empty folder before start-up, so no preferences left by another run decide
    // the field values checked below.
    TempFolder home;
    ScopedHome scopedHome(home.Path());

    // Half-way through the splash second: the splash is up and the main window not yet.
    bool splashSeen = false;
    bool frameHiddenDuringSplash = false;
    wxTimer probe;
    // The lambda captures the locals by reference; it fires once, within this test's scope, and
    // finds the frame through the application's top window, so it relies on the frame being made
    // the top window before the splash shows.
    probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        AboutDialog* splash = OpenAboutDialog();
        splashSeen = splash && splash->isSplash && splash->IsModal();
        auto* frame = dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow());
        frameHiddenDuringSplash = frame && !frame->IsShown();
    });
    probe.StartOnce(500);

    // Runs the whole start-up: the splash as a modal dialog, then the main window shown.
    MainFrame* frame = wxGetApp().StartMainWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(splashSeen);
    EXPECT_TRUE(frameHiddenDuringSplash);
    EXPECT_EQ(OpenAboutDialog(), nullptr);
    EXPECT_TRUE(frame->IsShown());

    // Saved so a person can look at the window; nothing in the test reads the picture back.
    SaveWindowPicture(*frame, "MainWindow.png", PictureArea::kScreen);

    EXPECT_EQ(frame->GetTitle(), "Orvanta - Antenna Pointing Angles for Geostationary Satellites");
    EXPECT_EQ(frame->siteBoxSizer->GetStaticBox()->GetLabel(), "Earth Station Coordinates:");
    EXPECT_EQ(frame->pointingBoxSizer->GetStaticBox()->GetLabel(), "Antenna Pointing Angles:");
    EXPECT_EQ(frame->satBoxSizer->GetStaticBox()->GetLabel(), "Satellite Coordinates:");
    EXPECT_TRUE(frame->siteBoxSizer->GetStaticBox()->IsShownOnScreen());

    const wxString tabs[] = {"Sun Interference", "Polarisation Tilt", "Delay", "Inclined Orbit",
                             "Polar Mount", "Tracking", "Climate"};
    // Asserted rather than expected, so the loop below never asks for the text of a page that does
    // not exist.
    ASSERT_EQ(frame->resultsNotebook->GetPageCount(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(frame->resultsNotebook->GetPageText(i), tabs[i]);
    EXPECT_EQ(frame->resultsNotebook->GetSelection(), 0);

    EXPECT_EQ(frame->latDegCtrl->GetValue(), "34");
    EXPECT_EQ(frame->lonDegCtrl->GetValue(), "151");
    EXPECT_EQ(frame->altitudeCtrl->GetValue(), "0");
    EXPECT_EQ(frame->satLongitudeCtrl->GetValue(), "180");
    EXPECT_EQ(frame->inclinationCtrl->GetValue(), "0.1");
    EXPECT_FALSE(frame->inclinationCtrl->IsEnabled());
    // These come from the first recalculation on show, rounded to two decimals; they change with
    // the default site, the satellite longitude or the formatting.
    EXPECT_EQ(frame->elevationCtrl->GetValue(), "39.84");
    EXPECT_EQ(frame->azimuthCtrl->GetValue(), "44.78");
    EXPECT_EQ(frame->horizonLabel->GetLabel(), "Above horizon");
    EXPECT_TRUE(frame->sunSpringCtrl->GetValue().EndsWith(" UTC"));
    EXPECT_NE(frame->temperatureCtrl->GetValue(), "N/A");
    EXPECT_NE(frame->magneticNote->GetLabel().Find("WMM-2025 model"), wxNOT_FOUND);

    // One picture of each other results page.
    for (size_t page = 1; page < 7; ++page)
    {
        // The selection is changed and the queued events are run before each picture, so the new
        // page is laid out and drawn. The file names count pages from 1: page index 1 becomes
        // MainWindowPage2.png.
        frame->resultsNotebook->SetSelection(page);
        ProcessQueuedEvents();
        SaveWindowPicture(*frame, wxString::Format("MainWindowPage%zu.png", page + 1), PictureArea::kScreen);
    }

    // The frame is destroyed and its deletion processed. The top window is then cleared so that
    // the application no longer points at the deleted frame.
    frame->Destroy();
    ProcessQueuedEvents();
    wxTheApp->SetTopWindow(nullptr);
}

TEST_F(MainFrameTest, MenusHoldEveryCommandEnabled)
{
    // Not shown: menus and buttons are built by the constructor, and the first-show work is not
    // needed to check them.
    MakeFrame(false);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 3u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Tools");
    EXPECT_EQ(bar->GetMenuLabel(2), "&Help");

    struct Item
    {
        int id;
        const char* label;
        bool enabled;
    };
    // Labels are compared exactly, including the "&" mnemonic and any accelerator after the tab.
    // Every entry expects an enabled item.
    const Item items[] = {
        {ID_LIST_ALL, "All Visible Locations", true},
        {ID_LIST_FILE_BY_LOCATION, "Sorted by Location", true},
        {ID_LIST_FILE_BY_NAME, "Sorted by Name", true},
        {ID_SAVE_RAIN_REPORT, "Save Rain Report", true},
        {ID_SAVE_SUN_REPORT, "Save Sun Report", true},
        {ID_SAVE_SUMMARY, "Save Summary", true},
        {ID_BATCH_REPORT, "Run Batch Report", true},
        {wxID_EXIT, "E&xit\tAlt+F4", true},
        {ID_TOOLS_GEO_ARC, "GEO Arc", true},
        {ID_GT_ESTIMATOR, "G/T Estimator", true},
        {ID_PATH_LOSS_ESTIMATOR, "Path Loss Estimator", true},
        {ID_STABILITY_ESTIMATOR, "Stability Estimator", true},
        {ID_ITU_ALTITUDE, "ITU Altitude Estimate", true},
        {ID_MAJOR_CITY, "Major City Selection", true},
        {ID_USER_SITE, "User Site Selection", true},
        {ID_SAT_FROM_LIST, "From List File", true},
        {ID_SAT_FROM_TLE, "From TLE File", true},
        {ID_SAT_FROM_EPHEMERIS, "From Ephemeris File", true},
        {ID_AMG_ENTRY, "Enter AMG Coordinates", true},
        {ID_DOWNLOAD_TLE, "Download GEO TLE File", true},
        {ID_SORT_TLE, "Sort TLE File...", true},
        {wxID_HELP, "&View Help\tCtrl+F1", true},
        {ID_LICENCE, "&Licence", true},
        {ID_CHECK_UPDATE, "&Check for Updates...", true},
        {wxID_ABOUT, "&About Orvanta...", true},
    };
    // ASSERT inside the loop stops at the first missing identifier, before the null entry would be
    // dereferenced.
    for (const Item& item : items)
    {
        wxMenuItem* entry = bar->FindItem(item.id);
        ASSERT_NE(entry, nullptr) << item.label;
        EXPECT_EQ(entry->GetItemLabel(), item.label);
        EXPECT_EQ(entry->IsEnabled(), item.enabled) << item.label;
    }
    EXPECT_EQ(bar->FindItem(ID_SAVE_SUMMARY)->GetHelp(), "Save Summary Report");

    EXPECT_TRUE(frame->recalculateButton->IsEnabled());
    EXPECT_TRUE(frame->exitButton->IsEnabled());
    EXPECT_TRUE(frame->geoArcButton->IsEnabled());
    EXPECT_TRUE(frame->sunReportButton->IsEnabled());
    EXPECT_TRUE(frame->mapButton->IsEnabled());

    // The radio buttons are one range; the system-menu identifier lies above every other.
    EXPECT_EQ(ID_SAT_WEST - ID_SITE_NORTH, 5);
    // Windows uses the low four bits of system-menu command identifiers itself, so the identifier
    // must be a multiple of 16. Placing it above ID_LAST keeps it apart from every menu command.
    EXPECT_EQ(SystemMenuAboutId % 16, 0);
    EXPECT_GT(SystemMenuAboutId, int(ID_LAST));
}

TEST_F(MainFrameTest, AboutShowsTheAboutBoxNotTheSplash)
{
    MakeFrame();
    bool sawAbout = false;
    // Queued before the command is sent: the About handler runs the about box modally, and that
    // modal loop dispatches this call, which checks the box and closes it. Without the EndModal,
    // the test would wait for ever.
    wxTheApp->CallAfter([&] {
        AboutDialog* about = OpenAboutDialog();
        sawAbout = about && !about->isSplash && about->IsModal();
        if (about)
            about->EndModal(wxID_OK);
    });
    // ProcessEvent runs the handler synchronously, so sawAbout is settled by the next line.
    wxCommandEvent about(wxEVT_MENU, wxID_ABOUT);
    frame->GetEventHandler()->ProcessEvent(about);
    EXPECT_TRUE(sawAbout);
    EXPECT_EQ(OpenAboutDialog(), nullptr);
}

// Each case sets the frame's topic and the command's own topic. A helpContext of -1 defers to the
// command's number; the book holds topics 0 to 23. For example, {-1, 15} opens topic 15, while
// {24, 0} and {-1, 24} both report 24.
TEST_F(MainFrameTest, HelpTopicsOpenOrAreReported)
{
    MakeFrame(false);
    struct Case
    {
        int helpContext;
        long commandTopic;
        const char* error; // nullptr: the topic opens
    };
    const Case cases[] = {
        {0, 0, nullptr},                        // no dialog open: the contents
        {11, 0, nullptr},                       // the topic of the dialog in progress
        {23, 0, nullptr},                       // the last section
        {-1, 15, nullptr},                      // a window that names its own topic
        {-1, 24, "Unknown Help Topic 24."},     // beyond the book
        {24, 0, "Unknown Help Topic 24."},
        {-1, -1, "Unknown Help Topic -1."},
    };
    for (const Case& c : cases)
    {
        frame->helpContext = c.helpContext;
        wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTEXT);
        help.SetExtraLong(c.commandTopic);
        // A fresh capture for each case, so each one sees only its own messages.
        LogCapture log;
        frame->GetEventHandler()->ProcessEvent(help);
        if (c.error)
        {
            ASSERT_EQ(log.entries.size(), 1u) << c.helpContext << " " << c.commandTopic;
            EXPECT_EQ(log.entries[0].level, wxLOG_Error);
            EXPECT_EQ(log.entries[0].text, c.error);
        }
        else
        {
            EXPECT_EQ(log.entries.size(), 0u) << log.AllText();
        }
        // The handler leaves the topic to the command that set it.
        EXPECT_EQ(frame->helpContext, c.helpContext);
    }
    for (int id : {int(wxID_HELP), int(ID_LICENCE)})
    {
        LogCapture log;
        wxCommandEvent command(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(command);
        EXPECT_EQ(log.entries.size(), 0u) << log.AllText();
    }
    // Closes the help viewer that the successful cases opened.
    wxGetApp().helpController->Quit();
}

// With the book missing, each help request gives one message: the missing file for the topics
// of the book, the program's own for a number no book has.
TEST_F(MainFrameTest, MissingHelpBookGivesOneMessagePerRequest)
{
    MakeFrame(false);
    HelpBookController* help = wxGetApp().helpController;
    // Points at a folder under the temporary directory that is not created. The expected message
    // adds ".htb" to this base path.
    const wxString missing =
        wxFileName(wxFileName::GetTempDir(), "").GetPath() + "/orvanta-no-such-folder/Orvanta";
    help->Initialize(missing);
    // Topics 0 to 23 belong to the book and report the missing file; 24 is beyond the book and
    // reports the unknown topic instead.
    for (int topic = 0; topic <= 24; ++topic)
    {
        frame->helpContext = topic;
        wxCommandEvent command(wxEVT_MENU, wxID_HELP_CONTEXT);
        LogCapture log;
        frame->GetEventHandler()->ProcessEvent(command);
        ASSERT_EQ(log.entries.size(), 1u) << topic << "\n" << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text,
                  topic <= 23 ? "Error - File not found:\n" + missing + ".htb" : wxString("Unknown Help Topic 24."));
    }
    // With the book present, these two commands logged nothing; with it missing, each logs exactly
    // one message.
    for (int id : {int(wxID_HELP), int(ID_LICENCE)})
    {
        LogCapture log;
        wxCommandEvent command(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(command);
        EXPECT_EQ(log.entries.size(), 1u) << log.AllText();
    }
    // Later tests in this process find the book again.
    help->Initialize(wxFileName(ProgramFolder(), "Orvanta").GetFullPath());
}

// With a screen reader listening, closing the main window wrote
// "Gtk-CRITICAL gtk_notebook_get_tab_label: assertion 'list != NULL'" for every results tab: the
// toolkit names a removed page's accessible object after the page has left the notebook.
TEST_F(MainFrameTest, ClosingWithAScreenReaderListeningIsQuiet)
{
    // Shown, so that the notebook's tabs exist for the screen reader to name.
    MakeFrame();
    ASSERT_TRUE(ListenToTabNames(*frame->resultsNotebook));
    frame->Destroy();
    // Cleared so that TearDown does not destroy the frame a second time.
    frame = nullptr;
    ProcessQueuedEvents();
    // A critical fails this test through the test program's log handler.
}
