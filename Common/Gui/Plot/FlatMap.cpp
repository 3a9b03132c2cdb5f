/*
 * Draws a world map and its overlays into PlotPanel's buffer, with longitude and latitude linear
 * in x and y. SetZoom picks either the whole world or a buffer-sized window into the
 * high-resolution picture and sets the degree extents. DrawBackground then paints the picture,
 * fits the plot area to it and adds the equator and grid, and map lists, markers and footprints
 * are drawn over it in world coordinates. While joinRuns_ is set, segments gather into pixel
 * polylines, flushed on a colour change, a break, a seam crossing or a label, and FinishRun draws
 * each run's end pixel once.
 */
#include "FlatMap.h"

#include <algorithm>
#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "CWorld.h"
#include "Constants.h"
#include "MapList.h"
#include "NumericHelpers.h"
#include "ResourceImages.h"
#include "SeamCrossing.h"

namespace
{
// Rounding half up, as every pixel of the canvas is rounded.
int RoundHalfUp(double v)
{
    return PlotMapping::RoundPixel(v);
}
} // namespace

FlatMap::FlatMap(wxWindow* parent) : PlotPanel(parent)
{
    // The default picture is owned here and deleted by the destructor; hiresMap is never deleted
    // here.
    mapBitmap = new wxBitmap(ResourceBitmap("DEFAULTMAP"));
}

FlatMap::~FlatMap()
{
    delete mapBitmap;
}

void FlatMap::UseColour(const wxColour& colour)
{
    // A list's points mostly share one colour: a new pen for each would cost more than the line.
    if (colour != pen.GetColour() || colour != memoryDC->GetTextForeground())
    {
        FinishRun();
        SetColour(colour);
    }
}

bool FlatMap::HiresValid() const
{
    return hiresMap && hiresMap->IsOk();
}

void FlatMap::DrawBackground()
{
    CreateBuffer();
    ClearBuffer(*wxBLACK);
    // The buffer is bufferMaxX+1 by bufferMaxY+1 pixels. FitToMapAspect then shrinks this
    // rectangle to the picture's proportions, anchored at the top-left.
    wxRect rect(0, 0, bufferMaxX + 1, bufferMaxY + 1);
    FitToMapAspect(rect);
    // When zoomed, only the zoomRect window of the high-resolution picture is drawn; the default
    // picture is always drawn whole.
    if (HiresValid())
        DrawBitmap(*hiresMap, rect, zoomActive ? &zoomRect : nullptr);
    else if (mapBitmap && mapBitmap->IsOk())
        DrawBitmap(*mapBitmap, rect, nullptr);
    SetColour(*wxWHITE);

    // The plot area is the drawn map, not the whole buffer: clicks and overlays map onto it.
    plotLeft = 0;
    plotTop = 0;
    plotRight = rect.width - 1;
    plotBottom = rect.height - 1;
    // Width and height here are the last pixel index, one less than the drawn size: an 800-wide
    // map gives plotRight and plotWidth 799.
    plotWidth = plotRight;
    plotHeight = plotBottom;
    clipping = true;
    // The clip rectangle's size is the drawn map's, so its last column and row are kept.
    SetClipRect(0, 0, rect.width, rect.height, true);
    // lonMin through latMax hold what SetZoom last set.
    SetRange(lonMin, lonMax, latMin, latMax);
    SetCurrent(xMin, yMin);
    SetDefaultFont();
    SetFontSize(2);

    if (showEquator)
    {
        SetColour(wxColour(0, 0, 255));
        MoveTo(-180.1, 0);
        LineTo(180.1, 0);
    }
    if (showGrid)
    {
        SetColour(wxColour(192, 192, 192));
        const int width = rect.width;
        // For an unzoomed 800-pixel map, lines are 10 degrees apart and dotted every 2 degrees,
        // giving 91 dots per meridian. Below 500 pixels, lines are 20 degrees apart. When zoomed
        // or wider than 1000 pixels, every degree is dotted.
        int lineStep = 10, dotStep = 1;
        if (!zoomActive && width <= 1000)
        {
            dotStep = 2;
            if (width < 500)
                lineStep = 20;
        }
        // Dots outside the view would only be clipped: skip them, zoomed views see little.
        auto visible = [this](double lon, double lat) {
            // Dots within one degree beyond the extents are still drawn.
            return lon >= xMin - 1 && lon <= xMax + 1 && lat >= yMin - 1 && lat <= yMax + 1;
        };
        // Each dot is the one-pixel square that a single point is drawn as, but with the pen
        // and brush set once for all of them: per point the context would swap both twice.
        wxDCBrushChanger brushChanger(*memoryDC, wxBrush(wxColour(192, 192, 192)));
        wxDCPenChanger penChanger(*memoryDC, *wxTRANSPARENT_PEN);
        auto dot = [this](double lon, double lat) {
            int px = 0, py = 0;
            WorldToPixel(lon, lat, &px, &py);
            memoryDC->DrawRectangle(px, py, 1, 1);
        };
        // Meridians come first, every lineStep degrees and dotted every dotStep degrees of
        // latitude; then parallels the other way round.
        for (int lon = -180; lon <= 180; lon += lineStep)
            for (int lat = -90; lat <= 90; lat += dotStep)
                if (visible(lon, lat))
                    dot(lon, lat);
        for (int lat = -90; lat <= 90; lat += lineStep)
            for (int lon = -180; lon <= 180; lon += dotStep)
                if (visible(lon, lat))
                    dot(lon, lat);
    }
    Refresh(true);
}

void FlatMap::FitToMapAspect(wxRect& rect)
{
    // An empty rectangle or a missing picture leaves rect unchanged.
    if (rect.height <= 0 || rect.width <= 0)
        return;
    const float a = static_cast<float>(rect.width) / static_cast<float>(rect.height);
    if (!zoomActive)
    {
        const wxBitmap* picture = HiresValid() ? hiresMap : (mapBitmap && mapBitmap->IsOk() ? mapBitmap : nullptr);
        if (!picture || picture->GetHeight() <= 0)
            return;
        const float b = static_cast<float>(picture->GetWidth()) / static_cast<float>(picture->GetHeight());
        // Only one side shrinks, to the picture's proportions. For an 800x600 buffer (a 1.333) and
        // a 2000x1000 picture (b 2), the height becomes RoundHalfUp(799 / 2) + 1 = 401 and the
        // width stays 800.
        if (b > a)
            rect.height = RoundHalfUp(static_cast<float>(rect.x + rect.width - 1) / b) - rect.y + 1;
        else if (a > b)
            rect.width = RoundHalfUp(static_cast<float>(rect.y + rect.height - 1) * b) - rect.x + 1;
        return;
    }
    if (!HiresValid())
        return;
    const float w = static_cast<float>(zoomRect.width), h = static_cast<float>(zoomRect.height);
    if (w <= 1 || h <= 1)
        return;
    // The two tests use w-1 and h-1 on opposite sides, which leaves a band where nothing changes.
    // An 800x600 window in an 800x600 buffer gives 799/600 and 800/599 on either side of 1.333, so
    // rect keeps its size.
    if ((w - 1) / h > a)
        rect.height = RoundHalfUp(static_cast<float>(rect.x + rect.width - 1) / w * h) - rect.y + 1;
    else if (a > w / (h - 1))
        rect.width = RoundHalfUp(static_cast<float>(rect.y + rect.height - 1) / h * w) - rect.x + 1;
}

// zoom and the centre are both read and written. The centre comes back as the middle of the window
// actually taken. zoom comes back false when there is no usable high-resolution picture.
void FlatMap::SetZoom(bool& zoom, double& centreLat, double& centreLon)
{
    zoomActive = zoom;
    if (zoom && hiresMap && hiresMap->IsOk() && hiresMap->GetWidth() > 1 && hiresMap->GetHeight() > 1)
    {
        const int bw = hiresMap->GetWidth(), bh = hiresMap->GetHeight();
        const int w = bufferMaxX + 1, h = bufferMaxY + 1;
        // Degrees map linearly onto the picture, with row 0 at latitude 90. A 3601x1801 picture,
        // an 800x600 buffer and centre 0,0 give cx 1800, cy 900, x0 1400 and y0 600. That yields
        // longitudes -40 to 39.9 and latitudes -30 to 30, and the centre comes back as longitude
        // -0.05, latitude 0.
        const int cx = RoundHalfUp((centreLon + 180.0) * (bw - 1) / 360.0);
        const int cy = (bh - 1) - RoundHalfUp((centreLat + 90.0) * (bh - 1) / 180.0);
        int x0 = cx - w / 2;
        // At either edge the window is pushed back inside the picture rather than shifted off it.
        if (x0 < 0)
            x0 = 0;
        else if (x0 + w - 1 >= bw)
            x0 = bw - w;
        int y0 = cy - h / 2;
        if (y0 < 0)
            y0 = 0;
        else if (y0 + h - 1 >= bh)
            y0 = bh - h;
        // A buffer larger than the picture still takes its window from the picture's corner.
        x0 = std::max(0, x0);
        y0 = std::max(0, y0);
        zoomRect = wxRect(x0, y0, w, h);
        lonMin = x0 * 360.0 / (bw - 1) - 180.0;
        lonMax = (x0 + w - 1) * 360.0 / (bw - 1) - 180.0;
        latMax = (bh - y0 - 1) * 180.0 / (bh - 1) - 90.0;
        latMin = (bh - y0 - h - 1) * 180.0 / (bh - 1) - 90.0;
        centreLat = (latMin + latMax) / 2.0;
        centreLon = (lonMin + lonMax) / 2.0;
        return;
    }
    // Unzoomed means the whole world, with zoomRect covering the whole picture, or 1x1 without
    // one.
    zoomActive = false;
    lonMin = -180;
    lonMax = 180;
    latMin = -90;
    latMax = 90;
    if (hiresMap)
        zoomRect = wxRect(0, 0, hiresMap->GetWidth(), hiresMap->GetHeight());
    else
        zoomRect = wxRect(0, 0, 1, 1);
    centreLat = 0;
    centreLon = 0;
    zoom = false;
}

void FlatMap::DrawSegment(double lat1, double lon1, double lat2, double lon2)
{
    lon1 = IntoTurn(lon1, 180.0);
    lon2 = IntoTurn(lon2, 180.0);
    // A joined run leaves its last pixel for later; a segment that does not go on from it
    // draws it first.
    if (hasRunEnd_ && (runEndLon_ != lon1 || runEndLat_ != lat1))
        FinishRun();
    MoveTo(lon1, lat1);
    if (!CrossesSeam(lon1, lon2, 180.0))
    {
        SegmentTo(lon2, lat2);
    }
    else
    {
        // Across the 180-degree meridian.
        const SeamCut cut = CutAtSeam(lon1, lon2, 180.0);
        const double latX = cut.At(lat1, lat2);
        SegmentTo(cut.endX, latX);
        // The polyline ends at the seam so no stroke spans the map, and drawing resumes at the
        // same latitude on the other edge.
        FlushLine();
        MoveTo(cut.startX, latX);
        SegmentTo(lon2, lat2);
    }
    // The end is remembered only when joining, so the next segment can tell whether it continues
    // this run.
    if (joinRuns_)
    {
        hasRunEnd_ = true;
        runEndLon_ = lon2;
        runEndLat_ = lat2;
    }
}

void FlatMap::SegmentTo(double lon, double lat)
{
    // Unjoined drawing strokes each segment at once.
    if (!joinRuns_)
    {
        LineTo(lon, lat);
        return;
    }
    // A point that is not finite is dropped, and the run stays as it was.
    if (!Finite(lon, lat))
        return;
    // A new run starts at the pixel that MoveTo left current.
    if (runPixels_.empty())
        runPixels_.emplace_back(currentPixelX, currentPixelY);
    // SetCurrent moves the current point, and its pixel becomes the next vertex.
    SetCurrent(lon, lat);
    runPixels_.emplace_back(currentPixelX, currentPixelY);
}

void FlatMap::FlushLine()
{
    // One polyline for the whole run: a stroke per segment costs far more.
    if (runPixels_.size() >= 2)
        memoryDC->DrawLines(static_cast<int>(runPixels_.size()), runPixels_.data());
    // Fewer than two pixels draw nothing, but they are still discarded.
    runPixels_.clear();
}

void FlatMap::FinishRun()
{
    // The polyline is drawn first. The flag is cleared before the held end pixel is drawn, so that
    // pixel is drawn once per run.
    FlushLine();
    if (!hasRunEnd_)
        return;
    hasRunEnd_ = false;
    DrawPoint(runEndLon_, runEndLat_);
}

void FlatMap::DrawMarker(double lat, double lon, wxColour colour, wxString label, int shape)
{
    // A marker at coordinates that are not finite is skipped. m is markerSize, used as a pixel
    // offset.
    lon = IntoTurn(lon, 180.0);
    if (!Finite(lon, lat))
        return;
    UseColour(colour);
    int px = 0, py = 0;
    WorldToPixel(lon, lat, &px, &py);
    const int m = markerSize;
    // Shapes are 1 cross, 2 circle, 3 triangle with its apex below, 4 a single point, 5 diamond
    // and 6 plus with arms 2m long; any other value gives a square.
    switch (shape)
    {
    case 1:
        DrawCrossMarker(lon, lat);
        break;
    case 2:
        DrawCircleMarker(lon, lat);
        break;
    case 3:
        MoveToPixel(px - m, py - m);
        LineToPixel(px + m, py - m);
        LineToPixel(px, py + m);
        LineToPixel(px - m, py - m);
        break;
    case 4:
        DrawPoint(lon, lat);
        break;
    case 5:
        MoveToPixel(px - m, py);
        LineToPixel(px, py - m);
        LineToPixel(px + m, py);
        LineToPixel(px, py + m);
        LineToPixel(px - m, py);
        break;
    case 6:
        MoveToPixel(px, py + 2 * m);
        LineToPixel(px, py - 2 * m);
        MoveToPixel(px - 2 * m, py);
        LineToPixel(px + 2 * m, py);
        break;
    default:
        DrawSquareMarker(lon, lat);
        break;
    }
    if (!label.empty())
    {
        // The label sits at the marker's point, placed by the current textAlignX, textAlignY and
        // textAngle.
        SetCurrent(lon, lat);
        DrawLabel(label);
    }
}

void FlatMap::DrawMapList(const MapList* list)
{
    if (!list || list->empty())
        return;
    textAlignX = 0;
    textAlignY = 1;
    textAngle = 0;
    // The segments of a run are joined without their end pixels, drawn once per run instead.
    joinRuns_ = true;
    bool first = true;
    const MapPoint* previous = nullptr;
    for (auto it = list->begin(); it != list->end(); ++it)
    {
        const MapPoint& point = *it;
        // A break ends the run, so the next point starts a new line instead of joining the last
        // one.
        if (point.type == kMapBreak)
        {
            FinishRun();
            first = true;
            continue;
        }
        if (point.type == kMapCircle)
        {
            // The radius marker's colour draws the outline; the centre that follows is skipped.
            UseColour(point.colour);
            // The entry after the circle entry is its centre and is stepped over. The ring's
            // points up to the next break are then chained, and the outer loop's increment steps
            // past that break.
            ++it;
            if (it == list->end())
                break;
            const MapPoint* last = nullptr;
            for (++it; it != list->end() && it->type != kMapBreak; ++it)
            {
                if (last)
                    DrawSegment(last->latitude, last->longitude, it->latitude, it->longitude);
                last = &*it;
            }
            // first and previous are reset so the ring is not joined to what follows.
            first = true;
            previous = nullptr;
            if (it == list->end())
                break;
            continue;
        }
        UseColour(point.colour);
        // Each point after the first of a run joins its predecessor, in the later point's colour.
        if (!first && previous)
            DrawSegment(previous->latitude, previous->longitude, point.latitude, point.longitude);
        if (point.type == kMapPoints)
        {
            // The run is drawn before the marker goes over it. A point entry gets a dot with its
            // label, or a square when it has no label.
            FinishRun();
            if (!point.label.empty())
                DrawMarker(point.latitude, point.longitude, point.colour, point.label, 4);
            else
                DrawMarker(point.latitude, point.longitude, point.colour, wxString(), 0);
        }
        previous = &point;
        first = false;
    }
    // The last run is drawn and joining is switched off, so later drawing strokes segments at
    // once.
    FinishRun();
    joinRuns_ = false;
}

void FlatMap::DrawFootprint(double satLon, double elevation)
{
    // The satellite sits over the equator at satLon, at geostationary radius. The ring is the set
    // of ground points that see it at the given elevation.
    const CWorld sat(0.0, satLon, kGeoOrbitRadiusM);
    const double e = std::fmod(elevation, 360.0) * kPi / 180.0;
    // eta is the angle at the satellite off straight down, and d is the length of the line of
    // sight, both from the equatorial radius. A value of c outside [-1, 1] is clamped, which gives
    // plus or minus 90 degrees.
    const double c = std::cos(e) * kWgs84AM / kGeoOrbitRadiusM;
    double eta = 0.0;
    if (c >= 1.0)
        eta = kPi / 2.0;
    else if (c <= -1.0)
        eta = -kPi / 2.0;
    else
        eta = std::asin(c);
    const double d = kGeoOrbitRadiusM * std::cos(eta) - kWgs84AM * std::sin(e);

    SetFontSize(zoomActive ? 2.0 : 1.8);
    textAlignX = 0;
    textAlignY = 1;
    joinRuns_ = true;
    double previousLat = 0.0, previousLon = 0.0;
    // There are 73 steps of 5 degrees of azimuth, and k 72 comes back to k 0, closing the ring.
    for (int k = 0; k <= 72; ++k)
    {
        const double a = 5.0 * k * kPi / 180.0;
        const double n = d * std::sin(eta) * std::cos(a);
        const double east = d * std::sin(eta) * std::sin(a);
        const double down = d * std::cos(eta);
        // Each ring point is the satellite position plus the line of sight, d long, taken along
        // the satellite's north, east and down vectors.
        const double x = sat.X + n * sat.north.x + east * sat.east.x + down * sat.down.x;
        const double y = sat.Y + n * sat.north.y + east * sat.east.y + down * sat.down.y;
        const double z = sat.Z + n * sat.north.z + east * sat.east.z + down * sat.down.z;
        double lat = ArcTan2Full(z, std::sqrt(x * x + y * y)) * 180.0 / kPi;
        double lon = ArcTan2Full(y, x) * 180.0 / kPi;
        // Latitude is brought into (-90, 90] and longitude into (-180, 180].
        while (lat > 90.0)
            lat -= 180.0;
        while (lat <= -90.0)
            lat += 180.0;
        while (lon > 180.0)
            lon -= 360.0;
        while (lon <= -180.0)
            lon += 360.0;
        if (k > 0)
            DrawSegment(previousLat, previousLon, lat, lon);
        // There are four labels, at k 0, 18, 36 and 54, which are azimuths 0, 90, 180 and 270
        // degrees; each shows the elevation.
        if (k % 18 == 0 && k < 72)
        {
            // The line so far goes under the label, as drawn in order.
            FlushLine();
            MoveTo(lon, lat);
            DrawNumber(elevation, 1, 0, "f");
        }
        previousLat = lat;
        previousLon = lon;
    }
    FinishRun();
    joinRuns_ = false;
}
