#include "HorizonList.h"

#include <cmath>

#include <wx/filename.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "TextLineReader.h"

const wxString HorizonDefaultExt = "txt";
const wxString HorizonWildcard =
    "All Recognised Files|*.txt;*.csv|Text Files (*.txt)|*.txt|Comma Separated (*.csv)|*.csv|All Files (*.*)|*.*||";
const wxString HorizonInputTitle = "Choose Horizon Input File...";

bool HorizonList::LoadFile(const wxString& path)
{
    clear();
    // Anything standing at the name is found: a pipe or a device is refused by the reader's check
    // in its own words, not reported missing.
    if (!wxFileName::Exists(path))
    {
        FileNotFoundMessage(path);
        return false;
    }
    TextLineReader input(path);
    if (!CheckFileRead(input.GetStatus(), path))
        return false;

    int lineNumber = 0;
    bool segmentOpen = false;
    double previousAzimuth = -9999.0;
    int badLine = 0; // the line that stopped reading, 0 for none
    wxString line;
    // A last line without a line end is read too: dropping it would lose the profile's last point.
    while (badLine == 0 && input.NextLine(line))
    {
        ++lineNumber;
        // Lines end at LF and CR; any other line end is a blank here, as in a map label.
        BlankLineEnds(line);
        TrimLeftChars(line, "\t ,");
        TrimRightChars(line, "\t ,");
        if (line.empty())
        {
            if (segmentOpen)
                push_back({previousAzimuth, 0.0, wxString()});
            segmentOpen = false;
            continue;
        }
        if (line[0] == '/' || line[0] == ';')
            continue;

        // A word ("x", "12abc") is no azimuth or elevation: read as 0 it would draw a point the
        // file never gave.
        bool azimuthRead = false, elevationRead = false;
        const double azimuth = ReadDoubleToken(line, true, azimuthRead);
        TrimLeftChars(line, "\t ,");
        // NaN would pass the order test and break it for every later line, so a value that is not
        // finite is as wrong as a missing one.
        if (!azimuthRead || line.empty() || azimuth < previousAzimuth || !std::isfinite(azimuth))
        {
            badLine = lineNumber;
            break;
        }
        const double elevation = ReadDoubleToken(line, true, elevationRead);
        if (!elevationRead || !std::isfinite(elevation))
        {
            badLine = lineNumber;
            break;
        }
        if (!segmentOpen && !empty())
            push_back({azimuth, 0.0, wxString()});
        TrimLeftChars(line, "\t ,");
        TrimRightChars(line, " \t");
        push_back({azimuth, elevation, line});
        segmentOpen = true;
        previousAzimuth = azimuth;
    }

    // The points before a format error or a failed read stay; the file was not read to its end.
    // The format error comes last: the log box heads with the last message, and the line to
    // correct is what the user needs first.
    if (input.GetStatus() != TextLineReader::kOk || (badLine > 0 && !input.AtEnd()))
        FileReadErrorMessage(path);
    if (badLine > 0)
        wxLogError("Horizon File format error: Line %i", badLine);
    if (!segmentOpen && !empty())
        pop_back();
    // An empty file, comments only, or bytes that are no text: nothing to draw, and said so.
    if (empty() && badLine == 0 && input.GetStatus() == TextLineReader::kOk)
        wxLogError("No points found in file:\n%s\nA horizon file holds an azimuth and an elevation a line.", path);
    return !empty();
}
