// The report commands of the main window: each recalculates, asks for the output file, writes
// it through the report module and opens it in the default viewer.
#include <wx/filename.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoReports.h"
#include "MainFrame.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "SummaryReport.h"
#include "SunReportDlg.h"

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

void MainFrame::OnSunReport(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    if (elevation <= 0)
    {
        wxLogMessage("The specified satellite is below the horizon at this location!");
        return;
    }
    // The geometry is set up for the report whatever the user answers later.
    geometry.SetSatellite(0.0, SignedSatLongitude());
    geometry.SetSite(siteLatitude, siteLongitude, siteAltitudeKm);
    geometry.receive.elevationDeg = elevation;
    geometry.receive.ambientK = surfaceTemperatureK > 0 ? RoundHalfUp(surfaceTemperatureK, 1) : 288.15;

    SunReportDlg dialog(this, -1, "Sun Interference Report Generator");
    dialog.receive = geometry.receive;
    dialog.reportTitle = siteName.empty() ? wxString() : "Site Name: " + siteName;
    helpContext = -1;
    if (dialog.ShowModal() == wxID_OK)
    {
        geometry.receive = dialog.receive;
        geometry.title = dialog.reportTitle;
        wxString path = wxFileName(lastPath, DefaultReportName("SunReport", siteName)).GetFullPath();
        wxString ext;
        if (SaveFileDialog(this, ReportWildcard, lastPath, path, ext, ReportDialogTitle) == wxID_OK && !path.empty())
            SaveSunReport(path, dialog.reportYear);
    }
    helpContext = 0;
}

void MainFrame::SaveSunReport(wxString& path, int year)
{
    BusyCursorScope busy;
    const GeoReports reports;
    const wxString ext = wxFileName(path).GetExt().Lower();
    auto writer = ext == "pdf"   ? &GeoReports::SunPDFFile
                  : ext == "htm" ? &GeoReports::SunHTMLFile
                  : ext == "csv" ? &GeoReports::SunCSVFile
                                 : &GeoReports::SunTextFile;
    (reports.*writer)(path, geometry, year);
    OpenReport(path);
}
