// What the GEO-arc window writes to files: the plot as an image and the satellite lists of what
// is labelled or tracked.

#include <memory>

#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "Platform.h"
#include "PlotPanel.h"

double GeoArcDlg::DriftValue() const
{
    return inclined ? inclination : 0;
}

void GeoArcDlg::OnSaveImage(wxCommandEvent&)
{
    wxString path = "GEOArc";
    if (!siteName.empty())
        path += "-" + siteName;
    wxString ext = ImageDefaultExt;
    if (SaveFileDialog(this, ImageOutputWildcard, lastPath, path, ext, "Save GEOArc Image As...") != wxID_OK)
        return;
    BusyCursorScope busy;
    // The buffer is drawn again so it matches the window as it is now.
    Redraw();
    if (panel)
        panel->SaveImage(path);
}

void GeoArcDlg::OnSaveSatList(wxCommandEvent& event)
{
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
    list.sort([](const SatPoint& a, const SatPoint& b) { return a.longitude < b.longitude; });
    list.ChooseAndSaveFile(this, satPath);
}
