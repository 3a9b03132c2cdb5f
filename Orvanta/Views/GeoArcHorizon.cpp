// The obstructions of the GEO-arc plots: the horizon profile filled down to the mathematical
// horizon, its labels, and the hatched zones outside the antenna's movement limits. Lines go
// through the canvas in world coordinates; areas are polygons of pixels on its context.
//
// The context of a GTK 3 memory bitmap does not do the AND logical functions, so the zones are
// drawn with a plain copy: their hatching is transparent between the strokes, which keeps what
// lies under them visible, and each limit line goes over its zone's outline so it still shows.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "GeoArcDlg.h"
#include "PlotPanel.h"

namespace
{
// Most vertices a polar limit sector can need: a full turn along both of its edges.
constexpr size_t kSectorVertices = 725;
// Vertices added along profile segments in the full-sky plot, where each degree follows the
// curve of the disc: enough for the profile to go round a few times.
constexpr int kMaxCurveVertices = 3600;

// An azimuth beyond a turn either way reduced to the same direction within one turn; those
// within one turn are kept as they are, since 360 and 0 end a range differently. The polar
// mapping takes azimuths modulo 360, so no position changes, but the degree steps between
// azimuths stay few.
double WithinOneTurn(double azimuth)
{
    if (!std::isfinite(azimuth))
        return 0;
    return std::fabs(azimuth) > 360 ? std::fmod(azimuth, 360.0) : azimuth;
}
} // namespace

// A polygon of many vertices filled without smoothing, by far the larger cost of a smoothed
// fill, and then outlined smoothly in the pen, which covers the fill's stepped edge.
static void FillPolygon(PlotPanel* panel, std::vector<wxPoint> vertices)
{
    DropRedundantVertices(vertices);
    const int n = static_cast<int>(vertices.size());
    const wxPoint* points = vertices.data();
    wxGraphicsContext* context = panel->memoryDC->GetGraphicsContext();
    if (!context)
    {
        panel->memoryDC->DrawPolygon(n, points, 0, 0, wxODDEVEN_RULE);
        return;
    }
    panel->memoryDC->SetPen(*wxTRANSPARENT_PEN);
    context->SetAntialiasMode(wxANTIALIAS_NONE);
    panel->memoryDC->DrawPolygon(n, points, 0, 0, wxODDEVEN_RULE);
    context->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    panel->memoryDC->SetPen(panel->pen);
    if (n > 1)
    {
        panel->memoryDC->DrawLines(n, points);
        panel->memoryDC->DrawLine(points[n - 1], points[0]);
    }
}

void GeoArcDlg::DrawHorizon()
{
    const size_t count = horizon.size();
    // A profile longer than any survey gives is refused rather than left to stall the window.
    if (count > kMaxHorizonPoints)
    {
        wxLogError("Insufficient memory for %i horizon points.", static_cast<int>(std::min<size_t>(count, INT_MAX)));
        return;
    }
    std::vector<wxPoint> vertices;
    vertices.reserve(count + (fullSky ? 722 : 4));

    const wxColour previous = panel->SetColour(colourFore);
    if (count == 0)
    {
        panel->SetColour(previous);
        return;
    }
    auto vertex = [&](double x, double y) {
        int px = 0, py = 0;
        panel->WorldToPixel(x, y, &px, &py);
        vertices.emplace_back(px, py);
    };

    if (fullSky)
    {
        auto it = horizon.begin();
        double a = WithinOneTurn(it->azimuth);
        double e = it->elevation;
        if (a < 0)
            a += 360;
        vertex(a, e);
        const double firstAzimuth = a;
        int curveVertices = 0;
        for (++it; it != horizon.end(); ++it)
        {
            double b = WithinOneTurn(it->azimuth);
            const double f = it->elevation;
            if (b < 0)
                b += 360;
            if (b < a)
                b += 360;
            const double slope = b > a ? (f - e) / (b - a) : 0;
            // One vertex per degree, so that the straight segment follows the disc's curve.
            for (int step = 1; a + step < b && curveVertices < kMaxCurveVertices; ++step, ++curveVertices)
                vertex(a + step, e + step * slope);
            vertex(b, f);
            a = b;
            e = f;
        }
        // Back along the rim, one degree at a time, to below the first point. A profile round
        // the whole sky thus becomes a ring closed by two radial edges at its first azimuth;
        // one over part of the sky is closed at its own ends, where a chord back to its first
        // point and a full turn of rim would turn the rest of the disc into horizon.
        for (int step = 0; a - step > firstAzimuth && step < 720; ++step)
            vertex(a - step, 0);
        vertex(firstAzimuth, 0);
    }
    else
    {
        // The profile is traced as polylines, one call per run rather than one per point.
        std::vector<wxPoint> trace;
        trace.reserve(count + 1);
        auto flushTrace = [&]() {
            DropRedundantVertices(trace);
            if (trace.size() > 1)
                panel->memoryDC->DrawLines(static_cast<int>(trace.size()), trace.data());
            trace.clear();
        };
        auto it = horizon.begin();
        double a = PlotAzimuth(it->azimuth);
        double e = it->elevation;
        vertex(a, e);
        trace.push_back(vertices.back());
        for (++it; it != horizon.end(); ++it)
        {
            const double b = PlotAzimuth(it->azimuth);
            const double f = it->elevation;
            if (b < a)
            {
                // The azimuths jump back where a southern site's profile passes 180: the area
                // is closed at the chart's right edge and goes on from its left edge.
                const double slope = (f - e) / (b + 360 - a);
                const double rightEl = e + (azMax - a) * slope;
                vertex(azMax, rightEl);
                trace.push_back(vertices.back());
                flushTrace();
                vertex(azMax, 0);
                const double leftEl = f - (b - azMin) * slope;
                vertex(azMin, 0);
                vertex(azMin, leftEl);
                trace.push_back(vertices.back());
            }
            vertex(b, f);
            trace.push_back(vertices.back());
            a = b;
            e = f;
        }
        flushTrace();
        panel->MoveTo(a, e);
        vertex(a, 0);
        // Closed along the horizon to below the first point: a straight edge from the last
        // point's foot back to the first point would cut across the chart whenever the
        // profile's ends lie at different azimuths.
        vertex(PlotAzimuth(horizon.front().azimuth), 0);
    }

    panel->SetBrushColour(colourHor);
    if (!vertices.empty())
        FillPolygon(panel, std::move(vertices));
    panel->SetColour(previous);
}

void GeoArcDlg::DrawHorizonLabels()
{
    panel->SetTextFont(fullSky ? fontHorLabPolar : fontHorLab);
    const wxColour previous = panel->SetColour(colourHorLab);
    panel->textAngle = 900;
    panel->textAlignX = 0;
    panel->textAlignY = 1;
    panel->SetTextBackground(*wxWHITE);

    // A run of points with the same label is labelled at its first point and, when another
    // label follows, at its last one too.
    auto drawAt = [&](double azimuth, double elevation, const wxString& label) {
        if (fullSky)
            panel->textAngle = LabelAngle(900 + static_cast<int>(std::trunc(10 * std::fmod(azimuth, 360.0))));
        else if (!(azimuth > azMin && azimuth < azMax) || !ElevationInChart(elevation))
            return; // cut by the chart's frame, and its point is not shown
        panel->MoveTo(azimuth, elevation);
        panel->DrawLabel(" " + ShownLabel(label));
    };
    wxString previousLabel;
    double previousAzimuth = 0, previousElevation = 0;
    for (const HorizonPoint& point : horizon)
    {
        const double azimuth = fullSky ? point.azimuth : PlotAzimuth(point.azimuth);
        if (point.label != previousLabel)
        {
            if (!previousLabel.empty())
                drawAt(previousAzimuth, previousElevation, previousLabel);
            if (!point.label.empty())
                drawAt(azimuth, point.elevation, point.label);
        }
        previousLabel = point.label;
        previousAzimuth = azimuth;
        previousElevation = point.elevation;
    }
    panel->SetColour(previous);
    panel->SetTextBackground(wxColour());
}

void GeoArcDlg::DrawAntennaLimits()
{
    if (!showLimits)
        return;
    const wxColour previousColour = panel->SetColour(colourFore);
    const wxBrush previousBrush = panel->SetBrush(*wxTRANSPARENT_BRUSH);

    if (fullSky)
    {
        if (limitElMax < 90)
            DrawLimitCap(limitElMax, colourLimits);
        DrawLimitSector(limitAzTo, limitAzFrom, limitElMin, limitElMax, colourLimits);
        if (limitElMin > 0)
            DrawLimitSector(0, 0, 0, limitElMin, colourLimits);
    }
    else
    {
        // Limits may be given either way round north: brought to the side the chart uses.
        auto convert = [this](double azimuth) {
            if (siteLat < 0 && azimuth > 180)
                return azimuth - 360;
            if (siteLat >= 0 && azimuth < 0)
                return azimuth + 360;
            return azimuth;
        };
        double a1 = convert(limitAzFrom);
        double a2 = convert(limitAzTo);
        bool wholeChart = false;
        if (limitAzFrom != limitAzTo)
        {
            if (azMin < a1 && a1 <= azMax)
            {
                DrawLimitRect(azMin, a1, elMax, 0, colourLimits);
                panel->MoveTo(a1, 0);
                panel->LineTo(a1, elMax);
            }
            const bool rightInside = azMin <= a2 && a2 < azMax;
            if (rightInside)
            {
                DrawLimitRect(a2, azMax, elMax, 0, colourLimits);
                panel->MoveTo(a2, 0);
                panel->LineTo(a2, elMax);
            }
            if (!rightInside && ((a1 < azMin && a2 < azMin) || (a1 > azMax && a2 > azMax)))
            {
                DrawLimitRect(azMin, azMax, elMax, 0, colourLimits);
                wholeChart = true;
            }
        }
        else
        {
            // Equal azimuth limits leave the antenna free all round: the elevation zones then
            // span the whole chart.
            a1 = azMin;
            a2 = azMax;
        }
        if (limitElMin != limitElMax && !wholeChart)
        {
            const bool lowerInside = 0 < limitElMin && limitElMin <= elMax;
            const bool upperInside = 0 <= limitElMax && limitElMax < elMax;
            if (lowerInside)
            {
                DrawLimitRect(a1, a2, limitElMin, 0, colourLimits);
                panel->MoveTo(azMin, limitElMin);
                panel->LineTo(azMax, limitElMin);
            }
            if (upperInside)
            {
                DrawLimitRect(a1, a2, elMax, limitElMax, colourLimits);
                panel->MoveTo(azMin, limitElMax);
                panel->LineTo(azMax, limitElMax);
            }
            if (!lowerInside && !upperInside &&
                ((limitElMin < 0 && limitElMax < 0) || (limitElMin > elMax && limitElMax > elMax)))
                DrawLimitRect(a1, a2, elMax, std::min(limitElMax, 0.0), colourLimits);
        }
    }

    panel->SetBrush(previousBrush);
    panel->SetColour(previousColour);
}

void GeoArcDlg::DrawLimitRect(double x1, double x2, double y1, double y2, wxColour colour)
{
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    panel->WorldToPixel(x1, y1, &px1, &py1);
    panel->WorldToPixel(x2, y2, &px2, &py2);
    wxDC* dc = panel->memoryDC;
    dc->SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_CROSSDIAG_HATCH));
    dc->DrawRectangle(std::min(px1, px2), std::min(py1, py2), std::abs(px2 - px1), std::abs(py2 - py1));
    dc->SetPen(panel->pen);
    dc->SetBrush(panel->brush);
}

void GeoArcDlg::DrawLimitCap(double elevation, wxColour colour)
{
    const wxBrush previous = panel->SetBrush(wxBrush(colour, wxBRUSHSTYLE_CROSSDIAG_HATCH));
    int east = 0, west = 0, y = 0;
    panel->WorldToPixel(90, elevation, &east, &y);
    panel->WorldToPixel(270, elevation, &west, &y);
    const int r = (east - west + 1) / 2;
    panel->memoryDC->DrawEllipse(panel->polarCentreX - r, panel->polarCentreY - r, 2 * r, 2 * r);
    panel->SetBrush(previous);
}

void GeoArcDlg::DrawLimitSector(double az1, double az2, double el1, double el2, wxColour colour)
{
    const wxBrush previous = panel->SetBrush(wxBrush(colour, wxBRUSHSTYLE_CROSSDIAG_HATCH));
    // Limits of any size are first brought within one turn either way, so that a sector spans
    // at most 360 degrees and fits its vertex array.
    az1 = WithinOneTurn(az1);
    az2 = WithinOneTurn(az2);
    if (az1 < 0)
        az1 += 360;
    if (az2 < 0)
        az2 += 360;
    if (az1 >= az2)
        az2 += 360;

    std::array<wxPoint, kSectorVertices> vertices;
    size_t n = 0;
    auto vertex = [&](double x, double y) {
        if (n < vertices.size())
            panel->WorldToPixel(x, y, &vertices[n].x, &vertices[n].y), ++n;
    };
    vertex(az1, el2);
    vertex(az1, el1);
    for (int step = 1; az1 + step < az2; ++step)
        vertex(az1 + step, el1);
    vertex(az2, el1);
    vertex(az2, el2);
    if (el2 < 90)
        for (int step = 1; az2 - step > az1; ++step)
            vertex(az2 - step, el2);
    FillPolygon(panel, std::vector<wxPoint>(vertices.begin(), vertices.begin() + n));
    panel->SetBrush(previous);
}
