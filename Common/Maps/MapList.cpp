#include "MapList.h"

#include <cmath>

#include <wx/log.h>

#include "FileCommon.h"
#include "TextLineReader.h"

const wxString MapListInputWildcard =
    "All Recognised Files|*.maplist.txt;*.maplist;*.txt;*.csv;*.gpx;*.kml;*.json;*.geojson;*.amg|"
    "MapList Files (*.maplist)|*.maplist.txt;*.maplist|Text Files (*.txt)|*.txt|Comma Separated (*.csv)|*.csv|"
    "GPS eXchange Format (*.gpx)|*.gpx|Keyhole Markup Format (*.kml)|*.kml|"
    "GeoJSON Format (*.json)|*.json;*.geojson|AMG List Format (*.amg)|*.amg|All Files (*.*)|*.*||";
// GPX and AMG are read only.
const wxString MapListOutputWildcard =
    "MapList Files (*.maplist)|*.maplist|MapList Text Files (*.maplist.txt)|*.maplist.txt|"
    "Text Files (*.txt)|*.txt|Comma Separated (*.csv)|*.csv|Keyhole Markup Format (*.kml)|*.kml|"
    "GeoJSON Format (*.json)|*.json||";
const wxString MapListDefaultExt = "maplist";

const wxString GeoJSONTypeNames[9] = {"Point",           "MultiPoint", "LineString",
                                      "MultiLineString", "Polygon",    "MultiPolygon",
                                      "GeometryCollection", "Feature", "FeatureCollection"};

MapList::MapList() : defaultColour(255, 255, 255), currentColour(defaultColour) {}

MapList::~MapList()
{
    clear();
    fileName.clear();
}

bool MapList::HasRoom()
{
    if (size() < kMaxMapPoints)
        return true;
    pointLimitReached_ = true;
    return false;
}

void MapList::LogTooManyPoints() const
{
    wxLogError("Invalid file format.\n\nThe file gives more than %zu points.\n%s\nTerminating file load.\n",
               kMaxMapPoints, fileName);
}

void MapList::AddPoint(MapPoint point)
{
    if (HasRoom())
        push_back(std::move(point));
}

void MapList::AddBreak()
{
    if (empty() || back().type == kMapBreak || back().latitude <= -900.0 || !HasRoom())
        return;
    MapPoint mark;
    mark.latitude = kBreakCoordinate;
    mark.longitude = kBreakCoordinate;
    mark.type = kMapBreak;
    mark.colour = wxColour(255, 255, 255); // white, entry 16 of the standard palette
    push_back(std::move(mark));
}

void MapList::StartReading(const wxString& path)
{
    starCentre.altitude = kNoAltitude;
    starCentre.altitudeMode = 0;
    newGroup = true;
    breakAfterPoint = false;
    pointType = kMapPoints;
    starMode = false;
    altitudeMode = 0;
    circleRadius = 0.0;
    currentColour = defaultColour;
    pointLimitReached_ = false;
    clear();
    fileName = path;
}

bool MapList::ReadLines(const wxString& path, LineHandler apply)
{
    TextLineReader input(path);
    if (!CheckFileRead(input.GetStatus(), path))
        return false;
    bool stopped = false;
    wxString line;
    while (!stopped && !pointLimitReached_ && input.NextLine(line))
        stopped = apply(*this, line, input);
    // A block that failed to read after the first lines were taken.
    if (!stopped && !CheckFileRead(input.GetStatus(), path))
        stopped = true;
    return FinishReading(stopped);
}

bool MapList::FinishReading(bool failed)
{
    AddBreak();
    if (pointLimitReached_)
    {
        LogTooManyPoints();
        failed = true;
    }
    if (empty() || failed)
    {
        // With nothing read the path stays, as after a file that cannot be opened.
        if (!empty())
        {
            clear();
            fileName.clear();
        }
        return false;
    }
    return true;
}

bool MapList::IsOnGlobe(double latitude, double longitude)
{
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 360.0;
}

void MapList::LogOffGlobe(const wxString& text)
{
    wxLogError("Invalid file format.\n\nLatitude or Longitude value out of range.\n%s\nTerminating file load.\n",
               QuotedExcerpt(text));
}

void MapList::LogEndInsideTag(size_t line, const wxString& text)
{
    wxLogError("Invalid file format.\n\nThe file ends inside a tag that begins on line %zu.\n%s\nTerminating file "
               "load.\n",
               line, QuotedExcerpt(text));
}

bool MapList::ApplyCommand(wxUniChar first, wxString& line)
{
    switch (first.GetValue())
    {
    case '/':
    case ';':
        return true;
    case 'A':
    case 'a':
        altitudeMode = 0;
        AddBreak();
        return true;
    case 'H':
    case 'h':
        altitudeMode = 1;
        AddBreak();
        return true;
    case 'C':
    case 'c':
    {
        TrimLeftChars(line, "\t ,Cc");
        int rgb[3];
        for (int& v : rgb)
        {
            const int read = ReadIntToken(line);
            // Negative values count by their size; -INT_MIN does not exist, so limit first.
            v = read < 0 ? (read < -255 ? 255 : -read) : (read > 255 ? 255 : read);
        }
        currentColour = wxColour(rgb[0], rgb[1], rgb[2], 255);
        return true;
    }
    case 'L':
    case 'l':
        breakAfterPoint = true;
        pointType = kMapPoints;
        starMode = false;
        AddBreak();
        newGroup = true;
        return true;
    case 'P':
    case 'p':
        breakAfterPoint = false;
        pointType = kMapPoints;
        starMode = false;
        newGroup = true;
        return true;
    case 'R':
    case 'r':
    {
        TrimLeftChars(line, "\t ,Rr");
        const double radius = ReadDoubleToken(line, true);
        // An infinite radius would fill circles with NaN; it counts as no radius.
        circleRadius = std::isfinite(radius) ? radius : 0.0;
        if (circleRadius > 0.0)
        {
            breakAfterPoint = false;
            pointType = kMapCircle;
        }
        starMode = false;
        newGroup = true;
        AddBreak();
        return true;
    }
    case 'S':
    case 's':
        breakAfterPoint = false;
        pointType = kMapPoints;
        starMode = true;
        AddBreak();
        newGroup = true;
        return true;
    case 'W':
    case 'w':
        breakAfterPoint = false;
        pointType = kMapRun;
        starMode = false;
        newGroup = true;
        return true;
    default:
        return false;
    }
}

bool MapList::IsWholeNumber(const wxString& field, double& value)
{
    double v = 0.0;
    if (field.empty() || !field.ToCDouble(&v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

void MapList::AddReadPoint(const MapPoint& point)
{
    if (starMode)
    {
        if (newGroup)
        {
            starCentre = point;
            newGroup = false;
            AddPoint(starCentre);
            AddBreak();
        }
        else
        {
            AddPoint(starCentre);
            AddPoint(point);
            AddBreak();
        }
    }
    else if (pointType == kMapCircle)
    {
        AddBreak();
        AddCircle(point.latitude, point.longitude, circleRadius, point.colour, point.label, point.altitude,
                  altitudeMode);
        AddBreak();
    }
    else
    {
        AddPoint(point);
        if (breakAfterPoint)
            AddBreak();
    }
}
