// The one way into and out of map-list files: the reader or writer is chosen by the file's
// extension, compared case-sensitively.
#include "MapList.h"

#include <wx/log.h>

#include "FileCommon.h"

bool MapList::LoadFile(const wxString& path)
{
    currentColour = defaultColour;
    const wxString ext = GetFileExt(path);
    if (ext == "amg")
        return LoadAMG(path);
    if (ext == "gpx")
        return LoadGPX(path);
    if (ext == "kml")
        return LoadKML(path);
    if (ext == "json" || ext == "geojson")
        return LoadGeoJSON(path);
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
    if (ext == "kml")
        SaveKML(path, comment);
    else if (ext == "json" || ext == "geojson")
        SaveGeoJSON(path, comment);
    else
        SaveText(path, comment);
}
