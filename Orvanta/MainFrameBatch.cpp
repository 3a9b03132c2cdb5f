// The batch site report command: a map list of sites in, one row per site out, computed on a
// copy of the window's state behind a progress dialog that can stop the run.
#include <memory>

#include <wx/filename.h>
#include <wx/utils.h>

#include "BatchReport.h"
#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoReports.h"
#include "GuardedLoad.h"
#include "MainFrame.h"
#include "MapList.h"
#include "Platform.h"
#include "WorkProgress.h"

namespace
{
// The progress dialog's range. A PDF report spends about as long laid out as computed: the
// computing takes the first half of the bar, the writing the second.
constexpr size_t kProgressRange = 1000;
} // namespace

void MainFrame::OnBatchReport(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    MapList sites;
    SetFocus();
    wxString inputPath;
    wxString inputExt = MapListDefaultExt;
    if (OpenFileDialog(this, MapListInputWildcard, pointPath, inputPath, inputExt,
                       "Select Batch Site Input File...") != wxID_OK ||
        inputPath.empty())
        return;
    {
        BusyCursorScope busy;
        if (!GuardedLoad(inputPath, [&] { return sites.LoadFile(inputPath); }))
            return;
    }
    const wxString inputName = GetFileFullName(inputPath);
    wxString path = wxFileName(lastPath, BatchReportName(inputName)).GetFullPath();
    wxString ext = ReportDefaultExt;
    if (SaveFileDialog(this, ReportWildcard, lastPath, path, ext, ReportDialogTitle, nullptr, nullptr,
                       WritesReport) != wxID_OK)
        return;
    WriteBatchReport(path, sites, inputName);
    BusyCursorScope busy;
    ShowWrittenFile(path);
}

wxString MainFrame::BatchReportName(const wxString& inputName)
{
    return "BatchGEOReport-" + StripExtension(StripExtension(inputName, wxString()), "maplist");
}

void MainFrame::WriteBatchReport(wxString& path, const MapList& sites, const wxString& inputName)
{
    if (!BatchReport::AcceptsFormat(path))
    {
        path.clear();
        return;
    }
    BusyCursorScope busy;
    BatchReport report(*this, inputName);
    report.includeBelowHorizon = [this] {
        wxBusyCursorSuspender answering; // the question waits for the user, not for work
        return AskYesNo("Do you want to include sites in the report where the satellite is below the horizon?",
                        "Question") == wxYES;
    };
    auto dialog = std::make_unique<WorkProgress>(this, "Batch Report", kProgressRange);
    const size_t computeShare = FileFormatOf(path) == FileFormat::kPDF ? kProgressRange / 2 : kProgressRange;
    // value: of kProgressRange; the dialog stays at the value it had when stopped.
    auto tell = [&](size_t value, const wxString& message) {
        if (batchProgress)
            return batchProgress(value, kProgressRange);
        return dialog->Update(value, message);
    };
    report.progress = [&](size_t done, size_t total) {
        return tell(total ? done * computeShare / total : 0,
                    wxString::Format("Calculating site %zu of %zu...", done, total));
    };
    report.writeProgress = [&](size_t done, size_t total) {
        return tell(computeShare + (total ? done * (kProgressRange - computeShare) / total : 0),
                    "Writing the report...");
    };
    const bool complete = report.Compute(sites);
    if (!complete || !report.Write(path))
        path.clear();
    dialog.reset();
    // The rows came from a copy: the window still holds its own site and name.
    TransferDataToWindow();
    Recalculate();
}
