// The one way into and out of map-list files: the reader or writer is chosen by the file's
// extension in any letter case, so a list saved as "contours.KML" reads back as KML.
#include "MapList.h"

#include <wx/log.h>

#include "FileCommon.h"

bool MapList::LoadFile(const wxString& path)
{
    currentColour = defaultColour;
    const wxString ext = GetFileExt(path).Lower();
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
    switch (FileFormatOf(path))
    {
    case FileFormat::kKML: SaveKML(path, comment); break;
    case FileFormat::kGeoJSON: SaveGeoJSON(path, comment); break;
    case FileFormat::kMapList:
    case FileFormat::kText:
    case FileFormat::kCSV: SaveText(path, comment); break;
    default: UnsupportedFormatMessage(path, ".maplist, .txt, .csv, .kml, .json or .geojson");
    }
}
