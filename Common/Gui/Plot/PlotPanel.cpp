/*
 * Plots are drawn off screen into a bitmap buffer through a memory DC, and the paint handler
 * copies that buffer to the window. CreateBuffer makes the buffer at the panel's size or a set
 * size, and ResetPlot puts back black ink, no clip, the default mapping and the default font.
 * World coordinates become pixels through the PlotMapping arithmetic, and every drawing call moves
 * the current position. DrawKept can keep a drawing as a transparent layer and replay it while its
 * mapping and pen are unchanged. SaveImage encodes the buffer to a file, and OnPaint shows the
 * buffer either one to one or scaled to the window.
 */
#include "PlotPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "Constants.h"
#include "FileCommon.h"
#include "ImageWildcard.h"
#include "Platform.h"

const wxString ImageOutputWildcard{"PNG - Portable Network Graphics|*.png|JPG - JPEG Format|*.jpg|BMP - Windows "
                                   "Bitmap|*.bmp|TIF - Tagged Image File Format|*.tif|TGA - Truevision Targa|*.tga||"};
const wxString ImageInputWildcard = ImageReadWildcard();
const wxString ImageDefaultExt{"png"};
const wxString ImageOutputTitle{"Save Image As ..."};

wxIMPLEMENT_ABSTRACT_CLASS(PlotPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(PlotPanel, wxPanel)
    EVT_ERASE_BACKGROUND(PlotPanel::OnEraseBackground)
    EVT_PAINT(PlotPanel::OnPaint)
wxEND_EVENT_TABLE()
// clang-format on

PlotPanel::PlotPanel(wxWindow* parent)
{
    // The buffer covers every pixel: the system never erases the background.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The buffer is sized from the client area right after creation; a zero-sized client gives the
    // one-pixel buffer with bufferValid_ false.
    Create(parent, wxID_ANY);
    CreateBuffer();
}

PlotPanel::~PlotPanel()
{
    // A bitmap must be taken out of its memory DC before either of them is deleted.
    if (memoryDC)
        memoryDC->SelectObject(wxNullBitmap);
    delete backgroundBrush;
    delete bitmap;
    delete memoryDC;
}

void PlotPanel::CreateBuffer()
{
    if (memoryDC)
        memoryDC->SelectObject(wxNullBitmap);
    delete bitmap;
    delete memoryDC;
    // A set buffer size makes the picture independent of the window; otherwise the buffer follows
    // the client area.
    const wxSize size = HasSetBufferSize() ? setSize_ : GetClientSize();
    bufferValid_ = size.x > 0 && size.y > 0;
    // An empty client area still gets a one-pixel buffer, so drawing stays harmless; nothing of
    // it is shown or saved.
    bitmap = new wxBitmap(std::max(1, size.x), std::max(1, size.y));
    memoryDC = new wxMemoryDC;
    // With no bitmap the DC is left without one, and ResetPlot is not run; bufferValid_ false
    // makes SaveImage and OnPaint skip the buffer.
    if (!bitmap->IsOk())
    {
        bufferValid_ = false;
        bufferMaxX = size.x - 1;
        bufferMaxY = size.y - 1;
        return;
    }
    memoryDC->SelectObject(*bitmap);
    if (!memoryDC->IsOk())
    {
        bufferValid_ = false;
        return;
    }
    memoryDC->SetBackground(*wxWHITE_BRUSH);
    memoryDC->Clear();
    // In wxMM_TEXT mode one logical unit is one pixel, which the mapping arithmetic assumes.
    memoryDC->SetMapMode(wxMM_TEXT);
    bufferMaxX = size.x - 1;
    bufferMaxY = size.y - 1;
    // An 800 x 600 client gives bufferMaxX 799 and bufferMaxY 599, so markerSize is 2 (799 is not
    // above 799).
    markerSize = MarkerSizeFor(bufferMaxX);
    pen = *wxBLACK_PEN;
    pen.SetJoin(wxJOIN_ROUND);
    pen.SetStyle(wxPENSTYLE_SOLID);
    memoryDC->SetPen(pen);
    brush = *wxWHITE_BRUSH;
    memoryDC->SetBrush(brush);
    memoryDC->SetTextForeground(*wxBLACK);
    memoryDC->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // ResetPlot comes last: the default mapping and font heights are derived from bufferMaxX and
    // bufferMaxY set just above.
    ResetPlot();
}

void PlotPanel::ClearBuffer(wxColour colour)
{
    delete backgroundBrush;
    // The brush is kept on the heap until the next clear or the destructor, so the DC's background
    // never refers to a freed brush.
    backgroundBrush = new wxBrush(colour, wxBRUSHSTYLE_SOLID);
    memoryDC->SetBackground(*backgroundBrush);
    memoryDC->Clear();
}

void PlotPanel::ResetPlot()
{
    SetColour(*wxBLACK);
    memoryDC->DestroyClippingRegion();
    ResetMapping();
    SetDefaultFont();
    SetCurrent(xMin, yMin);
}

void PlotPanel::SetPlotArea(double left, double right, double bottom, double top)
{
    // ResetPlot first, so the rectangle is read in the default frame. On an 800 x 600 buffer,
    // SetPlotArea(10, 90, 10, 90) gives pixels 60 to 539 both ways.
    ResetPlot();
    SetPlotAreaMapping(left, right, bottom, top);
    SetClipRect(plotLeft, plotTop, plotRight, plotBottom, true);
}

void PlotPanel::SetRange(double newXMin, double newXMax, double newYMin, double newYMax)
{
    SetRangeValues(newXMin, newXMax, newYMin, newYMax);
}

void PlotPanel::SetClipRect(int left, int top, int right, int bottom, bool clip)
{
    // Removing the old region first matters, since a new clipping region is intersected with any
    // existing one.
    memoryDC->DestroyClippingRegion();
    if (clip)
        memoryDC->SetClippingRegion(left, top, right - left, bottom - top);
}

void PlotPanel::ClipToPlotArea()
{
    clipping = true;
    SetClipRect(plotLeft, plotTop, plotRight, plotBottom, true);
}

void PlotPanel::SetPolarMode(double lowest)
{
    SetPolarMapping(lowest);
    // The rim is drawn, and filled with the current brush, before the clip is removed, so it stays
    // inside the plot rectangle; the polar content drawn afterwards is not clipped.
    memoryDC->DrawCircle(polarCentreX, polarCentreY, polarRadius);
    memoryDC->DestroyClippingRegion();
}

wxColour PlotPanel::SetColour(wxColour colour)
{
    // Pen and text share the colour; the old pen colour is returned so a caller can restore it.
    const wxColour previous = pen.GetColour();
    pen.SetColour(colour);
    memoryDC->SetPen(pen);
    memoryDC->SetTextForeground(colour);
    return previous;
}

int PlotPanel::SetLineWidth(int width)
{
    const int previous = pen.GetWidth();
    pen.SetWidth(width);
    memoryDC->SetPen(pen);
    return previous;
}

void PlotPanel::SetBrushColour(wxColour colour)
{
    brush = wxBrush(colour, wxBRUSHSTYLE_SOLID);
    memoryDC->SetBrush(brush);
}

wxBrush PlotPanel::SetBrush(const wxBrush& newBrush)
{
    const wxBrush previous = brush;
    brush = newBrush;
    memoryDC->SetBrush(brush);
    return previous;
}

void PlotPanel::SetTextBackground(wxColour colour)
{
    // An invalid colour or fully transparent black means no text background: wxColour(0, 0, 0, 0)
    // is transparent, while opaque wxColour(0, 0, 0) gives a solid black background.
    if (!colour.IsOk() || (colour.Alpha() == 0 && colour.Red() == 0 && colour.Green() == 0 && colour.Blue() == 0))
    {
        memoryDC->SetTextBackground(*wxWHITE);
        memoryDC->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        return;
    }
    memoryDC->SetTextBackground(colour);
    memoryDC->SetBackgroundMode(wxBRUSHSTYLE_SOLID);
}

void PlotPanel::MoveTo(double x, double y)
{
    // Non-finite coordinates leave the current position unchanged.
    if (Finite(x, y))
        SetCurrent(x, y);
}

void PlotPanel::LineTo(double x, double y)
{
    if (!Finite(x, y))
        return;
    int px, py;
    // In polar mode this maps azimuth and radius, so the line is straight in pixels, not along an
    // arc.
    WorldToPixel(x, y, &px, &py);
    memoryDC->DrawLine(currentPixelX, currentPixelY, px, py);
    // The line primitive leaves out its last pixel.
    memoryDC->DrawPoint(px, py);
    // The pixel is already known, so the fields are set directly instead of mapping again through
    // SetCurrent.
    currentX = x;
    currentY = y;
    currentPixelX = px;
    currentPixelY = py;
}

void PlotPanel::MoveToPixel(int px, int py)
{
    SetCurrentPixel(px, py);
}

void PlotPanel::LineToPixel(int px, int py)
{
    memoryDC->DrawLine(currentPixelX, currentPixelY, px, py);
    // A line to the left neighbour draws only its first pixel, which supplies the end pixel
    // DrawLine leaves out.
    memoryDC->DrawLine(px, py, px - 1, py);
    // The world position comes from the linear inverse, also in polar mode.
    SetCurrentPixel(px, py);
}

// Compacts in place: consecutive duplicates go, and a middle vertex goes when the path runs
// straight on through it. For (0,0),(2,0),(5,0) only (0,0),(5,0) remain; for (0,0),(5,0),(2,0) the
// dot product is -15, so the reversal is kept.
void DropRedundantVertices(std::vector<wxPoint>& points)
{
    size_t kept = 0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const wxPoint p = points[i];
        if (kept > 0 && points[kept - 1] == p)
            continue;
        if (kept >= 2)
        {
            // The last kept vertex goes when it lies on the way from the one before it to p.
            const wxPoint a = points[kept - 2], b = points[kept - 1];
            // Products are taken in long long, so large pixel differences cannot overflow int.
            const long long cross = 1LL * (b.x - a.x) * (p.y - b.y) - 1LL * (b.y - a.y) * (p.x - b.x);
            const long long dot = 1LL * (b.x - a.x) * (p.x - b.x) + 1LL * (b.y - a.y) * (p.y - b.y);
            if (cross == 0 && dot > 0)
                --kept;
        }
        points[kept++] = p;
    }
    points.resize(kept);
}

void PixelLines::Add(int x1, int y1, int x2, int y2)
{
    // The end pixel as a one-pixel stub chained on: with round joins and caps that covers
    // what a separate stub would, with one subpath fewer.
    points_.insert(points_.end(), {{x1, y1}, {x2, y2}, {x2 - 1, y2}});
    // runs_ holds the point count of each polyline; Stroke uses it to split points_, so the counts
    // must add up to points_.size().
    runs_.push_back(3);
}

void PixelLines::AddPolyline(const wxPoint* points, int n)
{
    // A single point makes no line and is skipped.
    if (n < 2)
        return;
    points_.insert(points_.end(), points, points + n);
    runs_.push_back(n);
}

void PlotPanel::Stroke(const PixelLines& lines)
{
    wxGraphicsContext* context = memoryDC->GetGraphicsContext();
    const wxPoint* run = lines.points_.data();
    if (!context)
    {
        // Without a graphics context each run is drawn separately, walking points_ run by run.
        for (int n : lines.runs_)
            memoryDC->DrawLines(n, run), run += n;
        return;
    }
    // All runs go into one path stroked once, with the pen only; the brush is not used.
    wxGraphicsPath path = context->CreatePath();
    for (int n : lines.runs_)
    {
        path.MoveToPoint(run[0].x, run[0].y);
        for (int i = 1; i < n; ++i)
            path.AddLineToPoint(run[i].x, run[i].y);
        run += n;
    }
    context->StrokePath(path);
}

// Every value that decides where world coordinates land, plus the marker size; DrawKept compares
// it to tell whether a kept layer still matches.
std::vector<double> PlotPanel::MappingKey() const
{
    return {static_cast<double>(bufferMaxX), static_cast<double>(bufferMaxY), xMin, xMax, yMin, yMax,
            plotWidth, plotHeight, static_cast<double>(plotLeft), static_cast<double>(plotRight),
            static_cast<double>(plotTop), static_cast<double>(plotBottom), xScale, yScale,
            static_cast<double>(polar), static_cast<double>(polarCentreX), static_cast<double>(polarCentreY),
            static_cast<double>(polarRadius), polarBottom, polarTop, polarScale, polarMin, polarMax,
            static_cast<double>(markerSize)};
}

wxRect PlotPanel::DiscArea(int margin) const
{
    const int reach = polarRadius + margin;
    // A square around the disc centre, with the centre pixel included: radius 100 and margin 5
    // give reach 105, a box 211 pixels wide starting at centreX - 105.
    return {polarCentreX - reach, polarCentreY - reach, 2 * reach + 1, 2 * reach + 1};
}

void PlotPanel::DrawKept(KeptLayer& layer, std::vector<double> key, const wxRect& area,
                         const std::function<void()>& draw)
{
    // Without a graphics context, a valid buffer or an area, nothing is kept and draw runs
    // straight into the buffer.
    if (!memoryDC->GetGraphicsContext() || !bufferValid_ || area.IsEmpty())
    {
        draw();
        return;
    }
    for (const wxColour& colour : {pen.GetColour(), brush.GetColour()})
        key.push_back(colour.IsOk() ? colour.GetRGBA() : -1.0);
    key.insert(key.end(), {static_cast<double>(pen.GetWidth()), static_cast<double>(pen.GetStyle()),
                           static_cast<double>(brush.GetStyle())});
    // The layer is redrawn only when the mapping, pen, brush or area changed; otherwise the stored
    // bitmap is reused.
    if (!layer.bitmap || key != layer.key || area != layer.area)
    {
        if (layer.bitmap && layer.bitmap->GetSize() != area.GetSize())
            layer.bitmap.reset();
        if (!layer.bitmap)
            layer.bitmap = std::make_unique<wxBitmap>(area.GetSize(), 32);
        wxMemoryDC layerDC;
        if (layer.bitmap->IsOk())
            layerDC.SelectObject(*layer.bitmap);
        wxGraphicsContext* context = layerDC.IsOk() ? layerDC.GetGraphicsContext() : nullptr;
        if (!context)
        {
            layer.bitmap.reset();
            draw();
            return;
        }
        // The clear composition wipes the earlier contents to transparent, so only the new drawing
        // is left.
        context->SetCompositionMode(wxCOMPOSITION_CLEAR);
        context->DrawRectangle(0, 0, area.width, area.height);
        context->SetCompositionMode(wxCOMPOSITION_OVER);
        // The origin offset makes draw's buffer coordinates land at the right place inside the
        // layer.
        layerDC.SetDeviceOrigin(-area.x, -area.y);
        layerDC.SetPen(memoryDC->GetPen());
        layerDC.SetBrush(memoryDC->GetBrush());
        layerDC.SetTextForeground(memoryDC->GetTextForeground());
        layerDC.SetBackgroundMode(memoryDC->GetBackgroundMode());
        wxMemoryDC* buffer = memoryDC;
        // While draw runs, all drawing calls go to the layer; the buffer's DC is put back
        // afterwards.
        memoryDC = &layerDC;
        draw();
        memoryDC = buffer;
        layer.contextPen = layerDC.GetPen();
        layer.contextBrush = layerDC.GetBrush();
        layer.textColour = layerDC.GetTextForeground();
        layerDC.SelectObject(wxNullBitmap);
        layer.area = area;
        layer.key = std::move(key);
        // The end state draw leaves is stored so a reused layer leaves the same pen, brush and
        // current position as a fresh drawing.
        layer.endX = currentX;
        layer.endY = currentY;
        layer.endPixelX = currentPixelX;
        layer.endPixelY = currentPixelY;
        layer.pen = pen;
        layer.brush = brush;
    }
    // Drawn with its transparency, so the buffer shows through wherever draw drew nothing.
    memoryDC->DrawBitmap(*layer.bitmap, area.GetTopLeft(), true);
    pen = layer.pen;
    brush = layer.brush;
    memoryDC->SetPen(layer.contextPen);
    memoryDC->SetBrush(layer.contextBrush);
    memoryDC->SetTextForeground(layer.textColour);
    currentX = layer.endX;
    currentY = layer.endY;
    currentPixelX = layer.endPixelX;
    currentPixelY = layer.endPixelY;
}

void PlotPanel::DrawPoint(double x, double y)
{
    if (!Finite(x, y))
        return;
    SetCurrent(x, y);
    memoryDC->DrawPoint(currentPixelX, currentPixelY);
}

void PlotPanel::DrawCircleMarker(double x, double y)
{
    if (!Finite(x, y))
        return;
    SetCurrent(x, y);
    const int m = markerSize;
    // The bounding box is 2m wide, so the circle's diameter is twice the marker half-size.
    memoryDC->DrawEllipse(currentPixelX - m, currentPixelY - m, 2 * m, 2 * m);
}

void PlotPanel::DrawMarkers(double x, double y, bool cross, bool square)
{
    if (!Finite(x, y))
        return;
    int px, py;
    WorldToPixel(x, y, &px, &py);
    const int m = markerSize;
    PixelLines lines;
    if (cross)
    {
        // With m 3 at pixel (100, 50) the first stroke runs from (97, 53) to (103, 47).
        lines.Add(px - m, py + m, px + m, py - m);
        lines.Add(px - m, py - m, px + m, py + m);
    }
    if (square)
    {
        // One closed polyline rather than four sides.
        const wxPoint corners[] = {
            {px - m, py + m}, {px - m, py - m}, {px + m, py - m}, {px + m, py + m}, {px - m, py + m}};
        lines.AddPolyline(corners, 5);
    }
    // Cross and square go out in one Stroke call; the current position then moves to the marker.
    Stroke(lines);
    SetCurrent(x, y);
}

void PlotPanel::DrawCrossMarker(double x, double y)
{
    DrawMarkers(x, y, true, false);
}

void PlotPanel::DrawSquareMarker(double x, double y)
{
    DrawMarkers(x, y, false, true);
}

void PlotPanel::DrawCrossAndSquareMarker(double x, double y)
{
    DrawMarkers(x, y, true, true);
}

void PlotPanel::DrawCircle(double x, double y, double radius)
{
    if (Finite(x, y) && std::isfinite(radius))
    {
        int px, py;
        WorldToPixel(x, y, &px, &py);
        // The radius is scaled on each axis, so unequal scales give an ellipse: with xScale 6 and
        // yScale 5 a radius of 10 becomes 120 by 100 pixels.
        const int rx = std::abs(XToPixel(radius) - XToPixel(0));
        const int ry = std::abs(YToPixel(radius) - YToPixel(0));
        memoryDC->DrawEllipse(px - rx, py - ry, 2 * rx, 2 * ry);
    }
    // The current position goes back to (xMin, yMin) even when nothing was drawn.
    SetCurrent(xMin, yMin);
}

void PlotPanel::DrawBitmap(const wxBitmap& picture, const wxRect& dest, const wxRect* source)
{
    if (!picture.IsOk() || dest.width <= 0 || dest.height <= 0)
        return;
    wxMemoryDC from;
    from.SelectObjectAsSource(picture);
    const wxRect whole(0, 0, picture.GetWidth(), picture.GetHeight());
    // Without a source rectangle the whole picture is stretched onto dest.
    const wxRect& src = source ? *source : whole;
    memoryDC->StretchBlit(dest.x, dest.y, dest.width, dest.height, &from, src.x, src.y, src.width, src.height,
                          memoryDC->GetLogicalFunction(), false);
    from.SelectObject(wxNullBitmap);
}

void PlotPanel::SelectFont()
{
    memoryDC->SetFont(font);
    // The native font description, followed by a separator character, starts every cache key, so
    // extents are kept per font and per text.
    fontKey_ = font.GetNativeFontInfoDesc() + wxUniChar(1);
}

wxSize PlotPanel::TextExtent(const wxString& text)
{
    std::wstring key = (fontKey_ + text).ToStdWstring();
    if (const auto found = extents_.find(key); found != extents_.end())
        return found->second;
    wxCoord w = 0, h = 0;
    memoryDC->GetTextExtent(text, &w, &h);
    // Bounded: plots use a few hundred texts, fonts change with the window size.
    if (extents_.size() > 4096)
        extents_.clear();
    extents_.emplace(std::move(key), wxSize(w, h));
    return {w, h};
}

void PlotPanel::DrawText(wxString text)
{
    DrawPlacedText(text, false);
}

void PlotPanel::DrawLabel(wxString text)
{
    DrawPlacedText(text, true);
}

void PlotPanel::DrawPlacedText(const wxString& text, bool whole)
{
    const wxSize extent = TextExtent(text);
    const int w = extent.x, h = extent.y;
    TextPlacement place = PlaceText(w, h);
    if (whole)
    {
        // Where drawing shows: the clipping box, within the buffer.
        wxCoord x = 0, y = 0, cw = 0, ch = 0;
        memoryDC->GetClippingBox(&x, &y, &cw, &ch);
        // The clip box is limited to the buffer, so a label never counts on space beyond the
        // picture.
        const PixelArea area{std::max(0, x), std::max(0, y), std::min(bufferMaxX, x + cw - 1),
                             std::min(bufferMaxY, y + ch - 1)};
        // The clip is right - left pixels wide and leaves out the right and bottom frame lines,
        // where an axis's last value lies: a point there (a north mark at Az Right Limit 0)
        // belongs to the chart all the same.
        const PixelArea points{area.left, area.top, area.right + 1, area.bottom + 1};
        place = PlaceTextWithin(w, h, area, &points);
    }
    // Straight to the graphics context where there is one: the context's own text calls also
    // measure every text for a bounding box nobody reads, which costs more than the drawing.
    wxGraphicsContext* context = memoryDC->GetGraphicsContext();
    if (!context)
    {
        if (textAngle == 0)
            memoryDC->DrawText(text, place.x, place.y);
        else
            memoryDC->DrawRotatedText(text, place.x, place.y, textAngle / 10.0);
    }
    else if (!text.empty())
    {
        // Tenths of a degree become radians; the angle runs counter-clockwise as in PlaceText.
        const double angle = textAngle / 10.0 * kDegToRad;
        const bool solid = memoryDC->GetBackgroundMode() == wxBRUSHSTYLE_SOLID;
        const wxGraphicsBrush back =
            solid ? context->CreateBrush(wxBrush(memoryDC->GetTextBackground())) : wxGraphicsBrush();
        if (textAngle == 0 && solid)
            context->DrawText(text, place.x, place.y, back);
        else if (textAngle == 0)
            context->DrawText(text, place.x, place.y);
        else if (solid)
            context->DrawText(text, place.x, place.y, angle, back);
        else
            context->DrawText(text, place.x, place.y, angle);
    }
    // For angle 0, with the default alignment, a 40 x 12 text at (100, 200) is drawn at (100,
    // 188), and the current pixel becomes (140, 200); only currentX is recomputed.
    currentPixelX = place.endX;
    currentPixelY = place.endY;
    if (place.newX)
        currentX = PixelToWorldX(currentPixelX);
    if (place.newY)
        currentY = PixelToWorldY(currentPixelY);
}

void PlotPanel::DrawNumber(double value, int width, int decimals, wxString type)
{
    // Builds a printf format: width 8, decimals 3 and type "f" give "%8.3f", so 3.14159 prints as
    // "   3.142".
    const wxString format = wxString::Format("%%%1i.%1i%s", width, decimals, type);
    DrawText(wxString::Format(format, value));
}

int PlotPanel::TextWidth(wxString text)
{
    if (text.empty())
        return memoryDC->GetCharWidth();
    return TextExtent(text).x;
}

double PlotPanel::TextWidthWorld(wxString text)
{
    // Linear scale only: the result is in x world units.
    return TextWidth(text) / xScale;
}

void PlotPanel::SetDefaultFont()
{
    fontSize = 1;
    // trunc(maxY / 50), at least 4: 11 pixels on a 600-pixel-high buffer.
    fontPixelHeight = DefaultFontPixels(bufferMaxY);
    font = wxFont(wxSize(0, fontPixelHeight), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Arial");
    fontBold = false;
    textAngle = 0;
    SelectFont();
}

void PlotPanel::SetFontSize(double size)
{
    fontSize = size;
    // Truncated: size 1.5 with maxY 599 gives 17 pixels, while ScaleFont would give 18.
    fontPixelHeight = FontSizePixels(bufferMaxY, size);
    font.SetWeight(fontBold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetPixelSize(wxSize(0, fontPixelHeight));
    SelectFont();
}

bool PlotPanel::SetTextFont(wxFont newFont)
{
    // An invalid font returns false and leaves the current font unchanged.
    if (!newFont.IsOk())
        return false;
    font = newFont;
    SelectFont();
    fontBold = font.GetWeight() == wxFONTWEIGHT_BOLD;
    textAngle = 0;
    if (bufferMaxY > 0)
        fontSize = std::abs(font.GetPixelSize().y) * 50.0 / bufferMaxY;
    return true;
}

void PlotPanel::ScaleFont(wxFont& target, double size) const
{
    target.SetPixelSize(wxSize(0, ScaledFontPixels(bufferMaxY, size)));
}

namespace
{
wxBitmapType BitmapType(ImageFormat format)
{
    switch (format)
    {
    case ImageFormat::kPNG:
        return wxBITMAP_TYPE_PNG;
    case ImageFormat::kJPEG:
        return wxBITMAP_TYPE_JPEG;
    case ImageFormat::kBMP:
        return wxBITMAP_TYPE_BMP;
    case ImageFormat::kTIFF:
        return wxBITMAP_TYPE_TIFF;
    case ImageFormat::kTGA:
        return wxBITMAP_TYPE_TGA;
    case ImageFormat::kNone:
        break;
    }
    // kNone, or any value the switch does not handle, has no bitmap type.
    return wxBITMAP_TYPE_INVALID;
}
} // namespace

wxBitmapType PlotPanel::ImageTypeFromExt(wxString path)
{
    return BitmapType(ImageFormatOf(path, false));
}

wxBitmapType PlotPanel::ImageReadTypeFromExt(const wxString& path)
{
    // The same lookup with its flag set, as for reading.
    return BitmapType(ImageFormatOf(path, true));
}

bool PlotPanel::SaveImage(wxString path)
{
    if (!bitmap || !bufferValid_)
        return false;
    const wxBitmapType type = ImageTypeFromExt(path);
    // The encoders read an image, not a bitmap still selected into a context.
    wxImage image = bitmap->ConvertToImage();
    // zlib's fastest level and one fixed row filter (the difference to the pixel on the left)
    // instead of libpng's trial of all five: plots are flat colours and vertical gradients,
    // which this packs nearly as well, and batch plots write one picture after another.
    image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
    image.SetOption(wxIMAGE_OPTION_PNG_FILTER, 0x10); // libpng's PNG_FILTER_SUB
    wxMemoryOutputStream encoded;
    {
        // The caller reports a failure in the program's words.
        wxLogNull quiet;
        // A path whose extension gives no type is written as PNG, and ImageFileName adds ".png" to
        // its name.
        if (!image.SaveFile(encoded, type == wxBITMAP_TYPE_INVALID ? wxBITMAP_TYPE_PNG : type))
            return false;
    }
    const wxStreamBuffer* buffer = encoded.GetOutputStreamBuffer();
    // The encoded bytes are copied out of the memory stream, so the file is written in one call.
    const std::string bytes(static_cast<const char*>(buffer->GetBufferStart()), encoded.GetLength());
    // Success only when the whole file was written.
    return WriteFileBytes(ImageFileName(path), bytes) == FileWriteResult::kComplete;
}

wxString PlotPanel::ImageFileName(const wxString& path)
{
    return ImageTypeFromExt(path) == wxBITMAP_TYPE_INVALID ? path + ".png" : path;
}

// Empty: the paint handler covers every pixel, so an erase would only cause flicker.
void PlotPanel::OnEraseBackground(wxEraseEvent&)
{
}

wxRect PlotPanel::PaintedPart(const wxRect& update) const
{
    // The update box is first cut to the buffer's size.
    wxRect part = update.Intersect(wxRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight()));
    // A canvas larger than the screens shows only the part on them. Copying more than about half
    // a gigabyte to the display at once (a canvas of 16000 x 12000 pixels holds 768 MB) fails,
    // and every later picture the program copies to the screen, in any window, then shows black.
    wxRect screens;
    for (unsigned int i = 0; i < wxDisplay::GetCount(); ++i)
        screens.Union(wxDisplay(i).GetGeometry());
    if (!screens.IsEmpty() && (part.width > screens.width || part.height > screens.height))
        part.Intersect(wxRect(ScreenToClient(screens.GetTopLeft()), screens.GetSize()));
    return part;
}

void PlotPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (HasSetBufferSize())
    {
        // The whole picture, scaled to fit the window in its own proportions.
        const wxSize client = GetClientSize();
        // The margins around the scaled picture stay white.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (bitmap && bufferValid_ && client.x > 0 && client.y > 0)
        {
            // Scaled to fit and centred: a 1600 x 1200 buffer in an 800 x 800 window has scale 0.5
            // and is drawn 800 x 600 at (0, 100).
            const double scale = std::min(static_cast<double>(client.x) / (bufferMaxX + 1),
                                          static_cast<double>(client.y) / (bufferMaxY + 1));
            const int w = std::max(1, static_cast<int>(scale * (bufferMaxX + 1)));
            const int h = std::max(1, static_cast<int>(scale * (bufferMaxY + 1)));
            // Smoothed: a plain stretch drops most of the grid's one-pixel lines.
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
            if (context)
            {
                context->SetInterpolationQuality(wxINTERPOLATION_GOOD);
                context->DrawBitmap(*bitmap, (client.x - w) / 2, (client.y - h) / 2, w, h);
            }
        }
        return;
    }
    if (bitmap && bufferValid_)
    {
        const wxRect part = PaintedPart(GetUpdateRegion().GetBox());
        if (!part.IsEmpty())
            dc.Blit(part.x, part.y, part.width, part.height, memoryDC, part.x, part.y, wxCOPY);
    }
    const wxSize client = GetClientSize();
    const wxSize buffer = bufferValid_ ? wxSize(bufferMaxX + 1, bufferMaxY + 1) : wxSize(0, 0);
    // When the window size no longer matches the buffer, the parent is sent a refresh command so
    // that the plot gets redrawn at the new size.
    if (client != buffer && GetParent())
        GetParent()->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_REFRESH));
}
