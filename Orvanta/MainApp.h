#pragma once
// The application object: the program's names and version texts, its folder, busy cursor and
// help book, its log target, and the start-up that shows the about box as a one-second splash
// before the main window. The command line is ignored.

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/string.h>

#include "SiteModels.h"

class HelpBookController;
class MainFrame;

class MainApp : public wxApp
{
public:
    // Start-up: InitServices, then StartMainWindow.
    bool OnInit() override;
    // Closes the help windows and deletes the help controller.
    int OnExit() override;
    wxAppTraits* CreateTraits() override;

    // The start-up steps that need no window: text fallback encoding, image handlers, names,
    // program folder, archive file system, help book, busy cursor and the hooks that show it.
    void InitServices();
    // Creates the main window, shows pending log messages, the splash, then the main window.
    MainFrame* StartMainWindow();

    wxString appName{"Orvanta"};
    wxString vendorName{"Tarbenly Software"};
    wxString versionTitle{"Orvanta version 4.4"};
    wxString version{"4.4"};
    wxString webPageUrl{"http://www.tarbenly.example/orvanta/"};
    wxString notice{"Pointing figures are estimates: confirm them on site before relying on them."};
    wxString programDir;
    wxCursor busyCursor;
    HelpBookController* helpController = nullptr; // owned
    // The grids and the magnetic model, loaded once; every window reads them from here.
    SiteModels siteModels;
};

wxDECLARE_APP(MainApp);
