// Point lists in Australian grid coordinates (zone, easting, northing on AMG66, AMG84 or MGA94),
// converted to latitude and longitude on WGS-84. The text format's commands apply, with "D" for
// the datum; a record may be spread over lines.
#include "MapList.h"

#include <cmath>

#include <wx/log.h>

#include "CWorld.h"
#include "FileCommon.h"
#include "TextLineReader.h"

namespace
{

void LogInvalidCoordinates()
{
    wxLogError("Invalid file format.\n\nAMG coordinates invalid.\nTerminating file load.\n");
}

} // namespace

bool MapList::LoadAMG(const wxString& path)
{
    StartReading(path);
    datum = kGDA94;
    return ReadLines(path, [](MapList& list, const wxString& line, TextLineReader& input) {
        return list.AddFromAMGString(line, input);
    });
}

bool MapList::AddFromAMGString(wxString line, TextLineReader& input)
{
    // Lines end at LF and CR; any other line end is a blank here, as in the text format.
    BlankLineEnds(line);
    TrimLeftChars(line, "\t ,");
    TrimRightChars(line, "\t ,");
    if (line.empty())
    {
        AddBreak();
        newGroup = true;
        return false;
    }
    const wxUniChar first = line[0];
    if (first == 'D' || first == 'd')
    {
        const wxString whole = line;
        TrimLeftChars(line, "\t ,Dd");
        switch (ReadIntToken(line))
        {
        case 66:
            datum = kAGD66;
            return false;
        case 84:
            datum = kAGD84;
            return false;
        case 94:
            datum = kGDA94;
            return false;
        default:
            wxLogError("Invalid Datum Command.\n\n%s\nValid values 66, 84 or 94 only.\nTerminating file load.\n",
                       QuotedExcerpt(whole));
            return true;
        }
    }
    if (ApplyCommand(first, line))
        return false;

    MapPoint point;
    TrimLeftChars(line, "\t ,");
    const int zone = ReadIntToken(line);
    TrimLeftChars(line, "\t ,");
    // A zone alone on its line: the coordinates and the label follow on the next lines.
    const bool continuing = line.empty();
    auto readContinuation = [&] {
        line = input.ReadLine();
        BlankLineEnds(line);
        TrimLeftChars(line, "\t ,");
    };
    if (continuing)
    {
        readContinuation();
    }
    bool eastingRead = false;
    bool northingRead = false;
    const double easting = ReadDoubleToken(line, true, eastingRead);
    TrimLeftChars(line, "\t ,");
    if (line.empty() && continuing)
    {
        readContinuation();
    }
    if (line.empty())
    {
        wxLogError("Invalid file format.\n\nExpected AMG data missing.\nTerminating file load.\n");
        return true;
    }
    const double northing = ReadDoubleToken(line, false, northingRead);
    if (!continuing && !line.empty())
    {
        const wxChar separator = line[0];
        TrimLeftChars(line, "\t ,");
        if (!line.empty())
        {
            // Labels here take no quotes: what is no altitude goes back exactly as written.
            const wxString before = line;
            const wxString field = NextCSVField(line, separator);
            if (IsWholeNumber(field, point.altitude))
                point.altitudeMode = altitudeMode;
            else
                line = before;
        }
    }
    TrimLeftChars(line, "\t ,");
    if (continuing)
    {
        readContinuation();
    }
    TrimRightChars(line, "\t ,");
    point.label = line;
    point.type = pointType;
    point.colour = currentColour;

    // Words give no coordinate; NaN and infinity pass the sign test but give no place; a zone
    // the grid does not have has no central meridian on the globe.
    if (!CWorld::IsGridZone(zone) || !eastingRead || !northingRead || !(easting >= 0.0) || !(northing >= 0.0) ||
        !std::isfinite(easting) || !std::isfinite(northing))
    {
        LogInvalidCoordinates();
        return true;
    }
    CWorld::GridToGeographic(zone, easting, northing, &point.latitude, &point.longitude, datum);
    if (datum != kGDA94)
        CWorld::DatumShift(point.latitude, point.longitude, &point.latitude, &point.longitude, datum);
    if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude))
    {
        LogInvalidCoordinates();
        return true;
    }
    AddReadPoint(point);
    return false;
}
