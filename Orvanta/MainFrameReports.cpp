// The report commands of the main window: each recalculates, asks for the output file, writes
// it through the report module and opens it in the default viewer.
#include <wx/filename.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoReports.h"
#include "MainFrame.h"
#include "Platform.h"
#include "SummaryReport.h"

namespace
{
void OpenReport(const wxString& path)
{
    if (!path.empty() && wxFileName::FileExists(path) && !OpenInDefaultViewer(path))
        DefaultViewerFailMessage(path);
}

wxString DefaultReportName(const wxString& base, const wxString& siteName)
{
    return siteName.empty() ? base : base + "-" + MakeSafeFileName(siteName);
}
} // namespace

void MainFrame::OnRainReport(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    if (elevation <= 0)
    {
        wxLogMessage("The specified satellite is below the horizon at this location!");
        return;
    }
    if (!climate.climateLoaded || !climate.vapourLoaded)
    {
        wxLogMessage("Climate and/or Rain data files are not loaded.");
        return;
    }
    wxString path = wxFileName(lastPath, DefaultReportName("RainReport", siteName)).GetFullPath();
    wxString ext;
    if (SaveFileDialog(this, ReportWildcard, lastPath, path, ext, ReportDialogTitle) != wxID_OK)
        return;
    SaveRainReport(path);
}

bool MainFrame::SaveRainReport(const wxString& path)
{
    BusyCursorScope busy;
    const GeoReports reports;
    const wxString ext = wxFileName(path).GetExt().Lower();
    auto writer = ext == "pdf" ? &GeoReports::RainPDFFile
                  : ext == "htm" ? &GeoReports::RainHTMLFile
                                 : &GeoReports::RainCSVFile;
    const bool written = (reports.*writer)(path, siteName, siteLatitude, siteLongitude, siteAltitude,
                                           magneticVariation, SignedSatLongitude(), azimuth, elevation, rangeKm,
                                           &climate, &topo);
    if (written)
        OpenReport(path);
    return written;
}

void MainFrame::OnSaveSummary(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    wxString path = wxFileName(lastPath, DefaultReportName("SummaryGEOReport", siteName)).GetFullPath();
    wxString ext;
    if (SaveFileDialog(this, "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm||", lastPath, path, ext,
                       ReportDialogTitle) != wxID_OK)
        return;
    if (wxFileName(path).GetExt().Lower() == "pdf")
        WriteSummaryPDF(path);
    else
        WriteSummaryHTML(path);
}

void MainFrame::WriteSummaryHTML(wxString& path)
{
    if (path.empty())
        return;
    BusyCursorScope busy;
    if (!WriteSummaryHTMLFile(path, *this))
        path.clear();
    OpenReport(path);
}

void MainFrame::WriteSummaryPDF(wxString& path)
{
    if (path.empty())
        return;
    BusyCursorScope busy;
    if (!WriteSummaryPDFFile(path, *this))
        path.clear();
    OpenReport(path);
}
