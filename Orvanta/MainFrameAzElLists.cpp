// The az/el list commands: the visible arc, and the satellites of a list or element-set file,
// saved through the list's own save dialog and opened in the default viewer.
#include <wx/filename.h>

#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoAzElList.h"
#include "GeoReports.h"
#include "MainFrame.h"
#include "Platform.h"
#include "SatList.h"

double MainFrame::ListDrift() const
{
    return inclinedOrbit ? inclination : 0.0;
}

void MainFrame::OnListAll(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    GeoAzElList list;
    {
        BusyCursorScope busy;
        list.BuildArc(siteLatitude, siteLongitude, siteAltitudeKm, ListDrift());
    }
    const wxString path = list.ChooseAndSaveFile(this, lastPath, siteName, siteLatitude, siteLongitude,
                                                 siteAltitudeKm, ListDrift(), GeoReports::generator);
    BusyCursorScope busy;
    list.Clear();
    ShowWrittenFile(path);
}

void MainFrame::OnListFileByLocation(wxCommandEvent&)
{
    ListFile(false);
}

void MainFrame::OnListFileByName(wxCommandEvent&)
{
    ListFile(true);
}

void MainFrame::ListFile(bool byName)
{
    TransferDataFromWindow();
    Recalculate();
    wxString path;
    wxString ext = SatListDefaultExt;
    if (OpenFileDialog(this, SatListInputWildcard, satPath, path, ext, "Satellite Label Input File...") != wxID_OK)
        return;
    // No busy cursor here: the list's save dialog comes up inside this call.
    const GeoReports reports;
    reports.ListSatFileAzEl(this, byName, lastPath, path, ext, siteName, siteLatitude, siteLongitude, siteAltitudeKm,
                            ListDrift());
}
