/*
 * Builds the GEO-arc window and runs its frame: the event table sends menu, size, close, key, show
 * and idle events to the handlers, and the constructor makes the menu bar and plot panel, sets the
 * defaults, then loads the preferences and the stored size. Menu items are enabled through
 * OnUpdateUI, which asks IsPendingCommand first and MenuRule second. Showing the window hides its
 * parent and resets it to the standard plot; closing stores the size, shows the parent again and
 * ends the modal loop or hides. Help requests are posted to the parent as wxID_HELP_CONTEXT events
 * that carry a topic number.
 */
#include "GeoArcDlg.h"

#include <algorithm>
#include <memory>

#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>

#include "GeoArcIds.h"
#include "MainApp.h"
#include "PDFReportFile.h"
#include "Platform.h"
#include "PlotPanel.h"
#include "PreferencesFile.h"
#include "ResourceImages.h"

// clang-format off
wxBEGIN_EVENT_TABLE(GeoArcDlg, wxModalWindow)
    EVT_MENU(wxID_REFRESH, GeoArcDlg::OnRefresh)
    EVT_SIZE(GeoArcDlg::OnSize)
    EVT_MENU(wxID_EXIT, GeoArcDlg::OnExit)
    EVT_MENU(ID_GEO_DEFAULT_AXES, GeoArcDlg::OnDefaultAxes)
    EVT_MENU(ID_GEO_SAVE_PREFERENCES, GeoArcDlg::OnSavePreferences)
    EVT_MENU(ID_GEO_LOAD_PREFERENCES, GeoArcDlg::OnLoadFonts)
    EVT_MENU(ID_GEO_DEFAULT_FONTS, GeoArcDlg::OnDefFonts)
    EVT_MENU(ID_GEO_DEFAULT_COLOURS, GeoArcDlg::OnDefColours)
    EVT_MENU(wxID_HELP, GeoArcDlg::OnHelp)
    EVT_MENU(wxID_HELP_CONTEXT, GeoArcDlg::OnHelpContext)
    EVT_UPDATE_UI_RANGE(ID_GEO_SAVE_IMAGE, ID_GEO_SAVE_SATS_VISIBLE, GeoArcDlg::OnUpdateUI)
    EVT_CLOSE(GeoArcDlg::OnClose)
    EVT_CHAR_HOOK(GeoArcDlg::OnCharHook)
    EVT_SHOW(GeoArcDlg::OnShow)
    EVT_MENU(ID_GEO_STANDARD_PLOT, GeoArcDlg::OnStandardPlot)
    EVT_MENU(ID_GEO_FULL_SKY_PLOT, GeoArcDlg::OnFullSkyPlot)
    EVT_MENU(ID_GEO_OPTIONS, GeoArcDlg::OnOptions)
    EVT_MENU(ID_GEO_LABELS_FROM_FILE, GeoArcDlg::OnLabelsFromFile)
    EVT_MENU(ID_GEO_EPHEMERIS_FILE, GeoArcDlg::OnEphem)
    EVT_MENU(ID_GEO_EPHEMERIS_MANUAL, GeoArcDlg::OnManualEphem)
    EVT_MENU(ID_GEO_TLE_TRACK, GeoArcDlg::OnTLETrack)
    EVT_MENU(ID_GEO_CLEAR_TRACKS, GeoArcDlg::OnClearTracks)
    EVT_MENU(ID_GEO_SAVE_TLES, GeoArcDlg::OnSaveTLEs)
    EVT_MENU(ID_GEO_SAVE_IMAGE, GeoArcDlg::OnSaveImage)
    EVT_MENU(ID_GEO_LIST_ALL, GeoArcDlg::OnListAll)
    EVT_MENU(ID_GEO_LIST_FILE_BY_LOCATION, GeoArcDlg::OnListFileByLocation)
    EVT_MENU(ID_GEO_LIST_FILE_BY_NAME, GeoArcDlg::OnListFileByName)
    EVT_MENU(ID_GEO_LIST_CURRENT_BY_LOCATION, GeoArcDlg::OnListCurrentByLocation)
    EVT_MENU(ID_GEO_LIST_CURRENT_BY_NAME, GeoArcDlg::OnListCurrentByName)
    EVT_MENU(ID_GEO_SAVE_SATS_ALL, GeoArcDlg::OnSaveSatList)
    EVT_MENU(ID_GEO_SAVE_SATS_VISIBLE, GeoArcDlg::OnSaveSatList)
    EVT_MENU(ID_GEO_BATCH, GeoArcDlg::OnBatchARC)
    EVT_IDLE(GeoArcDlg::OnIdle)
wxEND_EVENT_TABLE()
// clang-format on

GeoArcDlg::GeoArcDlg(wxWindow* parent, wxWindowID, const wxString& frameTitle)
    : wxModalWindow(parent, wxID_ANY, frameTitle)
{
    SetSizeHints(600, 400);
    SetMenuBar(CreateMenuBar());

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel = new PlotPanel(this);
    panel->SetWindowStyle(wxSUNKEN_BORDER);
    panel->SetMinSize(wxSize(644, 324));
    sizer->Add(panel, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
    // Fitting the sizer raises the window's minimum to hold the panel's 644 x 324 plus its border
    // and the menu bar; RestoreSize later takes GetMinSize as its lower bound.
    sizer->SetSizeHints(this);
    Centre(wxBOTH);

    SetIcon(ResourceIcon("programicon"));
    title = "GEOSTATIONARY ARC VISIBLE FROM EARTH STATION";
    arcCalc.title = title;
    skyBitmap = new wxBitmap(ResourceBitmap("sky1"));

    SetDefaultFonts();
    SetDefaultColours();
    versionText = wxGetApp().versionTitle;
    baseTitle = GetTitle();
    SetDefaultAxes();
    // The defaults are set before LoadPreferences, so whatever the preferences file sets has the
    // last word over them.
    LoadPreferences();
    helpTopic = 15;
    // Lets OnShow maximize the window on its first showing only.
    firstShow = true;
    // Runs last, once the menu bar and sizer exist, so the minimum and current sizes it reads are
    // the real ones.
    RestoreSize();
}

GeoArcDlg::~GeoArcDlg()
{
    delete skyBitmap;
    delete backBitmap;
    // A batch cut short by the window's end: its progress dialog goes first, while the windows
    // it disabled still exist to be enabled again.
    delete batchProgress;
    delete batchPdf;
    tracks.clear();
    labelList.Clear();
    arcList.Clear();
}

void GeoArcDlg::RestoreSize()
{
    std::unique_ptr<wxFileConfig> config = OpenPreferences();
    // Without a preferences file the window keeps the size the sizer gave it.
    if (!config)
        return;
    long width = -1, height = -1;
    config->Read("INIT/LAST_X", &width, -1L);
    config->Read("INIT/LAST_Y", &height, -1L);
    // A stored size is the user's own, but the file may say anything: the window stays within
    // the screen and no smaller than its minimum.
    const wxRect screen = wxDisplay(this).GetClientArea();
    const wxSize minimum = GetMinSize();
    const wxSize current = GetSize();
    // A negative value, including the -1 default for a missing key, keeps the current size; any
    // other value is clamped between the minimum and the screen. std::max(low, high) keeps the
    // range valid on a screen smaller than the minimum: with a 660 minimum and a 500 screen, 5000
    // becomes 660, and with a 1920 screen it becomes 1920.
    auto bound = [](long value, int low, int high, int keep) {
        if (value < 0)
            return keep;
        return static_cast<int>(std::clamp<long>(value, low, std::max(low, high)));
    };
    SetSize(bound(width, minimum.x, screen.width, current.x), bound(height, minimum.y, screen.height, current.y));
    // Centred again because the size has just changed.
    Centre(wxBOTH);
}

wxMenuBar* GeoArcDlg::CreateMenuBar()
{
    menuFile = new wxMenu;
    menuFile->Append(ID_GEO_SAVE_IMAGE, _("Save Image"), _("Save the GEO Arc to an Image File"));
    auto* azElMenu = new wxMenu;
    azElMenu->Append(ID_GEO_LIST_ALL, _("All Visible Locations"), _("Create AzEl list for all visible locations."));
    auto* fromFile = new wxMenu;
    fromFile->Append(ID_GEO_LIST_FILE_BY_LOCATION, _("Sorted by Location"),
                     _("Create AzEl list from file sorted by location."));
    fromFile->Append(ID_GEO_LIST_FILE_BY_NAME, _("Sorted by Name"), _("Create AzEl list from file, sorted by name."));
    // Submenus take wxID_ANY: only their leaf items carry ids that the event table dispatches.
    azElMenu->Append(wxID_ANY, "Satellites From File", fromFile, wxString());
    auto* current = new wxMenu;
    current->Append(ID_GEO_LIST_CURRENT_BY_LOCATION, _("Sorted by Location"),
                    _("Create AzEl list from current labels, sorted by location."));
    current->Append(ID_GEO_LIST_CURRENT_BY_NAME, _("Sorted by Name"),
                    _("Create AzEl list from current labels, sorted by name."));
    azElMenu->Append(wxID_ANY, "Currently Labelled", current, wxString());
    menuFile->Append(wxID_ANY, "Save AzEl List", azElMenu, wxString());
    menuFile->AppendSeparator();
    menuFile->Append(ID_GEO_BATCH, _("Run Batch Plot"), _("Produce multiple GEOArc plost in batch mode"));
    menuFile->AppendSeparator();
    menuFile->Append(wxID_EXIT, _("Close Window"), wxString());

    menuView = new wxMenu;
    // Radio items keep one plot type checked; SwitchPlot and OnShow check the one that matches
    // fullSky.
    menuView->AppendRadioItem(ID_GEO_STANDARD_PLOT, _("Standard Plot"), _("Display Standard Az/El GEO Arc"));
    menuView->AppendRadioItem(ID_GEO_FULL_SKY_PLOT, _("Full Sky Plot"), _("Display Fish-eye View Full Sky GEO Arc"));
    menuView->AppendSeparator();
    menuView->Append(ID_GEO_DEFAULT_AXES, _("Default Axis Scale"), _("Reset Axis Scales to Default"));
    menuView->AppendSeparator();
    menuView->Append(ID_GEO_SAVE_PREFERENCES, _("Save Preferences"), _("Save User Colour and Font Preferences"));
    menuView->Append(ID_GEO_LOAD_PREFERENCES, _("Load Preferences"), _("Load User Colour and Font Preferences"));
    menuView->Append(ID_GEO_DEFAULT_FONTS, _("Default Fonts"), _("Reset to Default Fonts"));
    menuView->Append(ID_GEO_DEFAULT_COLOURS, _("Default Colours"), _("Reset to Default Colours"));
    menuView->AppendSeparator();
    menuView->Append(ID_GEO_OPTIONS, _("Options ..."), _("Show User Options Settings"));

    menuTrack = new wxMenu;
    auto* ephemeris = new wxMenu;
    ephemeris->Append(ID_GEO_EPHEMERIS_FILE, _("Eleven Parameter Data File"), _("Intelsat Ephemeris File"));
    ephemeris->Append(ID_GEO_EPHEMERIS_MANUAL, _("Manual Data Entry"), _("Enter Ephemeris data manually"));
    menuTrack->Append(wxID_ANY, "Add Ephemeris Track", ephemeris, wxString());
    menuTrack->Append(ID_GEO_TLE_TRACK, _("Add TLE Track"), _("Add satellite Orbit track from TLE file"));
    menuTrack->Append(ID_GEO_CLEAR_TRACKS, _("Clear Orbit Tracks"), _("Removes all current satellite orbit tracks"));
    menuTrack->AppendSeparator();
    menuTrack->Append(ID_GEO_LABELS_FROM_FILE, _("Labels From Text File"),
                      _("Set satellite labels from a simple list file"));
    menuTrack->AppendSeparator();
    menuTrack->Append(ID_GEO_SAVE_TLES, _("Save Current TLEs..."),
                      _("Save TLE data for currently displayed TLE tracks into a single file"));
    auto* satList = new wxMenu;
    satList->Append(ID_GEO_SAVE_SATS_ALL, _("All Loaded"), _("Save a simple list file of all current Satellite Labels"));
    satList->Append(ID_GEO_SAVE_SATS_VISIBLE, _("Above Horizon"),
                    _("Save a simple list file of all visible Satellite Labels"));
    menuTrack->Append(wxID_ANY, "Save Satellite List", satList, wxString());

    auto* menuHelp = new wxMenu;
    menuHelp->Append(wxID_HELP, _("GEO Arc Help"), _("Open help on this window"));

    auto* bar = new wxMenuBar;
    bar->Append(menuFile, _("&File"));
    bar->Append(menuView, _("&View"));
    bar->Append(menuTrack, _("&Track"));
    bar->Append(menuHelp, _("&Help"));
    return bar;
}

bool GeoArcDlg::IsPendingCommand(int)
{
    // Every command of the window is built; the rules of MenuRule alone decide.
    return false;
}

// Returns 1 to enable, 0 to disable (the bools convert to 0 and 1) and -1 for an id without a
// case, which OnUpdateUI passes on untouched.
int GeoArcDlg::MenuRule(int id) const
{
    // Tracks count as a source of labels only while a TLE or ephemeris list behind them is
    // non-empty.
    const bool trackSources = hasTracks && (!tleList.empty() || !ephemList.empty());
    // For example, labelsFromFile with an empty labelSats and no tracks gives false, so the
    // current-label lists and both satellite-list saves are disabled.
    const bool labelled = (labelsFromFile && !labelSats.empty()) || trackSources;
    switch (id)
    {
    case ID_GEO_CLEAR_TRACKS:
        return hasTracks;
    case ID_GEO_SAVE_TLES:
        return !tleList.empty();
    case ID_GEO_LIST_CURRENT_BY_LOCATION:
    case ID_GEO_LIST_CURRENT_BY_NAME:
    case ID_GEO_SAVE_SATS_ALL:
    case ID_GEO_SAVE_SATS_VISIBLE:
        return labelled;
    case ID_GEO_LIST_FILE_BY_LOCATION:
    case ID_GEO_LIST_FILE_BY_NAME:
    case ID_GEO_BATCH:
    case ID_GEO_SAVE_PREFERENCES:
    case ID_GEO_LOAD_PREFERENCES:
    case ID_GEO_OPTIONS:
    case ID_GEO_EPHEMERIS_FILE:
    case ID_GEO_EPHEMERIS_MANUAL:
    case ID_GEO_TLE_TRACK:
    case ID_GEO_LABELS_FROM_FILE:
        // Always available, whatever is loaded.
        return 1;
    default:
        return -1;
    }
}

void GeoArcDlg::OnUpdateUI(wxUpdateUIEvent& event)
{
    // IsPendingCommand is always false in this class, so the rules of MenuRule decide.
    if (IsPendingCommand(event.GetId()))
    {
        event.Enable(false);
        return;
    }
    const int rule = MenuRule(event.GetId());
    if (rule < 0)
    {
        // Skipping leaves the item's state to any other handler rather than forcing it on or off.
        event.Skip();
        return;
    }
    event.Enable(rule == 1);
}

void GeoArcDlg::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        // The parent stays hidden while this window is up; OnClose shows it again.
        if (wxWindow* parent = GetParent())
            parent->Hide();
        Raise();
        // Each showing starts with the standard plot, and clearing batchRunning keeps OnIdle from
        // running a batch step left over from before.
        fullSky = false;
        batchRunning = false;
        if (wxMenuBar* bar = GetMenuBar())
            bar->Check(ID_GEO_STANDARD_PLOT, true);
        arcCalc.title = title;
        // Later showings keep whatever size the user left.
        if (firstShow)
        {
            Maximize();
            firstShow = false;
        }
        Recompute();
        // The buffer is made at the panel's size as shown, and the font sizes follow it, since
        // their factors scale with the canvas height; the redraw comes after both.
        panel->CreateBuffer();
        ApplyFontSizes();
        Redraw();
        Refresh(true);
        helpTopic = 15;
    }
    event.Skip();
}

void GeoArcDlg::OnClose(wxCloseEvent&)
{
    // A maximized size is not stored, so the size restored next time is a normal window size.
    if (!IsMaximized())
    {
        std::unique_ptr<wxFileConfig> config = OpenPreferences();
        if (config)
        {
            const wxSize size = GetSize();
            config->Write("INIT/LAST_X", static_cast<long>(size.x));
            config->Write("INIT/LAST_Y", static_cast<long>(size.y));
            // A file that cannot be written would only fail again when the object goes.
            if (WritePreferences(*config) != FileWriteResult::kComplete)
                config->DisableAutoSave();
        }
    }
    // Undoes the hide done in OnShow and hands focus back to the parent.
    if (wxWindow* parent = GetParent())
    {
        parent->Show();
        parent->SetFocus();
    }
    // The close is never vetoed: a modal run ends with wxID_OK, otherwise the window is only
    // hidden and not destroyed.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Show(false);
}

void GeoArcDlg::OnExit(wxCommandEvent&)
{
    // Takes the same path through OnClose as the window's close box.
    Close(false);
}

void GeoArcDlg::OnSize(wxSizeEvent& event)
{
    // A full repaint on every resize; skipping lets the sizer lay the panel out again.
    Refresh(true);
    event.Skip();
}

void GeoArcDlg::OnCharHook(wxKeyEvent& event)
{
    // Only F1, and only while the window is enabled, is taken; every other key goes on to the
    // focused control.
    if (event.GetKeyCode() != WXK_F1 || !IsEnabled())
    {
        event.Skip();
        return;
    }
    if (wxWindow* parent = GetParent())
    {
        wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTEXT);
        help.SetExtraLong(helpTopic);
        // The event is not skipped, so F1 goes no further than this posted request with the
        // current topic.
        wxPostEvent(parent, help);
    }
}

void GeoArcDlg::OnHelp(wxCommandEvent&)
{
    if (wxWindow* parent = GetParent())
    {
        wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTEXT);
        // Always topic 15, the window's own topic, whatever helpTopic holds at the time.
        help.SetExtraLong(15);
        wxPostEvent(parent, help);
    }
}

void GeoArcDlg::OnHelpContext(wxCommandEvent& event)
{
    // While helpTopic is -1 (OnOptions sets it so while the options dialog is open), the topic is
    // the event's number plus 18, so 2 gives 20; otherwise the window's own topic replaces the
    // event's number.
    const long topic = helpTopic == -1 ? event.GetExtraLong() + 18 : helpTopic;
    if (wxWindow* parent = GetParent())
    {
        wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTEXT);
        help.SetExtraLong(topic);
        wxPostEvent(parent, help);
    }
}
