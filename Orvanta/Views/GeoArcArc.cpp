// The satellites on both GEO-arc plots: the visible arc as one marker per degree of longitude
// with a number every ten degrees, the drift lines of an inclined orbit and the labelled
// satellites. Everything is drawn in world coordinates (azimuth, elevation), so the same code
// serves the rectangular and the polar mapping; only fonts and label turning differ.

#include <cmath>

#include "FileCommon.h"
#include "GeoArcDlg.h"
#include "PlotPanel.h"

void GeoArcDlg::DrawArc()
{
    int charWidth = 0;
    if (fullSky)
    {
        panel->SetTextFont(fontArcPolar);
        panel->textAngle = 900;
        panel->textAlignX = 2;
        panel->textAlignY = 1;
        charWidth = panel->TextWidth(wxString());
    }
    else
        panel->SetTextFont(fontArc);
    panel->SetColour(colourArc);

    if (!hideFullArc)
    {
        if (inclined)
            for (const GeoAzElPoint& point : arcList.entries)
                if (point.elevation >= 0)
                    DrawDrift(&point);
        for (const GeoAzElPoint& point : arcList.entries)
        {
            const double azimuth = PlotAzimuth(point.azimuth);
            if (!InArcFilter(azimuth, point.elevation))
                continue;
            const int longitude = static_cast<int>(std::floor(point.longitudeEast + 0.5));
            if (longitude % 10 != 0)
            {
                panel->DrawCircleMarker(azimuth, point.elevation);
                continue;
            }
            panel->DrawCrossAndSquareMarker(azimuth, point.elevation);
            if (!LabelPointShown(azimuth, point.elevation))
                continue;
            panel->SetColour(colourNum);
            if (!fullSky)
            {
                // Numbers stand on the outer side of the arc.
                const bool rightAligned = azimuth < 0 || (azimuth >= 90 && azimuth < 180);
                panel->textAlignX = rightAligned ? 2 : 0;
                panel->textAlignY = 0;
            }
            int px = 0, py = 0;
            panel->WorldToPixel(azimuth, point.elevation, &px, &py);
            panel->MoveToPixel(px, py + charWidth);
            // Kept whole as the satellite labels are: a point just inside the frame would
            // otherwise lose its number to it.
            panel->DrawLabel(ArcNumberText(longitude, labels180));
            panel->SetColour(colourArc);
        }
    }

    if (hasTracks)
        DrawTracks();

    if (labelsFromFile)
    {
        panel->SetColour(colourSat);
        panel->SetTextFont(fullSky ? fontSatsPolar : fontSats);
        DrawSatLabels(&labelList);
        panel->SetColour(colourArc);
    }
}

wxString GeoArcDlg::ArcNumberText(int longitude, bool labels180)
{
    if (labels180 && longitude > 180)
        return wxString::Format("%iW", 360 - longitude);
    return wxString::Format("%iE", longitude);
}

bool GeoArcDlg::LabelPointShown(double plotAzimuth, double elevation) const
{
    // The standard chart clips to its frame: the name of a point above or below it would be cut
    // there, and it names something not shown. The full-sky disc has no elevation limits, but
    // keeps the standard chart's azimuth limits for the arc and its labels as InArcFilter does.
    return InArcFilter(plotAzimuth, elevation) && (fullSky || ElevationInChart(elevation));
}

void GeoArcDlg::DrawDrift(const GeoAzElPoint* point)
{
    if (!point || point->elevation <= 0)
        return;
    const double azimuth = PlotAzimuth(point->azimuth);
    if (!AzimuthInChart(azimuth))
        return;
    if (point->elevationPlus <= 0 && point->azimuthPlus == 0)
        return;
    panel->MoveTo(azimuth, point->elevation);
    panel->LineTo(PlotAzimuth(point->azimuthPlus), point->elevationPlus);
    panel->MoveTo(azimuth, point->elevation);
    panel->LineTo(PlotAzimuth(point->azimuthMinus), point->elevationMinus);
}

void GeoArcDlg::DrawSatLabel(double azimuth, double elevation, wxString name)
{
    if (!LabelPointShown(azimuth, elevation))
        return;
    const wxString text = " " + ShownLabel(name) + " ";
    if (fullSky)
    {
        panel->textAlignX = 0;
        panel->textAlignY = 1;
        panel->textAngle = 900;
    }
    else
    {
        // Turned like spokes, pointing away from the arc.
        const int tenths = static_cast<int>(std::trunc(azimuth * 10));
        panel->textAlignY = 1;
        if (azimuth < 0)
        {
            panel->textAlignX = 2;
            panel->textAngle = -900 - tenths;
        }
        else if (azimuth < 90)
        {
            panel->textAlignX = 0;
            panel->textAngle = 900 - tenths;
        }
        else if (azimuth < 180)
        {
            panel->textAlignX = 2;
            panel->textAngle = 900 - tenths;
        }
        else
        {
            panel->textAlignX = 0;
            panel->textAngle = -900 - tenths;
        }
        if (elevation > 75)
        {
            panel->textAlignX = 2;
            panel->textAngle = 900;
        }
        panel->textAngle = LabelAngle(panel->textAngle);
    }
    panel->MoveTo(azimuth, elevation);
    panel->DrawLabel(text);
}

int GeoArcDlg::LabelAngle(int tenths)
{
    return static_cast<int>(std::floor(tenths / 50.0 + 0.5)) * 50;
}

void GeoArcDlg::DrawSatLabels(const GeoAzElList* list)
{
    if (!list)
        return;
    for (const GeoAzElPoint& point : list->entries)
    {
        const double azimuth = PlotAzimuth(point.azimuth);
        if (!InArcFilter(azimuth, point.elevation))
            continue;
        DrawSatLabel(azimuth, point.elevation, point.name);
        panel->DrawCrossAndSquareMarker(azimuth, point.elevation);
        DrawDrift(&point);
    }
}

void GeoArcDlg::FitAxesToTrack(const AzElTrack& track)
{
    if (fullSky || track.minElevation <= 0)
        return;
    // Spans of a degree or less get tenths, wider ones whole degrees.
    auto fit = [](double low, double high, double& axisMin, double& axisMax) {
        if (high - low > 1)
        {
            axisMin = std::floor(low);
            axisMax = std::ceil(high);
        }
        else
        {
            axisMin = std::floor(low * 10) / 10;
            axisMax = std::ceil(high * 10) / 10;
        }
    };
    fit(track.minAzimuth, track.maxAzimuth, azMin, azMax);
    fit(track.minElevation, track.maxElevation, elMin, elMax);
    axesFitted = true;
}
