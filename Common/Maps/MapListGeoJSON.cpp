// GeoJSON output (RFC 7946 object types): one FeatureCollection holding, for each group of
// points of one colour, a MultiPoint of the runs that are a single position and a
// MultiLineString of the other runs, then a Point feature for every plotted or labelled point.
// Runs are densified along the WGS-84 geodesic with about one position per degree and cut where
// they cross the 180-degree meridian.
#include "MapList.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <json/value.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "CWorld.h"
#include "FileCommon.h"
#include "SeamCrossing.h"
#include "wxJSONFile.h"

namespace
{

// Whether the point gets a Point feature of its own for its label: decided on the label as it
// reads back, so that a label of line ends or blanks alone, which reads as none, adds no point.
bool WritesLabel(const MapPoint& point)
{
    return !TextAsLabel(point.label).empty();
}

Json::Value JSONString(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Json::Value(std::string(utf8.data(), utf8.length()));
}

// The HTML form of the colour, "#RRGGBB" or "#RRGGBBAA" when not opaque; empty when unset.
Json::Value ColourText(const wxColour& colour)
{
    return JSONString(colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString());
}

bool SameColour(const wxColour& a, const wxColour& b)
{
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    return a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue() && a.Alpha() == b.Alpha();
}

Json::Value Properties(const wxColour& colour)
{
    Json::Value properties(Json::objectValue);
    properties["color"] = ColourText(colour);
    properties["stroke"] = ColourText(colour);
    return properties;
}

Json::Value Feature(const char* type, const Json::Value& coordinates, const wxColour& colour)
{
    Json::Value feature(Json::objectValue);
    feature["type"] = "Feature";
    feature["geometry"]["type"] = type;
    feature["geometry"]["coordinates"] = coordinates;
    feature["properties"] = Properties(colour);
    return feature;
}

// Whole degrees, rounded half up.
double WholeDegrees(double x)
{
    double whole = std::floor(x);
    if (x - whole >= 0.5)
        whole += 1.0;
    return whole;
}

// The walk over the list: runs collect positions, runs that end go into the collections of the
// current colour, and the collections become features when the colour changes.
class GeoJSONBuilder
{
public:
    explicit GeoJSONBuilder(MapList& list) : list_(list) {}

    Json::Value Features();

private:
    // Adds point to the current run, joined to the previous point along the geodesic.
    void Extend(const MapPoint& point);
    void EndRun();
    void EmitGroups();
    // The circle group that starts at the radius marker; returns where the walk goes on.
    MapList::const_iterator AddCircle(MapList::const_iterator marker);

    MapList& list_;
    Json::Value run_{Json::arrayValue};
    Json::Value lonePoints_{Json::arrayValue};
    Json::Value lines_{Json::arrayValue};
    Json::Value features_{Json::arrayValue};
    wxColour runColour_{255, 255, 255};
    MapPoint previous_;
    std::vector<MapPoint> pointFeatures_;
};

void GeoJSONBuilder::Extend(const MapPoint& point)
{
    if (run_.empty())
        run_.append(list_.MakePosition(point));
    else
        list_.AddGeodesicSegment(run_, previous_, point);
    previous_ = point;
}

// Whether every position of a piece is its first, within 1e-9 degree (a tenth of a millimetre):
// a run that starts or ends on the meridian, or a rounding error off it (a contour ring closing
// at 179.99999999999997), leaves such a piece on the side it does not go to.
bool OnePlace(const Json::Value& piece)
{
    for (const Json::Value& position : piece)
        for (Json::ArrayIndex k = 0; k < 2; ++k)
            if (std::fabs(position[k].asDouble() - piece[0][k].asDouble()) > 1e-9)
                return false;
    return true;
}

// The run cut where a step crosses the 180-degree meridian (RFC 7946, 3.1.9), each piece
// ending and the next starting on it, with the latitude (and altitude) where the step crosses.
// Left whole, a line from 179 E to 179 W would be drawn the long way round the world.
void AppendCutAtAntimeridian(Json::Value& lines, const Json::Value& run)
{
    const Json::ArrayIndex before = lines.size();
    const auto append = [&](const Json::Value& piece, bool last) {
        if (!OnePlace(piece) || (last && lines.size() == before))
            lines.append(piece);
    };
    Json::Value piece(Json::arrayValue);
    for (Json::ArrayIndex i = 0; i < run.size(); ++i)
    {
        const Json::Value& to = run[i];
        if (i > 0)
        {
            const Json::Value& from = run[i - 1];
            const double lon1 = from[0].asDouble(), lon2 = to[0].asDouble();
            if (CrossesSeam(lon1, lon2, 180.0))
            {
                const SeamCut cut = CutAtSeam(lon1, lon2, 180.0);
                Json::Value end(Json::arrayValue), start(Json::arrayValue);
                end.append(cut.endX);
                start.append(cut.startX);
                const Json::ArrayIndex values = std::min(from.size(), to.size());
                for (Json::ArrayIndex k = 1; k < values; ++k)
                {
                    const double value = cut.At(from[k].asDouble(), to[k].asDouble());
                    end.append(value);
                    start.append(value);
                }
                piece.append(end);
                append(piece, false);
                piece = Json::Value(Json::arrayValue);
                piece.append(start);
            }
        }
        piece.append(to);
    }
    append(piece, true);
}

void GeoJSONBuilder::EndRun()
{
    if (run_.size() >= 2)
        AppendCutAtAntimeridian(lines_, run_);
    else if (run_.size() == 1)
        lonePoints_.append(run_[0]);
    run_ = Json::Value(Json::arrayValue);
}

void GeoJSONBuilder::EmitGroups()
{
    if (!lonePoints_.empty())
        features_.append(MapList::MakeMultiPointFeature(lonePoints_, runColour_));
    if (!lines_.empty())
        features_.append(MapList::MakeMultiLineStringFeature(lines_, runColour_));
    lonePoints_ = Json::Value(Json::arrayValue);
    lines_ = Json::Value(Json::arrayValue);
}

MapList::const_iterator GeoJSONBuilder::AddCircle(MapList::const_iterator marker)
{
    EndRun();
    const auto end = list_.cend();
    auto candidate = std::next(marker);
    if (candidate == end)
        return end;
    // A marker closed at once by a break is an empty circle: nothing to write.
    if (candidate->type == kMapBreak)
        return std::next(candidate);
    runColour_ = candidate->colour;
    auto current = candidate;
    // The centre starts the line; the point before the closing break (or the list's last
    // point) ends the walk without joining it.
    while (std::next(candidate) != end && candidate->type != kMapBreak)
    {
        current = candidate;
        ++candidate;
        if (candidate->type != kMapBreak)
            Extend(*current);
        previous_ = *current;
    }
    // A group that ran short (a single position, or none) goes where any such run goes, not
    // into a line of fewer than two positions.
    EndRun();
    if (WritesLabel(*current))
        pointFeatures_.push_back(*current);
    return std::next(candidate);
}

Json::Value GeoJSONBuilder::Features()
{
    auto it = list_.cbegin();
    while (it != list_.cend())
    {
        const MapPoint& point = *it;
        if (point.type == kMapBreak)
        {
            EndRun();
            ++it;
            continue;
        }
        if (!SameColour(point.colour, runColour_))
        {
            EndRun();
            EmitGroups();
            runColour_ = point.colour;
        }
        if (point.type == kMapPoints)
        {
            // A run goes on across plotted points.
            pointFeatures_.push_back(point);
            ++it;
        }
        else if (point.type == kMapCircle)
            it = AddCircle(it);
        else
        {
            Extend(point);
            if (WritesLabel(point))
                pointFeatures_.push_back(point);
            ++it;
        }
    }
    EndRun();
    EmitGroups();
    for (const MapPoint& point : pointFeatures_)
        features_.append(MapList::MakePointFeature(list_.MakePosition(point), point.label, point.colour));
    return features_;
}

} // namespace

Json::Value MapList::MakePosition(const MapPoint& point)
{
    // Positions hold longitudes from 180 W to 180 E, however the list holds them (a satellite
    // picked as 97 W may be held as 263 E).
    Json::Value position(Json::arrayValue);
    position.append(IntoTurn(point.longitude, 180.0));
    position.append(point.latitude);
    if (point.altitude > kNoAltitude)
    {
        position.append(point.altitude);
        if (point.altitudeMode == 1)
            groundAltitudeWritten = true;
    }
    return position;
}

void MapList::AddGeodesicSegment(Json::Value& run, const MapPoint& from, const MapPoint& to)
{
    // The ends in the turn the positions are written in, and the difference of longitudes the
    // short way round, whatever turn the list holds them in: 263 E to 110 W is 13 degrees.
    const double fromLon = IntoTurn(from.longitude, 180.0);
    const double toLon = IntoTurn(to.longitude, 180.0);
    const double dLat = WholeDegrees(std::fabs(to.latitude - from.latitude));
    const double dLon = WholeDegrees(std::fabs(IntoTurn(toLon - fromLon, 180.0)));
    const double n = std::max(dLat, dLon);
    // Positions off the globe (not from any reader) get no steps rather than a count that does
    // not fit an int.
    if (n > 1.0 && n <= 720.0)
    {
        double az12 = 0.0;
        double az21 = 0.0;
        double distanceKm = 0.0;
        CWorld::VincentyInverse(from.latitude, fromLon, to.latitude, toLon, &az12, &az21, &distanceKm);
        const int steps = static_cast<int>(n);
        const double step = distanceKm / steps;
        // The positions between have the dimension of their ends: a line of positions without
        // altitude gets none in between.
        const bool withAltitude = from.altitude > kNoAltitude && to.altitude > kNoAltitude;
        for (int i = 1; i < steps; ++i)
        {
            double latitude = 0.0;
            double longitude = 0.0;
            double back = 0.0;
            CWorld::VincentyDirect(from.latitude, fromLon, az12, i * step, &latitude, &longitude, &back);
            Json::Value position(Json::arrayValue);
            position.append(longitude);
            position.append(latitude);
            if (withAltitude)
                position.append(0.0);
            run.append(position);
        }
    }
    run.append(MakePosition(to));
}

Json::Value MapList::MakeMultiPointFeature(const Json::Value& coordinates, const wxColour& colour)
{
    return Feature("MultiPoint", coordinates, colour);
}

Json::Value MapList::MakeMultiLineStringFeature(const Json::Value& coordinates, const wxColour& colour)
{
    Json::Value feature = Feature("MultiLineString", coordinates, colour);
    feature["style"] = Properties(colour);
    return feature;
}

Json::Value MapList::MakePointFeature(const Json::Value& position, const wxString& label, const wxColour& colour)
{
    Json::Value feature = Feature("Point", position, colour);
    // Written as the readers take a name, as every other format writes it.
    const wxString name = TextOnOneLine(label);
    if (!name.empty())
    {
        feature["properties"]["name"] = JSONString(name);
        feature["properties"]["title"] = JSONString(name);
        feature["properties"]["description"] = JSONString(name);
    }
    return feature;
}

void MapList::SaveGeoJSON(const wxString& path, const wxString& comment)
{
    groundAltitudeWritten = false;
    if (empty())
    {
        wxLogError("Found no data to save!");
        return;
    }
    if (path.empty())
        return;

    Json::Value root(Json::objectValue);
    if (!comment.empty())
    {
        wxString note = comment;
        note.Replace("//", "");
        root["//"] = JSONString(note);
    }
    root["type"] = "FeatureCollection";
    GeoJSONBuilder builder(*this);
    root["features"] = builder.Features();

    if (wxJSONFile::SaveToFile(wxFileName(path), root))
        fileName = path;
    else
        wxLogError("Failed to save GeoJSON output file.\n%s", path);
    if (groundAltitudeWritten)
        wxLogError("Warning: GeoJSON cannot differentiate altitude above sea level (AMSL) versus altitude above "
                   "ground.\nApp assumes GeoJSON values are all AMSL, but data contains some altitudes reference "
                   "to ground.\nConsider saving as maplist or kml file instead.");
}
