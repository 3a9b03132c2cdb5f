// The GEO-arc window: its menus and their rules, its preferences in the preferences file, the
// default axes for the site, and running it modally over the main window.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "Platform.h"
#include "PlotPanel.h"
#include "PreferencesFile.h"
#include "WindowPicture.h"

namespace
{
class GeoArcTest : public MainFrameTest
{
protected:
    // A hidden window as the main window makes it.
    GeoArcDlg* MakeWindow()
    {
        if (!frame)
            MakeFrame(false);
        return new GeoArcDlg(frame, -1, "Geostationary Arc");
    }
    // Replaces keys of the preferences file.
    void WriteKeys(std::initializer_list<std::pair<const char*, wxString>> keys)
    {
        std::unique_ptr<wxFileConfig> config = OpenPreferences();
        for (const auto& [key, value] : keys)
            config->Write(key, value);
        config->Flush();
    }
    wxString ReadKey(const char* key)
    {
        std::unique_ptr<wxFileConfig> config = OpenPreferences();
        wxString value = "(missing)";
        config->Read(key, &value);
        return value;
    }
};
} // namespace

TEST_F(GeoArcTest, MenusAsListedWithTheirRules)
{
    GeoArcDlg* arc = MakeWindow();
    wxMenuBar* bar = arc->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* titles[] = {"&File", "&View", "&Track", "&Help"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);

    struct Item
    {
        int id;
        const char* label;
        const char* help;
        bool enabled; // as shown now: commands still to come are greyed out
    };
    const Item items[] = {
        {ID_GEO_SAVE_IMAGE, "Save Image", "Save the GEO Arc to an Image File", true},
        {ID_GEO_LIST_ALL, "All Visible Locations", "Create AzEl list for all visible locations.", true},
        {ID_GEO_LIST_FILE_BY_LOCATION, "Sorted by Location", "Create AzEl list from file sorted by location.", true},
        {ID_GEO_LIST_FILE_BY_NAME, "Sorted by Name", "Create AzEl list from file, sorted by name.", true},
        {ID_GEO_LIST_CURRENT_BY_LOCATION, "Sorted by Location",
         "Create AzEl list from current labels, sorted by location.", false},
        {ID_GEO_LIST_CURRENT_BY_NAME, "Sorted by Name", "Create AzEl list from current labels, sorted by name.", false},
        {ID_GEO_BATCH, "Run Batch Plot", "Produce multiple GEOArc plost in batch mode", true},
        {wxID_EXIT, "Close Window", "", true},
        {ID_GEO_STANDARD_PLOT, "Standard Plot", "Display Standard Az/El GEO Arc", true},
        {ID_GEO_FULL_SKY_PLOT, "Full Sky Plot", "Display Fish-eye View Full Sky GEO Arc", true},
        {ID_GEO_DEFAULT_AXES, "Default Axis Scale", "Reset Axis Scales to Default", true},
        {ID_GEO_SAVE_PREFERENCES, "Save Preferences", "Save User Colour and Font Preferences", true},
        {ID_GEO_LOAD_PREFERENCES, "Load Preferences", "Load User Colour and Font Preferences", true},
        {ID_GEO_DEFAULT_FONTS, "Default Fonts", "Reset to Default Fonts", true},
        {ID_GEO_DEFAULT_COLOURS, "Default Colours", "Reset to Default Colours", true},
        {ID_GEO_OPTIONS, "Options ...", "Show User Options Settings", true},
        {ID_GEO_EPHEMERIS_FILE, "Eleven Parameter Data File", "Intelsat Ephemeris File", true},
        {ID_GEO_EPHEMERIS_MANUAL, "Manual Data Entry", "Enter Ephemeris data manually", true},
        {ID_GEO_TLE_TRACK, "Add TLE Track", "Add satellite Orbit track from TLE file", true},
        {ID_GEO_CLEAR_TRACKS, "Clear Orbit Tracks", "Removes all current satellite orbit tracks", false},
        {ID_GEO_LABELS_FROM_FILE, "Labels From Text File", "Set satellite labels from a simple list file", true},
        {ID_GEO_SAVE_TLES, "Save Current TLEs...", "Save TLE data for currently displayed TLE tracks into a single file",
         false},
        {ID_GEO_SAVE_SATS_ALL, "All Loaded", "Save a simple list file of all current Satellite Labels", false},
        {ID_GEO_SAVE_SATS_VISIBLE, "Above Horizon", "Save a simple list file of all visible Satellite Labels", false},
        {wxID_HELP, "GEO Arc Help", "Open help on this window", true},
    };
    bar->UpdateMenus();
    for (const Item& item : items)
    {
        wxMenuItem* entry = bar->FindItem(item.id);
        ASSERT_NE(entry, nullptr) << item.label;
        EXPECT_EQ(entry->GetItemLabel(), item.label);
        // The library gives stock commands its own help text.
        EXPECT_TRUE(!*item.help || entry->GetHelp() == item.help) << item.label;
        EXPECT_EQ(entry->IsEnabled(), item.enabled) << item.label;
    }
    EXPECT_TRUE(bar->FindItem(ID_GEO_STANDARD_PLOT)->IsChecked());
    EXPECT_EQ(ID_GEO_SAVE_SATS_VISIBLE - ID_GEO_SAVE_IMAGE, 22);

    // The rules themselves, which decide once the commands are in.
    struct Rules
    {
        bool hasTracks, tles, labels;
        int clear, saveTles, labelled;
    } cases[] = {
        {false, false, false, 0, 0, 0},
        {true, true, false, 1, 1, 1}, // one TLE track shown
        {false, true, false, 0, 1, 0}, // tracks cleared, the sets still loaded
        {false, false, true, 0, 0, 1}, // label satellites loaded and shown
    };
    for (const Rules& c : cases)
    {
        arc->hasTracks = c.hasTracks;
        arc->tleList.clear();
        if (c.tles)
            arc->tleList.push_back(TLEData());
        arc->labelsFromFile = c.labels;
        arc->labelSats.clear();
        if (c.labels)
            arc->labelSats.push_back(SatPoint{19.2, "ASTRA"});
        EXPECT_EQ(arc->MenuRule(ID_GEO_CLEAR_TRACKS), c.clear);
        EXPECT_EQ(arc->MenuRule(ID_GEO_SAVE_TLES), c.saveTles);
        for (int id : {ID_GEO_LIST_CURRENT_BY_LOCATION, ID_GEO_LIST_CURRENT_BY_NAME, ID_GEO_SAVE_SATS_ALL,
                       ID_GEO_SAVE_SATS_VISIBLE})
            EXPECT_EQ(arc->MenuRule(id), c.labelled);
    }
    EXPECT_EQ(arc->MenuRule(ID_GEO_OPTIONS), 1);
    EXPECT_EQ(arc->MenuRule(ID_GEO_SAVE_IMAGE), -1);
}

TEST_F(GeoArcTest, PreferencesSavedAndLoadedWithTheirKeysAndDefaults)
{
    LogCapture log;
    GeoArcDlg* arc = MakeWindow();
    // First run: nothing saved, nothing loaded, nothing said.
    EXPECT_FALSE(arc->LoadPreferences());
    wxCommandEvent load(wxEVT_MENU, ID_GEO_LOAD_PREFERENCES);
    arc->GetEventHandler()->ProcessEvent(load);
    EXPECT_NE(log.AllText().Find("Saved Preferences not found!"), wxNOT_FOUND);
    log.entries.clear();

    arc->SavePreferences();
    EXPECT_EQ(log.entries.size(), 0u) << log.AllText(); // success without a notifier says nothing
    const std::pair<const char*, const char*> written[] = {
        {"Colours/Num", "0"},         {"Colours/Hor", "3031903"},        {"Colours/HorLab", "32512"},
        {"Colours/Arc", "255"},       {"Colours/Back", "16777215"},      {"Colours/BackPolar", "14997156"},
        {"Colours/Track", "255"},     {"Background/Back-Top", "16777215"}, {"Background/Back-Type", "1"},
        {"Background/Back-Location", "1"}, {"Background/Back-Filename", ""}, {"Font/FHTitle", "2.5"},
        {"Font/FHArc", "1.25"},       {"Font/FHHorLab", "0.6"},
    };
    for (const auto& [key, value] : written)
        EXPECT_EQ(ReadKey(key), value) << key;
    EXPECT_TRUE(ReadKey("Font/Arc").StartsWith("Arial")) << ReadKey("Font/Arc");

    // Loading replaces fonts, factors, colours and background; out-of-range kinds and areas
    // are the defaults; the full-sky fonts become copies of the standard ones.
    WriteKeys({{"Colours/Arc", "65280"}, {"Font/FHTitle", "3"}, {"Background/Back-Type", "7"},
               {"Background/Back-Location", "-4"}, {"Background/Back-Filename", "kept.png"}});
    arc->colourArc = *wxRED;
    EXPECT_TRUE(arc->LoadPreferences());
    EXPECT_EQ(arc->colourArc, wxColour(0, 255, 0));
    EXPECT_DOUBLE_EQ(arc->fhTitle, 3);
    EXPECT_EQ(arc->backType, 1);
    EXPECT_EQ(arc->backLocation, 1);
    EXPECT_EQ(arc->backFilename, "");
    EXPECT_EQ(arc->fontArcPolar.GetWeight(), wxFONTWEIGHT_NORMAL);
    arc->SetDefaultFonts();
    EXPECT_EQ(arc->fontArcPolar.GetWeight(), wxFONTWEIGHT_BOLD);

    // A background file that has gone: reported, no picture.
    WriteKeys({{"Background/Back-Type", "2"}, {"Background/Back-Filename", home.File("gone.png")}});
    log.entries.clear();
    EXPECT_TRUE(arc->LoadPreferences());
    EXPECT_EQ(arc->backType, 0);
    EXPECT_EQ(arc->backFilename, "");
    EXPECT_NE(log.AllText().Find("Error - File not found:"), wxNOT_FOUND);

    // A file that is no picture: said so, and the sky instead of a blank background.
    ASSERT_TRUE(WriteWholeFile(home.File("broken.png"), "not a picture"));
    WriteKeys({{"Background/Back-Type", "2"}, {"Background/Back-Filename", home.File("broken.png")}});
    log.entries.clear();
    EXPECT_TRUE(arc->LoadPreferences());
    EXPECT_EQ(arc->backType, 1);
    EXPECT_EQ(arc->backBitmap, nullptr);
    EXPECT_NE(log.AllText().Find("background image could not be read"), wxNOT_FOUND);

    // Without "Font/Arc" nothing at all is loaded, not even colours.
    WriteKeys({{"Font/Arc", ""}, {"Colours/Arc", "16711680"}});
    arc->colourArc = *wxRED;
    EXPECT_FALSE(arc->LoadPreferences());
    EXPECT_EQ(arc->colourArc, *wxRED);
}

// Fonts come back from the file as they were saved: the default face is one the desktop has
// only as a metric clone ("Arial"), and a chosen serif face is an installed one. The plot drawn
// after Load Preferences, and in a window made after the save (as at the next start), is the
// plot drawn before the save, to the pixel.
TEST_F(GeoArcTest, SavedFontsComeBackAsTheyWere)
{
    const auto draw = [](GeoArcDlg* arc) {
        arc->panel->SetSize(900, 600);
        arc->panel->CreateBuffer();
        arc->ApplyFontSizes();
        arc->backType = 0;
        arc->siteLat = -34;
        arc->siteLon = 151;
        arc->siteName = "Sydney";
        arc->Recompute();
        arc->Redraw();
        arc->panel->memoryDC->SelectObject(wxNullBitmap);
        wxImage image = arc->panel->bitmap->ConvertToImage();
        arc->panel->memoryDC->SelectObject(*arc->panel->bitmap);
        return image;
    };
    const auto differing = [](const wxImage& a, const wxImage& b) {
        if (a.GetSize() != b.GetSize())
            return -1;
        const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3;
        int n = 0;
        for (size_t i = 0; i < bytes; i += 3)
            n += !std::equal(a.GetData() + i, a.GetData() + i + 3, b.GetData() + i);
        return n;
    };
    const auto facesOf = [](GeoArcDlg* arc) {
        wxString faces;
        for (const wxFont* font : {&arc->fontArc, &arc->fontAxes, &arc->fontLabels, &arc->fontSats, &arc->fontTitle,
                                   &arc->fontInfo, &arc->fontHorLab})
            faces << font->GetFaceName() << "; ";
        return faces;
    };
    const struct Row
    {
        const char* what;
        std::function<void(GeoArcDlg*)> choose;
    } rows[] = {
        {"the default fonts", [](GeoArcDlg*) {}},
        {"a serif title and labels",
         [](GeoArcDlg* arc) {
             arc->fontTitle = wxFont(wxFontInfo(wxSize(0, 20)).FaceName("Liberation Serif").Bold());
             arc->fontLabels = wxFont(wxFontInfo(wxSize(0, 20)).FaceName("Liberation Serif"));
         }},
    };
    for (const Row& row : rows)
    {
        GeoArcDlg* arc = MakeWindow();
        row.choose(arc);
        const wxImage saved = draw(arc);
        const wxString faces = facesOf(arc);
        arc->SavePreferences();

        GeoArcDlg* next = MakeWindow();
        const wxImage restarted = draw(next);
        EXPECT_EQ(facesOf(next), faces) << row.what;
        EXPECT_EQ(differing(restarted, saved), 0) << row.what << ": the next start";

        ASSERT_TRUE(arc->LoadPreferences()) << row.what;
        EXPECT_EQ(differing(draw(arc), saved), 0) << row.what << ": Load Preferences";
        arc->Destroy();
        next->Destroy();
    }
}

TEST_F(GeoArcTest, FontFactorsNoPlotCanDrawWithKeepTheCurrentOnes)
{
    GeoArcDlg* arc = MakeWindow();
    arc->SavePreferences();
    // A factor is the font's height in fiftieths of the canvas: more than 50 fits no letter,
    // and 1e300 would ask for a glyph a billion pixels high.
    const struct
    {
        const char* stored;
        double loaded;
    } cases[] = {
        {"3", 3}, {"50", 50}, {"0.01", 0.01}, {"1e300", 2.5}, {"50.5", 2.5}, {"nan", 2.5},
        {"inf", 2.5}, {"-2", 2.5}, {"0", 2.5}, {"big", 2.5},
    };
    for (const auto& c : cases)
    {
        arc->fhTitle = 2.5;
        WriteKeys({{"Font/FHTitle", c.stored}});
        EXPECT_TRUE(arc->LoadPreferences()) << c.stored;
        EXPECT_DOUBLE_EQ(arc->fhTitle, c.loaded) << c.stored;
        EXPECT_LE(arc->fontTitle.GetPixelSize().y, arc->panel->bufferMaxY + 1) << c.stored;
    }
}

TEST_F(GeoArcTest, FailedSaveIsReportedAsFailed)
{
    MakeFrame(false);
    // The file's place is taken by a folder: the keys go in, but nothing can be written.
    const wxFileName file = PreferencesFileName();
    wxRemoveFile(file.GetFullPath());
    wxFileName::Mkdir(file.GetFullPath(), 0700, wxPATH_MKDIR_FULL);
    GeoArcDlg* arc = MakeWindow();
    LogCapture log;
    arc->SavePreferences();
    EXPECT_NE(log.AllText().Find("Unable to save preferences. (E1)"), wxNOT_FOUND) << log.AllText();
    EXPECT_EQ(log.AllText().Find("Saved Preferences"), wxNOT_FOUND);
    // Last, so that the log box heads with it: why, and which file.
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().text, "Error - Failed to open file:\n" + file.GetFullPath());
    wxFileName::Rmdir(file.GetFullPath(), wxPATH_RMDIR_RECURSIVE);
}

TEST_F(GeoArcTest, StoredSizeIsKeptWithinTheScreen)
{
    MakeFrame(false);
    WriteKeys({{"INIT/LAST_X", "99999"}, {"INIT/LAST_Y", "99999"}});
    GeoArcDlg* arc = MakeWindow();
    EXPECT_LE(arc->GetSize().x, 1600);
    EXPECT_LE(arc->GetSize().y, 1200);
    WriteKeys({{"INIT/LAST_X", "700"}, {"INIT/LAST_Y", "10"}});
    GeoArcDlg* second = MakeWindow();
    EXPECT_EQ(second->GetSize().x, 700);
    EXPECT_GE(second->GetSize().y, second->GetMinSize().y);
}

TEST_F(GeoArcTest, DefaultAxesFollowTheSite)
{
    GeoArcDlg* arc = MakeWindow();
    // Constructed at 0 N 0 E.
    EXPECT_EQ(arc->azMin, 80);
    EXPECT_EQ(arc->azMax, 280);
    EXPECT_EQ(arc->elMax, 90);
    struct Case
    {
        double lat;
        double azMin, azMax, elMax; // the arc's top: 50.5 degrees at 34, 90 on the equator
        bool visible;
    } cases[] = {
        {-34, -100, 100, 60, true},
        {0, 80, 280, 90, true},
        {34, 80, 280, 60, true},
        {-70, -100, 100, 30, true},
        {85, 80, 280, 30, false},
    };
    for (const Case& c : cases)
    {
        arc->siteLat = c.lat;
        arc->siteLon = 151;
        arc->axesFitted = true;
        arc->Recompute();
        EXPECT_EQ(arc->azMin, c.azMin) << c.lat;
        EXPECT_EQ(arc->azMax, c.azMax) << c.lat;
        EXPECT_EQ(arc->elMin, 0) << c.lat;
        EXPECT_EQ(arc->elMax, c.elMax) << c.lat;
        EXPECT_FALSE(arc->axesFitted);
        EXPECT_EQ(arc->arcList.entries.empty(), !c.visible) << c.lat;
    }
    // Labels asked for without a label file: none, and the filter is forgotten.
    arc->siteLat = -34;
    arc->labelsFromFile = true;
    arc->labelFilter = "astra";
    arc->labelSats.push_back(SatPoint{160, "OPTUS"});
    arc->Recompute();
    EXPECT_TRUE(arc->labelList.entries.empty());
    EXPECT_EQ(arc->labelFilter, "");
}

TEST_F(GeoArcTest, OpensModallyOverTheHiddenMainWindowAndKeepsItsState)
{
    MakeFrame();
    frame->lastPath = home.Path();
    struct Seen
    {
        bool shown = false, modal = false, mainHidden = false, standard = false;
        wxString title;
        wxSize buffer;
        wxString keptTitle;
    } first, second;
    auto look = [&](Seen& seen) {
        GeoArcDlg* arc = frame->geoArcWindow;
        for (int i = 0; i < 5; ++i)
        {
            ProcessQueuedEvents();
            wxMilliSleep(20);
        }
        seen.shown = arc->IsShown();
        seen.modal = arc->IsModal();
        seen.mainHidden = !frame->IsShown();
        seen.standard = !arc->fullSky && arc->GetMenuBar()->IsChecked(ID_GEO_STANDARD_PLOT);
        seen.title = arc->GetTitle();
        seen.buffer = wxSize(arc->panel->bufferMaxX + 1, arc->panel->bufferMaxY + 1);
        seen.keptTitle = arc->title;
    };
    wxTheApp->CallAfter([&] {
        look(first);
        GeoArcDlg* arc = frame->geoArcWindow;
        arc->panel->SaveImage(ArtefactPath("GeoArcFirstDrawing.png"));
        SaveWindowPicture(*arc, "GeoArcWindow.png", PictureArea::kScreen);
        // Left in the full-sky plot with a title of the user's, and a folder changed.
        arc->fullSky = true;
        arc->Redraw();
        arc->panel->SaveImage(ArtefactPath("GeoArcFullSkyFrame.png"));
        arc->title = "MY SITE";
        arc->lastPath = home.File("images");
        wxCommandEvent close(wxEVT_MENU, wxID_EXIT);
        arc->GetEventHandler()->ProcessEvent(close);
    });
    wxCommandEvent open(wxEVT_MENU, ID_TOOLS_GEO_ARC);
    frame->GetEventHandler()->ProcessEvent(open);

    ASSERT_NE(frame->geoArcWindow, nullptr);
    EXPECT_TRUE(first.shown);
    EXPECT_TRUE(first.modal);
    EXPECT_TRUE(first.mainHidden);
    EXPECT_TRUE(first.standard);
    EXPECT_EQ(first.title, wxString::Format("Geostationary Arc (%i,%i) ", first.buffer.x, first.buffer.y));
    EXPECT_GE(first.buffer.x, 644 - 4);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(frame->geoArcWindow->IsShown());
    EXPECT_EQ(frame->lastPath, home.File("images"));
    EXPECT_EQ(frame->helpContext, 0);
    // The main window's site went in: 34 S gives the northern view.
    EXPECT_EQ(frame->geoArcWindow->azMin, -100);
    if (!frame->geoArcWindow->IsMaximized())
    {
        EXPECT_EQ(ReadKey("INIT/LAST_X"), wxString::Format("%i", frame->geoArcWindow->GetSize().x));
    }

    GeoArcDlg* kept = frame->geoArcWindow;
    wxTheApp->CallAfter([&] {
        look(second);
        frame->geoArcWindow->Close();
    });
    frame->GetEventHandler()->ProcessEvent(open);
    EXPECT_EQ(frame->geoArcWindow, kept);
    EXPECT_TRUE(second.shown);
    EXPECT_TRUE(second.standard);
    EXPECT_EQ(second.keptTitle, "MY SITE");
}

TEST_F(GeoArcTest, HelpRequestsGoToTheParentWithTheirTopics)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    std::vector<long> topics;
    parent->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        if (event.GetId() == wxID_HELP_CONTEXT)
            topics.push_back(event.GetExtraLong());
    });
    auto* arc = new GeoArcDlg(parent, -1, "Geostationary Arc");
    wxCommandEvent help(wxEVT_MENU, wxID_HELP);
    arc->GetEventHandler()->ProcessEvent(help);
    // From a dialog of the window: its own topic, or while a dialog supplies it, 18 + page.
    wxCommandEvent context(wxEVT_MENU, wxID_HELP_CONTEXT);
    context.SetExtraLong(2);
    arc->GetEventHandler()->ProcessEvent(context);
    arc->helpTopic = -1;
    arc->GetEventHandler()->ProcessEvent(context);
    // F1 in the window sends its topic; in a disabled window it is passed on.
    arc->helpTopic = 15;
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    arc->GetEventHandler()->ProcessEvent(f1);
    arc->Disable();
    f1.Skip(false);
    arc->GetEventHandler()->ProcessEvent(f1);
    EXPECT_TRUE(f1.GetSkipped());
    ProcessQueuedEvents();
    EXPECT_EQ(topics, (std::vector<long>{15, 15, 20, 15}));
    parent->Destroy();
    ProcessQueuedEvents();
}

TEST_F(GeoArcTest, FontsFollowTheCanvasAndResizingRedrawsWithTheNewSize)
{
    auto* arc = MakeWindow();
    arc->panel->SetSize(600, 401);
    arc->panel->CreateBuffer();
    arc->ApplyFontSizes();
    EXPECT_EQ(arc->fontTitle.GetPixelSize().y, 20);  // 400 x 2.5 / 50
    EXPECT_EQ(arc->fontHorLab.GetPixelSize().y, 5);  // 4.8
    arc->fhHorLab = 0.1;
    arc->ApplyFontSizes();
    EXPECT_EQ(arc->fontHorLab.GetPixelSize().y, 4);

    // The canvas's notice after a resize: a new buffer, and the size in the title.
    arc->panel->SetSize(700, 350);
    wxCommandEvent refresh(wxEVT_MENU, wxID_REFRESH);
    arc->GetEventHandler()->ProcessEvent(refresh);
    EXPECT_EQ(arc->panel->bufferMaxX, 699);
    EXPECT_EQ(arc->GetTitle(), "Geostationary Arc (700,350) ");
}

// A pipe or device chosen as the picture used to wait for ever for bytes; now it is refused as a
// file the program does not read, and the sky picture is shown.
TEST_F(GeoArcTest, APictureThatIsNotARegularFileIsRefused)
{
    LogCapture log;
    GeoArcDlg* arc = MakeWindow();
    arc->backType = 2;
    arc->backFilename = home.File("pipe.png");
    ASSERT_EQ(::mkfifo(arc->backFilename.fn_str(), 0600), 0);
    arc->LoadBackBitmap();
    EXPECT_EQ(arc->backBitmap, nullptr);
    EXPECT_EQ(arc->backType, 1);
    EXPECT_EQ(log.AllText(), "Error - Not a regular file (a device, a pipe or a socket):\n" + arc->backFilename + "\n");
}

TEST_F(GeoArcTest, BackgroundKindsAndTheUsersPicture)
{
    LogCapture log;
    GeoArcDlg* arc = MakeWindow();
    arc->panel->SetSize(200, 100);
    // The user's picture: a plain green PNG; a name without a picture type is refused.
    wxImage green(8, 8);
    green.SetRGB(wxRect(0, 0, 8, 8), 0, 200, 0);
    ASSERT_TRUE(green.SaveFile(home.File("green.png"), wxBITMAP_TYPE_PNG));
    arc->backFilename = home.File("green.png");
    arc->LoadBackBitmap();
    ASSERT_NE(arc->backBitmap, nullptr);
    arc->backType = 2;
    arc->backFilename = home.File("green.gif");
    ASSERT_TRUE(WriteWholeFile(arc->backFilename, "GIF89a"));
    arc->LoadBackBitmap();
    EXPECT_EQ(arc->backBitmap, nullptr);
    EXPECT_EQ(arc->backType, 1);
    EXPECT_NE(log.AllText().Find("Unsupported image file"), wxNOT_FOUND);
    arc->backFilename = home.File("green.png");
    arc->LoadBackBitmap();

    struct Case
    {
        int type;
        wxColour top, bottom; // expected near the top and bottom edges
    } cases[] = {
        {0, *wxWHITE, *wxWHITE},
        {2, wxColour(0, 200, 0), wxColour(0, 200, 0)},
        {3, wxColour(255, 0, 0), wxColour(0, 0, 255)},
    };
    arc->colourBackTop = wxColour(255, 0, 0);
    arc->colourBackBottom = wxColour(0, 0, 255);
    for (const Case& c : cases)
    {
        arc->backType = c.type;
        arc->panel->CreateBuffer();
        arc->panel->ClearBuffer(*wxWHITE);
        arc->DrawBackground();
        arc->panel->memoryDC->SelectObject(wxNullBitmap);
        const wxImage image = arc->panel->bitmap->ConvertToImage();
        arc->panel->memoryDC->SelectObject(*arc->panel->bitmap);
        auto near = [&](int y, const wxColour& want) {
            return std::abs(image.GetRed(100, y) - want.Red()) < 20 && std::abs(image.GetGreen(100, y) - want.Green()) < 20 &&
                   std::abs(image.GetBlue(100, y) - want.Blue()) < 20;
        };
        EXPECT_TRUE(near(0, c.top)) << c.type;
        EXPECT_TRUE(near(99, c.bottom)) << c.type;
    }
    // The sky: a blue picture, darker at the top.
    arc->backType = 1;
    arc->panel->CreateBuffer();
    arc->DrawBackground();
    arc->panel->memoryDC->SelectObject(wxNullBitmap);
    const wxImage sky = arc->panel->bitmap->ConvertToImage();
    arc->panel->memoryDC->SelectObject(*arc->panel->bitmap);
    EXPECT_GT(sky.GetBlue(5, 2), sky.GetRed(5, 2) + 60);
    EXPECT_LT(sky.GetBlue(5, 2), sky.GetBlue(5, 97));
}
