// The GEO-arc window's computation and refresh cycle: the lists the plot draws, the default
// axes for the site, the full redraw into the canvas buffer and the plot background.

#include <wx/dcmemory.h>

#include "GeoArcDlg.h"
#include "PlotPanel.h"

void GeoArcDlg::SetDefaultAxes()
{
    axesFitted = false;
    arcCalc.SetSite(siteLat, siteLon, siteHeightKm);
    // The highest point of the arc: the satellite due north or south of the site.
    arcCalc.SetSatellite(0, siteLon);
    double azimuth = 0, elevation = 0;
    arcCalc.CalcAzEl(&azimuth, &elevation);
    elMin = 0;
    elMax = elevation > 55 ? 90 : elevation > 25 ? 60 : 30;
    DefaultAzimuthLimits(siteLat, azMin, azMax);
}

void GeoArcDlg::DefaultAzimuthLimits(double siteLatDeg, double& left, double& right)
{
    // A southern site looks north: its plot runs through azimuth 0, azimuths above 180 drawn
    // as negative ones.
    if (siteLatDeg < 0)
    {
        left = -100;
        right = 100;
    }
    else
    {
        left = 80;
        right = 280;
    }
}

void GeoArcDlg::Recompute()
{
    arcCalc.title = title;
    SetDefaultAxes();
    arcList.Clear();
    labelList.Clear();
    arcCalc.SetSite(siteLat, siteLon, siteHeightKm);
    arcCalc.SetSatellite(inclination, siteLon);
    arcList.BuildArc(siteLat, siteLon, siteHeightKm, inclination);
    if (labelsFromFile && !labelFile.empty())
    {
        labelList.Clear();
        if (!labelSats.empty())
            labelList.BuildFromSatList(&labelSats, labelFilter, siteLat, siteLon, siteHeightKm, inclination);
    }
    else
        labelFilter.clear();
    RebuildTracks();
}

void GeoArcDlg::Redraw()
{
    if (panel)
    {
        panel->CreateBuffer();
        panel->ClearBuffer(colourBack);
        SetTitle(baseTitle + wxString::Format(" (%i,%i) ", panel->bufferMaxX + 1, panel->bufferMaxY + 1));
        if (fullSky)
            DrawFullSkyPlot();
        else
            DrawStandardPlot();
    }
    Refresh(true);
}

void GeoArcDlg::DrawBackground()
{
    if (!panel)
        return;
    const wxRect whole(0, 0, panel->bufferMaxX + 1, panel->bufferMaxY + 1);
    if (whole.width <= 0 || whole.height <= 0)
        return;
    switch (backType)
    {
    case 1:
        if (skyBitmap)
            panel->DrawBitmap(*skyBitmap, whole, nullptr);
        break;
    case 2:
        if (backBitmap)
            panel->DrawBitmap(*backBitmap, whole, nullptr);
        break;
    case 3:
        panel->memoryDC->GradientFillLinear(whole, colourBackTop, colourBackBottom, wxSOUTH);
        break;
    default:
        break;
    }
}

void GeoArcDlg::OnRefresh(wxCommandEvent&)
{
    if (panel)
        panel->CreateBuffer();
    ApplyFontSizes();
    Redraw();
}

void GeoArcDlg::OnDefaultAxes(wxCommandEvent&)
{
    SetDefaultAxes();
    Redraw();
}
