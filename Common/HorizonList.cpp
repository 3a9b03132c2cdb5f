#include "HorizonList.h"

#include <cmath>

#include <wx/filefn.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "TextLineReader.h"

const wxString HorizonDefaultExt = "txt";
const wxString HorizonWildcard =
    "All Recognised Files|*.txt;*.csv|Text Files (*.txt)|*.txt|Comma Separated (*.csv)|*.csv|All Files (*.*)|*.*||";
const wxString HorizonInputTitle = "Choose Horizon Input File...";

void HorizonList::LoadFile(const wxString& path)
{
    clear();
    if (!wxFileExists(path))
    {
        FileNotFoundMessage(path);
        return;
    }
    TextLineReader input(path);
    if (!CheckFileRead(input.GetStatus(), path))
        return;

    int lineNumber = 0;
    bool segmentOpen = false;
    double previousAzimuth = -9999.0;
    int badLine = 0; // the line that stopped reading, 0 for none
    wxString line;
    // A last line without a line end is read too: dropping it would lose the profile's last point.
    while (badLine == 0 && input.NextLine(line))
    {
        ++lineNumber;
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

        const double azimuth = ReadDoubleToken(line, true);
        TrimLeftChars(line, "\t ,");
        // NaN would pass the order test and break it for every later line, so a value that is not
        // finite is as wrong as a missing one.
        if (line.empty() || azimuth < previousAzimuth || !std::isfinite(azimuth))
        {
            badLine = lineNumber;
            break;
        }
        const double elevation = ReadDoubleToken(line, true);
        if (!std::isfinite(elevation))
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
}
