#include <wx/button.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "MainApp.h"
#include "MainFrame.h"
#include "MainFrameIds.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(wxID_EXIT, MainFrame::OnExit)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(SystemMenuAboutId, MainFrame::OnAbout)
    EVT_MENU(wxID_HELP, MainFrame::OnHelp)
    EVT_MENU(wxID_HELP_CONTEXT, MainFrame::OnHelpContext)
    EVT_MENU(ID_LICENCE, MainFrame::OnLicence)
    EVT_MENU(ID_SAVE_RAIN_REPORT, MainFrame::OnRainReport)
    EVT_MENU(ID_SAVE_SUMMARY, MainFrame::OnSaveSummary)
    EVT_MENU(ID_SAVE_SUN_REPORT, MainFrame::OnSunReport)
    EVT_BUTTON(ID_SUN_REPORT, MainFrame::OnSunReport)
    EVT_MENU(ID_LIST_ALL, MainFrame::OnListAll)
    EVT_MENU(ID_LIST_FILE_BY_LOCATION, MainFrame::OnListFileByLocation)
    EVT_MENU(ID_LIST_FILE_BY_NAME, MainFrame::OnListFileByName)
    EVT_MENU(ID_BATCH_REPORT, MainFrame::OnBatchReport)
    EVT_BUTTON(wxID_CANCEL, MainFrame::OnExit)
    EVT_BUTTON(ID_RECALCULATE, MainFrame::OnRecalculate)
    EVT_CHECKBOX(ID_INCLINED, MainFrame::OnInclinedCheck)
    EVT_COMMAND_RANGE(ID_SITE_NORTH, ID_SAT_WEST, wxEVT_RADIOBUTTON, MainFrame::OnHemisphereRadio)
    EVT_MENU(ID_MAJOR_CITY, MainFrame::OnMajorCity)
    EVT_MENU(ID_USER_SITE, MainFrame::OnUserSite)
    EVT_MENU(ID_ITU_ALTITUDE, MainFrame::OnITUAltitude)
    EVT_MENU(ID_AMG_ENTRY, MainFrame::OnAMGEntry)
    EVT_MENU(ID_SAT_FROM_LIST, MainFrame::OnSelSatList)
    EVT_MENU(ID_SAT_FROM_TLE, MainFrame::OnSelSatTLE)
    EVT_MENU(ID_SAT_FROM_EPHEMERIS, MainFrame::OnSelSatEphemeris)
    EVT_MENU(ID_SORT_TLE, MainFrame::OnSortTLE)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_CHAR_HOOK(MainFrame::OnCharHook)
    EVT_SHOW(MainFrame::OnShow)
    EVT_CHILD_FOCUS(MainFrame::OnChildFocus)
    EVT_MENU(ID_TOOLS_GEO_ARC, MainFrame::OnGeoArc)
    EVT_BUTTON(ID_GEO_ARC, MainFrame::OnGeoArc)
    EVT_MENU(ID_CHECK_UPDATE, MainFrame::OnCheckUpdate)
    EVT_MENU(ID_DOWNLOAD_TLE, MainFrame::OnDownloadTLE)
    EVT_MENU(ID_GT_ESTIMATOR, MainFrame::OnGTCalc)
    EVT_MENU(ID_PATH_LOSS_ESTIMATOR, MainFrame::OnPathCalc)
    EVT_MENU(ID_STABILITY_ESTIMATOR, MainFrame::OnStability)
wxEND_EVENT_TABLE()
// clang-format on

namespace
{
// Commands whose tools, pickers and reports are not in the program yet: they are in place,
// greyed out.
constexpr int kPendingCommands[] = {
    ID_MAP,
};
} // namespace

wxMenuBar* MainFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    bar->Append(CreateFileMenu(), _("&File"));
    bar->Append(CreateToolsMenu(), _("&Tools"));
    bar->Append(CreateHelpMenu(), _("&Help"));
    return bar;
}

wxMenu* MainFrame::CreateFileMenu()
{
    auto* menu = new wxMenu;
    auto* azElMenu = new wxMenu;
    azElMenu->Append(ID_LIST_ALL, _("All Visible Locations"), _("Create AzEl list for all visible locations."));
    auto* fromFileMenu = new wxMenu;
    fromFileMenu->Append(ID_LIST_FILE_BY_LOCATION, _("Sorted by Location"),
                         _("Create AzEl list from file sorted by location."));
    fromFileMenu->Append(ID_LIST_FILE_BY_NAME, _("Sorted by Name"), _("Create AzEl list from file, sorted by name."));
    azElMenu->Append(wxID_ANY, "Satellites From File", fromFileMenu, wxString());
    menu->Append(wxID_ANY, "Save AzEl List", azElMenu, wxString());
    menu->Append(ID_SAVE_RAIN_REPORT, _("Save Rain Report"), _("Save Rain Report"));
    menu->Append(ID_SAVE_SUN_REPORT, _("Save Sun Report"), _("Save Sun Report"));
    menu->Append(ID_SAVE_SUMMARY, _("Save Summary"), _("Save Summary Report"));
    menu->AppendSeparator();
    menu->Append(ID_BATCH_REPORT, _("Run Batch Report"), _("Produce multiple reports in batch mode"));
    menu->AppendSeparator();
    menu->Append(wxID_EXIT, _("E&xit\tAlt+F4"));
    return menu;
}

wxMenu* MainFrame::CreateToolsMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_TOOLS_GEO_ARC, _("GEO Arc"), _("Display GEO Arc"));
    menu->Append(ID_GT_ESTIMATOR, _("G/T Estimator"), _("G/T Estimator"));
    menu->Append(ID_PATH_LOSS_ESTIMATOR, _("Path Loss Estimator"), _("Path Loss Estimator"));
    menu->Append(ID_STABILITY_ESTIMATOR, _("Stability Estimator"), _("Stability Estimator"));
    menu->Append(ID_ITU_ALTITUDE, _("ITU Altitude Estimate"), _("ITU Altitude Estimate"));
    menu->AppendSeparator();
    menu->Append(ID_MAJOR_CITY, _("Major City Selection"), _("Major City Selection"));
    menu->Append(ID_USER_SITE, _("User Site Selection"), _("User Site Selection"));
    menu->AppendSeparator();
    auto* satMenu = new wxMenu;
    satMenu->Append(ID_SAT_FROM_LIST, _("From List File"), _("Select satellite from a list file"));
    satMenu->Append(ID_SAT_FROM_TLE, _("From TLE File"), _("Select satellite from a TLE file"));
    satMenu->Append(ID_SAT_FROM_EPHEMERIS, _("From Ephemeris File"), _("Select satellite from an ephemeris file"));
    menu->Append(wxID_ANY, "Satellite Selection", satMenu, wxString());
    menu->AppendSeparator();
    menu->Append(ID_AMG_ENTRY, _("Enter AMG Coordinates"), _("Enter AMG Coordinates"));
    menu->AppendSeparator();
    menu->Append(ID_DOWNLOAD_TLE, _("Download GEO TLE File"), _("Download GEO TLE file from Celestrak"));
    menu->Append(ID_SORT_TLE, _("Sort TLE File..."), _("Sort a TLE file"));
    return menu;
}

wxMenu* MainFrame::CreateHelpMenu()
{
    auto* menu = new wxMenu;
    menu->Append(wxID_HELP, _("&View Help\tCtrl+F1"), _("Open help file"));
    menu->AppendSeparator();
    menu->Append(ID_LICENCE, _("&Licence"), _("View software licence information"));
    menu->Append(ID_CHECK_UPDATE, _("&Check for Updates..."), _("Check online for program updates"));
    menu->AppendSeparator();
    menu->Append(wxID_ABOUT, "&About " + wxGetApp().appName + "...");
    return menu;
}

void MainFrame::DisablePendingCommands()
{
    wxMenuBar* bar = GetMenuBar();
    for (int id : kPendingCommands)
    {
        if (bar && bar->FindItem(id))
            bar->Enable(id, false);
        if (wxWindow* control = FindWindow(id))
            control->Disable();
    }
}
