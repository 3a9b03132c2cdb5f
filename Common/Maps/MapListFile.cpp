// The one way into and out of map-list files: the reader or writer is chosen by the file's
// extension, compared case-sensitively.
#include "MapList.h"

#include <wx/log.h>

#include "FileCommon.h"

namespace
{

// GPX, KML and GeoJSON have no reader or writer here yet. The text reader would take their
// markup for points at 0 N 0 E and report success, and the text writer would put text under
// their names, so such files are refused.
bool UnsupportedInput(const wxString& ext)
{
    return ext == "gpx" || ext == "kml" || ext == "json" || ext == "geojson";
}

bool UnsupportedOutput(const wxString& ext)
{
    return ext == "kml" || ext == "json" || ext == "geojson";
}

void LogRefusedFormat(const wxString& path)
{
    wxLogError("Error - file format not supported:\n%s", path);
}

} // namespace

bool MapList::LoadFile(const wxString& path)
{
    currentColour = defaultColour;
    const wxString ext = GetFileExt(path);
    if (ext == "amg")
        return LoadAMG(path);
    if (UnsupportedInput(ext))
    {
        // As for a file that cannot be opened: nothing read, the path kept.
        StartReading(path);
        LogRefusedFormat(path);
        return false;
    }
    return LoadText(path);
}

void MapList::SaveData(const wxString& path, const wxString& comment)
{
    if (empty())
    {
        wxLogError("Found no data to save!  ");
        return;
    }
    if (path.empty())
        return;
    const wxString ext = GetFileExt(path);
    if (UnsupportedOutput(ext))
    {
        LogRefusedFormat(path);
        return;
    }
    SaveText(path, comment);
}
