#include "MainApp.h"

#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "AboutDialog.h"
#include "GeoReports.h"
#include "HelpBookController.h"
#include "MainFrame.h"
#include "MyAppTraits.h"
#include "Platform.h"

bool MainApp::OnInit()
{
    // No call to wxApp::OnInit: it would parse the command line, which the program ignores.
    InitServices();
    StartMainWindow();
    return true;
}

void MainApp::InitServices()
{
    // Text files that are neither marked nor valid UTF-8 are read in the system code page.
    wxConvAuto::SetFallbackEncoding(wxFONTENCODING_CP1252);
    wxInitAllImageHandlers();
    SetVendorName(vendorName);
    SetVendorDisplayName(vendorName);
    SetAppName(appName);
    SetAppDisplayName(appName);
    programDir = ProgramFolder();
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    helpController = new HelpBookController;
    // Only records the path: a missing book shows when a topic is opened.
    helpController->Initialize(wxFileName(programDir, appName).GetFullPath());

    // There is no animated system cursor here: the stock one.
    busyCursor = wxCursor(wxCURSOR_WAIT);
    // The shared commands of the core library show it through these.
    SetBusyCursorHooks([] { wxBeginBusyCursor(&wxGetApp().busyCursor); }, [] { wxEndBusyCursor(); });
    // Every report names the program that wrote it.
    GeoReports::generator = versionTitle;
}

MainFrame* MainApp::StartMainWindow()
{
    auto* frame = new MainFrame;
    SetTopWindow(frame);
    // Whatever the main window's construction logged is shown before the splash.
    wxLog::FlushActive();
    {
        AboutDialog splash(frame, appName, versionTitle, notice);
        splash.isSplash = true;
        splash.ShowModal();
        frame->Show();
    }
    return frame;
}

int MainApp::OnExit()
{
    if (helpController)
    {
        helpController->Quit();
        delete helpController;
        helpController = nullptr;
    }
    return wxApp::OnExit();
}

wxAppTraits* MainApp::CreateTraits()
{
    return new MyAppTraits;
}
