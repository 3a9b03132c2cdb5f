#include "EstimatorSave.h"

#include <wx/filename.h>

#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoReports.h"
#include "Platform.h"

void SaveEstimatorReport(wxWindow* parent, const wxString& base, const wxString& siteName, wxString& folder,
                         bool& saved, const std::function<void(wxString& path, bool pdf)>& write)
{
    const wxString name = siteName.empty() ? base : base + "-" + MakeSafeFileName(siteName);
    wxString path = wxFileName(folder, name).GetFullPath();
    wxString ext = "pdf";
    if (SaveFileDialog(parent, "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm||", folder, path, ext,
                       ReportDialogTitle) != wxID_OK ||
        path.empty())
        return;
    BusyCursorScope busy;
    // Any extension but pdf is written as HTML (the dialog gives it in lower case).
    write(path, ext.Lower() == "pdf");
    if (path.empty() || !wxFileName::FileExists(path))
        return;
    saved = true;
    if (!OpenInDefaultViewer(path))
        DefaultViewerFailMessage(path);
}
