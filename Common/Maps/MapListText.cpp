// The program's own map-list text format: point lines "latitude, longitude[, altitude][, label]"
// and one-letter command lines (colour, point kind, altitude reference, circle radius).
#include "MapList.h"

#include <cmath>

#include <wx/log.h>

#include "FileCommon.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "TextLineReader.h"

namespace
{

wxString ColourText(const wxColour& colour)
{
    if (!colour.IsOk())
        return "0,0,0";
    return wxString::Format("%i,%i,%i", colour.Red(), colour.Green(), colour.Blue());
}

// Whether the reader would take the written label for an altitude when nothing stands between
// it and the longitude: it reads the field after the longitude as the altitude whenever that
// field is a number.
bool ReadsAsAltitude(const wxString& quotedLabel)
{
    wxString rest = quotedLabel;
    double value = 0.0;
    return MapList::IsWholeNumber(NextCSVField(rest, ','), value);
}

} // namespace

bool MapList::LoadText(const wxString& path)
{
    StartReading(path);
    return ReadLines(path, [](MapList& list, const wxString& line, TextLineReader&) {
        return list.AddFromString(line);
    });
}

bool MapList::AddFromString(wxString line)
{
    // Lines end at LF and CR; any other line end is a blank here, as in a label read elsewhere.
    BlankLineEnds(line);
    TrimLeftChars(line, "\t ,");
    TrimRightChars(line, "\t ,");
    if (line.empty())
    {
        AddBreak();
        newGroup = true;
        return false;
    }
    // Only ASCII letters are commands; any other character starts a point line.
    if (ApplyCommand(line[0], line))
        return false;

    MapPoint point;
    point.altitudeMode = altitudeMode;
    const wxString whole = line;

    bool latitudeRead = false;
    bool longitudeRead = false;
    point.latitude = ReadDoubleToken(line, true, latitudeRead);
    TrimLeftChars(line, "\t ,");
    point.longitude = ReadDoubleToken(line, false, longitudeRead);
    if (!line.empty())
    {
        const wxChar separator = line[0];
        TrimLeftChars(line, "\t ,");
        if (!line.empty())
        {
            // Put back as it stood when it is no altitude: the field cut without its quotes
            // would lose a label that starts with a double quote.
            const wxString before = line;
            const wxString field = NextCSVField(line, separator);
            if (!IsWholeNumber(field, point.altitude))
                line = before;
        }
    }
    TrimRightChars(line, "\t ,");
    if (line.StartsWith("\""))
        point.label = NextCSVField(line, ',');
    else
        point.label = line;

    point.type = pointType;
    point.colour = currentColour;

    // A line of words is no site at 0, 0.
    if (!latitudeRead || !longitudeRead || !IsOnGlobe(point.latitude, point.longitude))
    {
        LogOffGlobe(whole);
        return true;
    }
    AddReadPoint(point);
    return false;
}

namespace
{

// The bytes of the text file; false when some text has no UTF-8 form.
bool WriteText(MapList& list, std::string& bytes, const wxString& comment)
{
    bool converted = true;
    const auto put = [&bytes, &converted](const wxString& text) { converted = AppendUtf8(bytes, text) && converted; };

    bytes = Utf8ByteOrderMark;
    list.altitudeMode = 0;

    wxString note = comment;
    note.Replace("//", "");
    if (!note.empty())
    {
        for (wxString commentLine : SplitLines(note))
        {
            TrimLeftChars(commentLine, " \t");
            if (!commentLine.empty())
                put("//" + commentLine + "\n");
        }
        put("\n");
    }

    wxColour lastColour;
    int lastKind = kMapPoints;
    bool first = true;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->type == kMapBreak)
        {
            put("\n");
            continue;
        }
        if (first || it->colour != lastColour)
        {
            put("C," + ColourText(it->colour) + "\n");
            lastColour = it->colour;
        }
        bool circle = false;
        if (first || it->type != lastKind || it->type == kMapCircle)
        {
            lastKind = it->type;
            if (it->type == kMapRun)
                put("W\n");
            else if (it->type == kMapPoints && !first)
                put("P\n");
            else if (it->type == kMapCircle)
            {
                // The radius and the centre are enough: the reader rebuilds the outline.
                put(wxString::Format("\nR %5.3f\n", it->latitude));
                const auto centre = std::next(it);
                if (centre == list.end() || centre->type == kMapBreak)
                    continue;
                it = centre;
                circle = true;
            }
        }
        first = false;

        const MapPoint& point = *it;
        wxString text = wxString::Format("%8.6f,%8.6f", point.latitude, point.longitude);
        if (point.altitude > kNoAltitude)
        {
            if (point.altitudeMode != list.altitudeMode)
            {
                list.altitudeMode = point.altitudeMode == 1 ? 1 : 0;
                put(list.altitudeMode == 1 ? "H\n" : "A\n");
            }
            text << "," << FormatNumber(point.altitude, 3);
        }
        // A label is one field of one line, written as the readers take it: a line end inside it
        // would start a new line of the file, and one at its end would come back as a blank.
        const wxString oneLine = TextOnOneLine(point.label);
        if (!oneLine.empty())
        {
            const wxString label = CSVQuote(oneLine);
            // A label that is a number (a contour's elevation) is kept apart from the longitude
            // by the altitude the reader takes for none, or it would come back as the altitude.
            if (!(point.altitude > kNoAltitude) && ReadsAsAltitude(label))
                text << "," << FormatNumber(kNoAltitude, 3);
            text << "," << label;
        }
        put(text + "\n");

        if (circle)
        {
            // Skip the outline and the break that closes it.
            while (std::next(it) != list.end() && it->type != kMapBreak)
                ++it;
        }
    }

    put("\n\n");
    return converted;
}

} // namespace

void MapList::SaveText(const wxString& path, const wxString& comment)
{
    std::string bytes;
    if (!WriteText(*this, bytes, comment))
    {
        FileWriteErrorMessage(path);
        return;
    }
    if (SaveFileBytes(path, bytes))
        fileName = path;
}
