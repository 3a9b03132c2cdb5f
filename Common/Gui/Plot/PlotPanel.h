#pragma once
// The double-buffered drawing canvas of the GEO-arc window and the world map: an off-screen
// bitmap of the panel's client size with a memory context on it. Every drawing operation goes
// into the bitmap; painting only copies it to the screen, so drawing needs no screen at all.
// The mapping, current position and text state are PlotMapping's (public, the owners read and
// write them); this adds the pen, brush and fonts, lines, markers, text, bitmaps, axes and
// grids, and image export by file extension.
//
// When the client size no longer matches the buffer, painting queues a wxID_REFRESH menu
// command to the parent, which recreates the buffer and redraws; the canvas never redraws
// its own content. A buffer of a set size (a printed page's picture) is instead shown scaled
// to fit the window.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include "PlotMapping.h"

class wxBitmap;
class wxEraseEvent;
class wxMemoryDC;
class wxPaintEvent;

// File dialog texts of the image saves and the background-image browse.
extern const wxString ImageOutputWildcard;
extern const wxString ImageInputWildcard;
extern const wxString ImageDefaultExt;
extern const wxString ImageOutputTitle;

// Drops the vertices of a pixel polyline that change nothing drawn: repeats of the previous
// vertex and vertices lying straight on between their neighbours. Dense profiles put several
// vertices on one pixel, and every vertex costs a join in a stroke.
void DropRedundantVertices(std::vector<wxPoint>& points);

// Lines gathered in pixels to be stroked as one path (PlotPanel::Stroke): each stroke of the
// context costs far more than a short line does, and grids and markers draw hundreds.
class PixelLines
{
public:
    // A line with its last pixel, as LineToPixel draws it.
    void Add(int x1, int y1, int x2, int y2);
    // An open polyline through n points, as the context's DrawLines draws it.
    void AddPolyline(const wxPoint* points, int n);

private:
    friend class PlotPanel;
    std::vector<wxPoint> points_;
    std::vector<int> runs_; // points per polyline, in order
};

// A drawing kept between redraws on a transparent layer (PlotPanel::DrawKept), with what it
// leaves in the canvas's state.
struct KeptLayer
{
    std::unique_ptr<wxBitmap> bitmap;
    wxRect area;
    std::vector<double> key;
    double endX = 0, endY = 0;
    int endPixelX = 0, endPixelY = 0;
    wxPen pen, contextPen;
    wxBrush brush, contextBrush;
    wxColour textColour;
};

class PlotPanel : public wxPanel, public PlotMapping
{
public:
    explicit PlotPanel(wxWindow* parent);
    ~PlotPanel() override;

    // A new buffer of the client size, or of the size set by SetBufferSize: white, black pen,
    // white brush, default mapping and font.
    virtual void CreateBuffer();
    // Later buffers are of this size whatever the window's; an empty size (wxDefaultSize)
    // makes them follow the client size again. The buffer itself changes at CreateBuffer.
    void SetBufferSize(const wxSize& size) { setSize_ = size; }
    bool HasSetBufferSize() const { return setSize_.x > 0 && setSize_.y > 0; }
    void ClearBuffer(wxColour colour);
    // Default mapping, clipping, font and text state.
    void ResetPlot();

    void SetPlotArea(double left, double right, double bottom, double top);
    void SetRange(double newXMin, double newXMax, double newYMin, double newYMax);
    void SetClipRect(int left, int top, int right, int bottom, bool clip);
    void SetPolarMode(double lowest);

    wxColour SetColour(wxColour colour);
    int SetLineWidth(int width);
    void SetBrushColour(wxColour colour);
    wxBrush SetBrush(const wxBrush& newBrush);
    // An invalid colour or transparent black makes text backgrounds transparent.
    void SetTextBackground(wxColour colour);

    // A point with a non-finite coordinate is not drawn and leaves the current position.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void MoveToPixel(int px, int py);
    void LineToPixel(int px, int py);

    // Draws what draw() draws within area of the buffer through layer: draw() runs on the layer
    // only when key (which must hold everything the drawing depends on besides the pen and
    // brush, which are added to it) differs from the last one; otherwise the kept layer is laid
    // over again. Either way the current position, pen, brush and text colour end as draw()
    // leaves them. Without a graphics context draw() simply draws on the buffer.
    void DrawKept(KeptLayer& layer, std::vector<double> key, const wxRect& area, const std::function<void()>& draw);
    // Every value the mapping from world to pixels depends on, for such keys.
    std::vector<double> MappingKey() const;
    // The square round the polar disc, reaching margin pixels beyond its rim.
    wxRect DiscArea(int margin) const;

    // The gathered lines in the current pen, in one stroke where the context allows it.
    void Stroke(const PixelLines& lines);

    void DrawPoint(double x, double y);
    void DrawCircleMarker(double x, double y);
    void DrawCrossMarker(double x, double y);
    void DrawSquareMarker(double x, double y);
    // Both at one position, as one stroke: labelled plots draw hundreds of such pairs.
    void DrawCrossAndSquareMarker(double x, double y);
    void DrawCircle(double x, double y, double radius);
    // Stretches source (the whole bitmap when null) into the pixel rectangle dest.
    void DrawBitmap(const wxBitmap& picture, const wxRect& dest, const wxRect* source);

    void DrawText(wxString text);
    // A name beside a point (a satellite, a site, a horizon mark): drawn as DrawText, but kept
    // whole where drawing shows (PlotMapping::PlaceTextWithin).
    void DrawLabel(wxString text);
    void DrawNumber(double value, int width, int decimals, wxString type);
    int TextWidth(wxString text);
    double TextWidthWorld(wxString text);
    void SetDefaultFont();
    void SetFontSize(double size);
    bool SetTextFont(wxFont newFont);
    // Sets font's pixel height to bufferMaxY x size / 50 rounded half up, at least 4.
    void ScaleFont(wxFont& target, double size) const;

    // Axes and grids (PlotPanelAxes.cpp).
    void DrawGrid(double xStep, double yStep);
    void DrawAxes(double xAt, double yAt, double xTickStep, double yTickStep, double xMajorStep, double yMajorStep);
    void DrawAxisLabels(double xAt, double yAt, double xLimit, double yLimit, double xStep, double yStep);
    void DrawPolarGrid(double azTickStep, double elTickStep, double spokeStep, double circleStep);
    void DrawPolarLabels(double azStep, double elStep);
    void HorizontalLine(double y, int i);
    void VerticalLine(double x, int i);

    // The type a picture is saved in: "jpg" JPEG, "png" PNG, "tif" TIFF, "tga" TGA, "bmp" BMP
    // (any case); otherwise no type.
    static wxBitmapType ImageTypeFromExt(wxString path);
    // The type a picture is read as: those above, and "jpeg" JPEG and "tiff" TIFF as well.
    static wxBitmapType ImageReadTypeFromExt(const wxString& path);
    // An unknown extension is saved as PNG under the name plus ".png" (ImageFileName tells the
    // name written, and the save dialogs ask about that name). The file is replaced whole or not
    // at all; false when nothing was drawn yet or the file could not be written. Logs nothing.
    bool SaveImage(wxString path);
    static wxString ImageFileName(const wxString& path);

    wxMemoryDC* memoryDC = nullptr; // owned
    wxBitmap* bitmap = nullptr;     // owned
    wxBrush* backgroundBrush = nullptr; // owned
    wxFont font;
    wxPen pen;
    wxBrush brush;

protected:
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);

private:
    void ClipToPlotArea();
    // The part of the buffer that painting copies for the update rectangle (client pixels).
    wxRect PaintedPart(const wxRect& update) const;
    void DrawMarkers(double x, double y, bool cross, bool square);
    void DrawPlacedText(const wxString& text, bool whole);
    // Selects font into the context and notes its key for the extent cache.
    void SelectFont();
    // Text extents of the selected font. Measuring lays the text out anew each time, the
    // larger part of drawing a label, and a redraw measures the same texts in the same fonts
    // as the last one, so the sizes are kept.
    wxSize TextExtent(const wxString& text);
    // The polar grid drawn straight onto the buffer.
    void DrawPolarGridLines(double azTickStep, double elTickStep, double spokeStep, double circleStep);
    bool bufferValid_ = false;
    wxSize setSize_ = wxDefaultSize;
    // The polar grid depends only on the mapping, the pen and the steps, and stroking its
    // circles and hundreds of ticks is the larger part of a full-sky redraw.
    KeptLayer gridLayer_;
    wxString fontKey_;
    std::unordered_map<std::wstring, wxSize> extents_;

    wxDECLARE_ABSTRACT_CLASS(PlotPanel);
    wxDECLARE_EVENT_TABLE();
};
