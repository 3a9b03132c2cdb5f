// The two plots of the GEO-arc window: the chart frame with its background, axes, grid and
// title. The arc, its labels, drift, tracks, horizon and limits are drawn on top of these.

#include "GeoArcDlg.h"
#include "PlotPanel.h"

void GeoArcDlg::DrawStandardPlot()
{
    if (backLocation == 0)
        DrawBackground();
    panel->SetPlotArea(15, 127, 15, 82);
    // Clipped to the chart, the background fills the chart area only.
    if (backLocation == 1)
        DrawBackground();
    panel->SetRange(azMin, azMax, elMin, elMax);
    panel->SetColour(colourFore);
    panel->DrawGrid(10, 10);
    panel->SetLineWidth(2);
    panel->DrawAxes(azMin, elMin, 5, 5, 10, 10);
    panel->SetLineWidth(1);
    panel->SetTextFont(fontAxes);
    panel->DrawAxisLabels(azMin, elMin, azMax, elMax, 20, 10);
    DrawTracks();

    panel->ResetPlot();
    panel->SetColour(colourFore);
    panel->SetTextFont(fontTitle);
    panel->textAlignX = 1;
    panel->textAlignY = 0;
    panel->MoveTo(panel->xMax / 2, 94);
    panel->DrawText(title);
}

void GeoArcDlg::DrawFullSkyPlot()
{
    if (backLocation == 0)
        DrawBackground();
    panel->SetPlotArea(40, 125, 4, 96);
    panel->SetColour(colourFore);
    panel->SetBrushColour(colourBackPolar);
    panel->SetPolarMode(0);
    panel->DrawPolarGrid(5, 5, 30, 10);
    panel->SetTextFont(fontAxesPolar);
    panel->DrawPolarLabels(30, 10);
    DrawTracks();
}
