#pragma once
// Map point lists: site lists, label and overlay lists, the city file and the world map's
// azimuth and elevation contours. One list holds groups of points, each ended by a break.
//
// Grid coordinates are converted by CWorld (Redfearn's series, AGD66/AGD84 by the abridged
// Molodensky shift): read end to end, within 1 micrometre of an independent Krüger projection
// for MGA94 and within 3.2 mm of the exact three-parameter datum translation for AMG66/AMG84.
// Contours and azimuth lines take the Earth as a sphere of 6378.137 km; their points see the
// satellite at the stated elevation or azimuth within 1e-6 degrees of the spherical look-angle
// formulas.
//
// The formats live in their own files: the program's text format (MapListText.cpp), Australian
// grid lists (MapListAMG.cpp), GPX (MapListGPX.cpp), KML (MapListKML.cpp, MapListKMLWriter.cpp),
// GeoJSON (MapListGeoJSON.cpp, MapListGeoJSONReader.cpp), circles and contours
// (MapListContours.cpp) and the choice of reader and writer by extension (MapListFile.cpp).
//
// The text, GPX, KML and GeoJSON readers refuse a site off the globe: a latitude beyond 90
// degrees, a longitude beyond 360 degrees either way, or a coordinate that is not finite; the
// text and grid readers also a coordinate that is no number (a word, or a number run into one).

#include <list>

#include <wx/colour.h>
#include <wx/string.h>

class TextLineReader;
class wxXmlNode;
namespace Json
{
class Value;
}

// Point kinds (MapPoint::type).
enum MapPointType : int
{
    kMapRun = 0,    // consecutive points of a group are joined into a line
    kMapPoints = 1, // plotted points
    kMapBreak = 2,  // ends the current group
    kMapCircle = 3, // a radius marker (radius in km as its latitude), the centre and 361 points
};

constexpr double kNoAltitude = -9999.0;

// The most points a list may hold, breaks and the points of circles included: far above any real
// site, label or overlay list, and some 250 MB of memory. A file that would give more is refused.
constexpr size_t kMaxMapPoints = 2000000;
constexpr double kBreakCoordinate = -999.0;

struct MapPoint
{
    double latitude = 0.0;  // degrees north
    double longitude = 0.0; // degrees east
    double altitude = kNoAltitude;
    int type = kMapRun;
    wxString label;
    wxColour colour{0, 0, 0}; // black, the first colour of the standard palette
    int altitudeMode = 0;     // 0 above mean sea level, 1 above ground
};

// The point's altitude above sea level as its file gives it, kNoAltitude when it gives none: an
// altitude above the ground says nothing about the height above the sea.
inline double SeaLevelAltitude(const MapPoint& point)
{
    return point.altitudeMode == 0 ? point.altitude : kNoAltitude;
}

// File-dialog strings of map lists.
extern const wxString MapListInputWildcard;
extern const wxString MapListOutputWildcard;
extern const wxString MapListDefaultExt;

// Type names of GeoJSON objects, indexed by the GeoJSON reader's type numbers.
extern const wxString GeoJSONTypeNames[9];

// Index of name in GeoJSONTypeNames (exact match), or -1.
int GeoJSONTypeIndex(const wxString& name);
// The colour of a GeoJSON object's "properties": "stroke", else "color" (any form wxColour reads);
// unset when neither gives one.
wxColour ReadGeoJSONColour(const Json::Value& object);
// The first "name", "title" or "description" of the object, then of its "properties", that is
// not empty once cut before "/n", its markup removed, the common entities decoded and its line
// ends and blanks trimmed (TextAsLabel).
wxString ReadGeoJSONLabel(const Json::Value& object);

// KML colour text aabbggrr, lower-case digits: opaque red is ff0000ff.
wxString ColourToKMLText(const wxColour& colour);

class MapList : public std::list<MapPoint>
{
public:
    MapList();
    virtual ~MapList();

    // Appends a copy of point, unchecked, while the list holds fewer than kMaxMapPoints.
    void AddPoint(MapPoint point);
    // Ends the current group, unless the list is empty or already ends with a break (or with a
    // point at latitude -900 or below): a list never starts with a break or holds two in a row.
    void AddBreak();
    // A point was refused since the list was full; a reader then stops, and fails.
    bool PointLimitReached() const { return pointLimitReached_; }

    // The program's own text format. LoadText is true when the file gave at least one point and
    // no line stopped the load. AddFromString applies one line: true means stop (a coordinate
    // out of range or not a number).
    bool LoadText(const wxString& path);
    bool AddFromString(wxString line);
    // Writes UTF-8 with a byte-order mark; the comment's lines become "//" lines at the top. A
    // failure at any point, closing the file included, is logged and leaves fileName alone.
    void SaveText(const wxString& path, const wxString& comment);

    // Australian grid lists (AMG66, AMG84, MGA94; the "D" command picks the datum), converted to
    // WGS-84. A record may go on over the next lines of input, which it then takes.
    bool LoadAMG(const wxString& path);
    bool AddFromAMGString(wxString line, TextLineReader& input);

    // Generated groups, each started with a break. AddCircle: the radius marker, the centre and
    // 361 points at radiusKm (Vincenty on WGS-84), then a break. AddElevationContour: the 73
    // points from which a satellite is seen at elevationDeg, then four label points.
    // AddAzimuthLine: 46 points from the sub-satellite point to the horizon limit along which the
    // satellite is seen at azimuthDeg, and its labels.
    void AddCircle(double latitudeDeg, double longitudeDeg, double radiusKm, wxColour colour, wxString label,
                   double altitude, int pointAltitudeMode);
    void AddElevationContour(double elevationDeg, double satLongitudeDeg, double satLatitudeDeg,
                             double orbitRadiusKm, wxColour colour, double labelAzimuthDeg);
    void AddAzimuthLine(double azimuthDeg, double satLongitudeDeg, double satLatitudeDeg, double orbitRadiusKm,
                        wxColour colour, double labelElevationDeg);

    // GPX 1.0/1.1 (Topografix schema): waypoints become one-point groups of plotted points, routes blue runs and tracks (each
    // track segment) red runs. False without a gpx element or without a point.
    bool LoadGPX(const wxString& path);

    // KML 2.2 (OGC 07-147r2), read twice: styles first, so a Placemark may use a style defined after it. Points
    // take the label colour of their style, lines and polygon rings the line colour.
    bool LoadKML(const wxString& path);
    // KML 2.2 with a LookAt over the first point: a Placemark per plotted point, then one
    // LineString Placemark per run (a Point Placemark for a run of one point). Longitudes are
    // written from 180 W to 180 E, whatever turn the list holds them in.
    void SaveKML(const wxString& path, const wxString& comment);
    // Appends a Placemark for point to document; returns its "coordinates" element, which holds
    // the point's tuple.
    wxXmlNode* AddKMLPlacemark(wxXmlNode* document, const MapPoint& point, bool isLine);

    // GeoJSON (RFC 7946) FeatureCollection: per colour group a MultiPoint of lone positions and a
    // MultiLineString of the runs (densified along the geodesic, about one position per degree,
    // and cut into two lines where they cross the 180-degree meridian), then a Point feature for every plotted or labelled point. UTF-8 without a byte-order mark,
    // which RFC 8259 does not let writers add (Python's json module and JavaScript's JSON.parse
    // refuse it); the reader still takes files that have one.
    void SaveGeoJSON(const wxString& path, const wxString& comment);
    // [longitude, latitude] or [longitude, latitude, altitude]; notes an altitude above ground.
    Json::Value MakePosition(const MapPoint& point);
    // Appends the positions after from up to and including to.
    void AddGeodesicSegment(Json::Value& run, const MapPoint& from, const MapPoint& to);
    static Json::Value MakeMultiPointFeature(const Json::Value& coordinates, const wxColour& colour);
    static Json::Value MakeMultiLineStringFeature(const Json::Value& coordinates, const wxColour& colour);
    static Json::Value MakePointFeature(const Json::Value& position, const wxString& label, const wxColour& colour);

    // GeoJSON (RFC 7946): a FeatureCollection, a Feature or a bare geometry. Stops at the first
    // error, logged with the file's name, keeping the points read before it; a file of no bytes or
    // blanks only is false with nothing logged, for LoadFile to say that it gives no point. Values
    // are passed by reference: jsoncpp copies a value deeply.
    bool LoadGeoJSON(const wxString& path);
    bool LoadFeature(const Json::Value& feature);
    // depth counts the GeometryCollections around geometry; nesting is bounded.
    bool LoadGeometry(const Json::Value& geometry, const wxColour& colour, const wxString& label, int depth = 0);
    // typeIndex: the geometry's type index, or -1 for one position of a line or ring.
    bool LoadCoordinates(const Json::Value& coordinates, int typeIndex, const wxColour& colour,
                         const wxString& label);

    // Whether a position read from a file can be a site (NaN passes any plain range test).
    static bool IsOnGlobe(double latitude, double longitude);
    // The readers' message for a refused position; text shows where it was read.
    static void LogOffGlobe(const wxString& text);
    // The GPX and KML readers' message for a file that ends inside a tag: the line the tag began
    // on and its text there.
    static void LogEndInsideTag(size_t line, const wxString& text);

    // Reader and writer chosen by the file's extension in any letter case (an unknown one is
    // read as the text format; SaveData refuses it, and GPX and AMG, which are read only).
    // LoadFile is true when the file gave at least one point. A file that gives none, and that
    // its reader said nothing against, is reported as noPointsHeadline followed by the path.
    // SaveData refuses an empty list and ignores an empty path.
    bool LoadFile(const wxString& path, const wxString& noPointsHeadline = "No points found in file:");
    void SaveData(const wxString& path, const wxString& comment);
    // Whether SaveData writes a file of path's type.
    static bool Writes(const wxString& path);

    wxString fileName;      // the file last read from or written to
    wxColour defaultColour; // colour every reader starts with

    // Parse state of the line-based readers.
    bool newGroup = false;        // a group was just started: the next star point is the centre
    bool breakAfterPoint = false; // "L": a break after every point
    int pointType = kMapRun;      // kind given to points read
    bool starMode = false;        // "S": each point joined to the first of its group
    wxColour currentColour;       // colour given to points read ("C")
    double circleRadius = 0.0;    // km ("R")
    MapPoint starCentre;
    int datum = 0;                      // of grid coordinates: 0 AGD66, 1 AGD84, 2 GDA94
    int altitudeMode = 0;               // reference given to points read ("A", "H"); the writer's too
    bool groundAltitudeWritten = false; // kept for the GeoJSON writer

    // A field that is a finite number and nothing else. NaN and infinity are words here, so that
    // a place called Nan keeps its name instead of becoming an altitude. The text writer asks it
    // too, to know which labels the reader would take for an altitude.
    static bool IsWholeNumber(const wxString& field, double& value);

private:
    // False, noting it, when the list has no room for one more point.
    bool HasRoom();
    // The readers' message for a file with more than kMaxMapPoints points.
    void LogTooManyPoints() const;
    bool pointLimitReached_ = false;

    // The state every line-based reader starts from; empties the list.
    void StartReading(const wxString& path);
    // Reads the file at path line by line through apply (true from it stops the load), then
    // ends the last group. Logs an open or read failure. The result of LoadText and LoadAMG.
    using LineHandler = bool (*)(MapList& list, const wxString& line, TextLineReader& input);
    bool ReadLines(const wxString& path, LineHandler apply);
    // The commands the text and grid formats share; false when first is none of them.
    bool ApplyCommand(wxUniChar first, wxString& line);
    // Adds a point read from a file as the current mode says (star, circle or plain).
    void AddReadPoint(const MapPoint& point);
    // The end every line-based reader shares: a closing break, then false (and no points) when
    // the list is empty or failed is set.
    bool FinishReading(bool failed);
};
