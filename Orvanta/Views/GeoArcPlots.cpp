// The two plots of the GEO-arc window. The standard plot is a rectangular azimuth/elevation
// chart framed by a title, site lines, axis titles, footnotes and a north legend; the full-sky
// plot a fish-eye disc with the zenith in the centre and north at the bottom. Both draw the
// arc, labels, tracks, horizon and limits through the same routines, in world coordinates.
// Texts around the chart are placed in the canvas's default page frame (x 0..133.33 left to
// right, y 0..100 bottom to top), so they keep their places at any window size.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include <wx/datetime.h>
#include <wx/dcmemory.h>

#include "CMagneticDeclination.h"
#include "FileCommon.h"
#include "GeoArcDlg.h"
#include "NumericHelpers.h"
#include "PlotPanel.h"
#include "StandardPalette.h"

namespace
{
// Degrees, minutes and seconds of one coordinate as the site line shows them.
wxString DmsText(double degrees)
{
    double d = 0, m = 0, s = 0;
    SplitDegrees(std::fabs(degrees), 3, d, m, s);
    return wxString::Format("%3i%s %1i' %s", static_cast<int>(d), DegreeSign, static_cast<int>(m),
                            FormatNumber(s, 3)) +
           "\" ";
}

// The legend's width is that of a fixed text, so it does not shift with the epoch.
const wxString kLegendWidthText = "MN = Magnetic North (epoch 2018) ";
// The true-north line is padded to line up with the magnetic one.
const wxString kLegendPad = "                 ";

// The full-sky disc's square in the page frame.
constexpr double kSkyLeft = 40, kSkyRight = 125, kSkyBottom = 4, kSkyTop = 89;
// Room kept between a head line and the picture's edge or the disc, in page-frame x units.
constexpr double kHeadMargin = 1.5;
// A line that does not fit is drawn in a smaller font, down to two thirds of its own size
// (but no smaller than this many pixels), before its site name is cut.
constexpr int kMinFittedPixels = 8;

// A line of text and the length of its start that is never cut (the part before the name).
struct LineText
{
    wxString text;
    size_t keep;
};

// line in font, made to fit maxWidth pixels of the panel: a smaller font down to the floor,
// then the text after its kept start cut at the end with an ellipsis.
GeoArcDlg::HeadLine FitLine(PlotPanel* panel, const LineText& line, const wxFont& font, int maxWidth)
{
    GeoArcDlg::HeadLine fitted{line.text, font};
    panel->SetTextFont(font);
    int width = panel->TextWidth(line.text);
    if (width <= maxWidth)
        return fitted;
    const int pixels = std::abs(font.GetPixelSize().y);
    const int floor = std::min(pixels, std::max(kMinFittedPixels, (2 * pixels + 2) / 3));
    // Widths grow about in proportion to the font: start from that guess, then step down.
    int size = std::clamp(static_cast<int>(pixels * static_cast<double>(maxWidth) / width), floor, pixels);
    for (;; --size)
    {
        fitted.font.SetPixelSize(wxSize(0, size));
        panel->SetTextFont(fitted.font);
        width = panel->TextWidth(line.text);
        if (width <= maxWidth || size <= floor)
            break;
    }
    if (width <= maxWidth || line.keep >= line.text.length())
        return fitted;
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    // The longest start that fits with the ellipsis, the kept part at least.
    size_t fits = line.keep, tooLong = line.text.length();
    while (tooLong - fits > 1)
    {
        const size_t middle = fits + (tooLong - fits) / 2;
        (panel->TextWidth(line.text.Left(middle) + ellipsis) <= maxWidth ? fits : tooLong) = middle;
    }
    fitted.text = line.text.Left(fits) + ellipsis;
    return fitted;
}

// The font and alignment of the texts drawn next.
void TextStyle(PlotPanel* panel, const wxFont& font, int alignX, int alignY)
{
    panel->SetTextFont(font);
    panel->textAlignX = alignX;
    panel->textAlignY = alignY;
}

// An arrow 5 degrees high standing on the horizon at azimuth a, with text over its tip. The text
// is kept whole inside the chart: a mark on the chart's side would lose half its letters to the
// frame ("TN" read "N").
void DrawNorthMark(PlotPanel* panel, double a, double headElevation, const wxString& text)
{
    panel->MoveTo(a, 0);
    panel->LineTo(a, 5);
    panel->LineTo(a - 1, headElevation);
    panel->MoveTo(a, 5);
    panel->LineTo(a + 1, headElevation);
    panel->MoveTo(a, 5);
    panel->DrawLabel(text);
}
} // namespace

// Only positive values are north and east.
wxString GeoArcDlg::PositionText(double lat, double lon)
{
    return "Latitude " + DmsText(lat) + (lat > 0 ? "N" : "S") + ",   Longitude " + DmsText(lon) +
           (lon > 0 ? "E" : "W");
}

wxString GeoArcDlg::AltitudeText(double heightKm, bool inclined, double inclination)
{
    wxString text = wxString::Format("Site Altitude %4.0f m", heightKm * 1000);
    if (inclined && inclination != 0)
        text += ",   Orbit Inclination " + InclinationText(inclination, 3) + DegreeSign;
    return text;
}

wxString GeoArcDlg::LimitsText() const
{
    return wxString::Format("Antenna Limits: Azimuth %4.1f%s to %4.1f%s, Elevation %3.1f%s to %3.1f%s", limitAzFrom,
                            DegreeSign, limitAzTo, DegreeSign, limitElMin, DegreeSign, limitElMax, DegreeSign);
}

std::vector<GeoArcDlg::HeadLine> GeoArcDlg::HeadLines()
{
    std::vector<HeadLine> lines;
    if (!panel)
        return lines;
    // The page frame the lines are placed in, whatever mapping the panel has now.
    PlotMapping page = *panel;
    page.ResetMapping();
    const int left = page.XToPixel(kHeadMargin), right = page.XToPixel(page.xMax - kHeadMargin);
    const wxString nameLabel = fullSky ? "Site Name: " : ",   Site Name: ";
    if (!fullSky)
    {
        // Centred over the chart, moved aside where a wide line would pass an edge.
        const wxString position = PositionText(siteLat, siteLon);
        std::vector<std::tuple<LineText, wxFont, double>> texts = {
            {{title, 0}, fontTitle, 93},
            {siteName.empty() ? LineText{position, position.length()}
                              : LineText{position + nameLabel + siteName, position.length() + nameLabel.length()},
             fontInfo, showLimits ? 90.0 : 89.0},
            {{AltitudeText(siteHeightKm, inclined, inclination), 0}, fontInfo, showLimits ? 87.0 : 85.0},
        };
        if (showLimits)
            texts.push_back({{LimitsText(), 0}, fontInfo, 84.0});
        const int centre = page.XToPixel(71);
        for (const auto& [text, font, y] : texts)
        {
            HeadLine line = FitLine(panel, text, font, right - left);
            const int width = panel->TextWidth(line.text);
            line.x = std::max(left, std::min(centre - width / 2, right - width));
            line.y = page.YToPixel(y);
            lines.push_back(line);
        }
        return lines;
    }
    // Beside the disc: a line level with it ends before its ring and the compass words
    // outside the ring.
    PlotMapping disc = page;
    disc.SetPlotAreaMapping(kSkyLeft, kSkyRight, kSkyBottom, kSkyTop);
    disc.SetPolarMapping(0);
    panel->SetTextFont(fontCompassPolar);
    const double reach = disc.polarRadius + 2.0 * panel->memoryDC->GetCharHeight();
    const int gap = page.XToPixel(kHeadMargin) - page.XToPixel(0);
    auto endBeside = [&](int top, int bottom) {
        const double dy = disc.polarCentreY < top      ? top - disc.polarCentreY
                          : disc.polarCentreY > bottom ? disc.polarCentreY - bottom
                                                       : 0.0;
        if (dy >= reach)
            return right;
        return std::min(right, static_cast<int>(disc.polarCentreX - std::sqrt(reach * reach - dy * dy)) - gap);
    };
    std::vector<std::tuple<LineText, wxFont, double>> texts = {{{title, 0}, fontTitle, 93}};
    const wxString position = PositionText(siteLat, siteLon);
    texts.push_back({{position, position.length()}, fontInfoPolar, 89});
    texts.push_back({{AltitudeText(siteHeightKm, inclined, inclination), 0}, fontInfoPolar, 85});
    double y = 81;
    if (!siteName.empty())
    {
        texts.push_back({{nameLabel + siteName, nameLabel.length()}, fontInfoPolar, y});
        y -= 4;
    }
    if (showLimits)
    {
        texts.push_back({{"Antenna Limits:", 0}, fontInfoPolar, y});
        texts.push_back({{wxString::Format("       Azimuth %4.1f%s to %4.1f%s,", limitAzFrom, DegreeSign, limitAzTo,
                                           DegreeSign),
                          0},
                         fontInfoPolar, y - 4});
        texts.push_back({{wxString::Format("       Elevation %3.1f%s to %3.1f%s", limitElMin, DegreeSign, limitElMax,
                                           DegreeSign),
                          0},
                         fontInfoPolar, y - 8});
    }
    const int start = page.XToPixel(5);
    for (const auto& [text, font, lineY] : texts)
    {
        const int base = page.YToPixel(lineY);
        panel->SetTextFont(font);
        const int height = panel->memoryDC->GetCharHeight();
        HeadLine line = FitLine(panel, text, font, endBeside(base - height, base) - start);
        line.x = start;
        line.y = base;
        lines.push_back(line);
    }
    return lines;
}

// The head lines as HeadLines lays them out.
static void DrawHeadLines(GeoArcDlg& arc)
{
    for (const GeoArcDlg::HeadLine& line : arc.HeadLines())
    {
        TextStyle(arc.panel, line.font, 0, 0);
        arc.panel->MoveToPixel(line.x, line.y);
        arc.panel->DrawText(line.text);
    }
}

// Footnotes from the bottom left upwards: the horizon and label files shown, then the version.
static void DrawFootnotes(GeoArcDlg& arc)
{
    PlotPanel* panel = arc.panel;
    TextStyle(panel, arc.fontNotes, 0, 0);
    double y = 1;
    if (arc.showHorizon && !arc.horizonFile.empty())
    {
        panel->MoveTo(3, y);
        panel->DrawText("Horizon File: " + GetFileFullName(arc.horizonFile));
        y += 2;
    }
    if (arc.labelsFromFile && !arc.labelFile.empty())
    {
        panel->MoveTo(3, y);
        panel->DrawText("Label File: " + GetFileFullName(arc.labelFile));
        y += 2;
    }
    panel->MoveTo(3, y);
    panel->DrawText(arc.versionText);
}

// The declination at the site for this year (the model's last year at the latest), which also
// sets the epoch the legend names.
static double MagneticDeclination(GeoArcDlg& arc)
{
    CMagneticDeclination model;
    const int year = std::min(wxDateTime::Today().GetYear(), CMagneticDeclination::LastValidYear());
    int maxDegree = 12;
    double declination = 0, dip = 0, intensity = 0, gridVariation = 0;
    CMagneticDeclination::E0000(1, &maxDegree, arc.siteHeightKm, arc.siteLat, arc.siteLon, year, &declination, &dip,
                                &intensity, &gridVariation);
    arc.magneticEpochText = wxString::Format("%i", year);
    return std::isfinite(declination) ? declination : 0;
}

// Whether a north mark (DrawNorthMark) at azimuth a is inside the standard chart: its shaft
// stands from the horizon to 5 degrees.
static bool MarkInChart(const GeoArcDlg& arc, double a)
{
    return a >= std::min(arc.azMin, arc.azMax) && a <= std::max(arc.azMin, arc.azMax) &&
           std::min(arc.elMin, arc.elMax) < 5 && std::max(arc.elMin, arc.elMax) > 0;
}

// The standard plot of a site in the south looks north and marks true and magnetic north; of a
// site in the north, south. The full-sky plot marks north for every site.
static bool MarksNorth(const GeoArcDlg& arc)
{
    return arc.fullSky || arc.siteLat < 0;
}

std::vector<wxString> GeoArcDlg::LegendLines()
{
    const bool north = MarksNorth(*this);
    const double trueAzimuth = north ? 0 : 180;
    const double magneticAzimuth = trueAzimuth + MagneticDeclination(*this);
    std::vector<wxString> lines;
    if (fullSky || MarkInChart(*this, magneticAzimuth))
        lines.push_back((north ? "MN = Magnetic North (epoch " : "MS = Magnetic South (epoch ") + magneticEpochText +
                        ")");
    if (fullSky || MarkInChart(*this, trueAzimuth))
        lines.push_back((north ? "TN = true North" : "TS = true South") + kLegendPad);
    return lines;
}

static void DrawLegend(GeoArcDlg& arc)
{
    PlotPanel* panel = arc.panel;
    TextStyle(panel, arc.fontNotes, 0, 0);
    const double x = panel->xMax - panel->TextWidthWorld(kLegendWidthText);
    double y = 1;
    for (const wxString& line : arc.LegendLines())
    {
        panel->MoveTo(x, y);
        panel->DrawText(line);
        y += 2;
    }
}

void GeoArcDlg::DrawMasks(bool onTop)
{
    // Masking is the horizon's: without one shown (its box is off then) the limits stay under
    // the arc, whatever the box held.
    const bool masks = horizonOnTop && showHorizon;
    if (masks != onTop || (!showHorizon && !showLimits))
        return;
    auto draw = [this] {
        if (showHorizon)
            DrawHorizon();
        if (showLimits)
            DrawAntennaLimits();
    };
    // A profile too long to draw is refused every time, with its message.
    if (showHorizon && horizon.size() > kMaxHorizonPoints)
    {
        draw();
        return;
    }
    // Everything the horizon and the limits are drawn from; a new input must be added here.
    std::vector<double> key = panel->MappingKey();
    key.insert(key.end(),
               {static_cast<double>(fullSky), static_cast<double>(showHorizon), static_cast<double>(showLimits),
                static_cast<double>(siteLat < 0), azMin, azMax, elMin, elMax, limitAzFrom, limitAzTo, limitElMin,
                limitElMax, static_cast<double>(colourFore.GetRGBA()), static_cast<double>(colourHor.GetRGBA()),
                static_cast<double>(colourLimits.GetRGBA()), static_cast<double>(horizon.size())});
    if (showHorizon)
    {
        // The profile by a hash of its values: a profile may have a million points. Each step
        // is one-to-one, so a single changed value always changes the hash.
        std::uint64_t hash = 14695981039346656037ull;
        for (const HorizonPoint& point : horizon)
            for (double value : {point.azimuth, point.elevation})
            {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                hash = (hash ^ bits) * 1099511628211ull;
            }
        key.insert(key.end(), {static_cast<double>(hash >> 32), static_cast<double>(hash & 0xffffffffu)});
    }
    // The standard chart clips to its frame; the full-sky disc is drawn unclipped, but nothing
    // of the masks reaches beyond its rim.
    const wxRect area = fullSky ? panel->DiscArea(4)
                                : wxRect(panel->plotLeft, panel->plotTop, panel->plotRight - panel->plotLeft,
                                         panel->plotBottom - panel->plotTop);
    if (!masksLayer)
        masksLayer = std::make_unique<KeptLayer>();
    panel->DrawKept(*masksLayer, std::move(key), area, draw);
}

void GeoArcDlg::DrawStandardPlot()
{
    panel->ResetPlot();
    title = arcCalc.title;
    panel->SetColour(colourFore);
    if (backType > 0 && backLocation == 0)
        DrawBackground();

    DrawHeadLines(*this);

    TextStyle(panel, fontLabels, 1, 0);
    panel->MoveTo(71, 3);
    panel->DrawText("Satellite Azimuth (" + DegreeSign + "TN)");

    DrawFootnotes(*this);
    DrawLegend(*this);
    const bool south = siteLat < 0;
    const double trueAzimuth = south ? 0 : 180;
    const double magneticAzimuth = trueAzimuth + MagneticDeclination(*this);

    TextStyle(panel, fontLabels, 1, 1);
    panel->textAngle = 900;
    panel->MoveTo(7, 50);
    panel->DrawText("Satellite Elevation (" + DegreeSign + ")");

    panel->SetPlotArea(15, 127, 15, 82);
    if (backType > 0 && backLocation > 0)
    {
        const wxRect chart(panel->plotLeft, panel->plotTop, panel->plotRight - panel->plotLeft + 1,
                           panel->plotBottom - panel->plotTop + 1);
        if (chart.width > 0 && chart.height > 0)
        {
            if (backType == 1 && skyBitmap)
                panel->DrawBitmap(*skyBitmap, chart, nullptr);
            else if (backType == 2 && backBitmap)
                panel->DrawBitmap(*backBitmap, chart, nullptr);
            else if (backType == 3)
                panel->memoryDC->GradientFillLinear(chart, colourBackTop, colourBackBottom, wxSOUTH);
        }
    }
    panel->textAlignX = 0;
    panel->textAlignY = 0;

    // Wide spans get coarse steps; axes fitted to a track get fine ones.
    double azLabelStep = 10, azTickStep = 1, elLabelStep = 10, elTickStep = 1;
    if (azMax - azMin > 210)
    {
        azLabelStep = 30;
        azTickStep = 2;
    }
    else if (axesFitted)
    {
        const bool fineAz = azMax - azMin <= 1, fineEl = elMax - elMin <= 1;
        azLabelStep = fineAz ? 0.1 : 1;
        azTickStep = fineAz ? 0.01 : 0.1;
        elLabelStep = fineEl ? 0.1 : 1;
        elTickStep = fineEl ? 0.01 : 0.1;
    }
    panel->SetRange(azMin, azMax, elMin, elMax);

    panel->SetColour(colourFore);
    panel->MoveTo(azMin, elMin);
    panel->LineTo(azMin, elMax);
    panel->LineTo(azMax, elMax);
    panel->LineTo(azMax, elMin);
    panel->LineTo(azMin, elMin);
    panel->MoveTo(azMin, elMin);

    DrawMasks(false);
    panel->SetBrushColour(StandardPalette[16]);
    DrawArc();
    DrawMasks(true);

    panel->SetColour(colourFore);
    const double azMajor = std::trunc(azLabelStep / 2), elMajor = std::trunc(elLabelStep / 2);
    panel->DrawAxes(azMin, elMin, azTickStep, elTickStep, azMajor, elMajor);
    panel->DrawAxes(azMax, elMin, azTickStep, elTickStep, azMajor, elMajor);
    panel->DrawGrid(azLabelStep, elLabelStep);

    const int width = panel->SetLineWidth(2);
    panel->MoveTo(0, 0);
    panel->LineTo(0, 90);
    panel->SetLineWidth(width);

    if (showHorizon && showHorizonLabels)
        DrawHorizonLabels();

    panel->SetTextFont(fontAxes);
    panel->DrawAxisLabels(azMin, elMin, azMax, elMax, azLabelStep, elLabelStep);

    // The compass words stand above the chart, so they are drawn unclipped.
    panel->memoryDC->DestroyClippingRegion();
    panel->clipping = false;
    panel->SetColour(colourFore);
    TextStyle(panel, fontCompass, 1, 0);
    const std::pair<double, const char*> words[] = {
        {south ? -90.0 : 90.0, south ? "WEST" : "EAST"},
        {south ? 0.0 : 180.0, south ? "NORTH" : "SOUTH"},
        {south ? 90.0 : 270.0, south ? "EAST" : "WEST"},
    };
    for (const auto& [azimuth, word] : words)
    {
        panel->MoveTo(azimuth, elMax);
        panel->DrawText(word);
    }
    panel->clipping = true;
    panel->SetClipRect(panel->plotLeft, panel->plotTop, panel->plotRight, panel->plotBottom, true);

    panel->SetColour(colourArc);
    TextStyle(panel, fontCompass, 1, 0);
    DrawNorthMark(panel, trueAzimuth, 4, south ? "TN" : "TS");
    DrawNorthMark(panel, magneticAzimuth, 4, south ? "MN" : "MS");
    panel->MoveTo(azMin, elMin);
}

void GeoArcDlg::DrawFullSkyPlot()
{
    panel->ResetPlot();
    title = arcCalc.title;
    panel->SetColour(colourFore);
    panel->SetBrushColour(colourBackPolar);
    if (backType != 0)
        DrawBackground();

    DrawHeadLines(*this);

    DrawFootnotes(*this);
    const double declination = MagneticDeclination(*this);
    DrawLegend(*this);

    panel->SetPlotArea(kSkyLeft, kSkyRight, kSkyBottom, kSkyTop);
    panel->SetColour(colourFore);
    panel->SetBrushColour(colourBackPolar);
    panel->SetPolarMode(0);

    panel->SetColour(colourFore);
    panel->SetBrushColour(colourBackPolar);
    DrawMasks(false);
    panel->SetBrushColour(StandardPalette[16]);
    DrawArc();
    panel->SetColour(colourFore);
    panel->SetBrushColour(colourBackPolar);
    DrawMasks(true);

    panel->DrawPolarGrid(1, 2, 10, 10);
    panel->SetTextFont(fontAxesPolar);
    panel->DrawPolarLabels(10, 10);

    if (showHorizon && showHorizonLabels)
        DrawHorizonLabels();

    // The compass words sit just outside the rim.
    panel->SetTextFont(fontCompassPolar);
    const int w = panel->TextWidth("XXXX");
    const int h = panel->memoryDC->GetCharHeight();
    struct Word
    {
        double azimuth;
        int dx, dy, alignX, alignY;
        const char* text;
    } const words[] = {
        {270, -w, 0, 2, 1, "West"},
        {90, w, 0, 0, 1, "East"},
        {0, 0, h, 1, 2, "North"},
        {180, 0, -h, 1, 0, "South"},
    };
    for (const Word& word : words)
    {
        int px = 0, py = 0;
        panel->WorldToPixel(word.azimuth, 0, &px, &py);
        panel->textAlignX = word.alignX;
        panel->textAlignY = word.alignY;
        panel->MoveToPixel(px + word.dx, py + word.dy);
        panel->DrawText(word.text);
    }

    panel->clipping = true;
    panel->SetClipRect(panel->plotLeft, panel->plotTop, panel->plotRight, panel->plotBottom, true);
    panel->SetColour(colourArc);
    TextStyle(panel, fontNotes, 1, 0);
    DrawNorthMark(panel, 0, 3, "TN");
    DrawNorthMark(panel, declination, 3, "MN");
}
