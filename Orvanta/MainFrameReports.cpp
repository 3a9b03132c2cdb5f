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
    if (!RainDataLoaded())
        return;
    wxString path = wxFileName(lastPath, DefaultReportName("RainReport", siteName)).GetFullPath();
    wxString ext;
    if (SaveFileDialog(this, ReportWildcard, lastPath, path, ext, ReportDialogTitle, nullptr, nullptr,
                       WritesReport) != wxID_OK)
        return;
    SaveRainReport(path);
}

bool MainFrame::RainDataLoaded() const
{
    if (climate.climateLoaded && climate.vapourLoaded)
        return true;
    wxLogMessage("Climate and/or Rain data files are not loaded.");
    return false;
}

bool MainFrame::SaveRainReport(const wxString& path)
{
    // The rain table's plain-text form is its CSV form.
    decltype(&GeoReports::RainCSVFile) writer = nullptr;
    switch (FileFormatOf(path))
    {
    case FileFormat::kPDF: writer = &GeoReports::RainPDFFile; break;
    case FileFormat::kHTML: writer = &GeoReports::RainHTMLFile; break;
    case FileFormat::kCSV:
    case FileFormat::kText: writer = &GeoReports::RainCSVFile; break;
    default: UnsupportedFormatMessage(path, ReportFileEndings); return false;
    }
    BusyCursorScope busy;
    const GeoReports reports;
    const bool written = (reports.*writer)(path, siteName, siteLatitude, siteLongitude, siteAltitude,
                                           magneticVariationFull, SignedSatLongitude(), azimuth, elevation, rangeKm,
                                           &climate, &topo);
    if (written)
        ShowWrittenFile(path);
    return written;
}

void MainFrame::OnSaveSummary(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    wxString path = wxFileName(lastPath, DefaultReportName("SummaryGEOReport", siteName)).GetFullPath();
    wxString ext;
    if (SaveFileDialog(this, "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm||", lastPath, path, ext,
                       ReportDialogTitle, nullptr, nullptr, WritesPageReport) != wxID_OK)
        return;
    switch (FileFormatOf(path))
    {
    case FileFormat::kPDF: WriteSummaryPDF(path); break;
    case FileFormat::kHTML: WriteSummaryHTML(path); break;
    default: UnsupportedFormatMessage(path, PageReportFileEndings);
    }
}

void MainFrame::WriteSummaryHTML(wxString& path)
{
    if (path.empty())
        return;
    BusyCursorScope busy;
    if (!WriteSummaryHTMLFile(path, *this))
        path.clear();
    ShowWrittenFile(path);
}

void MainFrame::WriteSummaryPDF(wxString& path)
{
    if (path.empty())
        return;
    BusyCursorScope busy;
    if (!WriteSummaryPDFFile(path, *this))
        path.clear();
    ShowWrittenFile(path);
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
        if (SaveFileDialog(this, ReportWildcard, lastPath, path, ext, ReportDialogTitle, nullptr, nullptr,
                           WritesReport) == wxID_OK &&
            !path.empty())
            SaveSunReport(path, dialog.reportYear);
    }
    helpContext = 0;
}

void MainFrame::SaveSunReport(wxString& path, int year)
{
    decltype(&GeoReports::SunTextFile) writer = nullptr;
    switch (FileFormatOf(path))
    {
    case FileFormat::kPDF: writer = &GeoReports::SunPDFFile; break;
    case FileFormat::kHTML: writer = &GeoReports::SunHTMLFile; break;
    case FileFormat::kCSV: writer = &GeoReports::SunCSVFile; break;
    case FileFormat::kText: writer = &GeoReports::SunTextFile; break;
    default: UnsupportedFormatMessage(path, ReportFileEndings); return;
    }
    BusyCursorScope busy;
    const GeoReports reports;
    (reports.*writer)(path, geometry, year);
    ShowWrittenFile(path);
}
