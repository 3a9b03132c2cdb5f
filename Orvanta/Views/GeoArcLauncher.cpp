// The main window's "GEO Arc" command and button: the GEO-arc window, made once and kept, gets
// the site, the orbit's inclination, the folders, the terrain model and the notifier, runs
// modally, and gives the folders back.

#include "GeoArcDlg.h"
#include "MainFrame.h"

void MainFrame::OnGeoArc(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    if (!geoArcWindow)
        geoArcWindow = new GeoArcDlg(this, -1, "Geostationary Arc");
    GeoArcDlg& arc = *geoArcWindow;
    arc.notifier = notification;
    arc.lastPath = lastPath;
    arc.satPath = satPath;
    arc.pointPath = pointPath;
    arc.topo = &topo;
    helpContext = -1;
    arc.siteLat = siteLatitude;
    arc.siteLon = siteLongitude;
    arc.siteHeightKm = siteAltitudeKm;
    arc.inclined = inclinedOrbit;
    arc.inclination = inclination;
    arc.siteName = siteName;
    // Only ever switched on here: an east satellite leaves the window's own setting.
    if (!satEast)
        arc.labels180 = true;
    arc.ShowModal();
    lastPath = arc.lastPath;
    satPath = arc.satPath;
    pointPath = arc.pointPath;
    helpContext = 0;
}
