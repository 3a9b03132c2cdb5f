// What the GEO-arc window writes to files: the plot as an image, the az/el lists of the visible
// arc, of a satellite file or of what is labelled and tracked, and the satellite lists of what
// is labelled or tracked.

#include <memory>

#include <wx/filefn.h>

#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "GeoReports.h"
#include "MainApp.h"
#include "Platform.h"
#include "PlotPanel.h"

double GeoArcDlg::DriftValue() const
{
    return inclined ? inclination : 0;
}

// The default name is "GEOArc", with "-" and the site name added when there is one: a site named
// Oslo gives "GEOArc-Oslo".
void GeoArcDlg::OnSaveImage(wxCommandEvent&)
{
    wxString path = "GEOArc";
    if (!siteName.empty())
        path += "-" + siteName;
    wxString ext = ImageDefaultExt;
    if (SaveFileDialog(this, ImageOutputWildcard, lastPath, path, ext, "Save GEOArc Image As...",
                       PlotPanel::ImageFileName) != wxID_OK)
        return;
    BusyCursorScope busy;
    // The buffer is drawn again so it matches the window as it is now.
    Redraw();
    // Without a panel nothing is written and no error is shown; a failed write reports the chosen
    // path.
    if (panel && !panel->SaveImage(path))
        FileWriteErrorMessage(path);
}

void GeoArcDlg::OnSaveSatList(wxCommandEvent& event)
{
    // The list starts empty, takes the labels from file first and then the tracked TLE and
    // ephemeris satellites; when neither adds an entry, nothing is saved and no dialog opens.
    SatList list;
    if (labelsFromFile)
    {
        list = labelSats;
    }
    if (hasTracks)
    {
        list.AddFromTLEList(&tleList, true, wxString());
        list.AddFromEphemList(&ephemList, wxString());
    }
    if (list.empty())
        return;
    // For the visible-only command each entry is placed at its longitude on a separate calculator
    // set to the site, so arcCalc keeps its state, and entries at or below 0 degrees elevation are
    // dropped, one exactly on the horizon included.
    if (event.GetId() == ID_GEO_SAVE_SATS_VISIBLE)
    {
        auto geometry = std::make_unique<GeoArcCalc>();
        geometry->SetSite(siteLat, siteLon, siteHeightKm);
        list.remove_if([&geometry](const SatPoint& point) {
            geometry->SetSatellite(0, point.longitude);
            double azimuth = 0, elevation = 0;
            geometry->CalcAzEl(&azimuth, &elevation);
            return elevation <= 0;
        });
    }
    // Entries are saved in ascending longitude, whichever source they came from.
    list.sort([](const SatPoint& a, const SatPoint& b) { return a.longitude < b.longitude; });
    list.ChooseAndSaveFile(this, satPath);
}

namespace
{
// A written list opens in the browser (HTML) or the default application for its type.
void OpenWrittenList(const wxString& path)
{
    BusyCursorScope busy;
    ShowWrittenFile(path);
}
} // namespace

void GeoArcDlg::OnListAll(wxCommandEvent&)
{
    // The visible arc is written with the site, the drift of DriftValue and the program's title,
    // and the written file is then opened.
    OpenWrittenList(arcList.ChooseAndSaveFile(this, lastPath, siteName, siteLat, siteLon, siteHeightKm, DriftValue(),
                                              wxGetApp().versionTitle));
}

void GeoArcDlg::OnListFileByLocation(wxCommandEvent&)
{
    ListFile(false);
}

void GeoArcDlg::OnListFileByName(wxCommandEvent&)
{
    ListFile(true);
}

void GeoArcDlg::OnListCurrentByLocation(wxCommandEvent&)
{
    ListCurrent(false);
}

void GeoArcDlg::OnListCurrentByName(wxCommandEvent&)
{
    ListCurrent(true);
}

void GeoArcDlg::ListFile(bool byName)
{
    wxString path, ext;
    if (OpenFileDialog(this,
                       "Comma Separated (*.csv)|*.csv|Text Files (*.txt)|*.txt|Two Line Elements (*.tle)|*.tle|All "
                       "Files (*.*)|*.*||",
                       satPath, path, ext, "Satellite Label Input File...") != wxID_OK)
        return;
    BusyCursorScope busy;
    GeoReports reports;
    reports.ListSatFileAzEl(this, byName, lastPath, path, GetFileExt(path), siteName, siteLat, siteLon, siteHeightKm,
                            DriftValue());
}

void GeoArcDlg::ListCurrent(bool byName)
{
    GeoAzElList list;
    // Labels from file take the window's drift; as soon as either track list adds entries, drift
    // becomes -1 for the written list.
    double drift = 0;
    {
        // The busy cursor lasts only while the list is built and sorted, so it is gone before the
        // file dialog and on the early return.
        BusyCursorScope busy;
        if (labelsFromFile)
        {
            drift = DriftValue();
            list.BuildFromSatList(&labelSats, wxString(), siteLat, siteLon, siteHeightKm, drift);
        }
        if (hasTracks)
        {
            GeoAzElList more;
            if (!tleList.empty() && more.BuildFromTLEList(tleList, siteLat, siteLon, siteHeightKm))
            {
                list.Append(more);
                drift = -1;
            }
            // Emptied so the ephemeris entries are not appended together with the TLE ones again.
            more.Clear();
            if (!ephemList.empty() && more.BuildFromEphemList(ephemList, siteLat, siteLon, siteHeightKm))
            {
                list.Append(more);
                drift = -1;
            }
        }
        // Nothing labelled or tracked: no file dialog opens.
        if (list.entries.empty())
            return;
        list.entries.sort(byName ? LessByName : LessByLongitude);
    }
    OpenWrittenList(list.ChooseAndSaveFile(this, lastPath, siteName, siteLat, siteLon, siteHeightKm, drift,
                                           wxGetApp().versionTitle));
}
