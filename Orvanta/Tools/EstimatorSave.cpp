/*
 * Runs an estimator's Save command. It proposes a name in the current folder and lets the save
 * dialog choose the file and folder. It then hands the path to the writer and shows the file only
 * when one exists there afterwards.
 */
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
                       ReportDialogTitle, nullptr, nullptr, WritesPageReport) != wxID_OK ||
        path.empty())
        return;
    if (!WritesPageReport(path))
    {
        UnsupportedFormatMessage(path, PageReportFileEndings);
        return;
    }
    BusyCursorScope busy;
    write(path, FileFormatOf(path) == FileFormat::kPDF);
    // An emptied path means the writer failed, so saved keeps its previous value.
    if (path.empty() || !wxFileName::FileExists(path))
        return;
    saved = true;
    ShowWrittenFile(path);
}
