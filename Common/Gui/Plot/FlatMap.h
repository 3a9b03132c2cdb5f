#pragma once
// The world map canvas: a PlotPanel whose linear mapping is the equirectangular projection
// (x longitude, y latitude, degrees). It paints the built-in world map, or a window of the
// high-resolution map when zoomed, the equator and a dotted graticule, and draws the world map's
// overlays: segments that wrap across the 180-degree meridian, markers, map point lists and the
// ground contour from which a geostationary satellite is seen at a given elevation.
//
// Zoomed, the view shows the high-resolution map at one picture pixel per buffer pixel; the
// window follows the buffer size, so SetZoom is called again after every resize. DrawBackground
// recreates the buffer and must precede every overlay.

#include <vector>

#include <wx/gdicmn.h>

#include "PlotPanel.h"

class MapList;

class FlatMap : public PlotPanel
{
public:
    explicit FlatMap(wxWindow* parent);
    ~FlatMap() override;

    // New buffer, black, the map (fitted to its aspect), the equator and the graticule; then a
    // repaint is asked for.
    void DrawBackground();
    // Zooms on the high-resolution map around the centre, or shows the whole world. Writes back
    // the zoom state taken and the centre actually used (the window stays inside the picture).
    void SetZoom(bool& zoom, double& centreLat, double& centreLon);
    // Shrinks rect, anchored at its top-left corner, to the aspect of the picture to be drawn.
    void FitToMapAspect(wxRect& rect);

    // Marker shapes: 0 square, 1 diagonal cross, 2 filled circle, 3 triangle pointing down,
    // 4 single pixel, 5 diamond, 6 upright cross; any other value is a square.
    virtual void DrawMarker(double lat, double lon, wxColour colour, wxString label, int shape);
    virtual void DrawMapList(const MapList* list);
    // A straight line that leaves the map at one side and comes back at the other when the
    // points are 180 degrees or more apart in longitude.
    virtual void DrawSegment(double lat1, double lon1, double lat2, double lon2);
    // The ring of ground points that see a geostationary satellite at satLon (degrees east) at
    // the given elevation, in the current colour, labelled at its north, east, south and west.
    void DrawFootprint(double satLon, double elevation);

    double lonMin = 0, lonMax = 1;
    double latMin = 0, latMax = 1;
    bool showEquator = true;
    wxBitmap* mapBitmap = nullptr; // owned: the built-in 640 x 320 map
    wxBitmap* hiresMap = nullptr;  // borrowed from the world map dialog, which loads and frees it
    bool zoomActive = false;
    bool showGrid = false;
    wxRect zoomRect;

private:
    bool HiresValid() const;
    // SetColour, skipped when the pen and text already have the colour.
    void UseColour(const wxColour& colour);
    // A line to the point: LineTo, or while runs are joined the line alone, its end pixel left
    // to the next segment of the run or to FinishRun.
    void SegmentTo(double lon, double lat);
    // Draws the joined run's polyline so far.
    void FlushLine();
    // Draws the run's polyline and its last pixel, if any.
    void FinishRun();

    // Lists and footprints draw their runs as joined segments (DrawMapList, DrawFootprint).
    bool joinRuns_ = false;
    bool hasRunEnd_ = false;
    double runEndLon_ = 0, runEndLat_ = 0;
    std::vector<wxPoint> runPixels_; // the joined run's pixels not drawn yet
};
