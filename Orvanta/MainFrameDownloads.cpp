// The main window's web commands: the update check and the download of the geostationary
// element-set file.

#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "CheckUpdates.h"
#include "FileCommonGui.h"
#include "MainApp.h"
#include "MainFrame.h"
#include "Platform.h"
#include "ResourceImages.h"
#include "TLEDownload.h"
#include "TLEList.h"
#include "WebFetchGui.h"

void MainFrame::OnCheckUpdate(wxCommandEvent&)
{
    const MainApp& app = wxGetApp();
    wxString latest;
    if (CheckUpdates::Check(app.appName, app.version, latest, ProgressWebFetch(this, "Check for Updates")) !=
        CheckUpdates::Outcome::kNewer)
        return;
    wxMessageDialog ask(this,
                        wxString::Format("A newer version of %s (%s) is available.\n\nDo you want to go online "
                                         "to download it?\n",
                                         app.appName, latest),
                        "Update Available", wxYES_NO | wxICON_QUESTION);
    ask.SetIcon(ResourceIcon("programicon"));
    if (ask.ShowModal() == wxID_YES)
        wxLaunchDefaultBrowser(app.webPageUrl);
}

void MainFrame::OnDownloadTLE(wxCommandEvent&)
{
    wxString path = TLEDownloadName(wxDateTime::Now());
    wxString ext = TLEDefaultExt;
    if (SaveFileDialog(this, TLEOutputWildcard, satPath, path, ext, TLEOutputTitle) != wxID_OK)
        return;
    BusyCursorScope busy;
    DownloadTLEFile(path, ProgressWebFetch(this, "Download GEO TLE File"));
}
