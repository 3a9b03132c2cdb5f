// GPS exchange files, read with a small tag scanner rather than an XML parser: only the point,
// route and track elements and their names and elevations matter, everything else is passed
// over. There is no GPX writer.
#include "MapList.h"

#include <cmath>
#include <limits>

#include "FileCommon.h"
#include "TagScanner.h"
#include "TextLineReader.h"

namespace
{

const wxColour kRouteColour(0, 0, 255);
const wxColour kTrackColour(255, 0, 0);

// The number the attribute of tag holds, in either quotes; false when absent. A value that is
// no number ("undefined") is not-a-number, which no range check lets pass.
bool ReadAttribute(const wxString& tag, const wxString& attribute, double& value)
{
    wxString text;
    if (!ReadXMLAttribute(tag, attribute, text))
        return false;
    if (!ReadNumberToken(text, true, value))
        value = std::numeric_limits<double>::quiet_NaN();
    return true;
}

// The text of the name whose start tag was just taken, as a label: plain text with its escapes
// decoded, or a CDATA section as written; empty at the end of the input.
wxString ReadName(TagScanner& scan)
{
    wxString text;
    bool section = false;
    scan.TakeElementText(text, section);
    return TextAsLabel(section ? text : DecodeXMLText(text));
}

} // namespace

bool MapList::LoadGPX(const wxString& path)
{
    StartReading(path);
    TextLineReader input(path);
    if (!CheckFileRead(input.GetStatus(), path))
        return false;

    TagScanner scan(input);
    MapPoint point;
    bool waypoint = false; // a waypoint with a position is being built
    bool onPath = false;   // inside a route or a track
    bool gpxSeen = false;
    bool pathPoint = false; // a route or track point with a position is being built
    bool stop = false;

    // Sets point to a fresh point of kind at the tag's position; false, with point as it was,
    // when the tag has no position. A tag with one of lat and lon but not the other, or a
    // position off the globe, stops the load.
    const auto readPosition = [&](const wxString& tag, int kind) {
        double latitude = 0.0;
        double longitude = 0.0;
        const bool latitudeGiven = ReadAttribute(tag, wxS("lat"), latitude);
        const bool longitudeGiven = ReadAttribute(tag, wxS("lon"), longitude);
        if (!latitudeGiven && !longitudeGiven)
            return false;
        if (!latitudeGiven || !longitudeGiven || !IsOnGlobe(latitude, longitude))
        {
            LogOffGlobe(tag);
            stop = true;
            return false;
        }
        point.latitude = latitude;
        point.longitude = longitude;
        point.type = kind;
        point.colour = currentColour;
        point.label.clear();
        point.altitude = kNoAltitude;
        point.altitudeMode = altitudeMode;
        return true;
    };

    wxString tag;
    while (!stop && !PointLimitReached() && scan.NextTag(tag))
    {
        bool endTag = false;
        bool emptyTag = false;
        const wxString name = XMLTagName(tag, &endTag, &emptyTag);
        if (name.empty())
        {
            stop = true;
            break;
        }

        if (!endTag)
        {
            if (name == wxS("gpx"))
                gpxSeen = true;
            else if (name == wxS("wpt"))
            {
                currentColour = defaultColour;
                if (readPosition(tag, kMapPoints))
                    waypoint = true;
            }
            else if (name == wxS("rte") || name == wxS("trk") || name == wxS("trkseg"))
            {
                onPath = true;
                waypoint = false;
                currentColour = name == wxS("rte") ? kRouteColour : kTrackColour;
                AddBreak();
            }
            else if (name == wxS("rtept") || name == wxS("trkpt"))
            {
                waypoint = false;
                if (!onPath)
                    AddBreak();
                onPath = true;
                currentColour = name == wxS("rtept") ? kRouteColour : kTrackColour;
                pathPoint = readPosition(tag, kMapRun);
            }
            else if (name == wxS("name") && (waypoint || onPath))
            {
                point.label = ReadName(scan);
            }
            else if (name == wxS("ele") && (waypoint || onPath))
            {
                wxString number = !emptyTag && scan.NextText() ? scan.TakeToken() : wxString();
                double altitude = kNoAltitude;
                // An empty elevation, or one that is no finite number, is no elevation.
                if (!ReadNumberToken(number, false, altitude) || !std::isfinite(altitude))
                    altitude = kNoAltitude;
                point.altitude = altitude;
                point.altitudeMode = altitudeMode;
            }
        }
        if (stop)
            break;

        if (endTag || emptyTag)
        {
            if (name == wxS("wpt"))
            {
                if (waypoint)
                    AddPoint(point);
                waypoint = false;
                AddBreak();
            }
            else if (name == wxS("trkpt") || name == wxS("rtept"))
            {
                if (onPath && pathPoint)
                    AddPoint(point);
                pathPoint = false;
            }
            else if (name == wxS("rte") || name == wxS("trk"))
            {
                onPath = false;
                AddBreak();
            }
            else if (name == wxS("trkseg"))
                AddBreak();
        }
    }
    // A block that failed to read after the first points were taken.
    if (!stop && !CheckFileRead(scan.GetStatus(), path))
        stop = true;
    // Cut short, or a quote that never closes: what the tag held is lost, and what followed.
    if (!stop && scan.UnclosedTagLine() != 0)
    {
        LogEndInsideTag(scan.UnclosedTagLine(), scan.UnclosedTagText());
        stop = true;
    }
    return FinishReading(stop || !gpxSeen);
}
