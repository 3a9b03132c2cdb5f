// The frame of a chart on the canvas: grid lines, axis lines with ticks, axis numbers, and the
// polar grid with its numbers. They draw with the pen, colour and font the caller selected.

#include <cmath>

#include <wx/dcmemory.h>

#include "NumericHelpers.h"
#include "PlotPanel.h"

namespace
{
// More lines than any buffer has pixels means a step too small to be meant; a step that is not
// positive would never end.
constexpr double kMaxLines = 10000;

bool UsableStep(double step, double range)
{
    return std::isfinite(step) && step > 0 && std::isfinite(range) && std::fabs(range) / step <= kMaxLines;
}

bool IsMajor(double value, double majorStep)
{
    if (majorStep == 0 || !std::isfinite(majorStep))
        return false;
    const double q = value / majorStep;
    return std::fabs(q - RoundHalfUp(q, 0)) < 1e-8;
}
} // namespace

void PlotPanel::HorizontalLine(double y, int i)
{
    if (i % 2 != 0)
    {
        MoveTo(xMin, y);
        LineTo(xMax, y);
    }
    else
    {
        MoveTo(xMax, y);
        LineTo(xMin, y);
    }
}

void PlotPanel::VerticalLine(double x, int i)
{
    if (i % 2 != 0)
    {
        MoveTo(x, yMax);
        LineTo(x, yMin);
    }
    else
    {
        MoveTo(x, yMin);
        LineTo(x, yMax);
    }
}

void PlotPanel::DrawGrid(double xStep, double yStep)
{
    const bool wasClipping = clipping;
    memoryDC->DestroyClippingRegion();
    clipping = false;
    if (UsableStep(yStep, yMax - yMin))
    {
        const int n = static_cast<int>(std::floor((yMax - yMin) / yStep));
        for (int i = 0; i <= n; ++i)
            HorizontalLine(yMin + i * yStep, i);
    }
    if (UsableStep(xStep, xMax - xMin))
    {
        const int m = static_cast<int>(std::floor((xMax - xMin) / xStep));
        for (int i = 0; i <= m; ++i)
            VerticalLine(xMin + i * xStep, i);
    }
    if (wasClipping)
        ClipToPlotArea();
    SetCurrent(xMin, yMin);
}

void PlotPanel::DrawAxes(double xAt, double yAt, double xTickStep, double yTickStep, double xMajorStep,
                         double yMajorStep)
{
    const bool wasClipping = clipping;
    memoryDC->DestroyClippingRegion();
    clipping = false;
    MoveTo(xMin, yAt);
    LineTo(xMax, yAt);
    MoveTo(xAt, yMax);
    LineTo(xAt, yMin);
    ClipToPlotArea();

    if (UsableStep(xTickStep, xMax - xMin))
    {
        const int py = YToPixel(yAt);
        // Counted, as the grid lines are: added up, a step below the spacing of doubles at
        // xMin (limits of 1e16) would never move x on.
        const int n = static_cast<int>(std::floor((xMax - xMin) / xTickStep));
        for (int i = 0; i <= n; ++i)
        {
            const double x = xMin + i * xTickStep;
            const int half = IsMajor(x, xMajorStep) ? 6 : 3;
            const int px = XToPixel(x);
            MoveToPixel(px, py - half);
            LineToPixel(px, py + half);
        }
    }
    if (UsableStep(yTickStep, yMax - yMin))
    {
        const int px = XToPixel(xAt);
        const int n = static_cast<int>(std::floor((yMax - yMin) / yTickStep));
        for (int i = 0; i <= n; ++i)
        {
            const double y = yMin + i * yTickStep;
            const int half = IsMajor(y, yMajorStep) ? 6 : 3;
            const int py = YToPixel(y);
            MoveToPixel(px - half, py);
            LineToPixel(px + half, py);
        }
    }
    if (wasClipping)
        ClipToPlotArea();
    SetCurrent(xMin, yMin);
}

void PlotPanel::DrawAxisLabels(double xAt, double yAt, double xLimit, double yLimit, double xStep, double yStep)
{
    const bool wasClipping = clipping;
    memoryDC->DestroyClippingRegion();
    clipping = false;
    if (yLimit > yAt && UsableStep(yStep, yMax - yMin))
    {
        textAngle = 0;
        textAlignX = 2;
        textAlignY = 1;
        int offset = memoryDC->GetCharWidth() / 2;
        if (xAt >= xLimit)
        {
            offset = -offset;
            textAlignX = 0;
        }
        // Short of half a step past the end, so that an end a rounding short still gets its number.
        const int n = static_cast<int>(std::ceil((yMax - yMin) / yStep + 0.5)) - 1;
        for (int i = 0; i <= n; ++i)
        {
            const double y = yMin + i * yStep;
            if (y > yLimit)
                continue;
            MoveToPixel(XToPixel(xAt) - offset, YToPixel(y));
            DrawText(FormatNumber(y, 3));
        }
    }
    if (xLimit > xAt && UsableStep(xStep, xMax - xMin))
    {
        textAngle = 900;
        textAlignX = 2;
        textAlignY = 1;
        const int offset = memoryDC->GetCharWidth() / 2;
        const int n = static_cast<int>(std::ceil((xMax - xMin) / xStep + 0.5)) - 1;
        for (int i = 0; i <= n; ++i)
        {
            const double x = xMin + i * xStep;
            if (x > xLimit)
                continue;
            MoveToPixel(XToPixel(x), YToPixel(yAt) + offset);
            DrawText(FormatNumber(x, 3));
        }
    }
    textAngle = 0;
    if (wasClipping)
        ClipToPlotArea();
    SetCurrent(xMin, yMin);
}

void PlotPanel::DrawPolarGrid(double azTickStep, double elTickStep, double spokeStep, double circleStep)
{
    if (!polar)
        return;
    std::vector<double> key = MappingKey();
    key.insert(key.end(), {azTickStep, elTickStep, spokeStep, circleStep});
    // Everything of the grid lies within the rim and its double-width stroke.
    DrawKept(gridLayer_, std::move(key), DiscArea(2 * pen.GetWidth() + 4),
             [&] { DrawPolarGridLines(azTickStep, elTickStep, spokeStep, circleStep); });
}

void PlotPanel::DrawPolarGridLines(double azTickStep, double elTickStep, double spokeStep, double circleStep)
{
    const double lowest = polarBottom, top = polarTop;
    // The rim and elevation circles would be ANDed onto the background, which a GTK 3 memory
    // context cannot do (the call draws nothing): they are drawn as plain lines in the pen colour.
    memoryDC->SetBrush(*wxTRANSPARENT_BRUSH);
    int previous = SetLineWidth(2);
    memoryDC->DrawCircle(polarCentreX, polarCentreY, polarRadius);
    SetLineWidth(previous);

    if (UsableStep(circleStep, top - lowest))
    {
        // Each circle as 360 one-degree chords closed back at 0, drawn as one polyline.
        wxPoint chords[361];
        for (double e = lowest + circleStep; e < top; e += circleStep)
        {
            for (int a = 0; a <= 360; ++a)
                WorldToPixel(a % 360, e, &chords[a].x, &chords[a].y);
            memoryDC->DrawLines(361, chords);
            SetCurrent(0, e);
        }
    }
    // Ticks go out in strokes of many: each stroke has a fixed cost far above a short line's.
    // Strokes spanning much of the disc cost more in covered area than they save, so the
    // ticks are gathered by where they lie, and circles and spokes stay strokes of their own.
    PixelLines axes, azTicks;
    memoryDC->SetBrush(brush);

    auto worldLine = [&](PixelLines& lines, double x1, double y1, double x2, double y2) {
        int px1, py1, px2, py2;
        WorldToPixel(x1, y1, &px1, &py1);
        WorldToPixel(x2, y2, &px2, &py2);
        lines.Add(px1, py1, px2, py2);
        SetCurrent(x2, y2);
    };
    worldLine(axes, 0, lowest, 180, lowest);
    worldLine(axes, 90, lowest, 270, lowest);

    if (UsableStep(elTickStep, top - lowest))
    {
        // The ticks of each half-axis as one stroke.
        for (double az : {270.0, 90.0, 0.0, 180.0})
        {
            PixelLines ticks;
            const bool across = az == 270 || az == 90;
            int px = 0, py = 0;
            for (double e = lowest; e < top; e += elTickStep)
            {
                WorldToPixel(az, e, &px, &py);
                if (across)
                    ticks.Add(px, py - 3, px, py + 3);
                else
                    ticks.Add(px - 3, py, px + 3, py);
            }
            Stroke(ticks);
            SetCurrentPixel(across ? px : px + 3, across ? py + 3 : py);
        }
    }
    if (UsableStep(azTickStep, 360) && polarScale > 0)
    {
        // Rim ticks in strokes of ten degrees of rim.
        double groupEnd = 10;
        for (double a = 0; a < 360; a += azTickStep)
        {
            if (a >= groupEnd)
            {
                Stroke(azTicks);
                azTicks = PixelLines();
                groupEnd = a + 10;
            }
            worldLine(azTicks, a, 0, a, 4 / polarScale);
        }
        Stroke(azTicks);
    }
    if (UsableStep(spokeStep, 360))
    {
        for (double a = 0; a < 360; a += spokeStep)
        {
            MoveTo(a, 0);
            memoryDC->DrawLine(currentPixelX, currentPixelY, polarCentreX, polarCentreY);
            SetCurrentPixel(polarCentreX, polarCentreY);
        }
    }
    previous = SetLineWidth(2);
    Stroke(axes);
    SetLineWidth(previous);
    memoryDC->SetBrush(brush);
}

void PlotPanel::DrawPolarLabels(double azStep, double elStep)
{
    const int q = fontPixelHeight / 4;
    textAngle = 0;
    if (UsableStep(azStep, 360))
    {
        for (double a = 0; a < 360; a += azStep)
        {
            int px, py;
            WorldToPixel(a, 0, &px, &py);
            if (a == 0)
                textAlignX = 1, textAlignY = 2;
            else if (a < 90)
                textAlignX = 0, textAlignY = 2;
            else if (a == 90)
                textAlignX = 0, textAlignY = 1, px += q;
            else if (a < 180)
                textAlignX = 0, textAlignY = 0;
            else if (a == 180)
                textAlignX = 1, textAlignY = 0;
            else if (a < 270)
                textAlignX = 2, textAlignY = 0;
            else if (a == 270)
                textAlignX = 2, textAlignY = 1, px -= q;
            else
                textAlignX = 2, textAlignY = 2;
            MoveToPixel(px, py);
            DrawNumber(a, 1, 0, "f");
        }
    }
    textAlignX = 0;
    textAlignY = 0;
    if (UsableStep(elStep, polarTop - polarBottom))
    {
        for (double e = polarBottom; e < polarTop; e += elStep)
        {
            int px, py;
            WorldToPixel(270, e, &px, &py);
            MoveToPixel(px + q, py);
            DrawNumber(e, 2, 0, "f");
        }
    }
}
