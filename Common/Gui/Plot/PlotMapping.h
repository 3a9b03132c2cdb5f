#pragma once
// The plot canvas's arithmetic without a display: world-to-pixel mapping for a rectangular plot
// area or a polar disc, the current position, font pixel heights in proportion to the buffer
// height, marker sizes and the placement of aligned and rotated text (lines broken where they
// pass the seam of a turn come from SeamCrossing.h). PlotPanel is this state plus the drawing
// context; tests check the numbers here without a window.
//
// Pixels come from world values by rounding half up (floor, plus one from a fraction of 0.5:
// 10.5 gives 11, -2.5 gives -2). The default frame after ResetMapping measures y in per cent of
// the buffer height upwards and x in the same pixel scale on a 4:3 buffer.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "SeamCrossing.h"

struct PlotMapping
{
    int bufferMaxX = 0; // buffer width in pixels minus 1
    int bufferMaxY = 0; // buffer height in pixels minus 1; every font height derives from it
    double xMax = 0, xMin = 0, yMax = 0, yMin = 0;
    int polarRadius = 0, polarCentreY = 0, polarCentreX = 0;
    double polarMax = 90, polarMin = 0;
    double polarTop = 90;    // radial value at the centre
    double polarBottom = 0;  // radial value on the rim
    double polarScale = 1;   // pixels per radial unit
    bool polar = false;
    double currentX = 0, currentY = 0;
    int currentPixelX = 0, currentPixelY = 0;
    int fontPixelHeight = 4;
    int textAlignX = 0; // 0 the text starts at the point, 1 centred on it, 2 ends at it
    int textAlignY = 0; // 0 above the point, 1 centred, 2 below it
    int markerSize = 2; // half-size in pixels
    double plotWidth = 0, plotHeight = 0;
    int plotRight = 0, plotLeft = 0, plotBottom = 0, plotTop = 0;
    double xScale = 1, yScale = 1; // pixels per world unit
    int textAngle = 0;             // tenths of a degree, counter-clockwise; 900 reads upwards
    double fontSize = 1;           // pixel height in fiftieths of bufferMaxY
    bool fontBold = false;
    double aspect = 1.3333333730697632; // 4/3 as single precision
    bool clipping = false;

    // floor(v), plus one when the fraction is at least 0.5. Finite values beyond the reach of a
    // drawing coordinate are held at +-1e9; callers do not draw at non-finite values.
    static int RoundPixel(double v)
    {
        if (!std::isfinite(v))
            return 0;
        v = std::clamp(v, -1e9, 1e9);
        const double f = std::floor(v);
        return static_cast<int>(f) + (v - f >= 0.5 ? 1 : 0);
    }

    static bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

    // Half-size 3 from a buffer 801 pixels wide, else 2.
    static int MarkerSizeFor(int maxX) { return maxX > 799 ? 3 : 2; }
    // The default font: trunc(H / 50), at least 4.
    static int DefaultFontPixels(int maxY) { return std::max(4, static_cast<int>(maxY / 50.0)); }
    // SetFontSize truncates...
    static int FontSizePixels(int maxY, double size) { return std::max(4, static_cast<int>(std::trunc(maxY * size / 50.0))); }
    // ...ScaleFont rounds half up.
    static int ScaledFontPixels(int maxY, double size) { return std::max(4, RoundPixel(maxY * size / 50.0)); }

    // An empty range (equal limits) would make the scale infinite: it is widened by one unit
    // each way before scaling.
    static void WidenEmptyRange(double& low, double& high)
    {
        if (low == high)
        {
            low -= 1.0;
            high += 1.0;
        }
    }

    void UpdateScales()
    {
        WidenEmptyRange(xMin, xMax);
        WidenEmptyRange(yMin, yMax);
        xScale = plotWidth / (xMax - xMin);
        yScale = plotHeight / (yMax - yMin);
    }

    void SetRangeValues(double newXMin, double newXMax, double newYMin, double newYMax)
    {
        xMin = newXMin;
        xMax = newXMax;
        yMin = newYMin;
        yMax = newYMax;
        UpdateScales();
    }

    int XToPixel(double x) const { return RoundPixel((x - xMin) * xScale + plotLeft); }
    int YToPixel(double y) const { return RoundPixel(plotHeight - (y - yMin) * yScale + plotTop); }

    // Linear, or polar while polar is on: x the azimuth (0 below the centre, 90 to the right),
    // y the radial value clamped to polarMin..polarMax, polarTop at the centre.
    void WorldToPixel(double x, double y, int* px, int* py) const
    {
        if (!polar)
        {
            *px = XToPixel(x);
            *py = YToPixel(y);
            return;
        }
        const double r = (polarTop - std::max(polarMin, std::min(polarMax, y))) * polarScale;
        const double a = std::fmod(x - 90.0, 360.0) * 0.017453292519943278;
        *px = RoundPixel(polarCentreX + r * std::cos(a));
        *py = RoundPixel(polarCentreY - r * std::sin(a));
    }

    // The linear inverse, also in polar mode.
    double PixelToWorldX(int px) const { return (px - plotLeft) / xScale + xMin; }
    double PixelToWorldY(int py) const { return (plotHeight - (py - plotTop)) / yScale + yMin; }

    void SetCurrent(double x, double y)
    {
        currentX = x;
        currentY = y;
        WorldToPixel(x, y, &currentPixelX, &currentPixelY);
    }
    void SetCurrentPixel(int px, int py)
    {
        currentPixelX = px;
        currentPixelY = py;
        currentX = PixelToWorldX(px);
        currentY = PixelToWorldY(py);
    }

    // Mapping and text state of a fresh buffer: the plot area is the whole buffer, the range
    // 0..133.33 by 0..100, text left/above at angle 0, current position (xMin, yMin).
    void ResetMapping()
    {
        plotLeft = 0;
        plotTop = 0;
        plotRight = bufferMaxX;
        plotBottom = bufferMaxY;
        plotWidth = bufferMaxX;
        plotHeight = bufferMaxY;
        aspect = 1.3333333730697632;
        clipping = false;
        SetRangeValues(0, aspect * 100.0, 0, 100);
        textAlignX = 0;
        textAlignY = 0;
        textAngle = 0;
        polar = false;
        SetCurrent(xMin, yMin);
    }

    // Plot area and range from a rectangle in the default frame (ResetMapping first).
    void SetPlotAreaMapping(double left, double right, double bottom, double top)
    {
        ResetMapping();
        const int l = XToPixel(left), r = XToPixel(right), b = YToPixel(bottom), t = YToPixel(top);
        plotLeft = l;
        plotRight = r;
        plotTop = t;
        plotBottom = b;
        plotWidth = r - l;
        plotHeight = b - t;
        clipping = true;
        SetRangeValues(left, right, bottom, top);
        SetCurrent(left, bottom);
    }

    // Polar mapping over the plot area: lowest on the rim, 90 at the centre.
    void SetPolarMapping(double lowest)
    {
        polar = true;
        polarBottom = polarMin = lowest;
        polarTop = polarMax = 90;
        polarCentreX = (plotLeft + plotRight) / 2;
        polarCentreY = (plotTop + plotBottom) / 2;
        polarRadius = std::min(plotRight - plotLeft, plotBottom - plotTop) / 2;
        polarScale = (polarTop == polarBottom) ? 0.0 : polarRadius / (polarTop - polarBottom);
        clipping = false;
    }

    // Where a text of w by h pixels is drawn at the current pixel with the current alignment
    // and angle (its start corner), and where the current position goes afterwards.
    struct TextPlacement
    {
        int x, y;       // start corner
        int endX, endY; // new current pixel
        bool newX, newY; // which world coordinate is recomputed from the new pixel
    };
    TextPlacement PlaceText(int w, int h) const { return PlaceTextAligned(w, h, textAlignX); }
    TextPlacement PlaceTextAligned(int w, int h, int alignX) const
    {
        const int px = currentPixelX, py = currentPixelY;
        const int dx = alignX == 1 ? w / 2 : alignX == 2 ? w : 0;
        const int dy = textAlignY == 0 ? h : textAlignY == 1 ? h / 2 : 0;
        if (textAngle == 0)
            return {px - dx, py - dy, px - dx + w, py, true, false};
        if (textAngle == 900)
            return {px - dy, py + dx, px, py + dx - w, false, true};
        const double a = std::fmod(textAngle / 10.0, 360.0) * 0.017453292519943278;
        const double c = std::cos(a), s = std::sin(a);
        auto whole = [](double v) {
            const double f = std::floor(v);
            return static_cast<int>(f) + (f < 0 ? 1 : 0);
        };
        const int sx = whole(px - dx * c - dy * s), sy = whole(py + dx * s - dy * c);
        return {sx, sy, sx + whole(w * c), sy + whole(-w * s), true, true};
    }

    // A rectangle of pixels, its edges included.
    struct PixelArea
    {
        int left, top, right, bottom;
        bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    };

    // The pixels a text of w by h covers, placed at place with the current angle.
    PixelArea TextArea(const TextPlacement& place, int w, int h) const
    {
        double c = 1, s = 0;
        if (textAngle == 900)
            c = 0, s = 1;
        else if (textAngle != 0)
        {
            const double a = std::fmod(textAngle / 10.0, 360.0) * 0.017453292519943278;
            c = std::cos(a);
            s = std::sin(a);
        }
        // Along the baseline (c, -s), down the letters (s, c).
        const double xs[] = {0, w * c, h * s, w * c + h * s}, ys[] = {0, -w * s, h * c, -w * s + h * c};
        const auto [xLow, xHigh] = std::minmax_element(std::begin(xs), std::end(xs));
        const auto [yLow, yHigh] = std::minmax_element(std::begin(ys), std::end(ys));
        return {place.x + static_cast<int>(std::floor(*xLow)), place.y + static_cast<int>(std::floor(*yLow)),
                place.x + static_cast<int>(std::ceil(*xHigh)) - 1, place.y + static_cast<int>(std::ceil(*yHigh)) - 1};
    }

    // PlaceText for a label that must be read whole: when the current pixel lies in area (where
    // drawing shows) and the text would leave it, the text goes to the other side of its point
    // (ending where it would start) if that keeps more of it in, and is then moved the least
    // that brings it inside. A text larger than the area keeps its start in. A point outside
    // points (the area itself when not given) keeps its text where it is: it belongs to
    // something not shown.
    TextPlacement PlaceTextWithin(int w, int h, const PixelArea& area, const PixelArea* points = nullptr) const
    {
        TextPlacement place = PlaceText(w, h);
        if (!(points ? *points : area).Contains(currentPixelX, currentPixelY))
            return place;
        const auto outside = [&](const TextPlacement& p) {
            const PixelArea box = TextArea(p, w, h);
            return std::max(0, area.left - box.left) + std::max(0, box.right - area.right) +
                   std::max(0, area.top - box.top) + std::max(0, box.bottom - area.bottom);
        };
        int out = outside(place);
        if (out > 0 && textAlignX != 1)
        {
            const TextPlacement other = PlaceTextAligned(w, h, 2 - textAlignX);
            if (const int otherOut = outside(other); otherOut < out)
            {
                place = other;
                out = otherOut;
            }
        }
        if (out == 0)
            return place;
        // The text's start is its placed corner: it runs along (cos, -sin) of the angle.
        const PixelArea box = TextArea(place, w, h);
        const double a = std::fmod(textAngle / 10.0, 360.0) * 0.017453292519943278;
        const auto shift = [](int low, int high, int areaLow, int areaHigh, bool keepLow) {
            if (high - low > areaHigh - areaLow)
                return keepLow ? areaLow - low : areaHigh - high;
            return low < areaLow ? areaLow - low : high > areaHigh ? areaHigh - high : 0;
        };
        const int dx = shift(box.left, box.right, area.left, area.right, place.endX >= place.x);
        const int dy = shift(box.top, box.bottom, area.top, area.bottom, std::sin(a) < 0);
        return {place.x + dx, place.y + dy, place.endX + dx, place.endY + dy, true, true};
    }
};
