// The world map's pointing, picture and exports: the satellite's azimuth and elevation from the
// earth station, the overlays drawn over the map, the picture as an image file and the
// contours as a map list, KML or GeoJSON file.
#include <memory>

#include "Constants.h"
#include "FileCommon.h"
#include "FileCommonGui.h"
#include "FlatMap.h"
#include "GeoArcCalc.h"
#include "GeoMapDlg.h"
#include "MainApp.h"
#include "MapList.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "SeamCrossing.h"

namespace
{
const wxColour kRed(255, 0, 0);
const wxColour kCyan(0, 255, 255);
const wxColour kGreen(0, 255, 0);
const wxColour kWhite(255, 255, 255);
} // namespace

void GeoMapDlg::CalcPointing()
{
    auto calc = std::make_unique<GeoArcCalc>();
    calc->SetSite(siteLat, siteLon, siteHeightKm);
    calc->SetSatellite(0.0, satelliteLon);
    calc->satRadiusKm = kGeoOrbitRadiusKm;
    calc->CalcAzEl(&azimuth, &elevation);
    azText = wxString::Format("%5.1f", PrintedAzimuth(azimuth, 1));
    elText = elevation >= 0.0 ? wxString::Format("%5.1f", elevation) : wxString("Below Horizon");
    latText = wxString::Format("%8.4f", siteLat);
    lonText = wxString::Format("%9.4f", siteLon);
    TransferDataToWindow();
}

void GeoMapDlg::DrawOverlays()
{
    if (!mapPanel)
        return;
    mapPanel->showGrid = showGrid;
    mapPanel->showEquator = true;
    mapPanel->DrawBackground();
    if (showElevationContours)
    {
        // The edge of visibility in red, the higher elevations in cyan.
        mapPanel->SetColour(kRed);
        for (int elevationDeg = 0; elevationDeg <= 80; elevationDeg += 10)
        {
            mapPanel->DrawFootprint(satelliteLon, elevationDeg);
            mapPanel->SetColour(kCyan);
        }
    }
    if (showAzimuthContours)
    {
        MapList lines;
        mapPanel->textAlignX = 0;
        mapPanel->textAlignY = 1;
        mapPanel->SetFontSize(zoomed ? 2.0 : 1.8);
        for (int azimuthDeg = 0; azimuthDeg < 360; azimuthDeg += 10)
            lines.AddAzimuthLine(azimuthDeg, satelliteLon, 0.0, kGeoOrbitRadiusKm, kGreen, 0.0);
        mapPanel->DrawMapList(&lines);
    }
    mapPanel->SetColour(kWhite);
    mapPanel->DrawSquareMarker(IntoTurn(satelliteLon, 180.0), 0.0);
    mapPanel->SetFontSize(2.0);
    mapPanel->DrawMarker(siteLat, siteLon, kWhite, siteName, 6);
}

wxString GeoMapDlg::DefaultImageName() const
{
    // The site's name may hold characters a file name cannot; the dash goes with an empty name.
    const wxString name = MakeSafeFileName("GeoMapImage-" + siteName);
    return name.empty() ? wxString("GeoMapImage") : name;
}

void GeoMapDlg::OnSaveImage(wxCommandEvent&)
{
    wxString path = DefaultImageName();
    wxString ext;
    if (SaveFileDialog(this, ImageOutputWildcard, lastDir, path, ext, ImageOutputTitle, PlotPanel::ImageFileName) !=
        wxID_OK)
        return;
    BusyCursorScope busy;
    DrawOverlays();
    if (!mapPanel->SaveImage(path))
        FileWriteErrorMessage(path);
}

// The export's contour list: the sub-satellite point, the 0 and 5 degree contours in red, 10 to
// 80 degrees in cyan and the thirty-six azimuth lines in green, whatever the screen shows.
void BuildContourList(MapList& list, double satelliteLon)
{
    MapPoint sub;
    sub.latitude = 0.0;
    sub.longitude = satelliteLon;
    sub.altitude = kNoAltitude;
    sub.type = kMapPoints;
    sub.label = wxString::Format("Sub Satellite %3.1fE", satelliteLon);
    sub.colour = kWhite;
    sub.altitudeMode = 0;
    list.AddPoint(sub);
    list.AddBreak();
    list.AddElevationContour(0.0, satelliteLon, 0.0, kGeoOrbitRadiusKm, kRed, 0.0);
    list.AddElevationContour(5.0, satelliteLon, 0.0, kGeoOrbitRadiusKm, kRed, 0.0);
    for (int elevationDeg = 10; elevationDeg <= 80; elevationDeg += 10)
        list.AddElevationContour(elevationDeg, satelliteLon, 0.0, kGeoOrbitRadiusKm, kCyan, 0.0);
    for (int azimuthDeg = 0; azimuthDeg < 360; azimuthDeg += 10)
        list.AddAzimuthLine(azimuthDeg, satelliteLon, 0.0, kGeoOrbitRadiusKm, kGreen, 0.0);
}

void GeoMapDlg::OnSaveContours(wxCommandEvent&)
{
    MapList list;
    BuildContourList(list, satelliteLon);
    wxString path = "AzElContour";
    wxString ext;
    if (SaveFileDialog(this, MapListOutputWildcard, lastDir, path, ext, "Select Output File..", nullptr, nullptr,
                       MapList::Writes) == wxID_OK)
        list.SaveData(path, "//File created by " + wxGetApp().versionTitle + " \n");
    list.clear();
}
